// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/option_records.h"

// Supplies an option record filled with telling values, and the form that record takes once its
// option buttons have settled. everyFieldSet() marks the chosen button of a pair with -1 and
// mostly leaves its partner unassigned; asRead() then clears those partners. The two must change
// together: choosing another button in the first means clearing another field in the second.
OptionRecord everyFieldSet()
{
    OptionRecord record;
    record.folderInfo = {QStringLiteral("/data/fare"), QStringLiteral("/data/tape")};
    PanelInfo& panel = record.panelInfo;
    panel.nSeiriAutoDisp = 1;
    // Every colour in the record is different, so two swapped colour fields cannot compare equal.
    panel.lngSeiriColorOff = 0x010203;
    panel.lngSeiriColorOn1 = 0x040506;
    panel.lngSeiriColorOn2 = 0x070809;
    panel.nSeiriNumStyle = 11;
    panel.nSeiriZeroFill = 1;
    panel.bPanelEach = -1;
    panel.bOffPanelUser = -1;
    // The middle panel takes the built-in picture and the other two the user's, so a choice
    // applied to the wrong panel shows. Its file name is set all the same.
    panel.bOn1PanelBuiltIn = -1;
    panel.bOn2PanelUser = -1;
    panel.strOffPanelFile = QStringLiteral("/p/off.bmp");
    panel.strOn1PanelFile = QStringLiteral("/p/on1.gif");
    panel.strOn2PanelFile = QStringLiteral("/p/on2.jpg");
    DegitInfo& degit = record.degitInfo;
    degit.lngBackColor = 0x111111;
    degit.lngBaseForeColor = 0x222222;
    degit.lngDegitForeColor = 0x333333;
    degit.nStopNoDisp = 1;
    degit.nStopNoPos = 1;
    degit.nStopNoFromZero = 1;
    degit.nSeiriNoDisp = 1;
    degit.nSeiriNoPos = 2;
    degit.nRouteNoDisp = 0;
    degit.nRouteNoPos = 3;
    degit.nColumnDisp = 1;
    degit.nColumnNo = 149;
    degit.nColumnPos = 7;
    ChimeiInfo& chimei = record.chimeiInfo;
    chimei.lngBackColor = 0x444444;
    chimei.lngForeColor = 0x555555;
    chimei.nFontMode = 4;
    chimei.nFontBold = 1;
    chimei.nTsugiwaMode = 2;
    chimei.lngTsugiwaColor = 0x666666;
    chimei.nTsugiwaFontMode = 3;
    chimei.nTsugiwaBold = 0;
    SoundInfo& sound = record.soundInfo;
    sound.strRouteSetSound = QStringLiteral("s0.wav");
    sound.strResetSound = QStringLiteral("s1.wav");
    // The step sound is synchronous and the tape sound below asynchronous, so mixing up the two
    // groups shows.
    sound.bStepSoundByColumn = -1;
    sound.bStepSoundSync = -1;
    sound.bStepSoundAsync = 0;
    sound.strStepSound = QStringLiteral("s7.wav");
    sound.nStepSoundColumn = 42;
    sound.strStepSound1 = QStringLiteral("s8.mid");
    sound.strStepSound2 = QStringLiteral("s9.mid");
    sound.strStepSound3 = QStringLiteral("s10.mid");
    sound.bTapeSoundByFlag = -1;
    sound.bTapeSoundAsync = -1;
    sound.strTapeSound = QStringLiteral("s3.wav");
    sound.strTapeSound1 = QStringLiteral("s4.wav");
    sound.strTapeSound2 = QStringLiteral("s5.wav");
    sound.strTapeSound3 = QStringLiteral("s6.wav");
    SeirikenInfo& seiriken = record.seirikenInfo;
    seiriken.nUseSeiriPrev = 1;
    seiriken.strPlginFile = QStringLiteral("/plugins/a.4SP");
    seiriken.bDateFixed = -1;
    seiriken.strFixedDate = QStringLiteral("1999/12/31");
    return record;
}

// Works on its own copy, so the caller's record keeps its values. The cleared fields fit only the
// choices made in everyFieldSet(): a record with bPanelAuto selected would lose that selection
// here.
OptionRecord asRead(OptionRecord record)
{
    PanelInfo& panel = record.panelInfo;
    panel.bPanelAuto = 0;
    panel.bOffPanelBuiltIn = 0;
    panel.bOn1PanelUser = 0;
    panel.bOn2PanelBuiltIn = 0;
    SoundInfo& sound = record.soundInfo;
    sound.bStepSoundFixed = 0;
    sound.bStepSoundAsync = 0;
    sound.bTapeSoundFixed = 0;
    sound.bTapeSoundSync = 0;
    record.seirikenInfo.bDatePerPrint = 0;
    return record;
}
