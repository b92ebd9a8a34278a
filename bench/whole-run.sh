#!/usr/bin/env bash
# A whole run of 255 points, input from a file and output to a file, beside a
# C program that only starts and ends. The benchmark preset builds both, and
# the program in two further links: with the C++ run-time inside it, and fully
# static.
#   bench/whole-run.sh [build folder, default build/bench] [hyperfine options...]
#
# hyperfine runs each command without a shell, which would cost more than the
# run itself, but then gives it no standard input; the small redirect helper
# opens the files and execs the program. Its cost is measured on its own, as
# redirect + the do-nothing program, and taken off:
#   run = median(redirect + program) - median(redirect + nothing) + median(nothing)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/bench}
shift || true

command -v hyperfine >/dev/null || { echo "hyperfine is missing (apt-get install hyperfine)" >&2; exit 1; }
[ -f "$build/CMakeCache.txt" ] || cmake --preset bench -B "$build"
cmake --build "$build" --target prosta prosta_null_program prosta_redirect prosta_static_runtime \
  prosta_fully_static >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
{
  printf '5612345.67\n7412345.12\n5613390.258\n7413712.44\n1706.71\n255\n'
  for point in $(seq 1 255); do printf '%d.%02d\n' $((point * 6)) $((point % 100)); done
  printf '\n'
} >"$work/input.txt"

nothing=$build/bench/prosta_null_program
redirect="$build/bench/prosta_redirect $work/input.txt $work/output.txt"
hyperfine -N --warmup 50 --runs 1000 --export-json "$work/runs.json" "$@" \
  --command-name "nothing" "$nothing" \
  --command-name "redirect + nothing" "$redirect $nothing" \
  --command-name "redirect + prosta" "$redirect $build/prosta" \
  --command-name "redirect + prosta, C++ run-time inside" "$redirect $build/bench/prosta_static_runtime" \
  --command-name "redirect + prosta, fully static" "$redirect $build/bench/prosta_fully_static"
grep -q 'punktu posilkowego 255 na prostej' "$work/output.txt" || { echo "the run did not reach point 255" >&2; exit 1; }

python3 - "$work/runs.json" <<'PYTHON'
import json, sys
results = {r["command"]: r["median"] for r in json.load(open(sys.argv[1]))["results"]}
nothing = results["nothing"]
overhead = results["redirect + nothing"] - nothing
print(f"\nmedian of the do-nothing C program: {nothing * 1e3:.3f} ms; the redirect helper adds {overhead * 1e3:.3f} ms")
print(f"{'whole run of 255 points':45} {'ms':>8} {'x nothing':>10}")
for name, median in results.items():
    if not name.startswith("redirect + prosta"):
        continue
    run = median - overhead
    print(f"{name.removeprefix('redirect + '):45} {run * 1e3:8.3f} {run / nothing:10.2f}")
PYTHON
