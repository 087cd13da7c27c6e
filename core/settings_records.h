// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/colorref.h"
#include "core/option_record.h"

#include <QtGlobal>

#include <array>

// The records of the settings file beyond the option record (records 7 to
// 11). Positions are in twips.

// The console's state.
struct CtrlDataInfo {
    // The entry frame last sent behind: 0 the digit lists, 1 the keypad.
    qint16 nEntryFrame = 0;
    qint32 lngScrollSpeed = 0;
    qint32 lngScrollWait = 0;
    qint16 nLateNight = 0;
    // Whether the ticket preview was folded out.
    qint16 nPrevOpen = 0;
    qint32 lngLeft = 0;
    qint32 lngTop = 0;

    friend bool operator==(const CtrlDataInfo&, const CtrlDataInfo&) = default;
};

template <RecordOf<CtrlDataInfo> Record, class Visitor> void visitFields(Record& r, Visitor&& visit)
{
    visit(u"nEntryFrame", r.nEntryFrame);
    visit(u"lngScrollSpeed", r.lngScrollSpeed);
    visit(u"lngScrollWait", r.lngScrollWait);
    visit(u"nLateNight", r.nLateNight);
    visit(u"nPrevOpen", r.nPrevOpen);
    visit(u"lngLeft", r.lngLeft);
    visit(u"lngTop", r.lngTop);
}

// The panel window's position.
struct FormInfo {
    qint32 lngLeft = 0;
    qint32 lngTop = 0;

    friend bool operator==(const FormInfo&, const FormInfo&) = default;
};

template <RecordOf<FormInfo> Record, class Visitor> void visitFields(Record& r, Visitor&& visit)
{
    visit(u"lngLeft", r.lngLeft);
    visit(u"lngTop", r.lngTop);
}

// The custom colours the colour chooser offers and keeps.
using CustomColors = std::array<ColorRef, 17>;

// How one fare digit shows its values.
struct DegitSetInfo {
    qint16 nShift = 0;
    qint16 nZeroMode = 0;
    qint16 nFillZero = 0;

    friend bool operator==(const DegitSetInfo&, const DegitSetInfo&) = default;
};

template <RecordOf<DegitSetInfo> Record, class Visitor> void visitFields(Record& r, Visitor&& visit)
{
    visit(u"nShift", r.nShift);
    visit(u"nZeroMode", r.nZeroMode);
    visit(u"nFillZero", r.nFillZero);
}

// Fare digits 1 to 8, entry 0 for digit 1.
inline constexpr int kDegitSetCount = 8;
using DegitSet = std::array<DegitSetInfo, kDegitSetCount>;

// Everything the settings file keeps. Record 10, the count of digit
// entries, is no field: it is always written as 8 and ignored on reading.
struct SettingsRecords {
    OptionRecord options;      // records 1 to 6
    CtrlDataInfo ctrlDataInfo; // record 7
    FormInfo formInfo;         // record 8
    CustomColors custColors{}; // record 9
    DegitSet degitSet{};       // record 11

    friend bool operator==(const SettingsRecords&, const SettingsRecords&) = default;
};

// A window's part of the settings file, which it restores and captures itself.
class SettingsPart {
public:
    virtual ~SettingsPart() = default;

    // Raises RuntimeError at a value the window cannot take.
    virtual void restore(const SettingsRecords& records) = 0;
    virtual void capture(SettingsRecords& records) const = 0;
};
