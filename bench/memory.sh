#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Resident memory of the program with its real back ends, offscreen: after
# the start-up, the first MIDI, the first speech, 1,000 data steps, 300 and
# 600 announcements, and whether it grew between the last two (the first 300
# warm the speech up). Run after a build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A copy of its own, so that no settings file plays a part.
cp "$root/build/bench/memory_soak" "$work/"
report=$(cd "$work" && QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy ./memory_soak 2>/dev/null)
echo "$report"
echo "$report" | tail -2 | awk '{ mib[NR] = $(NF - 1) } END { print (mib[2] > mib[1] ? "grew by " mib[2] - mib[1] " MiB" : "no growth") " over the last 300 announcements" }'
