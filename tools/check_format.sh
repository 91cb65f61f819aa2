#!/usr/bin/env bash
# Checks (or with --fix, applies) the tree's .clang-format on every C++ source of ours.
# Debian 12's clang-format-14 is the reference: other versions format a few constructs differently.
set -euo pipefail
cd "$(dirname "$0")/.."
fmt=$(command -v clang-format-14 || command -v clang-format || true)
if [ -z "$fmt" ]; then
  echo "clang-format not found (Debian: apt-get install clang-format)" >&2
  exit 1
fi
mapfile -t files < <(find src tests bench packaging -name '*.cpp' -o -name '*.h' | sort)
if [ "${1:-}" = "--fix" ]; then
  "$fmt" -i "${files[@]}"
  exit 0
fi
bad=0
for f in "${files[@]}"; do
  if ! "$fmt" --dry-run -Werror "$f" >/dev/null 2>&1; then
    echo "not formatted: $f (run tools/check_format.sh --fix)"
    bad=1
  fi
done
exit $bad
