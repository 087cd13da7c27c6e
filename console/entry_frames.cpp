// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/entry_frames.h"

#include "console/console_widgets.h"
#include "controls/buttons/graphical_button.h"

#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>

namespace {

// Lays out two alternative route entry frames at fixed pixel positions: one of digit lists, one of
// keys with a display. Both derive from a base frame that sets the place and colours, reports
// double-clicks on bare background and makes the reset button when the derived constructor asks
// for it. The frames hold no entry logic; the list frame only joins its selected digits into text.
// Creation order matters, because later children are stacked above earlier ones where they
// overlap.
const QString kGothic = QStringLiteral("ＭＳ ゴシック");
const QString kPGothic = QStringLiteral("ＭＳ Ｐゴシック");
constexpr ColorRef kBlack = 0x000000;
constexpr ColorRef kWhite = 0xFFFFFF;
constexpr ColorRef kDisplayText = 0x0080FF;

QLabel* addLabel(QWidget* parent, const QString& text, const QRect& place, Qt::Alignment alignment)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(place);
    label->setAlignment(alignment | Qt::AlignTop);
    return label;
}

// A list of the digits 0 to 9 that shows one of them at a time. It has no
// scroll bar, which would cover the digit of the narrow stop lists; the wheel
// and the arrow keys move it.
QListWidget* addDigitList(QWidget* parent, const QRect& place)
{
    auto* list = new QListWidget(parent);
    list->setGeometry(place);
    list->setFont(designFont(kGothic, 12.75));
    list->setFrameShape(QFrame::NoFrame);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int digit = 0; digit <= 9; ++digit)
        list->addItem(QString::number(digit));
    return list;
}

// With nothing selected the result is empty, which is distinct from a selected 0.
QString selectedDigit(const QListWidget& list)
{
    const QList<QListWidgetItem*> selected = list.selectedItems();
    return selected.isEmpty() ? QString() : selected.front()->text();
}

struct Key {
    QString caption;
    QPoint place;
};

// Keys in index order: the digits 0 to 9, then "系統" and "区間".
const std::array<Key, KeypadFrame::kKeys> kKeys{{
    {QStringLiteral("0"), {22, 121}},
    {QStringLiteral("1"), {22, 93}},
    {QStringLiteral("2"), {54, 93}},
    {QStringLiteral("3"), {86, 93}},
    {QStringLiteral("4"), {22, 65}},
    {QStringLiteral("5"), {54, 65}},
    {QStringLiteral("6"), {86, 65}},
    {QStringLiteral("7"), {22, 38}},
    {QStringLiteral("8"), {54, 38}},
    {QStringLiteral("9"), {86, 38}},
    {QStringLiteral("系統"), {54, 121}},
    {QStringLiteral("区間"), {86, 121}},
}};

QPushButton* addKey(QWidget* parent, int index)
{
    const Key& key = kKeys.at(static_cast<size_t>(index));
    auto* button = new GraphicalButton(key.caption, parent);
    // The 0 key is one pixel taller than the others.
    button->setGeometry(QRect(key.place, QSize(30, index == 0 ? 27 : 26)));
    const bool digit = index < KeypadFrame::kRouteKey;
    button->setFont(digit ? designFont(kPGothic, 15.75, true) : designFont(kPGothic, 8.25));
    button->setFaceColor(digit ? 0xE0E0E0 : 0x00FFFF);
    // Clicking a key leaves the keyboard focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

EntryFrame::EntryFrame(QWidget* parent) : QFrame(parent)
{
    setGeometry(2, -4, 133, 175);
    setColours(*this, kBlack, kWhite);
}

// A label ignores mouse events, so a double-click on it still arrives here; the childAt test
// filters it out. Accepting the event keeps it from travelling on to the parent.
void EntryFrame::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (childAt(event->position().toPoint()) == nullptr)
        emit DblClick();
    event->accept();
}

// Derived constructors must call this, since Command1() dereferences the pointer, which is null
// until then.
void EntryFrame::addResetButton(const QRect& place)
{
    command1_ = new QPushButton(QStringLiteral("リセット"), this);
    command1_->setGeometry(place);
}

ListEntryFrame::ListEntryFrame(QWidget* parent) : EntryFrame(parent)
{
    QLabel* title = addLabel(this, QStringLiteral("系統設定"), {15, 17, 102, 25}, Qt::AlignHCenter);
    title->setFont(designFont(kPGothic, 14.25));
    setColours(*addLabel(this, QStringLiteral("系　統"), {16, 47, 47, 16}, Qt::AlignHCenter), kBlack, kWhite);
    setColours(*addLabel(this, QStringLiteral("区間"), {95, 47, 24, 16}, Qt::AlignLeft), kBlack, kWhite);
    // Each list lies over the empty right part of the one before it.
    for (int i = 0; i < kRouteLists; ++i)
        list2_.at(static_cast<size_t>(i)) = addDigitList(this, {6 + 13 * i, 61, 31, 21});
    // Made after the route lists, this black strip lies above them. The last route list spans x 58
    // to 89, so the strip hides it from 71 to 82, and the first stop list, starting at 82, covers
    // the rest.
    auto* picture1 = new QWidget(this);
    picture1->setGeometry(71, 55, 11, 31);
    setColours(*picture1, kBlack, kBlack);
    const std::array stopX{82, 98, 114};
    for (int i = 0; i < kStopLists; ++i)
        list3_.at(static_cast<size_t>(i)) = addDigitList(this, {stopX.at(static_cast<size_t>(i)), 61, 15, 21});
    addResetButton({7, 97, 123, 21});
}

// A list without a selection adds nothing, so the text has zero to five digits and does not show
// which list was blank: 1, blank, 2 gives 12.
QString ListEntryFrame::routeText() const
{
    QString text;
    for (const QListWidget* list : list2_)
        text += selectedDigit(*list);
    return text;
}

// Works as routeText() does, giving at most three digits.
QString ListEntryFrame::stopText() const
{
    QString text;
    for (const QListWidget* list : list3_)
        text += selectedDigit(*list);
    return text;
}

KeypadFrame::KeypadFrame(QWidget* parent) : EntryFrame(parent)
{
    // The border comes first so that the three display labels, which overlap it, are drawn on top.
    QLabel* border = addLabel(this, QString(), {17, 11, 103, 22}, Qt::AlignLeft);
    border->setFrameStyle(QFrame::Box | QFrame::Plain);
    setTextColour(*border, kWhite);
    const std::array<QRect, 3> places{QRect(15, 12, 54, 21), QRect(75, 12, 10, 10), QRect(86, 12, 31, 18)};
    for (size_t i = 0; i < label2_.size(); ++i) {
        QLabel* label = addLabel(this, i == 1 ? QStringLiteral("-") : QString(), places.at(i), Qt::AlignRight);
        setTextColour(*label, kDisplayText);
        // The dash keeps the default font; only the two number displays get the larger one.
        if (i != 1)
            label->setFont(designFont(kGothic, 14.25));
        label2_.at(i) = label;
    }
    // Inside this class kKeys is the key count and hides the table of the same name that addKey()
    // reads. The loop index is both the table row and the CommandButton1() index.
    for (int k = 0; k < kKeys; ++k)
        commandButton1_.at(static_cast<size_t>(k)) = addKey(this, k);
    addResetButton({22, 150, 92, 21});
}
