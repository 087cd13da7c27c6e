// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/form1.h"

#include "controls/chimei/chimei_ctl.h"
#include "controls/degit/m_degit.h"
#include "core/app_state.h"
#include "core/twips.h"
#include "core/wall_clock.h"
#include "panel/frame_placement.h"
#include "panel/large_board.h"
#include "panel/mdl517_000.h"
#include "panel/panel_face.h"
#include "panel/panel_menu.h"
#include "panel/panel_picture.h"
#include "panel/set_prop.h"
#include "panel/window_region.h"
#include "platform/fonts.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTransform>
#include <QWindow>

#include <algorithm>

namespace {

// Shows the fare panel by rendering a separate face widget into this window at a whole-number
// zoom. Controls live on the face in unzoomed pixels; an event filter turns their paints and moves
// into updates of the window, whose paintEvent renders the face and enlarges it. Mouse input takes
// the opposite way: its position is divided by the zoom and sent on to the control there. The
// standard face exists from construction, the large one is made when first needed, and shown_
// points to the one in use. Window size and mask derive from shown_ and zoom_, so changing either
// ends in applyShape.
constexpr QSize kPanelSize(508, 254);

// Fare digits and their labels: row 1 holds positions 1 to 4, row 2 5 to 8.
constexpr std::array kDigitX{232, 297, 361, 425};
// Indexed like the digits: position k uses column (k - 1) % 4 and row (k - 1) / 4. Position 6
// gives column 1, row 1, so its digit sits at (297, 197) and its label at (299, 177).
constexpr std::array kLabelX{235, 299, 363, 428};
constexpr std::array kDigitY{144, 197};
constexpr std::array kLabelY{123, 177};

QFont seiriNumFont()
{
    QFont font(installedFace(QStringLiteral("ＭＳ Ｐゴシック")));
    font.setPointSizeF(14.25);
    font.setBold(true);
    return font;
}

} // namespace

Form1::Form1(AppState& state, const PanelServices& services, QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint), state_(state), face_(new PanelFace(*this)), shown_(face_),
      clock_(services.clock), dialogs_(services.dialogs), boxes_(services.boxes), wallClock_(services.wallClock)
{
    setWindowTitle(QStringLiteral("Form2"));
    setWindowIcon(QIcon(QStringLiteral(":/panel/icon.png")));
    setFixedSize(kPanelSize);
    // paintEvent covers every pixel it is asked for, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    face_->setFixedSize(kPanelSize);
    createStrip(services.clock);
    createDigits(services.dialogs);
    createLabels();
    // Has to follow the three create calls, because watchFace reaches only the controls that exist
    // when it runs.
    watchFace(*face_);
    // Skips label 0, the hidden spare; only the labels of positions 1 to 8 are handed over.
    face_->keepPictureUnder(std::vector<const QWidget*>(lblSeiriNum_.begin() + 1, lblSeiriNum_.end()));
    menu_ = new PanelMenu(*this, services.dialogs);
    timer1_.setInterval(1000);
    connect(&timer1_, &QTimer::timeout, this, &Form1::Timer1_Timer);
    imgRes_[0] = QPixmap::fromImage(panelFaces()[0]);
    imgRes_[1] = QPixmap::fromImage(panelFaces()[1]);
}

Form1::~Form1() = default;

namespace {

// The position of a name is the numeric value of its Kind, and both conversions below rely on it.
// A new kind needs its name at the matching place.
const std::array<QString, 2> kKindNames{QStringLiteral("standard"), QStringLiteral("large")};

} // namespace

std::optional<Form1::Kind> Form1::kindNamed(const QString& name)
{
    // The match is exact and case-sensitive; any other text gives nullopt, so the caller decides
    // on a fallback.
    const auto found = std::ranges::find(kKindNames, name);
    if (found == kKindNames.end())
        return std::nullopt;
    return static_cast<Kind>(found - kKindNames.begin());
}

QString Form1::kindName(Kind kind)
{
    return kKindNames.at(static_cast<size_t>(kind));
}

// What the face paints anew, or moves, the window paints anew at its zoom.
void Form1::watchFace(PanelFace& face)
{
    face.installEventFilter(this);
    for (QWidget* control : face.findChildren<QWidget*>())
        control->installEventFilter(this);
}

void Form1::setKind(Kind kind)
{
    kind_ = kind;
    // The large board is made on the first switch to it and then kept, so going back and forth
    // does not rebuild it.
    if (kind == Kind::Large && !board_)
        makeLargeBoard();
    showFace(kind == Kind::Large ? *largeFace_ : *face_);
}

void Form1::setLargeShape(const FareBoardShape& shape)
{
    // Stored even when there is no board yet; makeLargeBoard then picks it up later.
    largeShape_ = shape.bounded();
    if (!board_)
        return;
    // The face shown goes with the old board.
    if (shown_ == largeFace_)
        shown_ = face_;
    // The board was built on the face, so it is destroyed first, while the face and its controls
    // still exist.
    board_.reset();
    delete largeFace_;
    largeFace_ = nullptr;
    makeLargeBoard();
    // With the standard kind in use, the new board stays in the background and the window keeps
    // its size.
    if (kind_ == Kind::Large)
        showFace(*largeFace_);
}

void Form1::makeLargeBoard()
{
    largeFace_ = new PanelFace(*this);
    // setKeyColour reaches the large face only while there is one, so a new face copies the colour
    // from the standard face.
    largeFace_->setKeyColour(face_->keyColour());
    board_ = std::make_unique<LargeBoard>(*largeFace_, clock_, dialogs_, largeShape_);
    watchFace(*largeFace_);
    // Sent last, when the board is complete and watched, so a receiver can use it at once. It is
    // sent again for every rebuilt board.
    emit largeBoardMade();
}

void Form1::showFace(PanelFace& face)
{
    // In a hidden window only the pointer changes; showEvent shows whichever face is current
    // later.
    if (shown_ != &face && isVisible()) {
        shown_->hide();
        face.show();
    }
    shown_ = &face;
    setFixedSize(shown_->size() * zoom_);
    applyShape();
}

void Form1::tick()
{
    shownStrip().scrollTick();
    // Only the board in use is ticked, so a large board in the background stands still.
    if (kind_ == Kind::Large)
        board_->tick();
}

ChimeiCtl_DX& Form1::shownStrip()
{
    return kind_ == Kind::Large ? board_->strip() : ChimeiCtl();
}

void Form1::createStrip(Clock& clock)
{
    chimeiCtl_ = new ChimeiCtl_DX(clock, face_);
    chimeiCtl_->move(43, 18);
    chimeiCtl_->setBackColor(0x404040);
    chimeiCtl_->setForeColor(0x80C0FF);
}

void Form1::createDigits(ResourceDialogs& dialogs)
{
    for (size_t i = 0; i < degit_.size(); ++i) {
        degit_[i] = new M_Degit(dialogs, face_);
        // The index is captured by value, so each digit reports its own position after the loop
        // has ended.
        const int index = static_cast<int>(i);
        connect(degit_[i], &M_Degit::DblClick, this, [this, index] { Degit_DblClick(index); });
    }
    // Element 0 is no fare position: it stays hidden and is left out of the loops that run from 1
    // to 8.
    degit_[0]->move(140, 2);
    degit_[0]->hide();
    for (int k = 1; k <= 8; ++k) {
        M_Degit& digit = Degit(k);
        digit.setKeta(3);
        digit.setDegitSize(2);
        digit.setDegitStyle(1);
        digit.move(kDigitX[static_cast<size_t>((k - 1) % 4)], kDigitY[static_cast<size_t>((k - 1) / 4)]);
    }
    for (size_t i = 0; i < timeDegit_.size(); ++i) {
        timeDegit_[i] = new M_Degit(dialogs, face_);
        timeDegit_[i]->setKeta(2);
        // The two time digits stand 27 pixels apart, at x 363 and 390.
        timeDegit_[i]->move(363 + 27 * static_cast<int>(i), 2);
        timeDegit_[i]->hide();
    }
}

void Form1::createLabels()
{
    for (size_t i = 0; i < lblSeiriNum_.size(); ++i) {
        auto* label = new QLabel(face_);
        label->setAlignment(Qt::AlignCenter);
        label->setFont(seiriNumFont());
        setTextColour(*label, 0xFFFFFF);
        lblSeiriNum_[i] = label;
    }
    // Index 0 is a hidden label outside the eight positions, with a place and font of its own.
    QLabel& spare = lblSeiriNum(0);
    spare.setGeometry(79, 3, 52, 16);
    spare.setText(QStringLiteral("１"));
    QFont spareFont(QStringLiteral("ルーメン数字平体"));
    spareFont.setPointSizeF(12.75);
    spareFont.setBold(true);
    spare.setFont(spareFont);
    spare.hide();
    for (int k = 1; k <= 8; ++k)
        lblSeiriNum(k).setGeometry(kLabelX[static_cast<size_t>((k - 1) % 4)], kLabelY[static_cast<size_t>((k - 1) / 4)],
                                   52, 16);
}

QLabel& Form1::lblSeiriNum(int index) const
{
    return *lblSeiriNum_.at(static_cast<size_t>(index));
}

M_Degit& Form1::Degit(int index)
{
    return *degit_.at(static_cast<size_t>(index));
}

M_Degit& Form1::TimeDegit(int index)
{
    return *timeDegit_.at(static_cast<size_t>(index));
}

void Form1::Load(PanelPresenter& presenter)
{
    mdl517_000::InitDegit(*this);
    mdl517_000::SetModelDefault(*this, state_.settings.options, presenter);
}

void Form1::placeFirst()
{
    FramePlacement& place = FramePlacement::of(*this);
    // Must come before placedAt is read below, which supplies the position stored in the settings.
    place.placeTopLeft();
    // What a first run saves where the window system keeps the places to itself.
    state_.settings.formInfo = {pixelsToTwips(place.placedAt().x()), pixelsToTwips(place.placedAt().y())};
    applyShape();
}

void Form1::setImgRes(int index, const QPixmap& picture)
{
    imgRes_.at(static_cast<size_t>(index)) = picture;
}

const QPixmap& Form1::Picture() const
{
    return face_->picture();
}

void Form1::setPicture(const QPixmap& picture)
{
    // Goes to the standard face even while the large one is shown, so the picture is in place when
    // the kind changes back.
    face_->setPicture(picture);
}

void Form1::setZoom(int zoom)
{
    // Out-of-range values are pulled to the nearest limit, so zoom_ is at least 1 and the
    // divisions by it are defined. At zoom 2 the standard panel is 1016 by 508.
    zoom_ = std::clamp(zoom, 1, kMaxZoom);
    setFixedSize(shown_->size() * zoom_);
    applyShape();
}

std::optional<QColor> Form1::keyColour() const
{
    return face_->keyColour();
}

void Form1::setKeyColour(const std::optional<QColor>& colour)
{
    face_->setKeyColour(colour);
    if (largeFace_)
        largeFace_->setKeyColour(colour);
    applyShape();
}

QRegion Form1::keyedRegion() const
{
    return zoomed(shown_->keyedRegion());
}

QRegion Form1::zoomed(const QRegion& region) const
{
    return QTransform::fromScale(zoom_, zoom_).map(region);
}

// Keyed, the corners take the key colour as well.
void Form1::applyShape()
{
    // The mask is computed in face pixels and then scaled, so the rounded corners grow with the
    // zoom. With a key colour, a mask left from before has to be cleared.
    if (shown_->keyColour())
        clearMask();
    else
        setMask(zoomed(roundRectRegion(shown_->rect(), 3, 3)));
    update();
}

void Form1::restore(const SettingsRecords& records)
{
    const DegitInfo& colours = records.options.degitInfo;
    for (int i = 1; i <= kDegitSetCount; ++i) {
        M_Degit& digit = Degit(i);
        // Fare digits count from 1 and the records from 0: digit 1 takes entry 0.
        const DegitSetInfo& entry = records.degitSet.at(static_cast<size_t>(i - 1));
        digit.setZeroMode(entry.nZeroMode);
        digit.setShift(entry.nShift);
        digit.setFillZero(entry.nFillZero);
        paintDigit(digit, colours);
        // No fare shows until a stop is displayed.
        digit.setValue(QStringLiteral(" "));
    }
    for (int j = 0; j <= 1; ++j)
        paintDigit(TimeDegit(j), colours);

    // The stop name's font options wait for the options to be applied.
    const ChimeiInfo& chimei = records.options.chimeiInfo;
    ChimeiCtl_DX& strip = ChimeiCtl();
    strip.setBackColor(chimei.lngBackColor);
    strip.setForeColor(chimei.lngForeColor);
    strip.setTsugiwaMode(chimei.nTsugiwaMode);
    strip.setTsugiwaColor(chimei.lngTsugiwaColor);
    strip.setTsugiwaBold(chimei.nTsugiwaBold != 0);
    strip.setTsugiwaFontMode(chimei.nTsugiwaFontMode);
}

void Form1::capture(SettingsRecords& records) const
{
    for (int i = 1; i <= kDegitSetCount; ++i) {
        const M_Degit& digit = *degit_.at(static_cast<size_t>(i));
        // The record is filled by position, so the values in the braces must follow the order of
        // its members.
        records.degitSet.at(static_cast<size_t>(i - 1)) = {digit.Shift(), digit.ZeroMode(), digit.FillZero()};
    }
    // Without known window places the record keeps the position it already holds; the digit
    // settings above are stored regardless.
    if (!windowPlacesKnown())
        return;
    const QPoint frame = frameGeometry().topLeft();
    records.formInfo = {pixelsToTwips(frame.x()), pixelsToTwips(frame.y())};
}

void Form1::SetFormInfo(const FormInfo& info)
{
    FramePlacement::of(*this).placeReachable({twipsToPixels(info.lngLeft), twipsToPixels(info.lngTop)},
                                             WindowPlacement::Grip::Body);
}

void Form1::setSeiriNumVisible(bool visible)
{
    for (int k = 1; k <= 8; ++k)
        lblSeiriNum(k).setVisible(visible);
}

void Form1::setSeiriNumColor(ColorRef colour)
{
    for (int k = 1; k <= 8; ++k)
        setTextColour(lblSeiriNum(k), colour);
}

void Form1::Timer1_Timer()
{
    const QString time = wallClock_.now().toString(QStringLiteral("HH:mm:ss"));
    // Cuts the hour and minute out of the fixed-width text: "09:05:30" gives 9 and 5, the leading
    // zeros lost in the conversion to numbers.
    TimeDegit(0).setValue(time.left(2).toInt());
    TimeDegit(1).setValue(time.mid(3, 2).toInt());
}

void Form1::Degit_DblClick(int index)
{
    M_Degit& chosen = Degit(index);
    // Leaves before the first signal, so receivers of digitDialogShown see a true followed by a
    // false, or neither.
    if (!chosen.UserSet())
        return;
    emit digitDialogShown(true);
    // Only a result of 1 applies the settings. The chosen digit's three modes are then copied to
    // all eight positions, so the fare digits stay alike.
    if (chosen.ShowSetDlg() == 1) {
        const qint16 zeroMode = chosen.ZeroMode();
        const qint16 shift = chosen.Shift();
        const qint16 fillZero = chosen.FillZero();
        for (int j = 1; j <= 8; ++j) {
            M_Degit& digit = Degit(j);
            // Each digit's value is read before its modes change and set again after them, so the
            // fare shown survives.
            const QVariant value = digit.Value();
            digit.setShift(shift);
            digit.setFillZero(fillZero);
            digit.setZeroMode(zeroMode);
            digit.setValue(value);
        }
    }
    emit digitDialogShown(false);
}

// The part of the face under `event`, drawn afresh at the device's own
// scale, then every pixel of it made a square, never smoothed.
void Form1::paintEvent(QPaintEvent* event)
{
    const QRect wanted = event->rect();
    // Rounds outwards to whole face pixels, as both corners are inclusive. At zoom 2, window
    // columns 5 to 8 need face columns 2 to 4, which are drawn back over columns 4 to 9.
    const QRect source(QPoint(wanted.left() / zoom_, wanted.top() / zoom_),
                       QPoint(wanted.right() / zoom_, wanted.bottom() / zoom_));
    QPainter painter(this);
    const qreal ratio = painter.device()->devicePixelRatio();
    QImage face(source.size() * ratio, QImage::Format_RGB32);
    face.setDevicePixelRatio(ratio);
    // Rendering sends paint events to the face's controls, which pass through eventFilter. Without
    // this flag each repaint would request the next one, without end.
    drawingFace_ = true;
    shown_->render(&face, QPoint(), QRegion(source));
    drawingFace_ = false;
    painter.drawImage(QRect(source.topLeft() * zoom_, source.size() * zoom_), face);
}

// The face follows the window, so that its controls count as shown with it.
void Form1::showEvent(QShowEvent*)
{
    shown_->show();
}

void Form1::hideEvent(QHideEvent*)
{
    shown_->hide();
}

// What the face paints, but for the window's own drawing of it, has changed,
// and so has where a control moves, which the face may copy rather than paint.
bool Form1::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = static_cast<QWidget*>(watched);
    const QWidget* face = widget->window();
    // Events of the face not in use are ignored, so it causes no repaints of the window.
    if (face != shown_)
        return false;
    if (event->type() == QEvent::Paint && !drawingFace_) {
        // A paint region is in the control's own coordinates, so it is shifted to the face and
        // then scaled. A control at (297, 144) updates the window from (594, 288) at zoom 2.
        const QPoint at = widget->mapTo(face, QPoint());
        update(zoomed(static_cast<QPaintEvent*>(event)->region().translated(at)));
    } else if (event->type() == QEvent::Move && widget != face) {
        // Positions in a move event are relative to the control's parent, so the parent is mapped
        // here, not the control. Both the old and the new place are updated, or the control would
        // leave its former image behind.
        const QPoint at = widget->parentWidget()->mapTo(face, QPoint());
        const QRegion moved =
            QRegion(QRect(static_cast<QMoveEvent*>(event)->oldPos(), widget->size())) + QRegion(widget->geometry());
        update(zoomed(moved.translated(at)));
    }
    // The filter only watches: every event goes on to its control.
    return false;
}

void Form1::closeEvent(QCloseEvent* event)
{
    // Refuses the close request, so the window stays open.
    event->ignore();
}

void Form1::mousePressEvent(QMouseEvent* event)
{
    // Tested before anything is passed on, so a right press opens the menu over a control too.
    if (event->button() == Qt::RightButton) {
        menu_->popup(event->globalPosition().toPoint());
        return;
    }
    // Presses on a control, even those it lets through, are not the background's.
    if (passToControl(*event) || event->button() != Qt::LeftButton)
        return;
    // The window system moves the window if it can. Only when it declines is the offset from the
    // window's corner kept, which makes mouseMoveEvent do the dragging.
    if (!windowHandle()->startSystemMove())
        dragOffset_ = event->globalPosition().toPoint() - pos();
}

void Form1::mouseMoveEvent(QMouseEvent* event)
{
    // The offset is set only for a drag handled here. With an offset of (10, 5), a pointer at
    // (210, 105) puts the window at (200, 100).
    if (dragOffset_ && (event->buttons() & Qt::LeftButton))
        move(event->globalPosition().toPoint() - *dragOffset_);
}

void Form1::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        dragOffset_.reset();
}

void Form1::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends a double click in place of the second press. On the background it is therefore
    // treated as a press, so a quick second press can still start a drag or open the menu.
    if (!passToControl(*event))
        mousePressEvent(event);
}

// Gives `event` to the control under it on the face, at the control's own
// place; false when there is none.
bool Form1::passToControl(const QMouseEvent& event)
{
    // Window pixels become face pixels: at zoom 2, (600, 300) is (300, 150) on the face.
    const QPointF onFace = event.position() / zoom_;
    QWidget* control = shown_->childAt(onFace.toPoint());
    if (!control)
        return false;
    QMouseEvent passed(event.type(), control->mapFrom(shown_, onFace), onFace, event.globalPosition(), event.button(),
                       event.buttons(), event.modifiers(), event.pointingDevice());
    // The result is not used: a control that ignores the event still counts as hit, so the press
    // does not start a drag.
    QCoreApplication::sendEvent(control, &passed);
    return true;
}
