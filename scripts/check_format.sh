#!/usr/bin/env bash
# Fails when a C++ file of the repository differs from what the repository's
# .clang-format makes of it. Pinned to clang-format 14, which the install
# script provides, since other versions lay some constructs out differently.
# With --fix, formats the files in place instead.
set -euo pipefail
cd "$(dirname "$0")/.."

tool=clang-format-14
if ! command -v "$tool" >/dev/null; then
  echo "check_format: $tool not found; run scripts/install-deps.sh" >&2
  exit 2
fi

mapfile -t files < <(git ls-files --cached --others --exclude-standard -- '*.h' '*.hpp' '*.cpp' '*.cc')
if [ "${1:-}" = "--fix" ]; then
  "$tool" -i "${files[@]}"
  exit 0
fi

# One run over every file; each difference is reported as "<file>:<line>:...".
report=$(mktemp)
trap 'rm -f "$report"' EXIT
status=0
"$tool" --dry-run --Werror "${files[@]}" 2>"$report" || status=$?
mapfile -t bad < <(sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error:.*/\1/p' "$report" | sort -u)
if [ "$status" -ne 0 ] && [ ${#bad[@]} -eq 0 ]; then
  cat "$report" >&2
  echo "format check: $tool failed" >&2
  exit 2
fi
if [ ${#bad[@]} -ne 0 ]; then
  printf 'not formatted: %s\n' "${bad[@]}" >&2
  echo "format check: ${#bad[@]} file(s) differ; scripts/check_format.sh --fix formats them" >&2
  exit 1
fi
echo "format check: ok (${#files[@]} files)"
