#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The share of real stop names that the speech reads as their operators
# publish them, by `faretool tape reading --check`: the names of three feeds
# in four (by the feed's number, sorted) to tune on, those of the fourth
# held out. Pooled: each name-and-reading pair counts once.
#   bench/real-readings.sh [tuning|held-out] [--readings FILE]
# PLACES="enamdict kanjidic geo station" (any of them, or none) measures
# with place-name dictionaries made from those sources alone, in a folder
# beside a copy of faretool; unset, with the dictionaries the build made.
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
faretool="$root/build/tools/faretool/faretool"
if [ -n "${PLACES+set}" ]; then
    mkdir -p "$work/bin" "$work/share/517"
    cp "$faretool" "$work/bin/faretool"
    faretool="$work/bin/faretool"
    declare -A file=([enamdict]=/usr/share/edict/enamdict [kanjidic]=/usr/share/edict/kanjidic
        [geo]=/usr/share/skk/SKK-JISYO.geo [station]=/usr/share/skk/SKK-JISYO.station)
    declare -A option=([enamdict]=--enamdict [kanjidic]=--kanjidic [geo]=--skk [station]=--skk)
    declare -A dictionary=([enamdict]=places [kanjidic]=places [geo]=places-skk [station]=places-skk)
    for made in places places-skk; do
        sources=()
        for source in $PLACES; do
            [ -n "${file[$source]:-}" ] || { echo "PLACES: no source $source" >&2; exit 2; }
            [ "${dictionary[$source]}" != "$made" ] || sources+=("${option[$source]}" "${file[$source]}")
        done
        out="$work/share/517/$made.dic"
        # A dictionary of no source: a file its record does not match, which the reader leaves out.
        if [ ${#sources[@]} -eq 0 ]; then
            echo >"$out"
            echo "0 0" >"$out.sum"
            continue
        fi
        "$root/build/tools/readingdict/readingdict" "$work/$made.csv" "${sources[@]}"
        /usr/lib/mecab/mecab-dict-index -d /usr/share/mecab/dic/ipadic -u "$out" -f utf-8 -t utf-8 \
            "$work/$made.csv" >/dev/null
        cmake -DDICTIONARY="$out" -P "$root/tools/readingdict/record_dictionary.cmake"
    done
fi
"$faretool" tape reading --check "$work/names.csv" "$@" 2>/dev/null >"$work/result"
grep -v '^miss: ' "$work/result"
# MISSES=FILE keeps the misses (text,got,published) to look at.
[ -z "${MISSES:-}" ] || grep '^miss: ' "$work/result" >"$MISSES"
