#!/usr/bin/env bash
# A whole run of 255 points, input from a file and output to a file, beside a
# C program that only starts and ends, and beside the floor: a static C
# program that makes the same reads and writes as the run and nothing else.
# The benchmark preset builds them all, and the program in two further links:
# with the C++ run-time inside it, and fully static.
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
  prosta_fully_static prosta_floor_program >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
{
  printf '5612345.67\n7412345.12\n5613390.258\n7413712.44\n1706.71\n255\n'
  for point in $(seq 1 255); do printf '%d.%02d\n' $((point * 6)) $((point % 100)); done
  printf '\n'
} >"$work/input.txt"

nothing=$build/bench/prosta_null_program
redirect="$build/bench/prosta_redirect $work/input.txt $work/output.txt"
# The floor writes as many bytes as the run does.
$redirect "$build/prosta"
floor="$build/bench/prosta_floor_program $(wc -c <"$work/output.txt")"
hyperfine -N --warmup 50 --runs 1000 --export-json "$work/runs.json" "$@" \
  --command-name "nothing" "$nothing" \
  --command-name "redirect + nothing" "$redirect $nothing" \
  --command-name "redirect + floor" "$redirect $floor" \
  --command-name "redirect + prosta" "$redirect $build/prosta" \
  --command-name "redirect + prosta, C++ run-time inside" "$redirect $build/bench/prosta_static_runtime" \
  --command-name "redirect + prosta, fully static" "$redirect $build/bench/prosta_fully_static"
grep -q 'punktu posilkowego 255 na prostej' "$work/output.txt" || { echo "the run did not reach point 255" >&2; exit 1; }

python3 - "$work/runs.json" <<'PYTHON'
import json, sys
results = {r["command"]: r["median"] for r in json.load(open(sys.argv[1]))["results"]}
nothing = results["nothing"]
overhead = results["redirect + nothing"] - nothing
floor = results["redirect + floor"] - overhead
print(f"\nmedian of the do-nothing C program: {nothing * 1e3:.3f} ms; the redirect helper adds {overhead * 1e3:.3f} ms")
print(f"{'whole run of 255 points':45} {'ms':>8} {'x nothing':>10} {'x floor':>8}")
for name, median in results.items():
    if not name.startswith("redirect + prosta") and name != "redirect + floor":
        continue
    run = median - overhead
    print(f"{name.removeprefix('redirect + '):45} {run * 1e3:8.3f} {run / nothing:10.2f} {run / floor:8.2f}")
PYTHON

# Wall time on a shared machine is noisy; instructions in user space are not.
# The system calls are the same in the floor and the run, so these counts leave
# out only the kernel's part, which is equal for both.
if command -v valgrind >/dev/null; then
  printf '\n%-45s %12s %8s\n' "instructions in user space" "count" "x floor"
  count() { valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" <"$work/input.txt" 2>&1 >"$work/output.txt" |
    sed -n 's/.*Collected : \([0-9]*\).*/\1/p'; }
  # shellcheck disable=SC2086 # the floor's command carries its byte count
  floor_count=$(count $floor)
  for program in "floor:$floor" "prosta:$build/prosta" "prosta, C++ run-time inside:$build/bench/prosta_static_runtime" \
    "prosta, fully static:$build/bench/prosta_fully_static"; do
    # shellcheck disable=SC2086
    instructions=$(count ${program#*:})
    printf '%-45s %12d %8.2f\n' "${program%%:*}" "$instructions" "$(awk "BEGIN { print $instructions / $floor_count }")"
  done
fi
