// The option record to and from the dialog's controls.

#include "options/frm_option.h"
#include "options/option_values.h"

OptionRecord frmOption::GetOptionInfo() const
{
    OptionRecord record;

    FolderInfo& folder = record.folderInfo;
    folder.strFareDataDir = Text2(0).text();
    folder.strTapeDataDir = Text2(1).text();

    PanelInfo& panel = record.panelInfo;
    panel.nSeiriAutoDisp = checkValue(Check1());
    panel.lngSeiriColorOff = Command5(0).BackColor();
    panel.lngSeiriColorOn1 = Command5(1).BackColor();
    panel.lngSeiriColorOn2 = Command5(2).BackColor();
    panel.nSeiriNumStyle = listIndex(Combo2());
    panel.nSeiriZeroFill = checkValue(Check2());
    panel.bPanelAuto = choiceValue(Option3(0));
    panel.bPanelEach = choiceValue(Option3(1));
    panel.bOffPanelBuiltIn = choiceValue(Option3(7));
    panel.bOffPanelUser = choiceValue(Option3(6));
    panel.bOn1PanelBuiltIn = choiceValue(Option3(3));
    panel.bOn1PanelUser = choiceValue(Option3(2));
    panel.bOn2PanelBuiltIn = choiceValue(Option3(4));
    panel.bOn2PanelUser = choiceValue(Option3(5));
    panel.strOffPanelFile = txtSelectPanel(0).text();
    panel.strOn1PanelFile = txtSelectPanel(1).text();
    panel.strOn2PanelFile = txtSelectPanel(2).text();

    DegitInfo& degit = record.degitInfo;
    degit.lngBackColor = Command8(0).BackColor();
    degit.lngBaseForeColor = Command8(1).BackColor();
    degit.lngDegitForeColor = Command8(2).BackColor();
    degit.nStopNoDisp = checkValue(Check3(0));
    degit.nStopNoPos = listIndex(Combo4(0));
    degit.nStopNoFromZero = checkValue(Check3(4));
    degit.nSeiriNoDisp = checkValue(Check3(1));
    degit.nSeiriNoPos = listIndex(Combo4(1));
    degit.nRouteNoDisp = checkValue(Check3(2));
    degit.nRouteNoPos = listIndex(Combo4(2));
    degit.nColumnDisp = checkValue(Check3(3));
    degit.nColumnNo = listIndex(Combo4(4));
    degit.nColumnPos = listIndex(Combo4(3));

    ChimeiInfo& chimei = record.chimeiInfo;
    chimei.lngBackColor = Command9(0).BackColor();
    chimei.lngForeColor = Command9(1).BackColor();
    chimei.nFontMode = listIndex(Combo3());
    chimei.nFontBold = checkValue(Check4());
    chimei.nTsugiwaMode = listIndex(Combo6());
    chimei.lngTsugiwaColor = Command9(2).BackColor();
    chimei.nTsugiwaFontMode = listIndex(Combo5());
    chimei.nTsugiwaBold = checkValue(Check5());

    SoundInfo& sound = record.soundInfo;
    sound.strRouteSetSound = txtSelectSound(0).text();
    sound.strResetSound = txtSelectSound(1).text();
    sound.bStepSoundFixed = choiceValue(Option2(0));
    sound.bStepSoundByColumn = choiceValue(Option2(1));
    sound.bStepSoundSync = choiceValue(Option6(0));
    sound.bStepSoundAsync = choiceValue(Option6(1));
    sound.strStepSound = txtSelectSound(7).text();
    sound.nStepSoundColumn = listIndex(Combo1());
    sound.strStepSound1 = txtSelectSound(8).text();
    sound.strStepSound2 = txtSelectSound(9).text();
    sound.strStepSound3 = txtSelectSound(10).text();
    sound.bTapeSoundFixed = choiceValue(Option2(2));
    sound.bTapeSoundByFlag = choiceValue(Option2(3));
    sound.bTapeSoundSync = choiceValue(Option7(0));
    sound.bTapeSoundAsync = choiceValue(Option7(1));
    sound.strTapeSound = txtSelectSound(3).text();
    sound.strTapeSound1 = txtSelectSound(4).text();
    sound.strTapeSound2 = txtSelectSound(5).text();
    sound.strTapeSound3 = txtSelectSound(6).text();

    SeirikenInfo& seiriken = record.seirikenInfo;
    seiriken.nUseSeiriPrev = checkValue(chkUseSeiriPrev());
    seiriken.strPlginFile = txtSeiriPlgDir().text();
    seiriken.bDatePerPrint = choiceValue(Option4(0));
    seiriken.bDatePerRoute = choiceValue(Option4(1));
    seiriken.bDateFixed = choiceValue(Option4(2));
    seiriken.strFixedDate = Label10().text();

    return record;
}

// In this order: every value set raises the handling a click would, so the
// enabling rules and the backlight see the controls set before them.
void frmOption::SetOptionInfo(const OptionRecord& record)
{
    const FolderInfo& folder = record.folderInfo;
    Text2(0).setText(folder.strFareDataDir);
    Text2(1).setText(folder.strTapeDataDir);

    const PanelInfo& panel = record.panelInfo;
    setCheckValue(Check1(), panel.nSeiriAutoDisp);
    Command5(0).setBackColor(panel.lngSeiriColorOff);
    Command5(1).setBackColor(panel.lngSeiriColorOn1);
    Command5(2).setBackColor(panel.lngSeiriColorOn2);
    setListIndex(Combo2(), panel.nSeiriNumStyle);
    setCheckValue(Check2(), panel.nSeiriZeroFill);
    setChoiceValue(Option3(0), panel.bPanelAuto);
    setChoiceValue(Option3(1), panel.bPanelEach);
    setChoiceValue(Option3(7), panel.bOffPanelBuiltIn);
    setChoiceValue(Option3(6), panel.bOffPanelUser);
    setChoiceValue(Option3(3), panel.bOn1PanelBuiltIn);
    setChoiceValue(Option3(2), panel.bOn1PanelUser);
    setChoiceValue(Option3(4), panel.bOn2PanelBuiltIn);
    setChoiceValue(Option3(5), panel.bOn2PanelUser);
    txtSelectPanel(0).setText(panel.strOffPanelFile);
    txtSelectPanel(1).setText(panel.strOn1PanelFile);
    txtSelectPanel(2).setText(panel.strOn2PanelFile);

    // The panel picture and ticket-number colour just set take effect.
    reapplyBacklight();

    const DegitInfo& degit = record.degitInfo;
    Command8(0).setBackColor(degit.lngBackColor);
    Command8(1).setBackColor(degit.lngBaseForeColor);
    Command8(2).setBackColor(degit.lngDegitForeColor);
    setCheckValue(Check3(0), degit.nStopNoDisp);
    setListIndex(Combo4(0), degit.nStopNoPos);
    setCheckValue(Check3(4), degit.nStopNoFromZero);
    setCheckValue(Check3(1), degit.nSeiriNoDisp);
    setListIndex(Combo4(1), degit.nSeiriNoPos);
    setCheckValue(Check3(2), degit.nRouteNoDisp);
    setListIndex(Combo4(2), degit.nRouteNoPos);
    setCheckValue(Check3(3), degit.nColumnDisp);
    setListIndex(Combo4(4), degit.nColumnNo);
    setListIndex(Combo4(3), degit.nColumnPos);

    paintPreviewDigit();

    const ChimeiInfo& chimei = record.chimeiInfo;
    Command9(0).setBackColor(chimei.lngBackColor);
    Command9(1).setBackColor(chimei.lngForeColor);
    setListIndex(Combo3(), chimei.nFontMode);
    setCheckValue(Check4(), chimei.nFontBold);
    setListIndex(Combo6(), chimei.nTsugiwaMode);
    Command9(2).setBackColor(chimei.lngTsugiwaColor);
    setListIndex(Combo5(), chimei.nTsugiwaFontMode);
    setCheckValue(Check5(), chimei.nTsugiwaBold);

    const SoundInfo& sound = record.soundInfo;
    txtSelectSound(0).setText(sound.strRouteSetSound);
    txtSelectSound(1).setText(sound.strResetSound);
    setChoiceValue(Option6(0), sound.bStepSoundSync);
    setChoiceValue(Option6(1), sound.bStepSoundAsync);
    setChoiceValue(Option2(0), sound.bStepSoundFixed);
    setChoiceValue(Option2(1), sound.bStepSoundByColumn);
    txtSelectSound(7).setText(sound.strStepSound);
    setListIndex(Combo1(), sound.nStepSoundColumn);
    txtSelectSound(8).setText(sound.strStepSound1);
    txtSelectSound(9).setText(sound.strStepSound2);
    txtSelectSound(10).setText(sound.strStepSound3);
    setChoiceValue(Option7(0), sound.bTapeSoundSync);
    setChoiceValue(Option7(1), sound.bTapeSoundAsync);
    setChoiceValue(Option2(2), sound.bTapeSoundFixed);
    setChoiceValue(Option2(3), sound.bTapeSoundByFlag);
    txtSelectSound(3).setText(sound.strTapeSound);
    txtSelectSound(4).setText(sound.strTapeSound1);
    txtSelectSound(5).setText(sound.strTapeSound2);
    txtSelectSound(6).setText(sound.strTapeSound3);

    const SeirikenInfo& seiriken = record.seirikenInfo;
    setCheckValue(chkUseSeiriPrev(), seiriken.nUseSeiriPrev);
    txtSeiriPlgDir().setText(seiriken.strPlginFile);
    setChoiceValue(Option4(0), seiriken.bDatePerPrint);
    setChoiceValue(Option4(1), seiriken.bDatePerRoute);
    setChoiceValue(Option4(2), seiriken.bDateFixed);
    Label10().setText(seiriken.strFixedDate);
}
