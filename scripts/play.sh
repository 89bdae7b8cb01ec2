#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKAVREK_TESTS=OFF > /dev/null
cmake --build build/release -j"$(nproc)" --target kavrek31
# The game finds its save folder itself (KAVREK_HOME, else ~/.local/share/kavrek31).
exec build/release/kavrek31 "$@"
