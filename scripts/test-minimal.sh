#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds without speech, trip videos and barcodes into build-minimal/ (no
# benchmarks or fuzzers) and runs every test there; the tests of what it is
# built without are left out or skip themselves.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
dir="$root/build-minimal"
if [ ! -f "$dir/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
        -DFARE_WITH_SPEECH=OFF -DFARE_WITH_VIDEO=OFF -DFARE_WITH_BARCODES=OFF >/dev/null
fi
# Off, a feature's libraries are not even looked for.
if grep -E '^(ESPEAK_NG|MECAB|ZINT|FFMPEG)_' "$dir/CMakeCache.txt"; then
    echo "build-minimal looked for the libraries of a feature that is off" >&2
    exit 1
fi
log="$dir/build.log"
if ! cmake --build "$dir" -- -j"$(nproc)" >"$log" 2>&1; then
    cat "$log"
    exit 1
fi
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
ctest --test-dir "$dir" --output-on-failure -j"$(nproc)" "$@"
