// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/large_presenter.h"

#include "controls/chimei/chimei_ctl.h"
#include "controls/degit/m_degit.h"
#include "core/option_record.h"
#include "core/route_store.h"
#include "core/settings_records.h"
#include "panel/form1.h"
#include "panel/large_board.h"
#include "panel/set_prop.h"
#include "platform/message_boxes.h"

#include <algorithm>
#include <array>

// Turns what it is told about banner, fares, stop name and options into drawing on the large
// board, and remembers it in lamps_, stop_, name_ and next_. The setters store their state first
// and then draw if board() gives a board, so calls made without one are not lost. redraw() replays
// that state onto a board made later. shownFares() works from the same state and needs no board.
LargeBoard* LargePresenter::board() const
{
    return panel_.largeBoard();
}

void LargePresenter::showBanner()
{
    lamps_ = Lamps::Lit;
    name_ = QStringLiteral("系統選別中");
    next_ = false;
    if (LargeBoard* shown = board()) {
        showName(false);
        shown->lightAll(true);
    }
}

// Leaves name_ and the strip alone: the banner's text stays until another name is set or the name
// is blanked.
void LargePresenter::endBanner()
{
    lamps_ = Lamps::Zero;
    if (LargeBoard* shown = board())
        shown->showContent({std::vector<QVariant>(kFareCount, QVariant(qint16(0))), {1}, 0});
}

void LargePresenter::showFares(const RouteStore& route, qint16 n, bool lateNight)
{
    lamps_ = Lamps::Stop;
    // Keeps the route's address, not a copy. redraw() and shownFares() read through it later, even
    // after the lamps have changed, so the route must live on until another one is shown here.
    stop_ = {&route, n, lateNight};
    LargeBoard* shown = board();
    if (!shown)
        return;
    shown->showContent(fareBoardContent(route, n, lateNight, options_.degitInfo, shown->shape().places()));
    // Comes after the drawing, so the fares are on the board before the message opens. While the
    // standard panel is the one in use, nothing is reported and warned_ stays unset.
    if (panel_.kind() == Form1::Kind::Large)
        warnOfLayout(route);
}

void LargePresenter::warnOfLayout(const RouteStore& route)
{
    if (warned_ || !looksAdultChild(route))
        return;
    // Set before the box opens, so that fares drawn while it is open do not open a second one.
    warned_ = true;
    panel_.messageBoxes().show(
        &panel_, {QStringLiteral("この系統の運賃データは大人・小児の並び（整理券1〜4の大人運賃と小児運賃）のようです。"
                                 "大型運賃表示器は整理券番号ごとの運賃の並びを表示します。そのまま表示します。\r\n"
                                 "整理券番号ごとの運賃は faretool gtfs import --layout tickets で作れます。"),
                  QString(), MessageBoxes::Icon::Information});
}

void LargePresenter::showStopName(const QString& name, bool next)
{
    name_ = name;
    next_ = next;
    if (board())
        showName(next);
}

// Empties the strip before giving it the name, so that the name is set anew even if it is the one
// already shown. next_ keeps its value for the next redraw().
void LargePresenter::redrawName(const QString& name)
{
    name_ = name;
    if (LargeBoard* shown = board()) {
        shown->strip().SetChimei(QString());
        shown->strip().SetChimei(name);
    }
}

// Needs a board: the callers check for one first. The prefix mode is 0 just while SetChimei runs
// without a prefix; afterwards the strip holds the option's mode again.
void LargePresenter::showName(bool withPrefix) const
{
    ChimeiCtl_DX& strip = board()->strip();
    const qint16 tsugiwa = options_.chimeiInfo.nTsugiwaMode;
    strip.setTsugiwaMode(withPrefix ? tsugiwa : qint16(0));
    strip.SetChimei(name_);
    strip.setTsugiwaMode(tsugiwa);
}

void LargePresenter::setCleared(bool cleared)
{
    // Ending the cleared state draws nothing here. The board stays dark until the next banner,
    // fares or name arrive.
    if (!cleared)
        return;
    lamps_ = Lamps::Blank;
    name_.clear();
    if (LargeBoard* shown = board()) {
        shown->strip().SetChimei(QString());
        shown->lightAll(false);
    }
}

void LargePresenter::blankName()
{
    name_.clear();
    if (LargeBoard* shown = board())
        shown->strip().SetChimei(QString());
}

void LargePresenter::setScrolling(qint16 speed, qint32 pause)
{
    speed_ = speed;
    pause_ = pause;
    if (LargeBoard* shown = board()) {
        shown->strip().setSpeed(speed);
        shown->strip().setScrollStartWait(pause);
    }
}

void LargePresenter::setBacklight(int index)
{
    backlight_ = index;
    const PanelInfo& labels = options_.panelInfo;
    const std::array colours{labels.lngSeiriColorOff, labels.lngSeiriColorOn1, labels.lngSeiriColorOn2};
    // `index` must be 0 to 2; at() throws std::out_of_range for another value, though not until
    // there is a board to colour.
    if (LargeBoard* shown = board())
        shown->setNumberColour(colours.at(static_cast<size_t>(index)));
}

void LargePresenter::applyOptions()
{
    LargeBoard* shown = board();
    if (!shown)
        return;
    shown->setNumberStyle(options_.panelInfo.nSeiriNumStyle, options_.panelInfo.nSeiriZeroFill != 0);
    shown->paintFares(options_.degitInfo);
    // Digit 1 of the standard panel stands for all of them: its modes become those of the whole
    // board.
    const M_Degit& standard = panel_.Degit(1);
    shown->setDigitModes({standard.Shift(), standard.ZeroMode(), standard.FillZero()});
    paintStrip(shown->strip(), options_.chimeiInfo);
    // Repeats the present state, because the options may have given its number colour a new value.
    setBacklight(backlight_);
}

// Gives at least 8 values and at most kFareCount. A route whose highest SeiriNum is 5 still gives
// 8; one that reaches 12 gives 12, if kFareCount allows it.
QVariantList LargePresenter::shownFares() const
{
    int tickets = 8;
    if (stop_.route) {
        for (int stop = 1; stop <= stop_.route->StopCount; ++stop)
            tickets = std::max<int>(tickets, stop_.route->entry(stop).SeiriNum);
    }
    tickets = std::min(tickets, kFareCount);
    QVariantList values;
    // Lamps::Stop is set together with stop_ in showFares(), so the route is not null here. The
    // page size comes from the panel's shape, not the board's, as there may be no board.
    const std::optional<FareBoardContent> content =
        lamps_ == Lamps::Stop ? std::optional(fareBoardContent(*stop_.route, stop_.n, stop_.lateNight,
                                                               options_.degitInfo, panel_.largeShape().places()))
                              : std::nullopt;
    for (int ticket = 1; ticket <= tickets; ++ticket) {
        switch (lamps_) {
        case Lamps::Zero:
            values << qint16(0);
            break;
        case Lamps::Lit:
            values << QStringLiteral("888");
            break;
        case Lamps::Blank:
            values << QString();
            break;
        case Lamps::Stop:
            // Tickets count from 1 and values from 0: ticket 3 reads index 2.
            values << content->values.at(static_cast<size_t>(ticket - 1));
            break;
        }
    }
    return values;
}

void LargePresenter::boardMade()
{
    if (started_)
        redraw();
}

void LargePresenter::redraw()
{
    // Set even when there is no board, so that boardMade() draws the first one made after the
    // start-up.
    started_ = true;
    if (!board())
        return;
    applyOptions();
    setScrolling(speed_, pause_);
    switch (lamps_) {
    case Lamps::Zero:
        endBanner();
        break;
    case Lamps::Lit:
        // Lights the lamps directly instead of calling showBanner(), which would put the banner's
        // text over a name set since.
        board()->lightAll(true);
        break;
    case Lamps::Blank:
        board()->lightAll(false);
        break;
    case Lamps::Stop:
        showFares(*stop_.route, stop_.n, stop_.lateNight);
        break;
    }
    showName(next_);
}
