// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/settings_records.h"

#include <QByteArray>
#include <QByteArrayView>

#include <array>
#include <cstddef>

// The settings file's byte image: records 1 to 11 field after field, no
// header and no padding. Numbers are little-endian (16-bit Integer, 32-bit
// Long and colour); a string is an unsigned 16-bit byte count and its code
// page 932 bytes. Record 10 is the count of digit entries.
inline constexpr qsizetype kEmptySettingsSize = 296;
inline constexpr int kSettingsStringCount = 17;
inline constexpr qsizetype kLargestSettingsSize = kEmptySettingsSize + kSettingsStringCount * qsizetype{0xFFFF};

// `visitRecords(records, degitCount, visit)` calls `visit(name, record)` for
// records 1 to 11 in file order, with `degitCount` as record 10. A record is
// a struct with `visitFields`, a number, or an array of either.
template <class Records, class Count, class Visitor>
requires RecordOf<Records, SettingsRecords> && RecordOf<Count, qint16>
void visitRecords(Records& r, Count& degitCount, Visitor&& visit)
{
    visit(u"FolderInfo", r.options.folderInfo);
    visit(u"PanelInfo", r.options.panelInfo);
    visit(u"DegitInfo", r.options.degitInfo);
    visit(u"ChimeiInfo", r.options.chimeiInfo);
    visit(u"SoundInfo", r.options.soundInfo);
    visit(u"SeirikenInfo", r.options.seirikenInfo);
    visit(u"CtrlDataInfo", r.ctrlDataInfo);
    visit(u"FormInfo", r.formInfo);
    visit(u"CustColors", r.custColors);
    visit(u"DegitCount", degitCount);
    visit(u"DegitSet", r.degitSet);
}

template <class T> inline constexpr bool kIsRecordArray = false;
template <class T, std::size_t N> inline constexpr bool kIsRecordArray<std::array<T, N>> = true;

// A string whose code page 932 form is longer than 65535 bytes is cut at
// the last whole character that fits. Record 10 is written as 8.
QByteArray encodeSettings(const SettingsRecords& records);

struct DecodedSettings {
    SettingsRecords records;
    // Record 10 as the file holds it; eight digit entries are read whatever it says.
    qint16 degitCount = 0;
};

// A file that ends before a field reads 0 for a number and an empty string
// for a string (also when the string's bytes are cut off), and so do all
// fields after it; bytes after record 11 are ignored.
DecodedSettings decodeSettings(QByteArrayView bytes);
