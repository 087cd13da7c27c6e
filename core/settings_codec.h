#pragma once

#include "core/settings_records.h"

#include <QByteArray>
#include <QByteArrayView>

// The settings file's byte image: records 1 to 11 field after field, no
// header and no padding. Numbers are little-endian (16-bit Integer, 32-bit
// Long and colour); a string is an unsigned 16-bit byte count and its code
// page 932 bytes. Record 10 is the count of digit entries.
inline constexpr qsizetype kEmptySettingsSize = 296;

// A string whose code page 932 form is longer than 65535 bytes is cut at
// the last whole character that fits. Record 10 is written as 8.
QByteArray encodeSettings(const SettingsRecords& records);

struct DecodedSettings {
    SettingsRecords records;
    // Record 10 as the file holds it; eight digit entries are read whatever it says.
    qint16 degitCount = 0;
};

// A file that ends before a field reads 0 for a number and an empty string
// for a string (also when the string's bytes are cut off); bytes after
// record 11 are ignored.
DecodedSettings decodeSettings(QByteArrayView bytes);
