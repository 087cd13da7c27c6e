// SPDX-License-Identifier: GPL-3.0-or-later
// Broadcast data text: a load either fills the records or raises one of the
// documented errors, and the store stays consistent either way.
#include "core/cp932.h"
#include "core/runtime_error.h"
#include "core/tape_store.h"
#include "fuzz/fuzz_check.h"

#include <cstddef>
#include <cstdint>

// Decodes the input as code page 932 text, loads it into a fresh TapeStore and checks the store
// after success and failure alike. After a good load it also steps through the records, testing
// the position at each move.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = cp932::decode(QByteArrayView(data, static_cast<qsizetype>(size)));
    TapeStore store;
    bool loaded = true;
    try {
        loadTapeText(store, text);
    } catch (const RuntimeError& error) {
        loaded = false;
        const int n = error.number();
        // Another error number aborts here, and an exception of another type is not caught at all,
        // so both stop the run.
        FUZZ_CHECK(n == RuntimeError::SubscriptOutOfRange || n == RuntimeError::InputPastEnd ||
                   n == RuntimeError::TypeMismatch || n == RuntimeError::Overflow);
    }
    FUZZ_CHECK(store.TapeCount >= 0);
    // The vector has one entry more than there are records: three records make a size of 4, with
    // positions 1 to 3 in use.
    if (store.TapeCount > 0)
        FUZZ_CHECK(store.records.size() == static_cast<std::size_t>(store.TapeCount) + 1);
    if (loaded) {
        FUZZ_CHECK(store.TapePos == 0);
        // Walking the records must stay on them.
        for (int i = 0; i < 4; ++i) {
            store.step(StepDirection::Forward);
            FUZZ_CHECK(store.TapePos >= 0 && store.TapePos <= store.TapeCount);
            // The walk starts at 0, where record() gives null, so the first step must already
            // reach a real record unless the store is empty.
            FUZZ_CHECK(store.TapeCount == 0 || store.record(store.TapePos) != nullptr);
            store.GetSoundFlag(store.TapePos);
            store.GetLinkFlag(store.TapePos);
        }
        store.step(StepDirection::Back);
        FUZZ_CHECK(store.TapePos >= 0 && store.TapePos <= store.TapeCount);
    } else {
        // A load that broke off may leave the position one past the count.
        FUZZ_CHECK(store.TapePos >= 0 && store.TapePos <= store.TapeCount + 1);
    }
    FUZZ_CHECK(store.record(0) == nullptr);
    FUZZ_CHECK(store.record(store.TapeCount + 1) == nullptr);
    return 0;
}
