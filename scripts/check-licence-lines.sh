#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a source file of the project does not name its licence in an
# SPDX line at its top (after a #! line). Works on a tree without .git.
#   scripts/check-licence-lines.sh [FOLDER]   (default: the project)
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"
prune=(-name .git)
while IFS= read -r tree; do
    prune+=(-o -path "$tree")
done < <(find . -name CMakeCache.txt -printf '%h\n')
status=0
while IFS= read -r -d '' file; do
    if ! head -n 2 "$file" | grep -q 'SPDX-License-Identifier: GPL-3.0-or-later'; then
        echo "$file: no SPDX-License-Identifier line at its top" >&2
        status=1
    fi
done < <(find . \( "${prune[@]}" \) -prune -o -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.sh' -o -name '*.py' \
    -o -name '*.cmake' -o -name CMakeLists.txt \) -print0)
exit $status
