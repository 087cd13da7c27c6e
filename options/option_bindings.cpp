// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/option_bindings.h"

#include <array>

namespace {

// Makes one plain function per field, matching OptionBinding::field. The two member pointers are
// followed in turn: field<kFolder, &FolderInfo::strFareDataDir> returns
// &record.folderInfo.strFareDataDir, a QString*. The pointer's type picks the variant's
// alternative, so a field of any type other than QString, qint16 or ColorRef does not compile. The
// result points into the record passed in, which lets one table serve both the store and a
// separate record, and it is good only while that record lives.
template <auto Group, auto Field> OptionField field(OptionRecord& record)
{
    return &(record.*Group.*Field);
}

// The groups of the record, named once so that each row below reads as group and field.
constexpr auto kFolder = &OptionRecord::folderInfo;
constexpr auto kPanel = &OptionRecord::panelInfo;
constexpr auto kDegit = &OptionRecord::degitInfo;
constexpr auto kChimei = &OptionRecord::chimeiInfo;
constexpr auto kSound = &OptionRecord::soundInfo;
constexpr auto kSeiriken = &OptionRecord::seirikenInfo;

using enum OptionControl;

// Saving and loading both walk this table, so an option without a row is neither stored nor shown.
// Row order is part of the behaviour: SetOptionInfo puts the rows from the top, and after a
// failure the store takes only the rows already put. A row's AfterPut step sees just the rows up
// to and including its own, so each step sits on the last row of its group. ReapplyBacklight needs
// the Command5 colours and all three panel files above it, PaintPreviewDigit needs the three
// Command8 colours, and LoadPlugin on Label10 reads the path that the txtSeiriPlgDir row has put.
// A new row that such a step depends on must go above it.
constexpr auto kBindings = std::to_array<OptionBinding>({
    {{Text2, 0}, field<kFolder, &FolderInfo::strFareDataDir>},
    {{Text2, 1}, field<kFolder, &FolderInfo::strTapeDataDir>},

    {{Check1}, field<kPanel, &PanelInfo::nSeiriAutoDisp>},
    {{Command5, 0}, field<kPanel, &PanelInfo::lngSeiriColorOff>},
    {{Command5, 1}, field<kPanel, &PanelInfo::lngSeiriColorOn1>},
    {{Command5, 2}, field<kPanel, &PanelInfo::lngSeiriColorOn2>},
    {{Combo2}, field<kPanel, &PanelInfo::nSeiriNumStyle>},
    {{Check2}, field<kPanel, &PanelInfo::nSeiriZeroFill>},
    {{Option3, 0}, field<kPanel, &PanelInfo::bPanelAuto>},
    {{Option3, 1}, field<kPanel, &PanelInfo::bPanelEach>},
    {{Option3, 7}, field<kPanel, &PanelInfo::bOffPanelBuiltIn>},
    {{Option3, 6}, field<kPanel, &PanelInfo::bOffPanelUser>},
    {{Option3, 3}, field<kPanel, &PanelInfo::bOn1PanelBuiltIn>},
    {{Option3, 2}, field<kPanel, &PanelInfo::bOn1PanelUser>},
    {{Option3, 4}, field<kPanel, &PanelInfo::bOn2PanelBuiltIn>},
    {{Option3, 5}, field<kPanel, &PanelInfo::bOn2PanelUser>},
    {{txtSelectPanel, 0}, field<kPanel, &PanelInfo::strOffPanelFile>},
    {{txtSelectPanel, 1}, field<kPanel, &PanelInfo::strOn1PanelFile>},
    // The panel picture and ticket-number colour just set take effect.
    {{txtSelectPanel, 2}, field<kPanel, &PanelInfo::strOn2PanelFile>, AfterPut::ReapplyBacklight},

    {{Command8, 0}, field<kDegit, &DegitInfo::lngBackColor>},
    {{Command8, 1}, field<kDegit, &DegitInfo::lngBaseForeColor>},
    {{Command8, 2}, field<kDegit, &DegitInfo::lngDegitForeColor>},
    {{Check3, 0}, field<kDegit, &DegitInfo::nStopNoDisp>},
    {{Combo4, 0}, field<kDegit, &DegitInfo::nStopNoPos>},
    {{Check3, 4}, field<kDegit, &DegitInfo::nStopNoFromZero>},
    {{Check3, 1}, field<kDegit, &DegitInfo::nSeiriNoDisp>},
    {{Combo4, 1}, field<kDegit, &DegitInfo::nSeiriNoPos>},
    {{Check3, 2}, field<kDegit, &DegitInfo::nRouteNoDisp>},
    {{Combo4, 2}, field<kDegit, &DegitInfo::nRouteNoPos>},
    {{Check3, 3}, field<kDegit, &DegitInfo::nColumnDisp>},
    {{Combo4, 4}, field<kDegit, &DegitInfo::nColumnNo>},
    {{Combo4, 3}, field<kDegit, &DegitInfo::nColumnPos>, AfterPut::PaintPreviewDigit},

    {{Command9, 0}, field<kChimei, &ChimeiInfo::lngBackColor>},
    {{Command9, 1}, field<kChimei, &ChimeiInfo::lngForeColor>},
    {{Combo3}, field<kChimei, &ChimeiInfo::nFontMode>},
    {{Check4}, field<kChimei, &ChimeiInfo::nFontBold>},
    {{Combo6}, field<kChimei, &ChimeiInfo::nTsugiwaMode>},
    {{Command9, 2}, field<kChimei, &ChimeiInfo::lngTsugiwaColor>},
    {{Combo5}, field<kChimei, &ChimeiInfo::nTsugiwaFontMode>},
    {{Check5}, field<kChimei, &ChimeiInfo::nTsugiwaBold>},

    {{txtSelectSound, 0}, field<kSound, &SoundInfo::strRouteSetSound>},
    {{txtSelectSound, 1}, field<kSound, &SoundInfo::strResetSound>},
    {{Option6, 0}, field<kSound, &SoundInfo::bStepSoundSync>},
    {{Option6, 1}, field<kSound, &SoundInfo::bStepSoundAsync>},
    {{Option2, 0}, field<kSound, &SoundInfo::bStepSoundFixed>},
    {{Option2, 1}, field<kSound, &SoundInfo::bStepSoundByColumn>},
    {{txtSelectSound, 7}, field<kSound, &SoundInfo::strStepSound>},
    {{Combo1}, field<kSound, &SoundInfo::nStepSoundColumn>},
    {{txtSelectSound, 8}, field<kSound, &SoundInfo::strStepSound1>},
    {{txtSelectSound, 9}, field<kSound, &SoundInfo::strStepSound2>},
    {{txtSelectSound, 10}, field<kSound, &SoundInfo::strStepSound3>},
    {{Option7, 0}, field<kSound, &SoundInfo::bTapeSoundSync>},
    {{Option7, 1}, field<kSound, &SoundInfo::bTapeSoundAsync>},
    {{Option2, 2}, field<kSound, &SoundInfo::bTapeSoundFixed>},
    {{Option2, 3}, field<kSound, &SoundInfo::bTapeSoundByFlag>},
    {{txtSelectSound, 3}, field<kSound, &SoundInfo::strTapeSound>},
    {{txtSelectSound, 4}, field<kSound, &SoundInfo::strTapeSound1>},
    {{txtSelectSound, 5}, field<kSound, &SoundInfo::strTapeSound2>},
    {{txtSelectSound, 6}, field<kSound, &SoundInfo::strTapeSound3>},

    {{chkUseSeiriPrev}, field<kSeiriken, &SeirikenInfo::nUseSeiriPrev>},
    {{txtSeiriPlgDir}, field<kSeiriken, &SeirikenInfo::strPlginFile>},
    {{Option4, 0}, field<kSeiriken, &SeirikenInfo::bDatePerPrint>},
    {{Option4, 1}, field<kSeiriken, &SeirikenInfo::bDatePerRoute>},
    {{Option4, 2}, field<kSeiriken, &SeirikenInfo::bDateFixed>},
    {{Label10}, field<kSeiriken, &SeirikenInfo::strFixedDate>, AfterPut::LoadPlugin},
});

} // namespace

// The span views a constant table that lasts as long as the program, so callers may keep it or cut
// it. SetOptionInfo takes first(put) of it: with three rows put, the store takes Text2(0),
// Text2(1) and Check1 and nothing further.
std::span<const OptionBinding> optionBindings()
{
    return kBindings;
}
