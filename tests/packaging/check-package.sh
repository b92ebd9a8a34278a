#!/usr/bin/env bash
# Checks what a user gets from `cmake --install` and from the Debian package:
# the files and where they land, that the installed program runs, that the
# manual pages render without warnings and show the program's real dialogue.
#
#   check-package.sh BUILD_DIR SOURCE_DIR
#
# Exit 0 when every part passed, 1 on a failure, 77 when a part had to be
# skipped because a tool (man, groff, cpack, dpkg-deb) is missing.
set -euo pipefail

build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
skipped=()

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
have() { command -v "$1" >/dev/null 2>&1; }

# The answers of the example in the README and the manual pages.
example_input=$'100\n200\n300\n200\n200\n1\n50\n\n'

# Runs a program on the example; leaves its output, with CR LF made LF, in $work/example.out.
run_example() {
  local status=0
  printf '%s' "$example_input" | "$1" >"$work/example.raw" 2>"$work/example.err" || status=$?
  [[ $status -eq 0 ]] || fail "$1 exited with $status on the example"
  [[ ! -s "$work/example.err" ]] || fail "$1 wrote to standard error: $(cat "$work/example.err")"
  tr -d '\r' <"$work/example.raw" >"$work/example.out"
  grep -qx 'X= 150.00m' "$work/example.out" || fail "$1: no 'X= 150.00m' in $(cat "$work/example.out")"
  grep -qx 'Y= 200.00m' "$work/example.out" || fail "$1: no 'Y= 200.00m'"
}

# Plain text of a page as a terminal shows it; any warning of the formatter fails.
render() {
  local page=$1 text=$2
  LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -l "$page" >"$text" 2>"$work/render.err" ||
    fail "man -l $page failed: $(cat "$work/render.err")"
  [[ ! -s "$work/render.err" ]] || fail "warnings rendering $page: $(cat "$work/render.err")"
}

# --- installation ------------------------------------------------------------

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" ||
  fail "cmake --install: $(cat "$work/install.log")"

(cd "$prefix" && find . -type f | sort) >"$work/installed"
expected_files() {
  local suffix=$1
  printf '%s\n' ./bin/prosta ./bin/prosta-batch "./share/man/man1/prosta-batch.1$suffix" \
    "./share/man/man1/prosta.1$suffix" "./share/man/pl/man1/prosta-batch.1$suffix" "./share/man/pl/man1/prosta.1$suffix"
}
if ! diff -u <(expected_files .gz) "$work/installed" >/dev/null &&
  ! diff -u <(expected_files '') "$work/installed" >/dev/null; then
  fail "installed files differ from the expected layout: $(cat "$work/installed")"
fi
[[ -x "$prefix/bin/prosta" ]] || fail "bin/prosta is not executable"
run_example "$prefix/bin/prosta"
cp "$work/example.out" "$work/dialogue"

# --- manual pages --------------------------------------------------------------

if have man && have groff; then
  for page in "$source"/man/prosta.1 "$source"/man/pl/prosta.1 "$source"/man/prosta-batch.1 \
    "$source"/man/pl/prosta-batch.1; do
    # Every check of the formatter, on every device a reader may use; -k reads
    # the encoding the page declares, as man does.
    for device in utf8 ascii ps; do
      warnings=$(groff -k -t -ww -z -T"$device" -man "$page" 2>&1) || fail "groff -T$device $page failed"
      [[ -z "$warnings" ]] || fail "groff -T$device warns on $page: $warnings"
    done
  done

  # The installed pages are found where man looks for them, in both languages.
  MANPATH="$prefix/share/man" LC_ALL=C.UTF-8 MANWIDTH=80 man prosta >"$work/en.txt" 2>/dev/null ||
    fail "man prosta finds no page under $prefix/share/man"
  MANPATH="$prefix/share/man" LC_ALL=C.UTF-8 MANWIDTH=80 man -L pl prosta >"$work/pl.txt" 2>/dev/null ||
    fail "man -L pl prosta finds no page"
  grep -q '^NAME' "$work/en.txt" || fail "man prosta did not show the English page"
  grep -q '^NAZWA' "$work/pl.txt" || fail "man -L pl prosta did not show the Polish page"

  render "$source/man/prosta.1" "$work/en.txt"
  render "$source/man/pl/prosta.1" "$work/pl.txt"
  # Both pages quote every line that the program writes in the example, exactly.
  while IFS= read -r line; do
    line=${line%"${line##*[! ]}"}  # the prompts end with a blank, which a page does not show
    [[ -n $line ]] || continue
    for text in "$work/en.txt" "$work/pl.txt"; do
      grep -qF -- "$line" "$text" || fail "$(basename "$text" .txt) page lacks the program's line '$line'"
    done
  done <"$work/dialogue"
  for text in "$work/en.txt" "$work/pl.txt"; do
    for word in EZeroDivide EInvalidOp EOverflow EInOutError 'Invalid numeric input.' 'File access denied.' \
      'Floating point division by zero.' 'Invalid floating point operation.' 'Floating point overflow.' \
      'I/O error' 'Disk full.' 'Ctrl-D' 'prosta < odpowiedzi.txt > wynik.txt' '1.3E+0036' '+Inf' '-Inf' 'Nan' 203; do
      grep -qF -- "$word" "$text" || fail "$(basename "$text" .txt) page does not mention '$word'"
    done
  done
else
  skipped+=("manual pages (man or groff missing)")
fi

# --- Debian package ------------------------------------------------------------

if have cpack && have dpkg-deb && [[ -f "$build/CPackConfig.cmake" ]] &&
  grep -q 'set(CPACK_GENERATOR "DEB")' "$build/CPackConfig.cmake"; then
  (cd "$work" && cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/deb" >"$work/cpack.log" 2>&1) ||
    fail "cpack: $(cat "$work/cpack.log")"
  shopt -s nullglob
  debs=("$work"/deb/*.deb)
  [[ ${#debs[@]} -eq 1 ]] || fail "cpack made ${#debs[@]} packages"
  deb=${debs[0]}

  field() { dpkg-deb -f "$deb" "$1"; }
  [[ $(field Package) == prosta ]] || fail "Package: $(field Package)"
  [[ $(field Section) == science ]] || fail "Section: $(field Section)"
  [[ $(field Maintainer) =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] || fail "Maintainer: $(field Maintainer)"
  [[ $(field Depends) == *libc6* ]] || fail "Depends: $(field Depends)"
  [[ $(field Description) == *"auxiliary point"* ]] || fail "Description: $(field Description)"

  dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sort >"$work/deb-files"
  diff -u - "$work/deb-files" <<'EOF' || fail "unexpected contents of the package"
./usr/bin/prosta
./usr/bin/prosta-batch
./usr/share/doc/prosta/changelog.Debian.gz
./usr/share/doc/prosta/copyright
./usr/share/lintian/overrides/prosta
./usr/share/man/man1/prosta-batch.1.gz
./usr/share/man/man1/prosta.1.gz
./usr/share/man/pl/man1/prosta-batch.1.gz
./usr/share/man/pl/man1/prosta.1.gz
EOF
  dpkg-deb -x "$deb" "$work/root"
  run_example "$work/root/usr/bin/prosta"
  program="$work/root/usr/bin/prosta"
  if have readelf; then
    readelf -d "$program" | grep -q 'BIND_NOW' || fail "the program is not linked with -z now"
    ! readelf -S "$program" | grep -qF '.comment' || fail "the packaged program keeps its .comment section"
  fi
  gzip -dc "$work/root/usr/share/doc/prosta/changelog.Debian.gz" | sed -n 1p | grep -qF "($(field Version))" ||
    fail "the changelog's first entry is not version $(field Version)"

  # No error and no warning; of the informational tags only those known to stay:
  # every buffer call of ours is bounded when compiled, so no checked variant is
  # needed, and bytes of machine code may happen to read as a misspelt word
  # (which ones, if any, depends on the compiler's choices).
  if have lintian; then
    lintian --pedantic -I "$deb" 2>/dev/null |
      grep -v -e '^I: prosta: hardening-no-fortify-functions ' -e '^I: prosta: spelling-error-in-binary .* \[usr/bin/prosta-batch\]$' \
        >"$work/lintian" || true
    [[ ! -s "$work/lintian" ]] || fail "lintian: $(cat "$work/lintian")"
  else
    skipped+=("lintian (not installed)")
  fi
else
  skipped+=("Debian package (cpack or dpkg-deb missing, or not a Debian target)")
fi

# --- a recorded installation taken back -----------------------------------------

# One prefix empty, one holding files of others; whatever installs and packages
# the build tree makes meanwhile, uninstalling leaves each as it was.
record() { printf '%s\n' "$work/record-$1"; }
install_recorded() {
  cmake -D BUILD_DIR="$build" -D RECORD="$(record "$1")" -D PREFIX="$2" \
    -P "$source/cmake/install-recorded.cmake" >"$work/install.log" 2>&1 ||
    fail "recorded installation into $2: $(cat "$work/install.log")"
}
uninstall() {
  cmake -D RECORD="$(record "$1")" -P "$source/cmake/uninstall.cmake" >"$work/uninstall.log" 2>&1 ||
    fail "uninstall of $1: $(cat "$work/uninstall.log")"
}
tree() { (cd "$1" && find . | sort); }

empty="$work/empty-prefix"
shared="$work/shared-prefix"
mkdir -p "$empty" "$shared/bin" "$shared/share/man/man1" "$shared/share/man/pl/man1" "$shared/lib/empty"
echo other >"$shared/bin/other"
echo page >"$shared/share/man/man1/other.1"
tree "$shared" >"$work/shared-before"

install_recorded empty "$empty"
install_recorded shared "$shared"
install_recorded shared "$shared"  # again: still only the program's files are taken back
[[ -x "$empty/bin/prosta" && -x "$shared/bin/prosta" ]] || fail "recorded installation put no program in place"
cmake --install "$build" --prefix "$work/elsewhere" >/dev/null || fail "cmake --install elsewhere"
if have cpack && [[ -f "$build/CPackConfig.cmake" ]]; then
  (cd "$work" && cpack --config "$build/CPackConfig.cmake" -B "$work/deb-again" >/dev/null 2>&1) ||
    fail "cpack between installation and uninstall"
fi

uninstall empty
uninstall shared
[[ -z "$(ls -A "$empty")" ]] || fail "uninstall left in the empty prefix: $(tree "$empty")"
diff -u "$work/shared-before" <(tree "$shared") || fail "uninstall changed more than the installation"
[[ -x "$work/elsewhere/bin/prosta" ]] || fail "uninstall removed another installation's program"

if ((${#skipped[@]})); then
  printf 'skipped: %s\n' "${skipped[@]}"
  exit 77
fi
echo "installation, manual pages and package checked"
