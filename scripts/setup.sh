#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that are missing, then configures and builds
# into build/. Quiet when everything is present; safe to run again.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

mapfile -t wanted < <(grep -v -e '^#' -e '^$' "$root/scripts/packages.txt")
"$root/scripts/install-missing.sh" "${wanted[@]}"

if [ ! -f "$root/build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DFARE_BUILD_BENCH=ON >/dev/null
fi
log="$root/build/build.log"
if ! cmake --build "$root/build" -- -j"$(nproc)" >"$log" 2>&1; then
    cat "$log"
    exit 1
fi
