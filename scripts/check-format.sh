#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when any C++ source of the project differs from what .clang-format
# makes of it. Works on a tree without .git (a release tarball): it checks
# the sources found in the project's own folders, never a build tree's.
# Skips (exit 77) when clang-format is missing or of another major version,
# whose layout differs.
#   scripts/check-format.sh [FOLDER]   (default: the project)
set -euo pipefail
style="$(cd "$(dirname "$0")/.." && pwd)/.clang-format"
cd "${1:-$(dirname "$0")/..}"
wanted=14
if ! command -v clang-format >/dev/null; then
    echo "clang-format is not installed: format not checked"
    exit 77
fi
major=$(clang-format --version | sed -n 's/.*version \([0-9]*\).*/\1/p')
if [ "$major" != "$wanted" ]; then
    echo "clang-format $major is not $wanted: format not checked"
    exit 77
fi
# Build trees (any folder with a CMakeCache.txt) hold generated sources.
prune=(-name .git)
while IFS= read -r tree; do
    prune+=(-o -path "$tree")
done < <(find . -name CMakeCache.txt -printf '%h\n')
find . \( "${prune[@]}" \) -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) -print0 |
    xargs -0 -r clang-format --style="file:$style" --dry-run --Werror
