// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/option_record.h"
#include "core/stepping.h"

#include <QString>

#include <optional>
#include <vector>

struct TapeRecord {
    QString TapeText;
    qint16 LinkFlag = 0;
    qint16 SoundFlag = 0;

    friend bool operator==(const TapeRecord&, const TapeRecord&) = default;
};

// The announcements of the route last loaded and the position on them.
struct TapeStore {
    // Records 1 to TapeCount; index 0 holds nothing.
    std::vector<TapeRecord> records;
    qint32 TapeCount = 0;
    // The record last stepped to; 0 after a load, before the first record.
    qint32 TapePos = 0;
    // -1 once the speech component was created, else 0.
    qint16 SpeechOK = 0;

    // Record `index`, or nothing when it is not one of 1 to TapeCount.
    const TapeRecord* record(qint32 index) const;
    qint16 GetSoundFlag(qint32 index) const;
    qint16 GetLinkFlag(qint32 index) const;

    // Moves TapePos one record and tells whether a record was reached; at
    // either end it stays on the first or last record (0 records: on 0).
    bool step(StepDirection direction);
};

// A file larger than this is refused rather than read into memory.
inline constexpr qint64 kMaxTapeFileBytes = 16 * 1024 * 1024;

// The broadcast data file of a route: the folder setting, the route number
// as its numeric value, then tp.csv, matched exactly and then without regard
// to letter case.
QString tapeFilePath(const QString& folder, const QString& routeText);

// Reads a code page 932 broadcast data file into `store`, record by record,
// and sets TapePos to 0; blank lines at its end are not records. Raises RuntimeError on a failure and leaves what was
// stored until then: a file that cannot be opened (53, 76, 75, 70) or is too
// large (7) changes nothing; an empty file (9) sets TapeCount to 0; a record
// beyond the line count (9), a missing field (62) or a flag that is no 16-bit
// number (13, 6) stop with TapePos on the record that failed.
void loadTapeFile(TapeStore& store, const QString& path);
// The same for the decoded text of such a file.
void loadTapeText(TapeStore& store, const QString& text);

// The chime before the record reached by a forward step: the fixed sound
// when that option is chosen, else the one its sound flag 1 to 3 picks.
std::optional<QString> tapeNextChime(const SoundInfo& sounds, qint16 soundFlag);
// The chime before the record reached by a step back, by its flag alone.
std::optional<QString> tapeBackChime(const SoundInfo& sounds, qint16 soundFlag);
