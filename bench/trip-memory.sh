#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Peak resident memory of `faretool render trip`: a trip of about 5 and of
# about 20 minutes as an H.264 video, and one announcement of 1,000, 10,000
# and 100,000 characters as frames and sound and as the live program speaks
# it (bench/speech_memory), each as a whole process under /usr/bin/time -v.
# Memory should follow what is playing, not the length: the two trips within
# 10 %, the announcements alike whatever their length.
#   bench/trip-memory.sh [CHARACTERS...]   (of the announcements)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
faretool="$root/build/tools/faretool/faretool"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy

# A route of 40 stops whose tape says `text` at each of `count` records.
route() {
    local dir=$1 count=$2 text=$3
    mkdir -p "$dir"
    { echo "name,seiri,fare1"; for i in $(seq 1 40); do echo "停留所$i,$i,$((100 + i * 10))"; done; } >"$dir/12.csv"
    "$faretool" hy3 build "$dir/12.csv" "$dir/12.hy3" >/dev/null
    for i in $(seq 1 "$count"); do echo "$text,0,0"; done >"$dir/12tp.csv.txt"
    "$faretool" tape build "$dir/12tp.csv.txt" "$dir/12tp.csv" >/dev/null
}

peak() {
    /usr/bin/time -v "$faretool" render trip --quiet "$@" 2>"$work/time" >"$work/report"
    local kib seconds
    kib=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/time")
    seconds=$(sed -n 's/.*"seconds": \([0-9.]*\).*/\1/p' "$work/report")
    echo "$((kib / 1024)) MiB for ${seconds} s of video"
}

sentence="次は、市役所前です。お降りの方はお知らせください。"
route "$work/short" 47 "$sentence"
route "$work/long" 188 "$sentence"
echo "5-minute trip:  $(peak --fare-dir "$work/short" --route 12 -o "$work/short.mkv")"
echo "20-minute trip: $(peak --fare-dir "$work/long" --route 12 -o "$work/long.mkv")"
lengths=("$@")
[ ${#lengths[@]} -gt 0 ] || lengths=(1000 10000 100000)
for characters in "${lengths[@]}"; do
    long=$(for _ in $(seq 1 $((characters / 25 + 1))); do printf '%s' "$sentence"; done)
    route "$work/speech" 1 "${long:0:$characters}"
    echo "an announcement of $characters characters: $(peak --fare-dir "$work/speech" --route 12 --fps 1 \
        --frames "$work/frames" --audio "$work/speech.wav")"
    rm -rf "$work/frames" "$work/speech.wav"
    /usr/bin/time -v "$root/build/bench/speech_memory" "$characters" 2>"$work/time" >/dev/null
    echo "  spoken live: $(($(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/time") / 1024)) MiB"
done
