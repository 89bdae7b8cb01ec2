#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKAVREK_TESTS=OFF > /dev/null
cmake --build build/release -j"$(nproc)" --target kavrek31
# The game keeps its save file in the folder it is started from.
mkdir -p "${KAVREK_HOME:-$HOME/.local/share/kavrek31}"
cd "${KAVREK_HOME:-$HOME/.local/share/kavrek31}"
exec "$OLDPWD/build/release/kavrek31" "$@"
