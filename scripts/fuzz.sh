#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer targets with clang and runs each for FUZZ_SECONDS
# (60 unless set), all at once, each on a copy of its seed corpus in the
# build tree so the corpus in the repository stays small. Fails when any
# target reports a crash; the crashing inputs land in build-fuzz/findings/.
#
# The libraries the targets link are instrumented as well: the build tree
# is configured with
#   CMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer"
# and fuzz/CMakeLists.txt links the targets with -fsanitize=fuzzer,address,undefined.
#
# An input that runs longer than FUZZ_TIMEOUT seconds (30) counts as a hang.
#
# Usage: scripts/fuzz.sh [target...]   (default: every target)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-fuzz"
seconds="${FUZZ_SECONDS:-60}"
all=(fuzz_hy3 fuzz_csv fuzz_tape fuzz_settings fuzz_cp932 fuzz_plugin fuzz_wav fuzz_midi fuzz_gtfs fuzz_remote)
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=("${all[@]}")

# clang and its libFuzzer runtime, besides what the project itself needs.
"$root/scripts/install-missing.sh" clang libclang-rt-14-dev

if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" -G Ninja \
        -DCMAKE_CXX_COMPILER=clang++ \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DFARE_FUZZ=ON -DBUILD_TESTING=OFF -DFARE_BUILD_BENCH=OFF \
        "-DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer"
fi
cmake --build "$build" --target "${targets[@]}" -j"$(nproc)"

# No display and no sound device are needed or wanted.
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

findings="$build/findings"
logs="$build/fuzz-logs"
mkdir -p "$findings" "$logs"
pids=()
for target in "${targets[@]}"; do
    corpus="$build/corpus/$target"
    mkdir -p "$corpus"
    cp -n "$root/fuzz/corpus/$target/"* "$corpus/" 2>/dev/null || true
    mkdir -p "$findings/$target"
    "$build/fuzz/$target" -max_total_time="$seconds" -timeout="${FUZZ_TIMEOUT:-30}" -print_final_stats=1 \
        -artifact_prefix="$findings/$target/" "$corpus" >"$logs/$target.log" 2>&1 &
    pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
    target=${targets[$i]}
    if wait "${pids[$i]}"; then
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$logs/$target.log")
        echo "$target: ok, ${runs:-?} runs"
    else
        echo "$target: FAILED, see $logs/$target.log and $findings/$target/" >&2
        grep -E '^(==[0-9]+==ERROR|SUMMARY|.*check failed)' "$logs/$target.log" | head -5 >&2 || true
        failed=1
    fi
done
exit $failed
