#!/usr/bin/env bash
# prosta-batch on a generated survey file of a million rows, beside the tools a
# user would reach for instead: mawk and gawk one-liners and a Python script
# with the csv module, on the same file, in one run. Each command runs RUNS
# times (default 3) from a file to a file; the table shows the median CPU time
# (user + system), the rows a second on it, the median wall time and the peak
# memory, then how many written values of each peer differ from ours.
#   bench/batch-run.sh [build folder, default build/release] [rows, default 1000000]
# The peers compute in double and round with printf's "%.2f" on the binary
# value; prosta-batch computes in the software extended format, stores to
# double and writes with prosta's own fixed-point writer, so a few of their
# digits differ.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
rows=${2:-1000000}
runs=${RUNS:-3}

for tool in mawk gawk python3; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (apt-get install $tool)" >&2; exit 1; }
done
[ -f "$build/CMakeCache.txt" ] || cmake --preset release -B "$build"
cmake --build "$build" --target prosta-batch >/dev/null
batch=$(realpath "$build/prosta-batch")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bench/make-survey.py "$work" "$rows"
# The inverse reads each forward point back with its line: XA..L beside nr;X;Y.
"$batch" -o "$work/forward.csv" "$work/inline.csv"
paste -d';' <(cut -d';' -f1-5 "$work/inline.csv") "$work/forward.csv" >"$work/inverse-in.csv"

# The same steps as prosta-batch's forward computation, with the offset.
awk_program='BEGIN { FS = ";" }
NR == 1 { print "nr;X;Y"; next }
{ if ($1 != "") { xa = $1; ya = $2; xb = $3; yb = $4; l = $5 }
         qx = (xb - xa) / l; qy = (yb - ya) / l
         printf "%s;%.2f;%.2f\n", $6, xa + (qx * $7 - qy * $8), ya + (qy * $7 + qx * $8) }'
cat >"$work/peer.py" <<'PYTHON'
import csv, sys
with open(sys.argv[1], newline="") as source, open(sys.argv[2], "w", newline="") as target:
    rows = csv.reader(source, delimiter=";")
    out = csv.writer(target, delimiter=";", lineterminator="\n")
    next(rows)
    out.writerow(["nr", "X", "Y"])
    for xa_, ya_, xb_, yb_, l_, nr, d_, h_ in rows:
        if xa_:
            xa, ya, xb, yb, l = float(xa_), float(ya_), float(xb_), float(yb_), float(l_)
            qx, qy = (xb - xa) / l, (yb - ya) / l
        d, h = float(d_), float(h_) if h_ else 0.0
        out.writerow([nr, f"{xa + (qx * d - qy * h):.2f}", f"{ya + (qy * d + qx * h):.2f}"])
PYTHON

measure() {  # name, output file, command...
  local name=$1 output=$2
  shift 2
  for _ in $(seq "$runs"); do
    /usr/bin/time -f "%e %U %S %M" -o "$work/time" "$@" >"$output" 2>/dev/null || true
    echo "$name $(cat "$work/time")" >>"$work/times"
  done
}
: >"$work/times"
measure "prosta-batch forward, inline coordinates" "$work/out-inline" "$batch" -o - "$work/inline.csv"
measure "prosta-batch forward, point list" "$work/out-listed" "$batch" -p "$work/points.txt" -o - "$work/listed.csv"
measure "prosta-batch --inverse" "$work/out-inverse" "$batch" --inverse -o - "$work/inverse-in.csv"
measure "mawk" "$work/out-mawk" mawk "$awk_program" "$work/inline.csv"
measure "gawk" "$work/out-gawk" gawk "$awk_program" "$work/inline.csv"
measure "python3 csv" "$work/out-python" python3 "$work/peer.py" "$work/inline.csv" /dev/stdout

cmp -s "$work/out-inline" "$work/forward.csv" || { echo "forward output differs between runs" >&2; exit 1; }
cmp -s "$work/out-listed" "$work/forward.csv" || { echo "the point list gives other digits" >&2; exit 1; }

python3 - "$work" "$rows" <<'PYTHON'
import statistics, sys
work, rows = sys.argv[1], int(sys.argv[2])
runs = {}
for line in open(f"{work}/times"):
    name, wall, user, system, peak = line.rsplit(" ", 4)
    runs.setdefault(name, []).append((float(wall), float(user) + float(system), int(peak)))
print(f"{rows} rows, median of {len(next(iter(runs.values())))} runs, one process each")
print(f"{'command':42} {'CPU s':>7} {'rows/s (CPU)':>13} {'wall s':>7} {'peak KiB':>9} {'x mawk':>7}")
mawk = statistics.median(r[1] for r in runs["mawk"])
for name, samples in runs.items():
    cpu = statistics.median(r[1] for r in samples)
    wall = statistics.median(r[0] for r in samples)
    peak = max(r[2] for r in samples)
    print(f"{name:42} {cpu:7.2f} {rows / cpu:13,.0f} {wall:7.2f} {peak:9} {mawk / cpu:7.2f}")

ours = [line.rstrip("\n").split(";") for line in open(f"{work}/forward.csv")][1:]
values = 2 * len(ours)
print(f"\nwritten values that differ from prosta-batch's (of {values}):")
for peer in ("mawk", "gawk", "python"):
    theirs = [line.rstrip("\n").split(";") for line in open(f"{work}/out-{peer}")][1:]
    assert len(theirs) == len(ours), peer
    differ = sum(a[i] != b[i] for a, b in zip(ours, theirs) for i in (1, 2))
    digits = sum(x != y for a, b in zip(ours, theirs) for i in (1, 2) for x, y in zip(a[i], b[i]))
    print(f"  {peer:8} {differ:8} values, {digits:8} digits")
PYTHON
