#!/usr/bin/env bash
# The plug-in libraries as Windows DLLs:
#   1. builds them (scripts/build-windows.sh: build-windows/win32 and win64);
#   2. checks the 32-bit files as files: PE32 for i386, the twenty exports by
#      name at their ordinals and nothing else, each returning with "ret 4n"
#      (the callee pops its arguments), imports from the system's DLLs alone;
#   3. runs the 64-bit probe under wine64 over every index of both libraries
#      and holds its output against the Linux build's, byte for byte, and
#      reads the dialogs' bitmaps and forms back through the system services;
#   4. runs the 32-bit probe's short table the same way where this machine
#      runs 32-bit Windows code; where it does not, says so and skips it.
#   windows_test.sh LINUX_BUILD_DIR
set -euo pipefail
cd "$(dirname "$0")/../.."
linux=$(cd "$1" && pwd)
win=$PWD/build-windows
failed=0
fail() {
  echo "FAIL: $*" >&2
  failed=1
}

start=$SECONDS
build_log=$(mktemp)
if ! bash scripts/build-windows.sh >"$build_log" 2>&1; then
  tail -n 40 "$build_log" >&2
  rm -f "$build_log"
  echo "FAIL: the Windows build failed" >&2
  exit 1
fi
rm -f "$build_log"
echo "windows: both lanes built in $((SECONDS - start)) s"
cmake --build "$linux" --target vtrprobe sweepkit dimkit >/dev/null

# ---- the files ----------------------------------------------------------------
# What a library may import: the system's own DLLs.
system_dll='^(kernel32|user32|gdi32|msvcrt|advapi32|ntdll)\.dll$'
exports_expected=$(printf '%s\n' 1:piCount 2:piInit 3:piDone 4:piName 5:piFlags 6:piIcon \
  11:piLocalInit 12:piLocalDone 13:piLocalSetFormat 14:piLocalLength 15:piLocalDlg \
  16:piLocalFlags 17:piLocalSetData 18:piLocalProcessDataStart 19:piLocalProcessData \
  20:piLocalProcessDataEnd 21:piLocalGetData 22:piLocalSaveData 23:piLocalLoadData \
  24:piLocalName)
# Bytes of arguments each export's callee pops in 32-bit code.
declare -A arguments=([piCount]=0 [piInit]=4 [piDone]=4 [piName]=4 [piFlags]=4 [piIcon]=8
  [piLocalInit]=8 [piLocalDone]=8 [piLocalSetFormat]=12 [piLocalLength]=12 [piLocalDlg]=12
  [piLocalFlags]=8 [piLocalSetData]=24 [piLocalProcessDataStart]=8 [piLocalProcessData]=8
  [piLocalProcessDataEnd]=8 [piLocalGetData]=8 [piLocalSaveData]=16 [piLocalLoadData]=16
  [piLocalName]=8)

check_file() {
  local file=$1 arch=$2 objdump=$3
  local name
  name=$(basename "$file")
  local headers
  headers=$($objdump -p "$file")
  grep -q "file format $arch" <<<"$headers" || fail "$name is not $arch"
  local imports
  imports=$(sed -n 's/^\tDLL Name: //p' <<<"$headers")
  while read -r dll; do
    [[ ${dll,,} =~ $system_dll ]] || fail "$name imports $dll"
  done <<<"$imports"
  # The name table: "[   0] piCount", numbered from the ordinal base.
  local ordinal_base exports
  ordinal_base=$(sed -n 's/^Export Address Table -- Ordinal Base \([0-9]*\).*/\1/p' <<<"$headers")
  exports=$(sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/p' <<<"$headers" |
    sed -n 's/^\t\[ *\([0-9]*\)\] \(.*\)$/\1 \2/p' |
    while read -r n export; do echo "$((n + ${ordinal_base:-0})):$export"; done | sort -n)
  # Nothing else in the address table: as many entries as names.
  local addresses
  addresses=$(grep -c ' Export RVA$' <<<"$headers" || true)
  [ "$addresses" -eq 20 ] || fail "$name has $addresses export addresses, not 20"
  [ "$exports" = "$(sort -n <<<"$exports_expected")" ] ||
    fail "$name exports $(tr '\n' ' ' <<<"$exports")"
  echo "  $name: $arch, imports $(tr '\n' ' ' <<<"$imports")"
}

# The first return of each export, found from its entry in the export table.
check_returns() {
  local file=$1 objdump=$2
  local base
  base=$($objdump -p "$file" | sed -n 's/^ImageBase\t*//p')
  declare -A rva
  while read -r ordinal address; do rva[$ordinal]=$address; done < <(
    $objdump -p "$file" |
      sed -n 's/^\t\[ *[0-9]*\] +base\[ *\([0-9]*\)\] \([0-9a-f]*\) Export RVA$/\1 \2/p')
  local entry
  for entry in $exports_expected; do
    local ordinal=${entry%%:*} export=${entry#*:}
    local address=${rva[$ordinal]:-}
    if [ -z "$address" ]; then
      fail "$(basename "$file"): no address for $export"
      continue
    fi
    local start
    start=$(printf '0x%x' $((0x$base + 0x$address)))
    local ret
    ret=$($objdump -d --no-show-raw-insn --start-address="$start" --stop-address=$((start + 4096)) \
      "$file" | grep -m1 -E '\sret[lq]?\b' || true)
    local expected=${arguments[$export]}
    local popped=0
    [[ $ret =~ \$0x([0-9a-f]+) ]] && popped=$((16#${BASH_REMATCH[1]}))
    [ "$popped" -eq "$expected" ] ||
      fail "$(basename "$file"): $export returns with '${ret##*:}', not popping $expected bytes"
  done
}

# The dialogs' resources, as the system finds them: each form as raw data
# under its name in capitals, each selector bitmap under its id.
check_resources() {
  local file=$1 library=$2
  local listing form bitmap id name
  listing=$(x86_64-w64-mingw32-windres -i "$file" -O rc 2>/dev/null)
  for form in resources/"$library"/forms/*.form; do
    [ -e "$form" ] || continue
    name=$(basename "$form" .form)
    grep -qx "\"${name^^}\" RCDATA" <<<"$listing" || fail "$(basename "$file") has no form $name"
  done
  for bitmap in resources/"$library"/bitmaps/*.bmp; do
    [ -e "$bitmap" ] || continue
    id=$(basename "$bitmap" .bmp)
    grep -q "^$id 2 /\* RT_BITMAP \*/" <<<"$listing" || fail "$(basename "$file") has no bitmap $id"
  done
}

echo "windows: the files"
for library in sweepkit dimkit; do
  check_file "$win/win32/$library.vtr" pei-i386 i686-w64-mingw32-objdump
  check_resources "$win/win32/$library.vtr" "$library"
  check_returns "$win/win32/$library.vtr" i686-w64-mingw32-objdump
  check_file "$win/win64/$library.vtr" pei-x86-64 x86_64-w64-mingw32-objdump
done

# ---- Wine ----------------------------------------------------------------------
wine64=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
WINEPREFIX=$(mktemp -d)
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win64
out=$(mktemp -d)
cleanup() {
  "$wineserver" -k 2>/dev/null || true
  rm -rf "$WINEPREFIX" "$out"
}
trap cleanup EXIT
start=$SECONDS
"$wineserver" -p
"$wine64" wineboot -i >/dev/null 2>&1 || true
echo "windows: Wine prefix made in $((SECONDS - start)) s"

winpath() { echo "Z:${1//\//\\}"; }

# Runs one lane's probe over both libraries and compares with Linux.
run_lane() {
  local lane=$1 loader=$2
  shift 2
  local library
  for library in sweepkit dimkit; do
    "$linux/tests/vtrprobe" "$linux/lib$library.so" "$out/$library-linux.txt" "$@" ||
      fail "the Linux probe failed on $library"
    "$loader" "$win/$lane/vtrprobe.exe" "$(winpath "$win/$lane/$library.vtr")" \
      "$(winpath "$out/$library-$lane.txt")" "$@" || fail "the $lane probe failed on $library"
    if ! cmp -s "$out/$library-linux.txt" "$out/$library-$lane.txt"; then
      fail "$lane $library differs from Linux:"
      diff "$out/$library-linux.txt" "$out/$library-$lane.txt" | head -20 >&2 || true
    else
      echo "  $lane $library: $(wc -l <"$out/$library-$lane.txt") lines, the same as Linux"
    fi
  done
}

start=$SECONDS
run_lane win64 "$wine64"

# The dialogs' bitmaps and forms, read back through the system services,
# are the files of resources/ byte for byte.
mkdir "$out/resources"
"$wine64" "$win/win64/vtrresources.exe" "$(winpath "$out/resources")" >/dev/null ||
  fail "the bitmaps and forms were not all read back"
for file in resources/sweepkit/bitmaps/*.bmp resources/sweepkit/forms/*.form; do
  name=$(basename "$file")
  [[ $name == *.form ]] && name=${name%.form} && name=${name^^}.form
  cmp -s "$file" "$out/resources/$name" || fail "$file read back differs ($name)"
done
read_back=$(find "$out/resources" -type f | wc -l)
expected=$(find resources/sweepkit/bitmaps resources/sweepkit/forms -type f | wc -l)
[ "$read_back" -eq "$expected" ] || fail "$read_back resources read back, $expected expected"
echo "  win64 resources: $read_back bitmaps and forms read back as their files"
echo "windows: the 64-bit lane ran in $((SECONDS - start)) s"

# 32-bit Windows code runs where a 32-bit Wine loader is installed and the
# machine executes i386 code (natively, or through qemu-user).  The probe
# without arguments answers its usage, status 2.
wine32=""
for candidate in /usr/lib/wine/wine "$(command -v wine || true)"; do
  [ -n "$candidate" ] && [ -x "$candidate" ] && wine32=$candidate && break
done
status=0
[ -n "$wine32" ] && { "$wine32" "$win/win32/vtrprobe.exe" >/dev/null 2>&1 || status=$?; }
if [ -z "$wine32" ] || [ "$status" -ne 2 ]; then
  echo "windows: SKIPPED the 32-bit lane: this machine runs no 32-bit Windows code (no wine32 or i386 execution)"
else
  start=$SECONDS
  run_lane win32 "$wine32" short
  echo "windows: the 32-bit lane ran in $((SECONDS - start)) s"
fi

exit $failed
