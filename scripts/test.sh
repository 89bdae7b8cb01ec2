#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds everything with warnings as errors and runs every test: units,
# console scripts and offscreen window tests; then the units and scripts once more under
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}

echo "== formatting"
scripts/format-check.sh
echo "== build (warnings are errors)"
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKAVREK_WERROR=ON > /dev/null
cmake --build build/test -j"$jobs"
echo "== tests"
ctest --test-dir build/test --output-on-failure -j"$jobs" --timeout 600

echo "== build with sanitizers"
cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=Debug -DKAVREK_WERROR=ON -DKAVREK_SANITIZE=ON \
  -DKAVREK_BENCHMARKS=OFF -DKAVREK_ASSETS=OFF > /dev/null
cmake --build build/asan -j"$jobs" --target kavrek_unit_tests kavrek31
echo "== units and scripts under sanitizers"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build/asan --output-on-failure -j"$jobs" -L 'unit|script' --timeout 900
