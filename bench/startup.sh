#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Times the program's start-up as a whole process, from exec to both windows
# painted, against two yardsticks in the same alternating runs: a minimal Qt
# Widgets program showing one window of the panel's size, and the same
# window showing one Japanese label in the program's face (the fair one: the
# first use of fonts costs both). Offscreen and under Xvfb, the median of
# each and both ratios. Run after a build: bench/startup.sh [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-21}
export SDL_AUDIODRIVER=dummy

# Copies of their own, the program's with the build's settings file when
# there is one (the demo settings of a first run), read as a start reads it.
bench=$(mktemp -d)
trap 'rm -rf "$bench"' EXIT
cp "$root/build/bench/startup_program" "$root/build/bench/startup_minimal" "$root/build/bench/startup_label" "$bench/"
if [ -f "$root/build/app/517.in4" ]; then
    cp "$root/build/app/517.in4" "$bench/startup_program.in4"
fi

# Milliseconds that one run of $1 takes.
time_once() {
    local start end
    start=$(date +%s%N)
    "$1" >/dev/null 2>&1
    end=$(date +%s%N)
    echo $(((end - start) / 1000000))
}

median() {
    sort -n | awk '{ values[NR] = $1 } END { print values[int((NR + 1) / 2)] }'
}

measure() {
    local mode=$1 program=() minimal=() label=()
    for ((i = 0; i < runs; ++i)); do
        program+=("$(time_once "$bench/startup_program")")
        minimal+=("$(time_once "$bench/startup_minimal")")
        label+=("$(time_once "$bench/startup_label")")
    done
    local p m l
    p=$(printf '%s\n' "${program[@]}" | median)
    m=$(printf '%s\n' "${minimal[@]}" | median)
    l=$(printf '%s\n' "${label[@]}" | median)
    printf '%-9s program %4d ms   minimal %4d ms (ratio %s)   Japanese label %4d ms (ratio %s)\n' "$mode" "$p" "$m" \
        "$(awk -v p="$p" -v m="$m" 'BEGIN { printf "%.2f", p / m }')" "$l" \
        "$(awk -v p="$p" -v l="$l" 'BEGIN { printf "%.2f", p / l }')"
}

QT_QPA_PLATFORM=offscreen measure offscreen

display=:$((150 + RANDOM % 50))
Xvfb "$display" -screen 0 1280x800x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$bench"' EXIT
sleep 1
DISPLAY=$display QT_QPA_PLATFORM=xcb measure xvfb
