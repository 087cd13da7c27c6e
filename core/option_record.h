// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/colorref.h"

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <concepts>
#include <type_traits>

// The option record: one field for each option control of the options
// dialog, in six groups that are also records 1 to 6 of the settings file,
// fields in file order. The initial values are what a first run without a
// settings file shows.
//
// Kinds of value: check values are 0 or 1, choice values -1 for the selected
// button of a group and 0 for the others, list indexes 0-based with -1 for
// none, colours 0x00BBGGRR.

inline constexpr qint16 kChosen = -1;

// Only 1 passes, so a choice value of -1 counts as unticked here; choice fields belong with
// isChosen.
constexpr bool isChecked(qint16 check)
{
    return check == 1;
}

// Any value other than 0 passes, so a field holding 1 counts as chosen just as kChosen does.
constexpr bool isChosen(qint16 choice)
{
    return choice != 0;
}

// `visitFields(record, visit)` calls `visit(name, field)` for every field of
// a record in file order; the settings file and its JSON form are built on it.
template <class Record, class Plain>
concept RecordOf = std::same_as<std::remove_const_t<Record>, Plain>;

struct FolderInfo {
    QString strFareDataDir;
    QString strTapeDataDir;

    // The defaulted comparison covers every member by itself, so a new field joins it without an
    // edit here, while visitFields needs its line added by hand.
    friend bool operator==(const FolderInfo&, const FolderInfo&) = default;
};

// `Record` is deduced as const or non-const, so one field list serves both a visitor that reads
// the record and one that fills it. The record's type picks the overload.
template <RecordOf<FolderInfo> Record, class Visitor> void visitFields(Record& r, Visitor&& visit)
{
    visit(u"strFareDataDir", r.strFareDataDir);
    visit(u"strTapeDataDir", r.strTapeDataDir);
}

// The choice fields work in pairs, auto or each, then built-in or user for each picture. Initially
// one of a pair holds kChosen and the other 0, so code that selects one must also clear its
// partner.
struct PanelInfo {
    // The built-in pictures carry printed ticket numbers: no labels, and
    // colours that suit the pictures.
    qint16 nSeiriAutoDisp = 0;
    ColorRef lngSeiriColorOff = 0xFFFFFF;
    ColorRef lngSeiriColorOn1 = 0xC0FFC0;
    ColorRef lngSeiriColorOn2 = 0xC0FFC0;
    qint16 nSeiriNumStyle = 0;
    qint16 nSeiriZeroFill = 0;
    qint16 bPanelAuto = kChosen;
    qint16 bPanelEach = 0;
    qint16 bOffPanelBuiltIn = kChosen;
    qint16 bOffPanelUser = 0;
    qint16 bOn1PanelBuiltIn = kChosen;
    qint16 bOn1PanelUser = 0;
    qint16 bOn2PanelBuiltIn = kChosen;
    qint16 bOn2PanelUser = 0;
    QString strOffPanelFile;
    QString strOn1PanelFile;
    QString strOn2PanelFile;

    friend bool operator==(const PanelInfo&, const PanelInfo&) = default;
};

// The calls must stay in file order: moving a line here moves a field in the settings file. The
// visitor meets 16-bit numbers, colours and texts in this one record and must accept them all.
template <RecordOf<PanelInfo> Record, class Visitor> void visitFields(Record& r, Visitor&& visit)
{
    visit(u"nSeiriAutoDisp", r.nSeiriAutoDisp);
    visit(u"lngSeiriColorOff", r.lngSeiriColorOff);
    visit(u"lngSeiriColorOn1", r.lngSeiriColorOn1);
    visit(u"lngSeiriColorOn2", r.lngSeiriColorOn2);
    visit(u"nSeiriNumStyle", r.nSeiriNumStyle);
    visit(u"nSeiriZeroFill", r.nSeiriZeroFill);
    visit(u"bPanelAuto", r.bPanelAuto);
    visit(u"bPanelEach", r.bPanelEach);
    visit(u"bOffPanelBuiltIn", r.bOffPanelBuiltIn);
    visit(u"bOffPanelUser", r.bOffPanelUser);
    visit(u"bOn1PanelBuiltIn", r.bOn1PanelBuiltIn);
    visit(u"bOn1PanelUser", r.bOn1PanelUser);
    visit(u"bOn2PanelBuiltIn", r.bOn2PanelBuiltIn);
    visit(u"bOn2PanelUser", r.bOn2PanelUser);
    visit(u"strOffPanelFile", r.strOffPanelFile);
    visit(u"strOn1PanelFile", r.strOn1PanelFile);
    visit(u"strOn2PanelFile", r.strOn2PanelFile);
}

struct DegitInfo {
    ColorRef lngBackColor = 0x808080;
    ColorRef lngBaseForeColor = 0x969696;
    // Blue is the high byte: 0x72D2F8 is blue 72, green D2, red F8, which is #F8D272 in RRGGBB
    // notation.
    ColorRef lngDegitForeColor = 0x72D2F8;
    qint16 nStopNoDisp = 0;
    // A 0-based list index to which writeInfoDigits adds 1, so 0 aims at digit 1 and -1 at digit
    // 0. The other position fields work alike.
    qint16 nStopNoPos = 0;
    // When ticked, writeInfoDigits shows one less than the stop's number, so stop 1 reads 0.
    qint16 nStopNoFromZero = 0;
    qint16 nSeiriNoDisp = 0;
    qint16 nSeiriNoPos = 0;
    qint16 nRouteNoDisp = 0;
    qint16 nRouteNoPos = 0;
    qint16 nColumnDisp = 0;
    // Also an index raised by 1 before use: 0 picks fare 1 of the stop, not fare 0.
    qint16 nColumnNo = 0;
    qint16 nColumnPos = 0;

    friend bool operator==(const DegitInfo&, const DegitInfo&) = default;
};

template <RecordOf<DegitInfo> Record, class Visitor> void visitFields(Record& r, Visitor&& visit)
{
    visit(u"lngBackColor", r.lngBackColor);
    visit(u"lngBaseForeColor", r.lngBaseForeColor);
    visit(u"lngDegitForeColor", r.lngDegitForeColor);
    visit(u"nStopNoDisp", r.nStopNoDisp);
    visit(u"nStopNoPos", r.nStopNoPos);
    visit(u"nStopNoFromZero", r.nStopNoFromZero);
    visit(u"nSeiriNoDisp", r.nSeiriNoDisp);
    visit(u"nSeiriNoPos", r.nSeiriNoPos);
    visit(u"nRouteNoDisp", r.nRouteNoDisp);
    visit(u"nRouteNoPos", r.nRouteNoPos);
    visit(u"nColumnDisp", r.nColumnDisp);
    visit(u"nColumnNo", r.nColumnNo);
    visit(u"nColumnPos", r.nColumnPos);
}

struct ChimeiInfo {
    ColorRef lngBackColor = 0x808080;
    // Blue 00, green FF, red FF: yellow, where an RRGGBB reading would give cyan.
    ColorRef lngForeColor = 0x00FFFF;
    // The three lists have no selection until one is picked.
    qint16 nFontMode = -1;
    qint16 nFontBold = 0;
    qint16 nTsugiwaMode = -1;
    ColorRef lngTsugiwaColor = 0x00FFFF;
    qint16 nTsugiwaFontMode = -1;
    qint16 nTsugiwaBold = 0;

    friend bool operator==(const ChimeiInfo&, const ChimeiInfo&) = default;
};

// lngBackColor is also a name in DegitInfo, so a name identifies a field only together with its
// record.
template <RecordOf<ChimeiInfo> Record, class Visitor> void visitFields(Record& r, Visitor&& visit)
{
    visit(u"lngBackColor", r.lngBackColor);
    visit(u"lngForeColor", r.lngForeColor);
    visit(u"nFontMode", r.nFontMode);
    visit(u"nFontBold", r.nFontBold);
    visit(u"nTsugiwaMode", r.nTsugiwaMode);
    visit(u"lngTsugiwaColor", r.lngTsugiwaColor);
    visit(u"nTsugiwaFontMode", r.nTsugiwaFontMode);
    visit(u"nTsugiwaBold", r.nTsugiwaBold);
}

// An empty sound path plays nothing.
struct SoundInfo {
    QString strRouteSetSound;
    QString strResetSound;
    // Two separate choices lie side by side: fixed or by column, and sync or async. Each has its
    // own kChosen, so changing one pair must leave the other alone.
    qint16 bStepSoundFixed = kChosen;
    qint16 bStepSoundByColumn = 0;
    qint16 bStepSoundSync = 0;
    qint16 bStepSoundAsync = kChosen;
    QString strStepSound;
    qint16 nStepSoundColumn = 0;
    QString strStepSound1;
    QString strStepSound2;
    QString strStepSound3;
    qint16 bTapeSoundFixed = kChosen;
    qint16 bTapeSoundByFlag = 0;
    // The tape sound starts with sync chosen, the reverse of the step sound's initial async.
    qint16 bTapeSoundSync = kChosen;
    qint16 bTapeSoundAsync = 0;
    QString strTapeSound;
    QString strTapeSound1;
    QString strTapeSound2;
    QString strTapeSound3;

    friend bool operator==(const SoundInfo&, const SoundInfo&) = default;
};

// The same visitor object is called for each field, so it can keep state, such as a position, from
// one call to the next.
template <RecordOf<SoundInfo> Record, class Visitor> void visitFields(Record& r, Visitor&& visit)
{
    visit(u"strRouteSetSound", r.strRouteSetSound);
    visit(u"strResetSound", r.strResetSound);
    visit(u"bStepSoundFixed", r.bStepSoundFixed);
    visit(u"bStepSoundByColumn", r.bStepSoundByColumn);
    visit(u"bStepSoundSync", r.bStepSoundSync);
    visit(u"bStepSoundAsync", r.bStepSoundAsync);
    visit(u"strStepSound", r.strStepSound);
    visit(u"nStepSoundColumn", r.nStepSoundColumn);
    visit(u"strStepSound1", r.strStepSound1);
    visit(u"strStepSound2", r.strStepSound2);
    visit(u"strStepSound3", r.strStepSound3);
    visit(u"bTapeSoundFixed", r.bTapeSoundFixed);
    visit(u"bTapeSoundByFlag", r.bTapeSoundByFlag);
    visit(u"bTapeSoundSync", r.bTapeSoundSync);
    visit(u"bTapeSoundAsync", r.bTapeSoundAsync);
    visit(u"strTapeSound", r.strTapeSound);
    visit(u"strTapeSound1", r.strTapeSound1);
    visit(u"strTapeSound2", r.strTapeSound2);
    visit(u"strTapeSound3", r.strTapeSound3);
}

struct SeirikenInfo {
    qint16 nUseSeiriPrev = 0;
    QString strPlginFile;
    // Three buttons share this choice: bDatePerPrint, bDatePerRoute and bDateFixed, of which one
    // is kChosen in a fresh record.
    qint16 bDatePerPrint = kChosen;
    qint16 bDatePerRoute = 0;
    qint16 bDateFixed = 0;
    // "yyyy/mm/dd"; the options dialog's load step makes it today's date.
    QString strFixedDate;

    friend bool operator==(const SeirikenInfo&, const SeirikenInfo&) = default;
};

template <RecordOf<SeirikenInfo> Record, class Visitor> void visitFields(Record& r, Visitor&& visit)
{
    visit(u"nUseSeiriPrev", r.nUseSeiriPrev);
    visit(u"strPlginFile", r.strPlginFile);
    visit(u"bDatePerPrint", r.bDatePerPrint);
    visit(u"bDatePerRoute", r.bDatePerRoute);
    visit(u"bDateFixed", r.bDateFixed);
    visit(u"strFixedDate", r.strFixedDate);
}

// Two records are equal only when all six groups are, so comparing whole records finds a change in
// a single field.
struct OptionRecord {
    FolderInfo folderInfo;
    PanelInfo panelInfo;
    DegitInfo degitInfo;
    ChimeiInfo chimeiInfo;
    SoundInfo soundInfo;
    SeirikenInfo seirikenInfo;

    friend bool operator==(const OptionRecord&, const OptionRecord&) = default;
};
