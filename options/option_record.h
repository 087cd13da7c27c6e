/*
 * Holds the options as plain values: texts, colours and 16-bit numbers that start empty or at
 * zero. OptionField refers to such fields by pointer, and the pointer's type picks the handling in
 * option_values.cpp, so changing a field's type changes how it is read and written. The defaulted
 * comparisons go member by member through the groups, so a field added later takes part by itself.
 */
#pragma once

#include "platform/colorref.h"

#include <QString>
#include <QtGlobal>

// The option record: one field for each option control of the options
// dialog, in six groups that are also records 1 to 6 of the settings file,
// fields in file order. Check values are 0 or 1, choice values -1 for the
// selected button of a group and 0 for the others, list indexes 0-based with
// -1 for none.

struct FolderInfo {
    QString strFareDataDir;
    QString strTapeDataDir;

    // Texts compare exactly and with case, so two spellings of one folder make the records differ;
    // a null and an empty QString compare equal.
    friend bool operator==(const FolderInfo&, const FolderInfo&) = default;
};

// In a fresh record a choice group has no button selected, while a list index of 0 already means
// the first item, not none.
struct PanelInfo {
    qint16 nSeiriAutoDisp = 0;
    ColorRef lngSeiriColorOff = 0;
    ColorRef lngSeiriColorOn1 = 0;
    ColorRef lngSeiriColorOn2 = 0;
    qint16 nSeiriNumStyle = 0;
    qint16 nSeiriZeroFill = 0;
    qint16 bPanelAuto = 0;
    qint16 bPanelEach = 0;
    qint16 bOffPanelBuiltIn = 0;
    qint16 bOffPanelUser = 0;
    qint16 bOn1PanelBuiltIn = 0;
    qint16 bOn1PanelUser = 0;
    qint16 bOn2PanelBuiltIn = 0;
    qint16 bOn2PanelUser = 0;
    QString strOffPanelFile;
    QString strOn1PanelFile;
    QString strOn2PanelFile;

    friend bool operator==(const PanelInfo&, const PanelInfo&) = default;
};

// Form1::restore hands this whole group to paintDigit for the fare digits and for both clock
// digits.
struct DegitInfo {
    ColorRef lngBackColor = 0;
    ColorRef lngBaseForeColor = 0;
    ColorRef lngDegitForeColor = 0;
    qint16 nStopNoDisp = 0;
    qint16 nStopNoPos = 0;
    qint16 nStopNoFromZero = 0;
    qint16 nSeiriNoDisp = 0;
    qint16 nSeiriNoPos = 0;
    qint16 nRouteNoDisp = 0;
    qint16 nRouteNoPos = 0;
    qint16 nColumnDisp = 0;
    qint16 nColumnNo = 0;
    qint16 nColumnPos = 0;

    friend bool operator==(const DegitInfo&, const DegitInfo&) = default;
};

struct ChimeiInfo {
    ColorRef lngBackColor = 0;
    ColorRef lngForeColor = 0;
    qint16 nFontMode = 0;
    qint16 nFontBold = 0;
    qint16 nTsugiwaMode = 0;
    ColorRef lngTsugiwaColor = 0;
    qint16 nTsugiwaFontMode = 0;
    qint16 nTsugiwaBold = 0;

    friend bool operator==(const ChimeiInfo&, const ChimeiInfo&) = default;
};

// A selected choice is -1 and not 1, so test these numbers against 0; comparing one with true
// would fail.
struct SoundInfo {
    QString strRouteSetSound;
    QString strResetSound;
    qint16 bStepSoundFixed = 0;
    qint16 bStepSoundByColumn = 0;
    qint16 bStepSoundSync = 0;
    qint16 bStepSoundAsync = 0;
    QString strStepSound;
    qint16 nStepSoundColumn = 0;
    QString strStepSound1;
    QString strStepSound2;
    QString strStepSound3;
    qint16 bTapeSoundFixed = 0;
    qint16 bTapeSoundByFlag = 0;
    qint16 bTapeSoundSync = 0;
    qint16 bTapeSoundAsync = 0;
    QString strTapeSound;
    QString strTapeSound1;
    QString strTapeSound2;
    QString strTapeSound3;

    friend bool operator==(const SoundInfo&, const SoundInfo&) = default;
};

struct SeirikenInfo {
    qint16 nUseSeiriPrev = 0;
    QString strPlginFile;
    qint16 bDatePerPrint = 0;
    qint16 bDatePerRoute = 0;
    qint16 bDateFixed = 0;
    QString strFixedDate;

    friend bool operator==(const SeirikenInfo&, const SeirikenInfo&) = default;
};

struct OptionRecord {
    FolderInfo folderInfo;
    PanelInfo panelInfo;
    DegitInfo degitInfo;
    ChimeiInfo chimeiInfo;
    SoundInfo soundInfo;
    SeirikenInfo seirikenInfo;

    friend bool operator==(const OptionRecord&, const OptionRecord&) = default;
};
