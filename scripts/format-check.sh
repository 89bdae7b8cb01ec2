#!/usr/bin/env bash
# Fails when a C++ file of the game, its tools, tests or benchmarks differs from .clang-format.
# Lists the files that drift; `clang-format -i FILE` puts one right.
set -euo pipefail
cd "$(dirname "$0")/.."
if git rev-parse --is-inside-work-tree > /dev/null 2>&1; then
  mapfile -t files < <(git ls-files -- 'src/*.cpp' 'src/*.h' 'tools/*.cpp' 'tools/*.h' 'tests/*.cpp' 'tests/*.h' \
    'bench/*.cpp' 'bench/*.h')
else
  mapfile -t files < <(find src tools tests bench -name '*.cpp' -o -name '*.h' | sort)
fi
drift=()
for f in "${files[@]}"; do
  clang-format --style=file --dry-run --Werror "$f" > /dev/null 2>&1 || drift+=("$f")
done
if ((${#drift[@]})); then
  echo "Not formatted as .clang-format says (${#drift[@]} files):"
  printf '  %s\n' "${drift[@]}"
  exit 1
fi
echo "All ${#files[@]} files formatted."
