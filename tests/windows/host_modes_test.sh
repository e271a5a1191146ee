#!/usr/bin/env bash
# A host's own floating-point modes (a 53-bit x87 mantissa, flush-to-zero)
# change no output of either library: every export runs in the libraries'
# mode and gives the host's back.  The probe's whole table, once in the
# host's modes and once in the modes the program started with.
#   host_modes_test.sh VTRPROBE BUILD_DIR
set -euo pipefail
probe=$1 build=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
status=0
for library in sweepkit dimkit; do
  "$probe" "$build/lib$library.so" "$out/host.txt"
  VTR_PROBE_HOST_MODES=0 "$probe" "$build/lib$library.so" "$out/own.txt"
  if ! cmp -s "$out/host.txt" "$out/own.txt"; then
    echo "$library answers differently in the host's floating-point modes:" >&2
    diff "$out/own.txt" "$out/host.txt" | head -10 >&2 || true
    status=1
  fi
done
exit $status
