// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/settings_records.h"
#include "panel/form1.h"

#include <QColor>
#include <QObject>
#include <QString>

#include <array>

class QAction;
class QMenu;
class QSettings;
class ResourceDialogs;

// The panel's own menu on the right button, for video makers and streamers:
// 常に手前に表示 keeps the panel above other windows, 表示倍率 draws it at a
// zoom of 1 to 4, 背景色で塗りつぶす paints the picture around the display in
// a key colour that 背景色を選ぶ... chooses, 画像をコピー puts its picture on
// the clipboard, 画像を保存... writes it as PNG, パネルの種類 shows the
// standard panel or the large one, whose shape 大型パネルの設定... sets. The
// choices but the two pictures are kept in the program's preferences file,
// not in the settings file, whose layout is fixed.
class PanelMenu final : public QObject {
    Q_OBJECT

public:
    // `panel` and `dialogs` must outlive the menu.
    PanelMenu(Form1& panel, ResourceDialogs& dialogs);
    ~PanelMenu() override;

    // Reads the stored choices from `file` and applies them; later choices go there too.
    void setPreferencesFile(const QString& file);
    // Draws the panel at `zoom` for this run, as asked on the command line, and keeps nothing.
    void useZoom(int zoom);
    // Shows that kind of panel for this run, and keeps nothing.
    void useKind(Form1::Kind kind);
    // Fills with `colour` from now on, as choosing it in 背景色を選ぶ... does.
    void useKeyColour(const QColor& colour);

    void popup(const QPoint& globalPlace);
    QMenu& menu() const { return *menu_; }
    QAction& alwaysOnTop() const { return *alwaysOnTop_; }
    // ×1 to ×4.
    QAction& zoom(int zoom) const;
    QAction& keyColour() const { return *keyColour_; }
    QAction& chooseKeyColour() const { return *chooseKeyColour_; }
    QAction& copyPicture() const { return *copyPicture_; }
    QAction& savePicture() const { return *savePicture_; }
    QAction& kind(Form1::Kind kind) const;
    QAction& largeSettings() const { return *largeSettings_; }

private:
    void addZoomMenu();
    void addKindMenu();
    void chooseKind(Form1::Kind kind);
    void setLargeShape();
    void readLargeShape(const QSettings& stored);
    void keepOnTop(bool onTop);
    void chooseZoom(int zoom);
    void fillWithKeyColour(bool keyed);
    void chooseColour();
    void keep(const QString& key, const QVariant& value) const;
    void save();

    Form1& panel_;
    ResourceDialogs& dialogs_;
    QMenu* menu_;
    QAction* alwaysOnTop_;
    std::array<QAction*, 4> zooms_{};
    QAction* keyColour_ = nullptr;
    QAction* chooseKeyColour_ = nullptr;
    QAction* copyPicture_ = nullptr;
    QAction* savePicture_ = nullptr;
    std::array<QAction*, 2> kinds_{};
    QAction* largeSettings_ = nullptr;
    QColor key_;
    CustomColors custColors_{};
    QString preferencesFile_;
};
