/*
 * Copies one option record onto the panel's controls in a single pass, from the ticket-number
 * label through the digits and the strip to the backlight. Nothing is compared with the current
 * state, so a repeated call sets every property again. If a control throws, the settings made
 * before it stay in place.
 */
#include "panel/set_prop.h"

#include "controls/chimei/chimei_ctl.h"
#include "controls/degit/m_degit.h"
#include "core/option_record.h"
#include "panel/backlight_buttons.h"
#include "panel/form1.h"
#include "panel/mdl517_000.h"

void paintDigit(M_Degit& digit, const DegitInfo& colours)
{
    digit.setBackColor(colours.lngBackColor);
    digit.setBaseForeColor(colours.lngBaseForeColor);
    digit.setDegitForeColor(colours.lngDegitForeColor);
}

void applyPanelOptions(const OptionRecord& options, Form1& panel, BacklightButtons& backlight)
{
    const PanelInfo& labels = options.panelInfo;
    panel.setSeiriNumVisible(labels.nSeiriAutoDisp != 0);
    qint16 style = labels.nSeiriNumStyle;
    qint16 pad = labels.nSeiriZeroFill;
    // `style` and `pad` are local copies, so whatever the call does with them cannot reach the
    // const record.
    mdl517_000::SeirikenNumSet(panel, style, pad);

    // Each selected state overrides the one before; with none, black.
    ColorRef seiriColour = 0;
    const ColorRef seiriColours[] = {labels.lngSeiriColorOff, labels.lngSeiriColorOn1, labels.lngSeiriColorOn2};
    // The highest selected index wins: with states 0 and 2 both selected, the colour ends as
    // lngSeiriColorOn2.
    for (int state = 0; state < 3; ++state) {
        if (backlight.isOption4Selected(state))
            seiriColour = seiriColours[state];
    }
    panel.setSeiriNumColor(seiriColour);

    for (int i = 1; i <= 8; ++i)
        paintDigit(panel.Degit(i), options.degitInfo);
    // The clock digits count from 0, the others from 1; both groups share one set of colours.
    for (int i = 0; i <= 1; ++i)
        paintDigit(panel.TimeDegit(i), options.degitInfo);

    const ChimeiInfo& chimei = options.chimeiInfo;
    ChimeiCtl_DX& strip = panel.ChimeiCtl();
    strip.setBackColor(chimei.lngBackColor);
    strip.setForeColor(chimei.lngForeColor);
    strip.setFontMode(chimei.nFontMode);
    strip.setFontBold(isChecked(chimei.nFontBold));
    strip.setTsugiwaMode(chimei.nTsugiwaMode);
    strip.setTsugiwaColor(chimei.lngTsugiwaColor);
    strip.setTsugiwaFontMode(chimei.nTsugiwaFontMode);
    strip.setTsugiwaBold(isChecked(chimei.nTsugiwaBold));

    reapplyBacklight(backlight);
}
