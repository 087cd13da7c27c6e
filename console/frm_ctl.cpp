// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/frm_ctl.h"

#include "console/action_binding.h"
#include "console/console_widgets.h"
#include "console/voice_dialog.h"
#include "controls/buttons/check_value.h"
#include "controls/buttons/graphical_button.h"
#include "controls/buttons/wrapping_button.h"
#include "core/app_state.h"
#include "core/panel_content.h"
#include "core/route_session.h"
#include "core/runtime_error.h"
#include "core/twips.h"
#include "core/version_text.h"
#include "core/wall_clock.h"
#include "operation/console_controller.h"
#include "panel/form1.h"
#include "panel/frame_placement.h"
#include "panel/window_region.h"
#include "platform/fonts.h"
#include "platform/message_boxes.h"
#include "platform/resource_dialogs.h"
#include "platform/seiriken_bridge.h"
#include "sound/speech.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

namespace {

// Captions too long for their button wrap onto more lines.
QPushButton* addButton(QWidget* parent, const QString& caption, const QRect& place)
{
    auto* button = new WrappingButton<QPushButton>(caption, parent);
    button->setGeometry(place);
    return button;
}

// The parent owns the button and deletes it, so the window keeps plain pointers and never frees
// them.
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
    // A QRect made from two points includes both, so this one covers 26 by 23 pixels and ends just
    // short of (28, 25).
    return roundRectRegion(QRect(QPoint(2, 2), QPoint(27, 24)), 2, 2);
}

} // namespace

// The order in the body matters: the connect and bind steps use the widgets that createControls()
// makes, and connectController() already writes to the tape group. The four frames are members as
// well as child widgets; they are destroyed before the QWidget base, and so leave the parent's
// child list before it deletes what remains there.
frmCtl::frmCtl(AppState& state, ConsoleController& controller, RouteSession& session, const PanelServices& services,
               SeirikenBridge& seiriken, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      state_(state), controller_(controller), session_(session), boxes_(services.boxes), dialogs_(services.dialogs),
      wallClock_(services.wallClock), seiriken_(seiriken), frame1List_(this), frame1Keypad_(this),
      frame2_(controller, this), frame6_(this)
{
    setWindowTitle(QStringLiteral("集中操作盤"));
    setFixedSize(353, 173);
    setColours(*this, 0x000000, 0xFFFFFF);
    setFont(formFont());
    createControls();
    connectControls();
    bindTape();
    connectController();
    connectSession();
    createShortcuts();
    // Without a settings file the digit lists are in front, so the keypad
    // counts as the frame sent behind: saved and read back, it stays so.
    frame1List_.raise();
}

frmCtl::~frmCtl() = default;

void frmCtl::createControls()
{
    using Command = ConsoleController::Command;
    check1_ = addGraphicalButton(this, QStringLiteral("表示消去"), {142, 5, 85, 25});
    check1_->setCheckable(true);
    command2_[0] = addGraphicalButton(this, QStringLiteral("データ戻し"), {138, 33, 43, 50}, 0x00FFFF);
    command2_[1] = addGraphicalButton(this, QStringLiteral("データ送り"), {182, 33, 46, 50}, 0x00FFFF);
    // The button works through the same controller action that createShortcuts() gives a key, so
    // click and key take one path.
    bindToAction(*check1_, controller_.action(Command::Clear));
    bindToAction(*command2_[0], controller_.action(Command::DataBack));
    bindToAction(*command2_[1], controller_.action(Command::DataForward));

    grpM_Tape_ = new QGroupBox(QStringLiteral("音合使用不可"), this);
    grpM_Tape_->setGeometry(139, 84, 86, 85);
    setColours(*grpM_Tape_, 0x969696, 0x00FFFF);
    // The places of the four tape buttons count from the group box's corner, not the window's.
    cmdTapeBack_ = addGraphicalButton(grpM_Tape_, QStringLiteral("戻し"), {5, 15, 39, 46}, 0x00C000);
    cmdTapeNext_ = addGraphicalButton(grpM_Tape_, QStringLiteral("送り"), {44, 15, 38, 46}, 0x00C000);
    cmdTapeStop_ = addButton(grpM_Tape_, QStringLiteral("■"), {5, 62, 39, 20});
    cmdTapeSet_ = addButton(grpM_Tape_, QStringLiteral("調整"), {44, 62, 38, 20});

    command4_ = addButton(this, QStringLiteral("設定..."), {230, 150, 56, 20});
    command8_ = addButton(this, QStringLiteral("ﾊﾞｰｼﾞｮﾝ"), {286, 150, 58, 20});

    // The ticket preview lies right of the client area until it is folded out.
    preview_ = new SeirikenPreview(*this);
}

void frmCtl::connectControls()
{
    // The handler needs no list index, because routeText() is read afresh from the frame whichever
    // list changed. The signal also comes when code changes the selection, not just the user.
    for (int i = 0; i < ListEntryFrame::kRouteLists; ++i)
        connect(&frame1List_.List2(i), &QListWidget::itemSelectionChanged, this,
                [this] { controller_.pickListRoute(frame1List_.routeText()); });
    for (int i = 0; i < ListEntryFrame::kStopLists; ++i)
        connect(&frame1List_.List3(i), &QListWidget::itemSelectionChanged, this,
                [this] { controller_.pickListStop(frame1List_.stopText()); });
    for (int k = 0; k < KeypadFrame::kKeys; ++k)
        connect(&frame1Keypad_.CommandButton1(k), &QPushButton::clicked, this, [this, k] { controller_.pressKey(k); });
    // One loop serves both pairs: i is the entry frame and its reset in the first two connections,
    // and the slider in the third.
    for (qint16 i = 0; i < 2; ++i) {
        connect(&Frame1(i), &EntryFrame::DblClick, this, [this, i] { Frame1_DblClick(i); });
        connect(&Frame1(i).Command1(), &QPushButton::clicked, this, [this, i] { controller_.reset(i); });
        // The signal's own argument is ignored because the bars hold negated values: a bar at -5
        // stands for 5, which Value() returns.
        connect(&frame6_.HScroll1(i), &QScrollBar::valueChanged, this,
                [this, i] { controller_.setScrollValue(static_cast<ConsoleController::Slider>(i), frame6_.Value(i)); });
    }
    connect(&frame6_.Check2(), &QCheckBox::stateChanged, this,
            [this] { controller_.setLateNight(checkValue(frame6_.Check2())); });
    connect(command4_, &QPushButton::clicked, this, &frmCtl::optionsRequested);
    connect(command8_, &QPushButton::clicked, this, &frmCtl::Command8_Click);
}

void frmCtl::connectController()
{
    // Changes run both ways between widgets and controller. A value set from here can come back
    // through connectControls(), but Qt's check box and scroll bar signal only a real change, so
    // the echo dies out.
    connect(&controller_, &ConsoleController::keypadChanged, this, &frmCtl::showKeypad);
    // Lowering one entry frame leaves the other in front: index 0 puts the lists behind and the
    // keypad shows.
    connect(&controller_, &ConsoleController::entryModeChanged, this, [this](qint16 frame) { Frame1(frame).lower(); });
    connect(&controller_, &ConsoleController::lateNightChanged, this,
            [this](qint16 value) { setCheckValue(frame6_.Check2(), value); });
    connect(&controller_, &ConsoleController::scrollValueChanged, this,
            [this](ConsoleController::Slider slider, int value) { showScrollValue(static_cast<int>(slider), value); });
    connect(&controller_, &ConsoleController::enablingChanged, this, &frmCtl::showEnabling);
    // This disables the whole window. Controls that showEnabling() disabled one by one stay so
    // when the window is enabled again, since Qt remembers an explicit disabling.
    connect(&controller_, &ConsoleController::blockedChanged, this, [this](bool blocked) { setEnabled(!blocked); });
    // The signal tells only of later changes, so the state at construction is fetched once here.
    showEnabling();
}

void frmCtl::connectSession()
{
    connect(&session_, &RouteSession::ticketDue, this, &frmCtl::drawTicket);
    connect(&session_, &RouteSession::failed, this, &frmCtl::showErrorText);
}

void frmCtl::showEvent(QShowEvent* event)
{
    if (!loaded_) {
        // Set before Load(), so a show event arriving during the load cannot start it again.
        // Hiding and showing the window later does not repeat the load either.
        loaded_ = true;
        Load();
    }
    QWidget::showEvent(event);
}

void frmCtl::Load()
{
    for (int k = 0; k < KeypadFrame::kKeys; ++k)
        frame1Keypad_.CommandButton1(k).setMask(keypadRgn());
    // The constructor has connected the controller by now, so whatever it signals while loading
    // reaches the widgets.
    controller_.Load();
}

// Route entry

void frmCtl::showKeypad()
{
    frame1Keypad_.Label2(KeypadFrame::kRouteDisplay).setText(controller_.keypadRoute());
    frame1Keypad_.Label2(KeypadFrame::kStopDisplay).setText(controller_.keypadStop());
}

EntryFrame& frmCtl::Frame1(int index)
{
    if (index == kListFrame)
        return frame1List_;
    if (index == kKeypadFrame)
        return frame1Keypad_;
    throw RuntimeError(RuntimeError::ControlArrayElementMissing);
}

qint16 frmCtl::EntryMode() const
{
    return controller_.entryMode();
}

void frmCtl::Frame1_DblClick(qint16 index)
{
    // Nothing is lowered here; the frame goes behind when the controller answers with
    // entryModeChanged, which keeps the display in step with its entry mode.
    controller_.sendBehind(index);
}

// What the controller lets in

void frmCtl::showEnabling()
{
    const bool entry = controller_.entryEnabled();
    for (QWidget* control : std::initializer_list<QWidget*>{&frame1List_, &frame1Keypad_, &frame6_})
        control->setEnabled(entry);
    const mdlM_Tape& tape = controller_.tape();
    // Title and enabling come from different questions, so the title can say the speech is usable
    // while the group is disabled, as after a tape that failed to load.
    grpM_Tape_->setTitle(tape.speechReady() ? QStringLiteral("音合使用可") : QStringLiteral("音合使用不可"));
    grpM_Tape_->setEnabled(tape.groupEnabled());
}

// The ticket preview

void frmCtl::drawTicket(qint16 n, const QString& date)
{
    // Clearing comes before the option is looked at, so switching the preview off leaves no old
    // ticket standing, and the plug-in gets the white image it expects.
    picSeirikenPrev().Cls();
    if (!isChecked(options().seirikenInfo.nUseSeiriPrev))
        return;
    const RouteStore& store = state_.route;
    const StopRecord& stop = store.entry(n);
    // The ticket holds its own copy of the stop name, so the plug-in can change it without
    // touching the route store. With no company in the combo box, currentIndex() is -1, the same
    // as the ticket's default.
    SeirikenTicket ticket{
        options().seirikenInfo.strPlginFile, stop.Chimei,   date, systemTimeText(wallClock_.now().time()),
        store.RouteNoText.toInt(),           stop.SeiriNum, n,    static_cast<qint16>(Combo1().currentIndex())};
    seiriken_.ZA4_DrawSeiriken(picSeirikenPrev().image(), ticket);
    // A name that came back different goes through the session; an unchanged one causes no rename.
    if (ticket.chimei != stop.Chimei)
        session_.renameStop(n, ticket.chimei);
    // Drawing into the image does not repaint the widget, so a repaint has to be asked for.
    picSeirikenPrev().update();
}

// Version and sliders

void frmCtl::Command8_Click()
{
    const QString text = versionText(modelName(), programVersion(), wallClock_.now().date().year());
    // The two signals enclose the dialog; without the second, listeners would go on taking it as
    // open.
    emit dialogOpen(true);
    dialogs_.Call_dlg110(this, 1, text);
    emit dialogOpen(false);
}

void frmCtl::showScrollValue(int index, int value)
{
    // The label follows the controller, not the bar: a drag goes to setScrollValue(), and the
    // number changes when scrollValueChanged leads here.
    frame6_.setValue(index, value);
    frame6_.Label1(index).setText(QString::number(value));
}

// Settings

void frmCtl::capture(SettingsRecords& records) const
{
    CtrlDataInfo& info = records.ctrlDataInfo;
    // While the window places are not known, the record keeps the position it already has.
    if (windowPlacesKnown()) {
        // The outer frame is stored, title bar included, because restore() places the window by
        // its frame too.
        const QPoint frame = frameGeometry().topLeft();
        info.lngLeft = pixelsToTwips(frame.x());
        info.lngTop = pixelsToTwips(frame.y());
    }
    controller_.capture(records);
    info.nPrevOpen = Check4().isChecked() ? 1 : 0;
}

void frmCtl::restore(const SettingsRecords& records)
{
    const CtrlDataInfo& info = records.ctrlDataInfo;
    // The place comes first, since unfolding the preview below may shift the window left from
    // wherever it then stands.
    FramePlacement::of(*this).placeReachable({twipsToPixels(info.lngLeft), twipsToPixels(info.lngTop)},
                                             WindowPlacement::Grip::TitleBar);
    // If this raises over a bad slider value, the fold and the entry frame stay as they were,
    // though the window has already moved.
    controller_.restoreScrolling(info);
    // Only 1 folds the preview out, as only 1 ticks a box.
    Check4().setChecked(info.nPrevOpen == 1);
    controller_.restoreEntry(info);
}

void frmCtl::keepClearOf(const QRect& frame)
{
    // Only the position is changed: the callback takes the console's outer size at its present
    // place, finds the nearest screen area and hands back the top left of the cleared rectangle.
    FramePlacement::of(*this).placeFrom([frame](const QPoint& from, const QRect& own) {
        const QRect at(from, own.size());
        return WindowPlacement::clearOf(at, frame, WindowPlacement::nearestArea(at, screenAreas())).topLeft();
    });
}

void frmCtl::placeFirst()
{
    FramePlacement& place = FramePlacement::of(*this);
    place.placeBottomRight();
    state_.settings.ctrlDataInfo.lngLeft = pixelsToTwips(place.placedAt().x());
    state_.settings.ctrlDataInfo.lngTop = pixelsToTwips(place.placedAt().y());
}

// Quit

void frmCtl::closeEvent(QCloseEvent* event)
{
    // An ignored close event leaves the console open; an accepted one follows a confirmed quit of
    // the whole program.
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
    // Anything but an explicit Yes keeps the program running.
    if (answer != MessageBoxes::Answer::Yes)
        return false;
    controller_.quit();
    // exit() only tells the event loop to end and then returns, so closeEvent() still gets to
    // accept the event.
    QCoreApplication::exit(0);
    return true;
}

// Options and messages

const OptionRecord& frmCtl::options() const
{
    // Looked up at each call, so a changed option counts from the next ticket on.
    return state_.settings.options;
}

void frmCtl::showErrorText(const QString& text)
{
    boxes_.show(this, {text});
}

void frmCtl::pluginChosen()
{
    // An emptied combo box has index -1, so tickets drawn before the new companies arrive carry no
    // company.
    Combo1().clear();
}

void frmCtl::showPlugin(const QString& path, const PlgInfo& info)
{
    preview_->showPlugin(path, info, seiriken_);
}
