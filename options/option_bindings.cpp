#include "options/option_bindings.h"

#include <array>

namespace {

template <auto Group, auto Field> OptionField field(OptionRecord& record)
{
    return &(record.*Group.*Field);
}

constexpr auto kFolder = &OptionRecord::folderInfo;
constexpr auto kPanel = &OptionRecord::panelInfo;
constexpr auto kDegit = &OptionRecord::degitInfo;
constexpr auto kChimei = &OptionRecord::chimeiInfo;
constexpr auto kSound = &OptionRecord::soundInfo;
constexpr auto kSeiriken = &OptionRecord::seirikenInfo;

const auto kBindings = std::to_array<OptionBinding>({
    {u"Text2(0)", field<kFolder, &FolderInfo::strFareDataDir>},
    {u"Text2(1)", field<kFolder, &FolderInfo::strTapeDataDir>},

    {u"Check1", field<kPanel, &PanelInfo::nSeiriAutoDisp>},
    {u"Command5(0)", field<kPanel, &PanelInfo::lngSeiriColorOff>},
    {u"Command5(1)", field<kPanel, &PanelInfo::lngSeiriColorOn1>},
    {u"Command5(2)", field<kPanel, &PanelInfo::lngSeiriColorOn2>},
    {u"Combo2", field<kPanel, &PanelInfo::nSeiriNumStyle>},
    {u"Check2", field<kPanel, &PanelInfo::nSeiriZeroFill>},
    {u"Option3(0)", field<kPanel, &PanelInfo::bPanelAuto>},
    {u"Option3(1)", field<kPanel, &PanelInfo::bPanelEach>},
    {u"Option3(7)", field<kPanel, &PanelInfo::bOffPanelBuiltIn>},
    {u"Option3(6)", field<kPanel, &PanelInfo::bOffPanelUser>},
    {u"Option3(3)", field<kPanel, &PanelInfo::bOn1PanelBuiltIn>},
    {u"Option3(2)", field<kPanel, &PanelInfo::bOn1PanelUser>},
    {u"Option3(4)", field<kPanel, &PanelInfo::bOn2PanelBuiltIn>},
    {u"Option3(5)", field<kPanel, &PanelInfo::bOn2PanelUser>},
    {u"txtSelectPanel(0)", field<kPanel, &PanelInfo::strOffPanelFile>},
    {u"txtSelectPanel(1)", field<kPanel, &PanelInfo::strOn1PanelFile>},
    // The panel picture and ticket-number colour just set take effect.
    {u"txtSelectPanel(2)", field<kPanel, &PanelInfo::strOn2PanelFile>, AfterPut::ReapplyBacklight},

    {u"Command8(0)", field<kDegit, &DegitInfo::lngBackColor>},
    {u"Command8(1)", field<kDegit, &DegitInfo::lngBaseForeColor>},
    {u"Command8(2)", field<kDegit, &DegitInfo::lngDegitForeColor>},
    {u"Check3(0)", field<kDegit, &DegitInfo::nStopNoDisp>},
    {u"Combo4(0)", field<kDegit, &DegitInfo::nStopNoPos>},
    {u"Check3(4)", field<kDegit, &DegitInfo::nStopNoFromZero>},
    {u"Check3(1)", field<kDegit, &DegitInfo::nSeiriNoDisp>},
    {u"Combo4(1)", field<kDegit, &DegitInfo::nSeiriNoPos>},
    {u"Check3(2)", field<kDegit, &DegitInfo::nRouteNoDisp>},
    {u"Combo4(2)", field<kDegit, &DegitInfo::nRouteNoPos>},
    {u"Check3(3)", field<kDegit, &DegitInfo::nColumnDisp>},
    {u"Combo4(4)", field<kDegit, &DegitInfo::nColumnNo>},
    {u"Combo4(3)", field<kDegit, &DegitInfo::nColumnPos>, AfterPut::PaintPreviewDigit},

    {u"Command9(0)", field<kChimei, &ChimeiInfo::lngBackColor>},
    {u"Command9(1)", field<kChimei, &ChimeiInfo::lngForeColor>},
    {u"Combo3", field<kChimei, &ChimeiInfo::nFontMode>},
    {u"Check4", field<kChimei, &ChimeiInfo::nFontBold>},
    {u"Combo6", field<kChimei, &ChimeiInfo::nTsugiwaMode>},
    {u"Command9(2)", field<kChimei, &ChimeiInfo::lngTsugiwaColor>},
    {u"Combo5", field<kChimei, &ChimeiInfo::nTsugiwaFontMode>},
    {u"Check5", field<kChimei, &ChimeiInfo::nTsugiwaBold>},

    {u"txtSelectSound(0)", field<kSound, &SoundInfo::strRouteSetSound>},
    {u"txtSelectSound(1)", field<kSound, &SoundInfo::strResetSound>},
    {u"Option6(0)", field<kSound, &SoundInfo::bStepSoundSync>},
    {u"Option6(1)", field<kSound, &SoundInfo::bStepSoundAsync>},
    {u"Option2(0)", field<kSound, &SoundInfo::bStepSoundFixed>},
    {u"Option2(1)", field<kSound, &SoundInfo::bStepSoundByColumn>},
    {u"txtSelectSound(7)", field<kSound, &SoundInfo::strStepSound>},
    {u"Combo1", field<kSound, &SoundInfo::nStepSoundColumn>},
    {u"txtSelectSound(8)", field<kSound, &SoundInfo::strStepSound1>},
    {u"txtSelectSound(9)", field<kSound, &SoundInfo::strStepSound2>},
    {u"txtSelectSound(10)", field<kSound, &SoundInfo::strStepSound3>},
    {u"Option7(0)", field<kSound, &SoundInfo::bTapeSoundSync>},
    {u"Option7(1)", field<kSound, &SoundInfo::bTapeSoundAsync>},
    {u"Option2(2)", field<kSound, &SoundInfo::bTapeSoundFixed>},
    {u"Option2(3)", field<kSound, &SoundInfo::bTapeSoundByFlag>},
    {u"txtSelectSound(3)", field<kSound, &SoundInfo::strTapeSound>},
    {u"txtSelectSound(4)", field<kSound, &SoundInfo::strTapeSound1>},
    {u"txtSelectSound(5)", field<kSound, &SoundInfo::strTapeSound2>},
    {u"txtSelectSound(6)", field<kSound, &SoundInfo::strTapeSound3>},

    {u"chkUseSeiriPrev", field<kSeiriken, &SeirikenInfo::nUseSeiriPrev>},
    {u"txtSeiriPlgDir", field<kSeiriken, &SeirikenInfo::strPlginFile>},
    {u"Option4(0)", field<kSeiriken, &SeirikenInfo::bDatePerPrint>},
    {u"Option4(1)", field<kSeiriken, &SeirikenInfo::bDatePerRoute>},
    {u"Option4(2)", field<kSeiriken, &SeirikenInfo::bDateFixed>},
    {u"Label10", field<kSeiriken, &SeirikenInfo::strFixedDate>, AfterPut::LoadPlugin},
});

} // namespace

std::span<const OptionBinding> optionBindings()
{
    return kBindings;
}
