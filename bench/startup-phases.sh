#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The median of each start-up phase over RUNS runs (21 by default), offscreen
# and under Xvfb, from the marks of the log category fare.startup. Run after a
# build: bench/startup-phases.sh [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-21}
export SDL_AUDIODRIVER=dummy QT_LOGGING_RULES="fare.startup=true"

# A copy of its own with the build's settings file, as bench/startup.sh runs it.
bench=$(mktemp -d)
trap 'rm -rf "$bench"' EXIT
cp "$root/build/bench/startup_program" "$bench/"
if [ -f "$root/build/app/517.in4" ]; then
    cp "$root/build/app/517.in4" "$bench/startup_program.in4"
fi

# Lines "fare.startup:  12.3 ms  +4.5 ms  phase": each phase's own time, the
# median over the runs, in the order of the phases.
phases() {
    local times="$bench/times"
    for ((i = 0; i < runs; ++i)); do
        "$@" "$bench/startup_program" 2>&1 | sed -n 's/^fare\.startup: *[0-9.]* ms *+\([0-9.]*\) ms *\(.*\)$/\2\t\1/p'
    done >"$times"
    cut -f1 "$times" | awk '!seen[$0]++' | while IFS= read -r phase; do
        awk -F'\t' -v phase="$phase" '$1 == phase { print $2 }' "$times" | sort -n |
            awk -v phase="$phase" '{ values[NR] = $1 } END { printf "%-45s %6.1f ms\n", phase, values[int((NR + 1) / 2)] }'
    done
}

echo "offscreen"
QT_QPA_PLATFORM=offscreen phases env
if command -v xvfb-run >/dev/null; then
    echo "xvfb"
    QT_QPA_PLATFORM=xcb phases xvfb-run -a -s "-screen 0 1280x800x24"
fi
