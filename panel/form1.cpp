#include "panel/form1.h"

#include "controls/chimei/chimei_ctl.h"
#include "controls/degit/m_degit.h"
#include "core/app_state.h"
#include "core/twips.h"
#include "core/wall_clock.h"
#include "panel/frame_placement.h"
#include "panel/mdl517_000.h"
#include "panel/panel_menu.h"
#include "panel/panel_picture.h"
#include "panel/set_prop.h"
#include "panel/window_region.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace {

constexpr QSize kPanelSize(508, 254);
// Outside the picture the window shows its own grey.
constexpr ColorRef kWindowGrey = 0xC0C0C0;

// Fare digits and their labels: row 1 holds positions 1 to 4, row 2 5 to 8.
constexpr std::array kDigitX{232, 297, 361, 425};
constexpr std::array kLabelX{235, 299, 363, 428};
constexpr std::array kDigitY{144, 197};
constexpr std::array kLabelY{123, 177};

QFont seiriNumFont()
{
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
    font.setPointSizeF(14.25);
    font.setBold(true);
    return font;
}

void setTextColor(QLabel& label, ColorRef colour)
{
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, toQColor(colour));
    label.setPalette(palette);
}

} // namespace

Form1::Form1(AppState& state, const PanelServices& services, QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint), state_(state), boxes_(services.boxes), wallClock_(services.wallClock)
{
    setWindowTitle(QStringLiteral("Form2"));
    setWindowIcon(QIcon(QStringLiteral(":/panel/icon.png")));
    setFixedSize(kPanelSize);
    setAttribute(Qt::WA_OpaquePaintEvent);
    createStrip(services.clock);
    createDigits(services.dialogs);
    createLabels();
    menu_ = new PanelMenu(*this, services.dialogs);
    timer1_.setInterval(1000);
    connect(&timer1_, &QTimer::timeout, this, &Form1::Timer1_Timer);
    imgRes_[0] = QPixmap::fromImage(panelFaces()[0]);
    imgRes_[1] = QPixmap::fromImage(panelFaces()[1]);
}

void Form1::createStrip(Clock& clock)
{
    chimeiCtl_ = new ChimeiCtl_DX(clock, this);
    chimeiCtl_->move(43, 18);
    chimeiCtl_->setBackColor(0x404040);
    chimeiCtl_->setForeColor(0x80C0FF);
}

void Form1::createDigits(ResourceDialogs& dialogs)
{
    for (size_t i = 0; i < degit_.size(); ++i) {
        degit_[i] = new M_Degit(dialogs, this);
        const int index = static_cast<int>(i);
        connect(degit_[i], &M_Degit::DblClick, this, [this, index] { Degit_DblClick(index); });
    }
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
        timeDegit_[i] = new M_Degit(dialogs, this);
        timeDegit_[i]->setKeta(2);
        timeDegit_[i]->move(363 + 27 * static_cast<int>(i), 2);
        timeDegit_[i]->hide();
    }
}

void Form1::createLabels()
{
    for (size_t i = 0; i < lblSeiriNum_.size(); ++i) {
        auto* label = new QLabel(this);
        label->setAlignment(Qt::AlignCenter);
        label->setFont(seiriNumFont());
        setTextColor(*label, 0xFFFFFF);
        lblSeiriNum_[i] = label;
    }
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

void Form1::Load(BacklightButtons& backlight)
{
    mdl517_000::InitDegit(*this);
    mdl517_000::SetModelDefault(*this, state_.settings.options, backlight);
}

void Form1::placeFirst()
{
    FramePlacement& place = FramePlacement::of(*this);
    place.placeTopLeft();
    // What a first run saves where the window system keeps the places to itself.
    state_.settings.formInfo = {pixelsToTwips(place.placedAt().x()), pixelsToTwips(place.placedAt().y())};
    setMask(roundRectRegion(rect(), 3, 3));
    update();
}

void Form1::setImgRes(int index, const QPixmap& picture)
{
    imgRes_.at(static_cast<size_t>(index)) = picture;
}

void Form1::setPicture(const QPixmap& picture)
{
    picture_ = picture;
    update();
}

void Form1::restore(const SettingsRecords& records)
{
    const DegitInfo& colours = records.options.degitInfo;
    for (int i = 1; i <= kDegitSetCount; ++i) {
        M_Degit& digit = Degit(i);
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
        records.degitSet.at(static_cast<size_t>(i - 1)) = {digit.Shift(), digit.ZeroMode(), digit.FillZero()};
    }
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
        setTextColor(lblSeiriNum(k), colour);
}

void Form1::Timer1_Timer()
{
    const QString time = wallClock_.now().toString(QStringLiteral("HH:mm:ss"));
    TimeDegit(0).setValue(time.left(2).toInt());
    TimeDegit(1).setValue(time.mid(3, 2).toInt());
}

void Form1::Degit_DblClick(int index)
{
    M_Degit& chosen = Degit(index);
    if (!chosen.UserSet())
        return;
    emit digitDialogShown(true);
    if (chosen.ShowSetDlg() == 1) {
        const qint16 zeroMode = chosen.ZeroMode();
        const qint16 shift = chosen.Shift();
        const qint16 fillZero = chosen.FillZero();
        for (int j = 1; j <= 8; ++j) {
            M_Degit& digit = Degit(j);
            const QVariant value = digit.Value();
            digit.setShift(shift);
            digit.setFillZero(fillZero);
            digit.setZeroMode(zeroMode);
            digit.setValue(value);
        }
    }
    emit digitDialogShown(false);
}

void Form1::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), toQColor(kWindowGrey));
    painter.drawPixmap(0, 0, picture_);
}

void Form1::closeEvent(QCloseEvent* event)
{
    event->ignore();
}

void Form1::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        menu_->popup(event->globalPosition().toPoint());
        return;
    }
    // Presses that a child control let through are not the background's.
    if (event->button() != Qt::LeftButton || childAt(event->position().toPoint()))
        return;
    if (!windowHandle()->startSystemMove())
        dragOffset_ = event->globalPosition().toPoint() - pos();
}

void Form1::mouseMoveEvent(QMouseEvent* event)
{
    if (dragOffset_ && (event->buttons() & Qt::LeftButton))
        move(event->globalPosition().toPoint() - *dragOffset_);
}

void Form1::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        dragOffset_.reset();
}
