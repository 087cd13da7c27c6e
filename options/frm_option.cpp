// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/frm_option.h"

#include "controls/buttons/check_value.h"
#include "controls/buttons/graphical_button.h"
#include "controls/buttons/wrapping_button.h"
#include "controls/degit/m_degit.h"
#include "core/twips.h"
#include "core/wall_clock.h"
#include "options/caption_lists.h"
#include "options/option_bindings.h"
#include "options/option_layout.h"
#include "options/option_lists.h"
#include "platform/fonts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>

#include <algorithm>
#include <array>

namespace {

// Builds the options dialog from a layout table and fills it from the option record. build() makes
// the controls once, when the dialog is first shown or its controls are asked for; Load() marks
// the record as ready; whichever comes second runs showLoaded(). Within build() the controls are
// created and registered first, then the lists are placed in their captions, then the rules are
// connected by which values steer enabling and visibility. The values showLoaded() writes pass
// through those connections, so a stored option that changes a control sets up the dialog as a
// click would.
bool has(const ControlLayout& layout, unsigned flag)
{
    return (layout.flags & flag) != 0;
}

QRect toPixels(const QRect& twips)
{
    return {twipsToPixels(twips.x()), twipsToPixels(twips.y()), twipsToPixels(twips.width()),
            twipsToPixels(twips.height())};
}

void setBackground(QWidget& widget, ColorRef colour)
{
    QPalette palette = widget.palette();
    // Both roles are set because labels and frames paint with Window, while text boxes and lists
    // paint with Base. A child widget fills its Window background only with auto-fill on.
    palette.setColor(QPalette::Window, toQColor(colour));
    palette.setColor(QPalette::Base, toQColor(colour));
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

QWidget* createLabel(const ControlLayout& layout, QWidget* parent)
{
    // A label fills no background unless it is given a colour, so the note
    // over the yellow strip lets the strip show through.
    auto* label = new CaptionLabel(layout.caption.toString(), parent);
    label->setWordWrap(true);
    label->setAlignment((has(layout, ControlFlag::AlignRight) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
    if (has(layout, ControlFlag::SingleBorder))
        label->setFrameStyle(QFrame::Box | QFrame::Plain);
    return label;
}

QWidget* createButton(const ControlLayout& layout, QWidget* parent)
{
    // Without a colour this is a captioned push button. With one, the colour becomes the face of a
    // ColorButton and the caption is not used.
    if (layout.background == kNoColor) {
        // The symbol face draws its letter "r" as a cross; no such face here.
        const QString caption = has(layout, ControlFlag::SymbolFont) ? QStringLiteral("×") : layout.caption.toString();
        return new WrappingButton<QPushButton>(caption, parent);
    }
    auto* button = new ColorButton(parent);
    button->setBackColor(static_cast<ColorRef>(layout.background));
    return button;
}

QWidget* createTextBox(const ControlLayout& layout, QWidget* parent)
{
    if (!has(layout, ControlFlag::MultiLine)) {
        auto* text = new QLineEdit(layout.caption.toString(), parent);
        text->setReadOnly(has(layout, ControlFlag::ReadOnly));
        return text;
    }
    auto* text = new QPlainTextEdit(layout.caption.toString(), parent);
    text->setReadOnly(has(layout, ControlFlag::ReadOnly));
    // The flag fixes the bar as shown or hidden; it does not come and go with the length of the
    // text.
    text->setVerticalScrollBarPolicy(has(layout, ControlFlag::VerticalScrollBar) ? Qt::ScrollBarAlwaysOn
                                                                                 : Qt::ScrollBarAlwaysOff);
    return text;
}

QWidget* createOptionButton(const ControlLayout& layout, QWidget* parent)
{
    QAbstractButton* button = nullptr;
    if (has(layout, ControlFlag::PushLike)) {
        button = new GraphicalButton(layout.caption.toString(), parent);
        // Qt ignores setChecked on a button that is not checkable, so this has to come before the
        // selection below. A radio button is checkable from the start.
        button->setCheckable(true);
    } else {
        button = new WrappingButton<QRadioButton>(layout.caption.toString(), parent);
    }
    button->setChecked(has(layout, ControlFlag::Selected));
    return button;
}

QWidget* createCheckBox(const ControlLayout& layout, QWidget* parent)
{
    auto* box = new OptionCheckBox(layout.caption.toString(), parent);
    box->setChecked(has(layout, ControlFlag::Checked));
    return box;
}

// A list filled with its items, with `selected` the item selected.
void fillList(QComboBox& list, ControlRef ref, int selected)
{
    // The items are appended and nothing is cleared, so a second call for the same list would
    // double them.
    list.addItems(optionListItems(ref));
    // Qt selects the first item by itself when an empty list is filled, so the -1 for no selection
    // has to be set after the items are in.
    list.setCurrentIndex(selected);
}

} // namespace

frmOption::frmOption(OptionRecord& options, CustomColors& custColors, ResourceDialogs& dialogs, const WallClock& clock,
                     QWidget* parent)
    : QDialog(parent), options_(options), custColors_(custColors), dialogs_(dialogs), clock_(clock)
{
    setWindowTitle(QStringLiteral("オプション"));
    // The hints named here replace the default ones, so the title bar asks for no close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(twipsToPixels(9570), twipsToPixels(5610));
    // The window's grey, not its text boxes', which stay white as the controls inherit the palette.
    QPalette grey = palette();
    grey.setColor(QPalette::Window, toQColor(0xC0C0C0));
    // Disabled captions in the darker grey that stays readable on it.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        grey.setColor(QPalette::Disabled, role, toQColor(0x808080));
    setPalette(grey);
    setAutoFillBackground(true);
    setFont(formFont());
}

void frmOption::setVisible(bool visible)
{
    // show(), open() and exec() all come through setVisible, so the controls exist before any of
    // them brings up the window. Hiding builds nothing.
    if (visible)
        build();
    QDialog::setVisible(visible);
}

const OptionControls& frmOption::controls()
{
    build();
    return controls_;
}

void frmOption::build()
{
    if (built_)
        return;
    // Set before the work starts, so that a call that comes back here while the controls are being
    // made returns at once instead of making a second set.
    built_ = true;
    // The option buttons directly inside one frame form one group; Qt's own
    // grouping would reach into the frames nested in it.
    QHash<QWidget*, QButtonGroup*> groups;
    // The container is looked up among the controls already registered, so the table must list a
    // frame before anything inside it. Qt also stacks later siblings above earlier ones, so the
    // order decides what covers what.
    for (const ControlLayout& layout : optionDialogLayout()) {
        QWidget* container =
            layout.parent == ControlRef(OptionControl::Window) ? this : &controls_.widget(layout.parent);
        QWidget* widget = createControl(layout, container);
        controls_.set(layout.control, *widget);
        if (layout.kind == ControlKind::OptionButton) {
            // A reference into the hash: the entry is null at a container's first option button,
            // and the group made then is stored through it for the rest. Two frames with three
            // option buttons each thus get two groups, each with its own selection.
            QButtonGroup*& group = groups[container];
            if (!group)
                group = new QButtonGroup(container);
            group->addButton(qobject_cast<QAbstractButton*>(widget));
        }
    }
    // Waits until the whole table has been created, as a list may come after the caption it lies
    // over.
    placeListsInCaptions();
    fillDesignLists();
    connectRules();
    connectPages();
    connectPickers();
    connectPlugin();
    // Load() came first and could not show its values without controls, so they are shown now.
    if (loaded_)
        showLoaded();
}

QWidget* frmOption::createControl(const ControlLayout& layout, QWidget* parent)
{
    QWidget* widget = nullptr;
    switch (layout.kind) {
    case ControlKind::Label:
        widget = createLabel(layout, parent);
        break;
    case ControlKind::Button:
        widget = createButton(layout, parent);
        break;
    case ControlKind::TextBox:
        widget = createTextBox(layout, parent);
        break;
    case ControlKind::CheckBox:
        widget = createCheckBox(layout, parent);
        break;
    case ControlKind::OptionButton:
        widget = createOptionButton(layout, parent);
        break;
    case ControlKind::Frame:
        widget = new QGroupBox(layout.caption.toString(), parent);
        // Opaque, so that only the page in front of a stack shows.
        widget->setAutoFillBackground(true);
        break;
    case ControlKind::DropDownList:
        widget = new QComboBox(parent);
        break;
    case ControlKind::ListBox:
        widget = new QListWidget(parent);
        break;
    case ControlKind::DigitControl: {
        auto* digit = new M_Degit(dialogs_, parent);
        digit->setValue(layout.caption.toString());
        digit->setUserSet(false);
        widget = digit;
        break;
    }
    }
    // No button answers the Enter key: it would press the first page button.
    if (auto* button = qobject_cast<QPushButton*>(widget))
        button->setAutoDefault(false);
    widget->setObjectName(layout.control.objectName());
    widget->setGeometry(toPixels(layout.twips));
    // This face's lines are a little taller than those the places were made
    // for: a note that would lose its last line grows down to show it.
    if (layout.kind == ControlKind::Label && !layout.caption.contains(u'\n'))
        widget->resize(widget->width(), std::max(widget->height(), widget->heightForWidth(widget->width())));
    // Buttons are left out because createButton has already turned their background into the face
    // colour.
    if (layout.background != kNoColor && layout.kind != ControlKind::Button)
        setBackground(*widget, static_cast<ColorRef>(layout.background));
    widget->setEnabled(!has(layout, ControlFlag::Disabled));
    // A child hidden explicitly stays hidden when the dialog is shown, until it is made visible
    // itself.
    if (has(layout, ControlFlag::Hidden))
        widget->hide();
    return widget;
}

// Lists lying over a caption take its blanks and stay above it, where the
// mouse reaches them.
void frmOption::placeListsInCaptions()
{
    for (const ControlLayout& owner : optionDialogLayout()) {
        const bool captioned = owner.kind == ControlKind::CheckBox || owner.kind == ControlKind::Label;
        if (!captioned || !hasCaptionBlanks(owner.caption.toString()))
            continue;
        QList<QWidget*> lists;
        for (const ControlLayout& list : optionDialogLayout()) {
            // The places are relative to the container, so rectangles can be compared only under
            // the same parent. drawLine relies on this too when it maps a list into its owner.
            if (list.kind == ControlKind::DropDownList && list.parent == owner.parent &&
                list.twips.intersects(owner.twips))
                lists << &controls_.widget(list.control);
        }
        // drawLine hands the lists to the gaps in this order, whatever their order in the table.
        std::sort(lists.begin(), lists.end(), [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
        for (QWidget* list : lists)
            list->raise();
        QWidget& shown = controls_.widget(owner.control);
        if (auto* box = qobject_cast<OptionCheckBox*>(&shown))
            box->setCaptionLists(lists);
        else if (auto* label = qobject_cast<CaptionLabel*>(&shown))
            label->setCaptionLists(lists);
    }
}

// The stop-name options' lists start without a selection.
void frmOption::fillDesignLists()
{
    using enum OptionControl;
    // These three lists are filled with the controls, whether or not Load() has run; Combo1,
    // Combo2 and Combo4 wait for showLoaded().
    fillList(*controls_.Combo3, {Combo3}, -1);
    fillList(*controls_.Combo6, {Combo6}, -1);
    fillList(*controls_.Combo5, {Combo5}, -1);
}

void frmOption::connectRules()
{
    // Each rule follows the value, so a value set by code enables as a click does.
    const auto enableWhileTicked = [this](QCheckBox& box, const QList<QWidget*>& controls) {
        // The box is captured by reference and means the widget itself, which is the sender and so
        // exists whenever this runs. The list of controls is copied, as the argument is gone once
        // the rule is connected.
        connect(&box, &QCheckBox::stateChanged, this, [&box, controls] {
            for (QWidget* control : controls)
                control->setEnabled(isTicked(box));
        });
    };
    // Connecting runs no rule: until a value changes, the Disabled and Hidden flags of the layout
    // hold. Qt disables the contents of a frame along with it, so Frame3 stands for all its
    // controls.
    enableWhileTicked(*controls_.Check1, {controls_.Frame3});
    enableWhileTicked(*controls_.Check3[0], {controls_.Combo4[0], controls_.Check3[4]});
    enableWhileTicked(*controls_.Check3[1], {controls_.Combo4[1]});
    enableWhileTicked(*controls_.Check3[2], {controls_.Combo4[2]});
    enableWhileTicked(*controls_.Check3[3], {controls_.Combo4[3], controls_.Combo4[4]});
    // Changing from one button to another toggles both and calls the slot twice. The slot reads
    // the current selection instead of the signal's argument, so the repeat does no harm.
    for (int i = 0; i <= 7; ++i)
        connect(controls_.Option3[i], &QAbstractButton::toggled, this, &frmOption::showPictureFrames);
    connect(controls_.chkUseSeiriPrev, &QCheckBox::stateChanged, this, &frmOption::showPreviewFrames);
}

void frmOption::showPictureFrames()
{
    // The first button takes the three frames away; any other selection, or none, shows them all.
    const bool each = !controls_.Option3[0]->isChecked();
    for (int i = 0; i <= 2; ++i) {
        controls_.Frame6[i]->setEnabled(each);
        controls_.Frame6[i]->setVisible(each);
    }
}

void frmOption::showPreviewFrames()
{
    const bool used = isTicked(*controls_.chkUseSeiriPrev);
    for (QGroupBox* frame : {controls_.Frame10, controls_.Frame7}) {
        // Enabling and visibility change together, so a frame brought back by the tick is usable
        // whatever flags the layout gave it.
        frame->setEnabled(used);
        frame->setVisible(used);
    }
}

// Only the page in front of a stack is shown, so that the keyboard never
// reaches the controls of the pages behind it.
void frmOption::connectPages()
{
    // Button i belongs to page i, so both lists must have the same order and length. With button 2
    // of six pressed, page 2 is shown and pages 0, 1, 3, 4 and 5 are hidden.
    const auto stack = [this](const QList<QAbstractButton*>& buttons, const QList<QWidget*>& pages) {
        for (qsizetype i = 0; i < buttons.size(); ++i) {
            // The pages and the index are copied, since the lists passed in and the loop variable
            // are gone by the time a button is pressed.
            const auto bringToFront = [pages, i] {
                for (qsizetype k = 0; k < pages.size(); ++k)
                    pages.at(k)->setVisible(k == i);
                pages.at(i)->raise();
            };
            connect(buttons.at(i), &QAbstractButton::toggled, this, [bringToFront](bool pressed) {
                // The button that is let go toggles too; without this test it would bring its own
                // page back.
                if (pressed)
                    bringToFront();
            });
            // A button selected by the layout was checked before the connection existed and sends
            // no signal for it, so its page is brought up here.
            if (buttons.at(i)->isChecked())
                bringToFront();
        }
    };
    QList<QAbstractButton*> pageButtons;
    QList<QWidget*> pages;
    for (int i = 0; i <= 5; ++i) {
        pageButtons << controls_.Option1[i];
        pages << controls_.Frame1[i];
    }
    stack(pageButtons, pages);
    // The second stack works by itself: its two buttons switch only the Frame2 pages.
    stack({controls_.Option5[0], controls_.Option5[1]}, {controls_.Frame2[0], controls_.Frame2[1]});
}

void frmOption::Load()
{
    // Only the first call counts, so a later one neither sets the date again nor fills the lists
    // twice.
    if (loaded_)
        return;
    loaded_ = true;
    // Today's date replaces the stored one in the options record itself, before showLoaded()
    // copies that record. Within yyyy/MM/dd, 5 March 2024 becomes 2024/03/05.
    options_.seirikenInfo.strFixedDate = clock_.now().date().toString(QStringLiteral("yyyy/MM/dd"));
    if (built_)
        showLoaded();
}

void frmOption::showLoaded()
{
    controls_.M_Degit1->setDegitSize(0);
    // The lists get their items before the bindings run, as an entry can be selected only in a
    // list that already holds it.
    for (int i = 0; i <= 4; ++i)
        fillList(*controls_.Combo4[i], {OptionControl::Combo4, i}, 0);
    fillList(*controls_.Combo1, {OptionControl::Combo1}, 0);
    AddComboItem();
    // The bindings work on a copy, so whatever putBinding does to the record it is given, options_
    // keeps its values while the controls are being set.
    OptionRecord shown = options_;
    for (const OptionBinding& binding : optionBindings())
        putBinding(binding, shown);
    if (previewDigitPending_)
        paintPreviewDigit();
    showPluginOnPage();
}

void frmOption::AddComboItem()
{
    fillList(*controls_.Combo2, {OptionControl::Combo2}, 0);
}
