#!/usr/bin/env bash
# The share of real stop names that the speech reads as their operators
# publish them, by `faretool tape reading --check`: the names of three feeds
# in four (by the feed's number, sorted) to tune on, those of the fourth
# held out. Pooled: each name-and-reading pair counts once.
#   bench/real-readings.sh [tuning|held-out] [--readings FILE]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
data="$root/../shared/data/real-readings/readings.csv.xz"
part=${1:-tuning}
shift || true
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
xz -dc "$data" | tail -n +2 >"$work/all.csv"
awk -F, '{ print $NF }' "$work/all.csv" | sort -u | awk 'NR % 4 == 0' >"$work/held-out-feeds"
awk -F, -v part="$part" '
    NR == FNR { heldOut[$1] = 1; next }
    (part == "held-out") == ($NF in heldOut) { sub(/,[^,]*$/, ""); print }
' "$work/held-out-feeds" "$work/all.csv" >"$work/names.csv"
"$root/build/tools/faretool/faretool" tape reading --check "$work/names.csv" "$@" 2>/dev/null >"$work/result"
grep -v '^miss: ' "$work/result"
# MISSES=FILE keeps the misses (text,got,published) to look at.
[ -z "${MISSES:-}" ] || grep '^miss: ' "$work/result" >"$MISSES"
