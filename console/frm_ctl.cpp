#include "console/frm_ctl.h"

#include "panel/form1.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>

frmCtl::frmCtl(Form1& panel, frmOption& options, MessageBoxes& boxes, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      panel_(panel), frame2_(panel, options, boxes, this)
{
    setWindowTitle(QStringLiteral("集中操作盤"));
    setFixedSize(353, 173);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);
}

void frmCtl::showEvent(QShowEvent* event)
{
    if (!loaded_) {
        loaded_ = true;
        Load();
    }
    QWidget::showEvent(event);
}

void frmCtl::Load()
{
    // The model number is the executable's name.
    panel_.setWindowTitle(QStringLiteral("ルミカ - 型番:") +
                          QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
}

void frmCtl::closeEvent(QCloseEvent* event)
{
    // Closing the console ends the program.
    panel_.DeleteRgn();
    event->accept();
    QCoreApplication::quit();
}
