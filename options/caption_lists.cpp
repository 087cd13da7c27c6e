// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/caption_lists.h"

#include <QRegularExpression>

namespace {

// Paints captions in pieces around the drop-down lists that lie over them. A run of two or more
// blanks, plain or U+3000, marks a gap; setCaptionLists gives a widget its lists from left to
// right, and paintEvent has drawLine take one list for each gap. The counter `next` runs on from
// line to line within one paint and goes back to 0 before the next. A widget without lists is
// painted by its base class.
const QRegularExpression& blankRun()
{
    static const QRegularExpression run(QStringLiteral("[ \\x{3000}]{2,}"));
    return run;
}

// Room between a list and the text after it.
constexpr int kListMargin = 3;

void assign(CaptionLists& target, const QList<QWidget*>& lists)
{
    target.lists.clear();
    // The lists are held as QPointer, so one that is deleted later reads as null instead of
    // dangling.
    for (QWidget* list : lists)
        target.lists << list;
}

// Draws one line of `owner`'s caption into `area`, its blanks left to the
// lists that lie over them.
void drawLine(QPainter& painter, const QWidget& owner, const QRect& area, const QString& line, CaptionLists& lists)
{
    const QFontMetrics metrics = owner.fontMetrics();
    int x = area.left();
    const auto drawPiece = [&](const QString& piece) {
        // QRect::right() is the last column inside, hence the + 1: an area from 0 to 99 with x at
        // 30 leaves 70 pixels. Past the edge the width is held at 0.
        const QRect place(x, area.top(), std::max(area.right() - x + 1, 0), area.height());
        owner.style()->drawItemText(&painter, place, Qt::AlignLeft | Qt::AlignVCenter, owner.palette(),
                                    owner.isEnabled(), piece, QPalette::WindowText);
        x += metrics.horizontalAdvance(piece);
    };
    qsizetype done = 0;
    for (const QRegularExpressionMatch& blanks : blankRun().globalMatch(line)) {
        drawPiece(line.mid(done, blanks.capturedStart() - done));
        // A deleted list still uses up its gap, so the lists after it keep theirs. Gaps beyond the
        // last list get null and stay as wide as their blanks.
        const QWidget* list = lists.next < lists.lists.size() ? lists.lists.at(lists.next++).data() : nullptr;
        // The geometry is in the parent's coordinates, so list and owner must be siblings. With
        // the owner at x 20 and a list at 100, 50 wide, the right column 149 maps to 129 and the
        // text goes on at 133.
        x = list ? owner.mapFromParent(list->geometry().topRight()).x() + 1 + kListMargin
                 : x + metrics.horizontalAdvance(blanks.captured());
        done = blanks.capturedEnd();
    }
    drawPiece(line.mid(done));
}

} // namespace

bool hasCaptionBlanks(const QString& caption)
{
    return caption.contains(blankRun());
}

void OptionCheckBox::setCaptionLists(const QList<QWidget*>& lists)
{
    assign(captionLists_, lists);
    update();
}

void OptionCheckBox::nextCheckState()
{
    // Qt's own step passes through grey once a box is tristate, which setting the grey value makes
    // it; this one leads only to ticked or unticked.
    setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

void OptionCheckBox::paintEvent(QPaintEvent* event)
{
    if (captionLists_.lists.isEmpty()) {
        WrappingButton::paintEvent(event);
        return;
    }
    QStyleOptionButton option;
    initStyleOption(&option);
    // With the text emptied the style draws the box without its caption, which drawLine then
    // paints.
    option.text.clear();
    QPainter painter(this);
    style()->drawControl(QStyle::CE_CheckBox, &option, &painter, this);
    captionLists_.next = 0;
    drawLine(painter, *this, style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this), text(),
             captionLists_);
}

void CaptionLabel::setCaptionLists(const QList<QWidget*>& lists)
{
    assign(captionLists_, lists);
    update();
}

void CaptionLabel::paintEvent(QPaintEvent* event)
{
    if (captionLists_.lists.isEmpty()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    const QStringList lines = text().split(u'\n');
    const int lineHeight = fontMetrics().height();
    const int spare = std::max(contentsRect().height() - lineHeight, 0);
    captionLists_.next = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // The first line sits at the top and the last at the bottom: height 60 with three lines of
        // 12 leaves 48 spare and gives tops 0, 24 and 48. A single line stays at 0, which also
        // avoids dividing by zero.
        const int top = lines.size() > 1 ? static_cast<int>(spare * i / (lines.size() - 1)) : 0;
        const QRect row(contentsRect().left(), contentsRect().top() + top, contentsRect().width(), lineHeight);
        drawLine(painter, *this, row, lines.at(i), captionLists_);
    }
}
