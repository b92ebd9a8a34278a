#!/bin/sh
# Writes the README's example of the printable form again: docs/form.html
# from docs/sketch-survey.csv with the job's details of docs/form-job.txt
# (Polish), then its first printed page as docs/form.png, printed by headless
# Chromium and drawn by pdftoppm (Debian: chromium, poppler-utils). The HTML
# is checked byte for byte by the tests; the picture depends on the fonts and
# the browser, and is only redrawn here.
#
#   tools/form-picture.sh [PROSTA-BATCH]   (default build/release/prosta-batch)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
program=$(cd "$root" && realpath "${1:-build/release/prosta-batch}")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cd "$root/docs"
# The example has a flagged line and a rejected row: status 1 is expected.
status=0
LC_ALL= LC_MESSAGES= LANG=pl_PL.UTF-8 "$program" -p sketch-points.txt -t 0.03 --job form-job.txt \
  -o "$scratch/points.csv" -r form.html sketch-survey.csv 2>/dev/null || status=$?
if [ "$status" -ne 1 ]; then
  echo "form-picture.sh: prosta-batch ended with status $status" >&2
  exit 1
fi
chromium --headless --no-sandbox --disable-gpu --no-first-run --disable-background-networking \
  --disable-component-update --disable-sync --user-data-dir="$scratch/profile" --no-pdf-header-footer \
  --print-to-pdf="$scratch/form.pdf" "file://$root/docs/form.html" 2>/dev/null
pdftoppm -png -r 80 -f 1 -l 1 -singlefile "$scratch/form.pdf" "$root/docs/form"
echo "docs/form.html and docs/form.png written"
