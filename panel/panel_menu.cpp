// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/panel_menu.h"

#include "core/settings_file.h"
#include "panel/large_panel_dialog.h"
#include "platform/colorref.h"
#include "platform/resource_dialogs.h"

#include <QActionGroup>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QSettings>

namespace {

// Builds the right-button menu, applies its choices to the panel and stores them under these keys.
// A click goes through a choose... method or a toggled handler, which changes the panel and calls
// keep(). The use... methods for zoom and kind change the panel without storing.
// setPreferencesFile() replays the stored values through the same actions, and until it has named
// a file, keep() writes nothing.
const QString kOnTopKey = QStringLiteral("panel/alwaysOnTop");
const QString kZoomKey = QStringLiteral("panel/zoom");
const QString kKeyedKey = QStringLiteral("panel/keyColourOn");
const QString kKeyColourKey = QStringLiteral("panel/keyColour");
const QString kKindKey = QStringLiteral("panel/kind");
const QString kRowsKey = QStringLiteral("largePanel/rows");
const QString kColumnsKey = QStringLiteral("largePanel/columns");
const QString kPageSecondsKey = QStringLiteral("largePanel/pageSeconds");

// The panel as drawn at one device pixel to a pixel, whatever the screen's scale.
QImage panelPicture(QWidget& panel)
{
    QImage picture(panel.size(), QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so whatever the panel leaves unpainted comes out white.
    picture.fill(Qt::white);
    panel.render(&picture);
    return picture;
}

} // namespace

// Entries appear in the order they are added here. alwaysOnTop_ is made from menu_ in the
// initialiser list, so menu_ must stay declared before it.
PanelMenu::PanelMenu(Form1& panel, ResourceDialogs& dialogs)
    : QObject(&panel), panel_(panel), dialogs_(dialogs), menu_(new QMenu(&panel)),
      alwaysOnTop_(menu_->addAction(QStringLiteral("常に手前に表示"))), key_(kDefaultKeyColour)
{
    alwaysOnTop_->setCheckable(true);
    connect(alwaysOnTop_, &QAction::toggled, this, &PanelMenu::keepOnTop);
    addZoomMenu();
    keyColour_ = menu_->addAction(QStringLiteral("背景色で塗りつぶす"));
    keyColour_->setCheckable(true);
    connect(keyColour_, &QAction::toggled, this, &PanelMenu::fillWithKeyColour);
    chooseKeyColour_ = menu_->addAction(QStringLiteral("背景色を選ぶ..."));
    connect(chooseKeyColour_, &QAction::triggered, this, &PanelMenu::chooseColour);
    copyPicture_ = menu_->addAction(QStringLiteral("画像をコピー"));
    connect(copyPicture_, &QAction::triggered, this,
            [this] { QGuiApplication::clipboard()->setImage(panelPicture(panel_)); });
    savePicture_ = menu_->addAction(QStringLiteral("画像を保存..."));
    connect(savePicture_, &QAction::triggered, this, &PanelMenu::save);
    addKindMenu();
    largeSettings_ = menu_->addAction(QStringLiteral("大型パネルの設定..."));
    connect(largeSettings_, &QAction::triggered, this, &PanelMenu::setLargeShape);
}

void PanelMenu::addKindMenu()
{
    QMenu* kinds = menu_->addMenu(QStringLiteral("パネルの種類"));
    auto* group = new QActionGroup(kinds);
    const std::array<QString, 2> captions{QStringLiteral("標準"), QStringLiteral("大型")};
    for (size_t i = 0; i < kinds_.size(); ++i) {
        QAction* action = kinds->addAction(captions[i]);
        action->setCheckable(true);
        group->addAction(action);
        // The position in the menu is the value of the Kind, so captions, kinds_ and the enum must
        // keep the same order.
        const auto kind = static_cast<Form1::Kind>(i);
        connect(action, &QAction::triggered, this, [this, kind] { chooseKind(kind); });
        kinds_[i] = action;
    }
    kinds_[0]->setChecked(true);
}

QAction& PanelMenu::kind(Form1::Kind kind) const
{
    return *kinds_.at(static_cast<size_t>(kind));
}

void PanelMenu::useKind(Form1::Kind kind)
{
    panel_.setKind(kind);
    // setChecked() emits toggled but not triggered, so chooseKind() does not run and the choice is
    // not stored.
    this->kind(kind).setChecked(true);
}

void PanelMenu::chooseKind(Form1::Kind kind)
{
    panel_.setKind(kind);
    keep(kKindKey, Form1::kindName(kind));
}

void PanelMenu::setLargeShape()
{
    LargePanelDialog dialog(panel_.largeShape(), &panel_);
    // Cancelling leaves both the panel and the stored shape as they were.
    if (dialog.exec() != QDialog::Accepted)
        return;
    const FareBoardShape shape = dialog.shape();
    panel_.setLargeShape(shape);
    keep(kRowsKey, shape.rows);
    keep(kColumnsKey, shape.columns);
    keep(kPageSecondsKey, shape.pageSeconds);
}

void PanelMenu::readLargeShape(const QSettings& stored)
{
    const FareBoardShape defaults;
    // The shape goes in before the kind, so that a large panel chosen below comes up in its stored
    // shape. Keys that are absent take the defaults of FareBoardShape.
    panel_.setLargeShape({stored.value(kRowsKey, defaults.rows).toInt(),
                          stored.value(kColumnsKey, defaults.columns).toInt(),
                          stored.value(kPageSecondsKey, defaults.pageSeconds).toInt()});
    // A missing or unknown kind name gives the standard panel.
    useKind(Form1::kindNamed(stored.value(kKindKey).toString()).value_or(Form1::Kind::Standard));
}

PanelMenu::~PanelMenu() = default;

void PanelMenu::addZoomMenu()
{
    QMenu* zooms = menu_->addMenu(QStringLiteral("表示倍率"));
    auto* group = new QActionGroup(zooms);
    for (int zoom = 1; zoom <= Form1::kMaxZoom; ++zoom) {
        QAction* action = zooms->addAction(QStringLiteral("×%1").arg(zoom));
        action->setCheckable(true);
        group->addAction(action);
        connect(action, &QAction::triggered, this, [this, zoom] { chooseZoom(zoom); });
        // Zoom 3 lies in slot 2. at() throws if kMaxZoom grows past the size of zooms_.
        zooms_.at(static_cast<size_t>(zoom - 1)) = action;
    }
    zooms_[0]->setChecked(true);
}

QAction& PanelMenu::zoom(int zoom) const
{
    return *zooms_.at(static_cast<size_t>(zoom - 1));
}

void PanelMenu::setPreferencesFile(const QString& file)
{
    // Set first, because the setChecked() calls below run the toggled handlers when they change a
    // state, and those store the value through keep().
    preferencesFile_ = file;
    const QSettings stored(file, QSettings::IniFormat);
    alwaysOnTop_->setChecked(stored.value(kOnTopKey, false).toBool());
    const QColor key = QColor::fromString(stored.value(kKeyColourKey).toString());
    // Must be settled before keyColour_ is checked, whose handler fills with key_. A missing or
    // unreadable colour gives the default.
    key_ = key.isValid() ? key : kDefaultKeyColour;
    keyColour_->setChecked(stored.value(kKeyedKey, false).toBool());
    bool zoomOk = false;
    const int zoom = stored.value(kZoomKey).toInt(&zoomOk);
    // A zoom that is absent, not a number or out of range becomes 1: a stored 0 fails the lower
    // bound and gives ×1.
    useZoom(zoomOk && zoom >= 1 && zoom <= Form1::kMaxZoom ? zoom : 1);
    readLargeShape(stored);
}

void PanelMenu::useZoom(int zoom)
{
    panel_.setZoom(zoom);
    // Ticks the zoom the panel reports after the call, which need not be the one asked for.
    this->zoom(panel_.zoom()).setChecked(true);
}

void PanelMenu::popup(const QPoint& globalPlace)
{
    // Returns at once; the chosen action runs later from the event loop.
    menu_->popup(globalPlace);
}

void PanelMenu::keepOnTop(bool onTop)
{
    // Read before the flag changes, so that a panel that was hidden stays hidden.
    const bool shown = panel_.isVisible();
    panel_.setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    // Changing a window's flags hides it.
    if (shown)
        panel_.show();
    keep(kOnTopKey, onTop);
}

void PanelMenu::chooseZoom(int zoom)
{
    panel_.setZoom(zoom);
    keep(kZoomKey, zoom);
}

void PanelMenu::fillWithKeyColour(bool keyed)
{
    // No colour at all, not a neutral one, is what turns the fill off.
    panel_.setKeyColour(keyed ? std::optional(key_) : std::nullopt);
    keep(kKeyedKey, keyed);
}

// A colour chosen is one to see: the fill turns on with it.
void PanelMenu::chooseColour()
{
    ColorRef colour = fromQColor(key_);
    // `colour` goes in as the present key and comes back as the chosen one; a result of 0 changes
    // nothing. custColors_ lives in the menu and so lasts from one dialog to the next.
    if (dialogs_.Za3ChooseColor(&panel_, colour, custColors_) != 0)
        useKeyColour(toQColor(colour));
}

void PanelMenu::useKeyColour(const QColor& colour)
{
    key_ = colour;
    keep(kKeyColourKey, key_.name());
    // Checking an action that is checked already emits no toggled, so the new colour has to be
    // filled in directly. Otherwise the check itself runs fillWithKeyColour().
    if (keyColour_->isChecked())
        fillWithKeyColour(true);
    else
        keyColour_->setChecked(true);
}

void PanelMenu::keep(const QString& key, const QVariant& value) const
{
    if (preferencesFile_.isEmpty())
        return;
    ownPreferences(preferencesFile_);
    // The temporary QSettings ends with this statement, and its destructor writes the value out.
    QSettings(preferencesFile_, QSettings::IniFormat).setValue(key, value);
}

void PanelMenu::save()
{
    const QString file = dialogs_.saveFileDlg(&panel_, {{QStringLiteral("PNG画像(*.png)"), QStringLiteral("*.png")}},
                                              QStringLiteral("panel.png"), QStringLiteral("画像を保存"));
    if (!file.isEmpty())
        panelPicture(panel_).save(file, "PNG");
}
