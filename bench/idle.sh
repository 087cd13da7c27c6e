#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Counts how often the idle program wakes up: it starts offscreen with no
# settings file, waits until its sound device has gone idle, then sums the
# context switches of all its threads over ten seconds. Run after a build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'kill "${app:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
# A copy of its own, so that no settings file plays a part.
cp "$root/build/app/517" "$work/517"
(cd "$work" && QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy exec ./517 >/dev/null 2>&1) &
app=$!
sleep 5

switches() {
    cat /proc/"$app"/task/*/status | awk '/ctxt_switches/ { total += $2 } END { print total }'
}

before=$(switches)
sleep 10
after=$(switches)
echo "idle: $(((after - before) / 10)) wake-ups a second ($((after - before)) in 10 s, $(ls /proc/"$app"/task | wc -l) threads)"
