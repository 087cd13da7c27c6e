#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds everything with clang, AddressSanitizer and UndefinedBehaviorSanitizer
# into build-sanitize/ and runs every test there; any report fails the run.
# The normal build is GCC's, so both compilers build the project.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/install-missing.sh" clang libclang-rt-14-dev
dir="$root/build-sanitize"
if [ ! -f "$dir/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
        -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DFARE_SANITIZE=ON >/dev/null
fi
log="$dir/build.log"
if ! cmake --build "$dir" -- -j"$(nproc)" >"$log" 2>&1; then
    cat "$log"
    exit 1
fi
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
# The soak's memory bound means nothing here: the sanitizer's quarantine keeps
# freed memory on purpose.
ctest --test-dir "$dir" --output-on-failure -j"$(nproc)" --label-exclude soak "$@"
