#!/usr/bin/env bash
# Formats the C++ sources with clang-format, or with --check only reports
# (and fails on) the files that do not follow .clang-format.
# Usage: format.sh <clang-format> [--check]
set -euo pipefail
cd "$(dirname "$0")/.."
tool=${1:-clang-format}
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h')
else
  mapfile -t files < <(find . -path './build*' -prune -o \( -name '*.cpp' -o -name '*.h' \) -print)
fi
if [[ "${2:-}" == "--check" ]]; then
  exec "$tool" --dry-run --Werror "${files[@]}"
fi
exec "$tool" -i "${files[@]}"
