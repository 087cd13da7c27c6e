// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/fare_board.h"
#include "platform/colorref.h"

#include <QColor>
#include <QPixmap>
#include <QPoint>
#include <QRegion>
#include <QTimer>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>

// Pure green, the colour that capture programs key out by default.
inline const QColor kDefaultKeyColour(0x00, 0xFF, 0x00);

class ChimeiCtl_DX;
class Clock;
class LargeBoard;
class M_Degit;
class MessageBoxes;
class PanelFace;
class PanelMenu;
class PanelPresenter;
class QLabel;
class ResourceDialogs;
class WallClock;
struct AppState;
struct FormInfo;
struct SettingsRecords;

// What the panel's controls and messages need of the platform.
struct PanelServices {
    MessageBoxes& boxes;
    ResourceDialogs& dialogs;
    Clock& clock;
    const WallClock& wallClock;
};

// The fare panel: a frameless 508 x 254 window with the stop-name strip,
// eight fare digits under their ticket-number labels and a panel picture
// behind them, dragged by its background. It draws at a whole zoom: the
// controls live on a face drawn at 1, which the window shows with every
// pixel made a square of zoom x zoom, and presses on the window reach the
// control under them on the face.
class Form1 : public QWidget {
    Q_OBJECT

public:
    // The back ends serve the controls and must outlive the window.
    Form1(AppState& state, const PanelServices& services, QWidget* parent = nullptr);
    ~Form1() override;

    // The panel's part of the start-up: digits and model defaults, the
    // display options applied through `presenter`, which shows the backlight.
    void Load(PanelPresenter& presenter);
    // The first place, the top-left corner, kept as what a first run saves,
    // and the rounded window region.
    void placeFirst();

    // Labels 0 to 8; label 0 is a hidden spare.
    QLabel& lblSeiriNum(int index) const;
    // Digits 0 to 8; digit 0 is hidden.
    M_Degit& Degit(int index);
    M_Degit& TimeDegit(int index);
    ChimeiCtl_DX& ChimeiCtl() { return *chimeiCtl_; }
    QTimer& Timer1() { return timer1_; }

    // The built-in pictures: 0 backlight OFF, 1 ON1, 2 ON2.
    const QPixmap& imgRes(int index) const { return imgRes_.at(static_cast<size_t>(index)); }
    void setImgRes(int index, const QPixmap& picture);
    // The background picture, drawn unscaled from the top-left corner.
    const QPixmap& Picture() const;
    void setPicture(const QPixmap& picture);

    // The Parts' panel, or the large one that shows every ticket's fare.
    enum class Kind { Standard, Large };
    // "standard" or "large", as the command line and the preferences name them.
    static std::optional<Kind> kindNamed(const QString& name);
    static QString kindName(Kind kind);
    Kind kind() const { return kind_; }
    // The large panel's board is made at its first showing, and made anew
    // in another shape; `largeBoardMade` tells when.
    void setKind(Kind kind);
    const FareBoardShape& largeShape() const { return largeShape_; }
    void setLargeShape(const FareBoardShape& shape);
    // Null until the large panel was first shown.
    LargeBoard* largeBoard() const { return board_.get(); }
    // Runs what the clock has made due: the strip's scroll and the large panel's pages.
    void tick();
    // The stop-name strip of the panel on the screen.
    ChimeiCtl_DX& shownStrip();

    static constexpr int kMaxZoom = 4;
    // The zoom that a command line's `text` asks for: a whole number from 1
    // to kMaxZoom, nothing for any other text.
    static std::optional<int> zoomNamed(const QString& text)
    {
        bool ok = false;
        const int zoom = text.toInt(&ok);
        return ok && zoom >= 1 && zoom <= kMaxZoom ? std::optional(zoom) : std::nullopt;
    }
    int zoom() const { return zoom_; }
    // 1 to kMaxZoom; the window grows from its top-left corner.
    void setZoom(int zoom);
    // With a colour, the picture but for the display parts, and the corners
    // outside the window's shape, show that colour instead, for a capture to
    // key out; without one the picture and the shape come back.
    std::optional<QColor> keyColour() const;
    void setKeyColour(const std::optional<QColor>& colour);
    // What the key colour covers in the window, empty without one.
    QRegion keyedRegion() const;

    // The panel's part of the settings: the fare digits' modes and colours,
    // blanked until a stop is shown, the clock digits' colours and the
    // stop-name strip's "次は" options. Its place comes back on its own,
    // once the console has taken its part.
    void restore(const SettingsRecords& records);
    // The digits' modes and, where the window system tells it, the place.
    void capture(SettingsRecords& records) const;
    // The panel's place from the settings record, in twips.
    void SetFormInfo(const FormInfo& info);
    // The console's quit calls it; the shape set at load goes with the window, so it releases nothing.
    void DeleteRgn() {}

    MessageBoxes& messageBoxes() { return boxes_; }
    // The menu on the right button.
    PanelMenu& menu() { return *menu_; }

    // Ticket-number labels 1 to 8.
    void setSeiriNumVisible(bool visible);
    void setSeiriNumColor(ColorRef colour);

signals:
    // A digit's settings dialog opens (true) or has closed (false); the
    // console takes no input meanwhile.
    void digitDialogShown(bool shown);
    void largeBoardMade();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The panel lives for the whole run: only the console's quit ends it.
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void createDigits(ResourceDialogs& dialogs);
    void createStrip(Clock& clock);
    void Timer1_Timer();
    void createLabels();
    void Degit_DblClick(int index);
    QRegion zoomed(const QRegion& region) const;
    void makeLargeBoard();
    void watchFace(PanelFace& face);
    void showFace(PanelFace& face);
    void applyShape();
    bool passToControl(const QMouseEvent& event);

    AppState& state_;
    PanelFace* face_;
    // The face on the screen: the standard one or the large one.
    PanelFace* shown_;
    PanelFace* largeFace_ = nullptr;
    std::unique_ptr<LargeBoard> board_;
    Kind kind_ = Kind::Standard;
    FareBoardShape largeShape_;
    Clock& clock_;
    ResourceDialogs& dialogs_;
    int zoom_ = 1;
    // While the window draws the face, whose controls then paint for it.
    bool drawingFace_ = false;
    MessageBoxes& boxes_;
    const WallClock& wallClock_;

    ChimeiCtl_DX* chimeiCtl_ = nullptr;
    std::array<M_Degit*, 9> degit_{};
    std::array<M_Degit*, 2> timeDegit_{};
    std::array<QLabel*, 9> lblSeiriNum_{};
    QTimer timer1_;
    std::array<QPixmap, 3> imgRes_;
    // Where the window was grabbed, while it follows the mouse itself
    // because the window system could not move it.
    std::optional<QPoint> dragOffset_;
    PanelMenu* menu_ = nullptr;
};
