#pragma once

#include <QObject>
#include <QString>

class QAction;
class QMenu;
class QWidget;
class ResourceDialogs;

// The panel's own menu on the right button, for video makers and streamers:
// 常に手前に表示 keeps the panel above other windows, 画像をコピー puts its
// picture on the clipboard, 画像を保存... writes it as PNG. The first choice
// is kept in the program's preferences file, not in the settings file, whose
// layout is fixed.
class PanelMenu final : public QObject {
    Q_OBJECT

public:
    // `panel` and `dialogs` must outlive the menu.
    PanelMenu(QWidget& panel, ResourceDialogs& dialogs);
    ~PanelMenu() override;

    // Reads the stored choice from `file` and applies it; later choices go there too.
    void setPreferencesFile(const QString& file);

    void popup(const QPoint& globalPlace);
    QMenu& menu() const { return *menu_; }
    QAction& alwaysOnTop() const { return *alwaysOnTop_; }
    QAction& copyPicture() const { return *copyPicture_; }
    QAction& savePicture() const { return *savePicture_; }

private:
    void keepOnTop(bool onTop);
    void save();

    QWidget& panel_;
    ResourceDialogs& dialogs_;
    QMenu* menu_;
    QAction* alwaysOnTop_;
    QAction* copyPicture_;
    QAction* savePicture_;
    QString preferencesFile_;
};
