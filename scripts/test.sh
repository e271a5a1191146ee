#!/usr/bin/env bash
# Builds and runs every test, and the Windows build of the libraries under
# Wine; then the whole suite once more under
# AddressSanitizer and UndefinedBehaviorSanitizer; builds once more with the
# default (Makefile) generator, which must work as well as Ninja; and runs
# every fuzz target for 30 seconds (built by clang).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)

bash scripts/build.sh build
(cd build && ctest --output-on-failure -j "$jobs")
# The plug-in libraries built for Windows, checked as files and run under
# Wine against what the Linux build answers.
bash tests/windows/windows_test.sh build

bash scripts/build.sh build-sanitize -DVTR_SANITIZE=ON -DVTR_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
(cd build-sanitize && ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure -j "$jobs")

launcher=()
command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B build-make -DVTR_TESTS=OFF -DVTR_BENCH=OFF "${launcher[@]}" >/dev/null
# The resources and one library are what differ between generators.
cmake --build build-make -j2 --target dimkit

bash scripts/fuzz.sh 30
