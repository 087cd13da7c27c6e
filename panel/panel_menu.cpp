#include "panel/panel_menu.h"

#include "platform/resource_dialogs.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QSettings>
#include <QWidget>

namespace {

const QString kOnTopKey = QStringLiteral("panel/alwaysOnTop");

// The panel as drawn at one device pixel to a pixel, whatever the screen's scale.
QImage panelPicture(QWidget& panel)
{
    QImage picture(panel.size(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    panel.render(&picture);
    return picture;
}

} // namespace

PanelMenu::PanelMenu(QWidget& panel, ResourceDialogs& dialogs)
    : QObject(&panel), panel_(panel), dialogs_(dialogs), menu_(new QMenu(&panel)),
      alwaysOnTop_(menu_->addAction(QStringLiteral("常に手前に表示"))),
      copyPicture_(menu_->addAction(QStringLiteral("画像をコピー"))),
      savePicture_(menu_->addAction(QStringLiteral("画像を保存...")))
{
    alwaysOnTop_->setCheckable(true);
    connect(alwaysOnTop_, &QAction::toggled, this, &PanelMenu::keepOnTop);
    connect(copyPicture_, &QAction::triggered, this,
            [this] { QGuiApplication::clipboard()->setImage(panelPicture(panel_)); });
    connect(savePicture_, &QAction::triggered, this, &PanelMenu::save);
}

PanelMenu::~PanelMenu() = default;

void PanelMenu::setPreferencesFile(const QString& file)
{
    preferencesFile_ = file;
    alwaysOnTop_->setChecked(QSettings(file, QSettings::IniFormat).value(kOnTopKey, false).toBool());
}

void PanelMenu::popup(const QPoint& globalPlace)
{
    menu_->popup(globalPlace);
}

void PanelMenu::keepOnTop(bool onTop)
{
    const bool shown = panel_.isVisible();
    panel_.setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    // Changing a window's flags hides it.
    if (shown)
        panel_.show();
    if (!preferencesFile_.isEmpty())
        QSettings(preferencesFile_, QSettings::IniFormat).setValue(kOnTopKey, onTop);
}

void PanelMenu::save()
{
    const QString file = dialogs_.saveFileDlg(&panel_, {{QStringLiteral("PNG画像(*.png)"), QStringLiteral("*.png")}},
                                              QStringLiteral("panel.png"), QStringLiteral("画像を保存"));
    if (!file.isEmpty())
        panelPicture(panel_).save(file, "PNG");
}
