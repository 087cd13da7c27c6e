#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The GTFS import on feeds made here, whole process: peak resident memory
# per byte of a large feed (2,000 stops, 50,000 trips, 1.5 M stop_times
# rows) and the time of a feed of 100,000 routes. Run after a build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
faretool="$root/build/tools/faretool/faretool"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

measure() { # label, then the faretool arguments
    local label=$1
    shift
    /usr/bin/time -f '%M %e' -o "$work/time" "$faretool" "$@" >/dev/null 2>"$work/err" || { cat "$work/err"; exit 1; }
    read -r kib seconds <"$work/time"
    echo "$label: peak $((kib / 1024)) MiB, $seconds s"
}

for kind in large routes; do
    mkdir "$work/$kind"
    "$root/build/bench/gtfs_feed" "$kind" "$work/$kind"
done
bytes=$(cat "$work/large"/* | wc -c)
echo "large feed: $((bytes / 1048576)) MiB, $(($(wc -l <"$work/large/stop_times.txt") - 1)) stop_times rows"
measure "gtfs routes, large feed" gtfs routes "$work/large"
echo "  $(awk -v kib="$kib" -v bytes="$bytes" 'BEGIN { printf "%.2f", kib * 1024 / bytes }') bytes of memory per byte of the feed"
measure "gtfs import, large feed" gtfs import "$work/large" --route R7 -o "$work/out"
measure "gtfs routes, 100,000 routes" gtfs routes "$work/routes"
measure "gtfs import, 100,000 routes" gtfs import "$work/routes" --route R100000 --route-number 1 -o "$work/out"
measure "faretool usage, for the process's own start" --help
