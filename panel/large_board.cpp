// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/large_board.h"

#include "controls/chimei/chimei_ctl.h"
#include "controls/degit/m_degit.h"
#include "core/option_record.h"
#include "core/seiriken_captions.h"
#include "core/settings_records.h"
#include "panel/panel_face.h"
#include "panel/set_prop.h"
#include "platform/clock.h"
#include "platform/fonts.h"

#include <QLabel>
#include <QPainter>

namespace {

// Lays out the large panel's controls at fixed pixel positions on a face, then fills them with
// tickets and fares one page at a time. The constructor works from top to bottom and sizes the
// face from the last place. Showing content picks a page and runs the timer only when there are
// several; each tick compares the clock with the time the page appeared. The content, page index
// and caption style are kept, so that a page turn can refill the places without the caller.
constexpr int kMargin = 8;
constexpr int kPlacePitch = 66;
constexpr int kNumberHeight = 16;
constexpr int kRowGap = 8;
constexpr int kCaptionHeight = 20;
constexpr int kTickMs = 100;
// The face of the device behind its display parts.
constexpr ColorRef kBoardColour = 0x202020;

QLabel* addLabel(PanelFace& face, const QFont& font, ColorRef colour)
{
    auto* label = new QLabel(&face);
    label->setFont(font);
    setTextColour(*label, colour);
    return label;
}

QFont boardFont(qreal points)
{
    QFont font(installedFace(QStringLiteral("ＭＳ Ｐゴシック")));
    font.setPointSizeF(points);
    font.setBold(true);
    return font;
}

} // namespace

LargeBoard::LargeBoard(PanelFace& face, Clock& clock, ResourceDialogs& dialogs, const FareBoardShape& shape)
    : shape_(shape.bounded()), clock_(clock)
{
    // Eight columns would give 2 * 8 + 8 * 66 = 544. Both terms are even for any column count, so
    // only the height needs rounding below.
    const int width = 2 * kMargin + shape_.columns * kPlacePitch;
    const int cells = (width - 2 * kMargin) / kChimeiCellPixels;
    strip_ = new ChimeiCtl_DX(clock, &face, cells);
    strip_->move((width - strip_->width()) / 2, kMargin);
    strip_->setBackColor(0x404040);
    strip_->setForeColor(0x80C0FF);
    const int captionTop = kMargin + strip_->height() + 4;
    caption_ = addLabel(face, boardFont(12), 0xFFFFFF);
    caption_->setText(QStringLiteral("運賃"));
    caption_->setGeometry(kMargin, captionTop, 80, kCaptionHeight);
    pageMark_ = addLabel(face, boardFont(12), 0xFFFFFF);
    pageMark_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    pageMark_->setGeometry(width - kMargin - 80, captionTop, 80, kCaptionHeight);
    pageMark_->hide();
    createPlaces(face, dialogs);
    // Places are added row by row, so the last one lies in the bottom row. There must be at least
    // one place for back().
    const Place& last = places_.back();
    // Even on both sides, as video encoders of 4:2:0 pictures want them.
    const int height = last.fare->geometry().bottom() + 1 + kMargin;
    // An odd height of 301 becomes 302. The size is fixed before the picture is made, because the
    // picture takes its size from the face.
    face.setFixedSize(width, height + height % 2);
    QPixmap picture(face.size());
    picture.fill(toQColor(kBoardColour));
    face.setPicture(picture);
    timer_.setInterval(kTickMs);
    connect(&timer_, &QTimer::timeout, this, &LargeBoard::tick);
}

LargeBoard::~LargeBoard() = default;

// Goes left to right, then down, so the index in places_ is row * columns + column and showPage
// can number tickets by it. The caption must be laid out first, as the rows start below it.
void LargeBoard::createPlaces(PanelFace& face, ResourceDialogs& dialogs)
{
    const int top = caption_->geometry().bottom() + 1 + 4;
    const QFont numberFont = boardFont(14.25);
    for (int row = 0; row < shape_.rows; ++row) {
        for (int column = 0; column < shape_.columns; ++column) {
            auto* fare = new M_Degit(dialogs, &face);
            fare->setKeta(3);
            fare->setDegitSize(2);
            fare->setDegitStyle(1);
            fare->setUserSet(false);
            const int rowHeight = kNumberHeight + fare->height() + kRowGap;
            const int x = kMargin + column * kPlacePitch + (kPlacePitch - fare->width()) / 2;
            const int y = top + row * rowHeight;
            QLabel* number = addLabel(face, numberFont, 0xFFFFFF);
            number->setAlignment(Qt::AlignCenter);
            number->setGeometry(kMargin + column * kPlacePitch, y, kPlacePitch, kNumberHeight);
            fare->move(x, y + kNumberHeight);
            places_.push_back({number, fare});
        }
    }
}

// Each entry of pages is the first ticket number of that page. at() throws on a bad index, so
// page_ has to fit the content_ held now.
int LargeBoard::firstTicket() const
{
    return content_.pages.empty() ? 1 : content_.pages.at(page_);
}

void LargeBoard::showContent(const FareBoardContent& content)
{
    content_ = content;
    showPage(static_cast<size_t>(content_.firstPage));
    pageMark_->setVisible(content_.pages.size() > 1);
    if (content_.pages.size() > 1)
        timer_.start();
    else
        timer_.stop();
}

void LargeBoard::showPage(size_t page)
{
    page_ = page;
    // Restarts the page's full time, also when a new stop's content replaces the old in the middle
    // of a page.
    pageShownAt_ = clock_.nowMs();
    const int first = firstTicket();
    for (size_t i = 0; i < places_.size(); ++i) {
        // With 20 values and a page starting at 17, the first four places show tickets 17 to 20
        // and the rest go blank. Tickets count from 1, values from 0.
        const int ticket = first + static_cast<int>(i);
        const bool exists = ticket <= static_cast<int>(content_.values.size());
        places_[i].number->setText(exists ? seiriCaption(numberStyle_, zeroFill_, ticket).value_or(QString())
                                          : QString());
        places_[i].fare->setValue(exists ? content_.values[static_cast<size_t>(ticket - 1)] : QVariant(QString()));
    }
    pageMark_->setText(QStringLiteral("%1/%2").arg(page_ + 1).arg(content_.pages.size()));
}

void LargeBoard::tick()
{
    // Turns by elapsed clock time, not by counting ticks: at 5 seconds, a page shown at 12000 ms
    // stays until a tick at 17000 or later.
    if (content_.pages.size() < 2 || clock_.nowMs() - pageShownAt_ < shape_.pageSeconds * 1000LL)
        return;
    // Wraps round: after index 2 of three pages, (2 + 1) % 3 gives 0.
    showPage((page_ + 1) % content_.pages.size());
}

void LargeBoard::lightAll(bool lit)
{
    timer_.stop();
    // Dropping the content makes firstTicket() return 1 and tick() do nothing.
    content_ = {};
    page_ = 0;
    pageMark_->hide();
    for (size_t i = 0; i < places_.size(); ++i) {
        places_[i].number->setText(seiriCaption(numberStyle_, zeroFill_, static_cast<int>(i) + 1).value_or(QString()));
        places_[i].fare->ResetDegit(lit);
    }
}

void LargeBoard::setNumberStyle(qint16 style, bool zeroFill)
{
    numberStyle_ = style;
    zeroFill_ = zeroFill;
    const int first = firstTicket();
    for (size_t i = 0; i < places_.size(); ++i)
        places_[i].number->setText(seiriCaption(style, zeroFill, first + static_cast<int>(i)).value_or(QString()));
}

void LargeBoard::setNumberColour(ColorRef colour)
{
    for (const Place& place : places_)
        setTextColour(*place.number, colour);
}

void LargeBoard::paintFares(const DegitInfo& colours)
{
    for (const Place& place : places_)
        paintDigit(*place.fare, colours);
}

void LargeBoard::setDigitModes(const DegitSetInfo& modes)
{
    for (const Place& place : places_) {
        // Read before the modes change and set again after them, so the fare passes through the
        // new settings.
        const QVariant value = place.fare->Value();
        place.fare->setShift(modes.nShift);
        place.fare->setFillZero(modes.nFillZero);
        place.fare->setZeroMode(modes.nZeroMode);
        place.fare->setValue(value);
    }
}
