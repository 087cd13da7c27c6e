#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Draws docs/architecture.svg from the libraries' links as CMake knows them:
# the program's own libraries and executables, each link drawn once (a link
# that another path already implies is left out). Needs a configured build/
# and Graphviz (dot, tred).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --graphviz="$work/all.dot" "$root/build" >/dev/null
# Edges carry their names in a trailing comment: "node3" -> "node5"  // a -> b
awk '
    /\/\/ .* -> / {
        split($0, parts, "// "); split(parts[2], names, " -> ")
        from = names[1]; to = names[2]
        if (from ~ /^(fare_|faretool|panelart|readingdict)/ && to ~ /^fare_/ && (from to) !~ /test|fault|_resources_|fare_common/)
            print "    \"" from "\" -> \"" to "\";"
    }' "$work/all.dot" | sort -u >"$work/edges"
{
    echo 'digraph layers {'
    echo '    rankdir = TB;'
    echo '    node [shape = box, fontname = "sans", fontsize = 11];'
    cat "$work/edges"
    echo '}'
} | tred >"$root/docs/architecture.dot"
dot -Tsvg "$root/docs/architecture.dot" -o "$root/docs/architecture.svg"
