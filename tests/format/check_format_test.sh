#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The format check on a tree without .git, as a release tarball unpacks:
# a formatted source passes, a misformatted one fails, and a build tree's
# generated sources are not looked at.
set -euo pipefail
check="$(cd "$(dirname "$0")/../.." && pwd)/scripts/check-format.sh"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/core" "$tree/build/core"
printf 'int answer()\n{\n    return 42;\n}\n' >"$tree/core/answer.cpp"
printf 'int   generated( ) { return 1; }\n' >"$tree/build/core/generated.cpp"
touch "$tree/build/CMakeCache.txt"

status=0
"$check" "$tree" >/dev/null 2>&1 || status=$?
[ "$status" -ne 77 ] || exit 77
[ "$status" -eq 0 ] || { echo "a formatted tree without .git failed the check" >&2; exit 1; }

printf 'int   misformatted( ) { return 1; }\n' >"$tree/core/bad.cpp"
if "$check" "$tree" >/dev/null 2>&1; then
    echo "a misformatted source passed the check" >&2
    exit 1
fi
echo "the check holds on a tree without .git"
