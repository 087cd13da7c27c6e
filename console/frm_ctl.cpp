/*
 * Runs the console window: it turns clicks, keypad digits and sliders into calls on the route
 * session, and shows what the session reports back through signals. Buttons do not change the
 * display state themselves; the session answers and the console then enables controls, draws the
 * ticket or shows an error. Options are read from the shared application state at each use.
 * Construction makes the controls before connecting them, and the work that belongs to the first
 * showing waits for the show event. Closing asks the user first and then shuts down the session,
 * the sound and the speech in that order.
 */
#include "console/frm_ctl.h"

#include "console/console_widgets.h"
#include "console/mdl_m_tape.h"
#include "console/version_text.h"
#include "controls/buttons/check_value.h"
#include "controls/buttons/graphical_button.h"
#include "controls/buttons/wrapping_button.h"
#include "core/app_state.h"
#include "core/console_sound.h"
#include "core/data_path.h"
#include "core/panel_content.h"
#include "core/route_entry.h"
#include "core/route_session.h"
#include "core/runtime_error.h"
#include "core/twips.h"
#include "core/wall_clock.h"
#include "options/frm_option.h"
#include "panel/form1.h"
#include "panel/frame_placement.h"
#include "panel/window_region.h"
#include "platform/fonts.h"
#include "platform/message_boxes.h"
#include "platform/resource_dialogs.h"
#include "platform/seiriken_bridge.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

#include <limits>
#include <utility>

namespace {

// A Long narrowed to an Integer, as the runtime does: overflow outside 16 bits.
qint16 toInteger(qint32 value)
{
    // A plain cast would wrap 40000 to -25536 without notice; here 32767 passes and 32768 throws.
    if (value < std::numeric_limits<qint16>::min() || value > std::numeric_limits<qint16>::max())
        throw RuntimeError(RuntimeError::Overflow);
    return static_cast<qint16>(value);
}

void enableAll(std::initializer_list<QWidget*> controls, bool enabled)
{
    for (QWidget* control : controls)
        control->setEnabled(enabled);
}

// Captions too long for their button wrap onto more lines.
QPushButton* addButton(QWidget* parent, const QString& caption, const QRect& place)
{
    auto* button = new WrappingButton<QPushButton>(caption, parent);
    button->setGeometry(place);
    return button;
}

QPushButton* addGraphicalButton(QWidget* parent, const QString& caption, const QRect& place,
                                ColorRef face = GraphicalButton::kButtonFace)
{
    auto* button = new GraphicalButton(caption, parent);
    button->setGeometry(place);
    button->setFaceColor(face);
    return button;
}

// The window region of a keypad key: its face from (2, 2) to (28, 25), the
// edge trimmed, with slightly rounded corners.
QRegion keypadRgn()
{
    // This QRect constructor takes the last pixel inside, hence 27 and 24 for edges at 28 and 25:
    // the region is 26 by 23 pixels.
    return roundRectRegion(QRect(QPoint(2, 2), QPoint(27, 24)), 2, 2);
}

} // namespace

frmCtl::frmCtl(AppState& state, RouteSession& session, Form1& panel, frmOption& options, const PanelServices& services,
               const ConsoleBackEnds& backEnds, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      state_(state), session_(session), options_(options), boxes_(services.boxes), dialogs_(services.dialogs),
      wallClock_(services.wallClock), backEnds_(backEnds), frame1List_(this), frame1Keypad_(this),
      frame2_(panel, state.settings.options.panelInfo, services.boxes, this), frame6_(this)
{
    setWindowTitle(QStringLiteral("集中操作盤"));
    setFixedSize(353, 173);
    setColours(*this, 0x000000, 0xFFFFFF);
    setFont(formFont());
    // Must come before the connections, which dereference the buttons made here.
    createControls();
    connectControls();
    createTape();
    connectSession();
    createShortcuts();
    // Without a settings file the digit lists are in front, so the keypad
    // counts as the frame sent behind: saved and read back, it stays so.
    frame1List_.raise();
}

// Defined here because the unique_ptr needs the complete tape class to delete it, and the header
// only declares that class.
frmCtl::~frmCtl() = default;

void frmCtl::createControls()
{
    check1_ = addGraphicalButton(this, QStringLiteral("表示消去"), {142, 5, 85, 25});
    check1_->setCheckable(true);
    command2_[0] = addGraphicalButton(this, QStringLiteral("データ戻し"), {138, 33, 43, 50}, 0x00FFFF);
    command2_[1] = addGraphicalButton(this, QStringLiteral("データ送り"), {182, 33, 46, 50}, 0x00FFFF);
    // These stay disabled until the session reports that a route is ready.
    enableAll({check1_, command2_[0], command2_[1]}, false);

    grpM_Tape_ = new QGroupBox(QStringLiteral("音合使用不可"), this);
    grpM_Tape_->setGeometry(139, 84, 86, 85);
    setColours(*grpM_Tape_, 0x969696, 0x00FFFF);
    cmdTapeBack_ = addGraphicalButton(grpM_Tape_, QStringLiteral("戻し"), {5, 15, 39, 46}, 0x00C000);
    cmdTapeNext_ = addGraphicalButton(grpM_Tape_, QStringLiteral("送り"), {44, 15, 38, 46}, 0x00C000);
    cmdTapeStop_ = addButton(grpM_Tape_, QStringLiteral("■"), {5, 62, 39, 20});
    cmdTapeSet_ = addButton(grpM_Tape_, QStringLiteral("調整"), {44, 62, 38, 20});
    // The tape buttons are disabled one by one as well as through their group. Qt keeps a child
    // that was disabled itself that way when its parent is enabled, so enabling the group alone
    // does not wake them.
    enableAll({grpM_Tape_, cmdTapeBack_, cmdTapeNext_, cmdTapeStop_, cmdTapeSet_}, false);

    command4_ = addButton(this, QStringLiteral("設定..."), {230, 150, 56, 20});
    command8_ = addButton(this, QStringLiteral("ﾊﾞｰｼﾞｮﾝ"), {286, 150, 58, 20});

    // The ticket preview lies right of the client area until it is folded out.
    preview_ = new SeirikenPreview(*this);
}

void frmCtl::connectControls()
{
    // Listens to the selection and not to mouse clicks, so a digit changed with the keyboard
    // sounds as well.
    for (int i = 0; i < ListEntryFrame::kRouteLists; ++i)
        connect(&frame1List_.List2(i), &QListWidget::itemSelectionChanged, this, &frmCtl::List2_Click);
    for (int i = 0; i < ListEntryFrame::kStopLists; ++i)
        connect(&frame1List_.List3(i), &QListWidget::itemSelectionChanged, this, &frmCtl::List3_Click);
    // `k` is captured by value, so each key keeps its own index after the loop ends.
    for (int k = 0; k < KeypadFrame::kKeys; ++k)
        connect(&frame1Keypad_.CommandButton1(k), &QPushButton::clicked, this, [this, k] { CommandButton1_Click(k); });
    // The entry frames, reset buttons, data buttons and sliders all come in pairs, so one loop
    // over 0 and 1 connects them.
    for (qint16 i = 0; i < 2; ++i) {
        connect(&Frame1(i), &EntryFrame::DblClick, this, [this, i] { Frame1_DblClick(i); });
        connect(&Frame1(i).Command1(), &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
        connect(command2_.at(static_cast<size_t>(i)), &QPushButton::clicked, this, [this, i] { Command2_Click(i); });
        connect(&frame6_.HScroll1(i), &QScrollBar::valueChanged, this, [this, i] { HScroll1_Change(i); });
    }
    connect(check1_, &QPushButton::toggled, this, &frmCtl::Check1_Click);
    connect(&frame6_.Check2(), &QCheckBox::toggled, &session_, &RouteSession::setLateNight);
    connect(command4_, &QPushButton::clicked, this, &frmCtl::Command4_Click);
    connect(&options_, &QDialog::finished, this, &frmCtl::optionsClosed);
    connect(command8_, &QPushButton::clicked, this, &frmCtl::Command8_Click);
}

void frmCtl::connectSession()
{
    // The tape folder is looked up when a route is chosen, not when connecting, so a changed
    // option counts from the next route.
    connect(&session_, &RouteSession::routeChosen, this, [this](const QString& routeText) {
        tape_->LoadTape(options().folderInfo.strTapeDataDir, routeFileStem(routeText));
    });
    connect(&session_, &RouteSession::routeReady, this, [this] {
        enableAll({command2_[0], command2_[1], check1_}, true);
    });
    connect(&session_, &RouteSession::ticketDue, this, &frmCtl::drawTicket);
    connect(&session_, &RouteSession::clearedChanged, this, &frmCtl::showCleared);
    connect(&session_, &RouteSession::failed, this, &frmCtl::showErrorText);
}

void frmCtl::showEvent(QShowEvent* event)
{
    if (!loaded_) {
        // Set before the load step, so that a further show event, even one during the load, does
        // not run it again.
        loaded_ = true;
        Load();
    }
    QWidget::showEvent(event);
}

void frmCtl::Load()
{
    for (int k = 0; k < KeypadFrame::kKeys; ++k)
        frame1Keypad_.CommandButton1(k).setMask(keypadRgn());
    // The first reset reads whether speech works: it waits for the answer.
    session_.inTurn([this](const RouteSession::Done& done) { tape_->InitSpeech(done); });
}

// Route entry

void frmCtl::List2_Click()
{
    play(options().soundInfo.strResetSound);
}

void frmCtl::List3_Click()
{
    play(options().soundInfo.strRouteSetSound);
}

// The two target keys choose where the digits go and clear only their own display. Since
// `keyTarget_` starts at 0, digits typed before either key is pressed go to the stop display.
// After "系統" it is -1, and the digits go to the route display until "区間" is pressed.
void frmCtl::CommandButton1_Click(int index)
{
    play(options().soundInfo.strResetSound);
    if (index == KeypadFrame::kRouteKey) {
        keyTarget_ = -1;
        frame1Keypad_.Label2(KeypadFrame::kRouteDisplay).clear();
    } else if (index == KeypadFrame::kStopKey) {
        keyTarget_ = 0;
        frame1Keypad_.Label2(KeypadFrame::kStopDisplay).clear();
    } else {
        const bool route = keyTarget_ == -1;
        QLabel& display = frame1Keypad_.Label2(route ? KeypadFrame::kRouteDisplay : KeypadFrame::kStopDisplay);
        display.setText(withKeypadDigit(display.text(), index, route ? kRouteDigits : kStopDigits));
    }
}

EntryFrame& frmCtl::Frame1(int index)
{
    if (index == kListFrame)
        return frame1List_;
    if (index == kKeypadFrame)
        return frame1Keypad_;
    throw RuntimeError(RuntimeError::ControlArrayElementMissing);
}

// `index` names the frame that goes behind, not the one to show. Both cover the same place, so
// lowering the lists (0) uncovers the keypad, and 0 is what the settings keep.
void frmCtl::Frame1_DblClick(qint16 index)
{
    entryMode_ = index;
    Frame1(index).lower();
}

// Route session

void frmCtl::Command1_Click(int index)
{
    // The entry is read from the frame whose reset button was pressed, whatever the other frame
    // still holds.
    if (index == kKeypadFrame)
        session_.reset({frame1Keypad_.Label2(KeypadFrame::kRouteDisplay).text(),
                        frame1Keypad_.Label2(KeypadFrame::kStopDisplay).text()});
    else
        session_.reset({frame1List_.routeText(), frame1List_.stopText()});
}

void frmCtl::drawTicket(qint16 n, const QString& date)
{
    // Cleared before the option is checked, so switching the preview off leaves it blank and not
    // showing an old ticket.
    picSeirikenPrev().Cls();
    if (!isChecked(options().seirikenInfo.nUseSeiriPrev))
        return;
    RouteStore& store = state_.route;
    const StopRecord& stop = store.entry(n);
    // The time is taken at the moment of drawing, while the date comes from the session. A route
    // text that is not a number becomes 0.
    SeirikenTicket ticket{
        options().seirikenInfo.strPlginFile, stop.Chimei,   date, systemTimeText(wallClock_.now().time()),
        store.RouteNoText.toInt(),           stop.SeiriNum, n,    static_cast<qint16>(Combo1().currentIndex())};
    backEnds_.seiriken.ZA4_DrawSeiriken(picSeirikenPrev().image(), ticket);
    // Drawing may change the name in the ticket. Only a name that differs is written back to the
    // stop's record.
    if (ticket.chimei != stop.Chimei)
        store.SetRouteData(n, 1, ticket.chimei);
    // The ticket is drawn straight into the image, so the widget must be told to repaint.
    picSeirikenPrev().update();
}

void frmCtl::Command2_Click(int index)
{
    session_.step(index == kDataBack ? StepDirection::Back : StepDirection::Forward);
}

// Only passes the button's state on; the controls change when the session answers with
// `clearedChanged`.
void frmCtl::Check1_Click()
{
    session_.setCleared(check1_->isChecked());
}

void frmCtl::showCleared(bool cleared)
{
    if (cleared)
        grpM_Tape_->setEnabled(false);
    // The clear button is left out of this list, because it is the way back from the cleared
    // state.
    enableAll({&frame1List_, &frame1Keypad_, command2_[0], command2_[1], &frame6_}, !cleared);
    // When the display returns, the tape group is enabled only if speech works; the other controls
    // come back regardless.
    if (!cleared)
        grpM_Tape_->setEnabled(state_.tape.SpeechOK == kChosen);
}

// Settings, version and sliders

void frmCtl::Command4_Click()
{
    emit dialogOpen(true);
    setEnabled(false);
    // `open` returns at once, so the window is enabled again in `optionsClosed`, which runs on the
    // dialog's `finished` signal.
    options_.open();
}

void frmCtl::optionsClosed()
{
    emit dialogOpen(false);
    setEnabled(true);
    // The options may have changed while the dialog was open, so the name is drawn again however
    // it was closed.
    session_.redrawName();
}

void frmCtl::Command8_Click()
{
    const QString text = versionText(modelName(), programVersion(), wallClock_.now().date().year());
    // Both signals are sent from here, around the call, unlike the options dialog, whose close
    // arrives as a signal.
    emit dialogOpen(true);
    dialogs_.Call_dlg110(this, 1, text);
    emit dialogOpen(false);
}

void frmCtl::HScroll1_Change(int index)
{
    frame6_.Label1(index).setText(QString::number(frame6_.Value(index)));
    // Moving either slider sends both values, so a receiver gets a complete pair each time.
    emit scrollingChanged(static_cast<qint16>(frame6_.Value(ScrollFrame::kSpeed)), frame6_.Value(ScrollFrame::kPause));
}

// Settings

void frmCtl::capture(SettingsRecords& records) const
{
    CtrlDataInfo& info = records.ctrlDataInfo;
    // Where window places are not known, the record keeps the left and top it already had.
    if (windowPlacesKnown()) {
        // The corner of the frame with its title bar, not of the client area; it is stored in
        // twips.
        const QPoint frame = frameGeometry().topLeft();
        info.lngLeft = pixelsToTwips(frame.x());
        info.lngTop = pixelsToTwips(frame.y());
    }
    info.lngScrollSpeed = frame6_.Value(ScrollFrame::kSpeed);
    info.lngScrollWait = frame6_.Value(ScrollFrame::kPause);
    info.nEntryFrame = entryMode_;
    info.nPrevOpen = Check4().isChecked() ? 1 : 0;
    info.nLateNight = checkValue(frame6_.Check2());
}

void frmCtl::restore(const SettingsRecords& records)
{
    const CtrlDataInfo& info = records.ctrlDataInfo;
    FramePlacement::of(*this).placeReachable({twipsToPixels(info.lngLeft), twipsToPixels(info.lngTop)},
                                             WindowPlacement::Grip::TitleBar);
    // A value outside 16 bits throws here, after the window has been moved; the settings further
    // down are then not applied.
    frame6_.setValue(ScrollFrame::kSpeed, toInteger(info.lngScrollSpeed));
    frame6_.setValue(ScrollFrame::kPause, toInteger(info.lngScrollWait));
    entryMode_ = info.nEntryFrame;
    // Only 1 folds the preview out, as only 1 ticks a box.
    Check4().setChecked(info.nPrevOpen == 1);
    setCheckValue(frame6_.Check2(), info.nLateNight);
    // Sends the recorded frame behind: 1 leaves the lists in front, 0 the keypad. An index other
    // than these raises the missing-element error.
    Frame1_DblClick(info.nEntryFrame);
}

void frmCtl::placeFirst()
{
    FramePlacement& place = FramePlacement::of(*this);
    place.placeBottomRight();
    // Stored at once because `capture` skips the position where window places are not known; this
    // place is then the one saved.
    state_.settings.ctrlDataInfo.lngLeft = pixelsToTwips(place.placedAt().x());
    state_.settings.ctrlDataInfo.lngTop = pixelsToTwips(place.placedAt().y());
}

// Quit

void frmCtl::closeEvent(QCloseEvent* event)
{
    // An ignored close event keeps the window open, so answering no changes nothing.
    if (QueryUnload())
        event->accept();
    else
        event->ignore();
}

bool frmCtl::QueryUnload()
{
    const MessageBoxes::Answer answer =
        boxes_.show(this, {QStringLiteral("ルミカを終了しますか？"), QStringLiteral("ルミカの終了確認"),
                           MessageBoxes::Icon::Question, MessageBoxes::Buttons::YesNo});
    if (answer != MessageBoxes::Answer::Yes)
        return false;
    // The session ends before anything it may use is let go. Receivers of `quitConfirmed` run
    // while the sound and the speech are still held; both are released only after the signal
    // returns.
    session_.end();
    emit quitConfirmed();
    backEnds_.sound.CloseAllSnd();
    tape_->ReleaseSpeech();
    // Ends the event loop with status 0 without asking the other windows to close. The call itself
    // returns, so the close event is still accepted afterwards.
    QCoreApplication::exit(0);
    return true;
}

// Options and messages

const OptionRecord& frmCtl::options() const
{
    // A reference to the live settings, so callers see changes made in the options dialog without
    // a reload.
    return state_.settings.options;
}

void frmCtl::play(const QString& file)
{
    // The entry sounds of the lists and the keypad all go to the one channel "S1".
    backEnds_.sound.play(file, QStringLiteral("S1"));
}

void frmCtl::showErrorText(const QString& text)
{
    boxes_.show(this, {text});
}
