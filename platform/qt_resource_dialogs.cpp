#include "platform/qt_resource_dialogs.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

QtResourceDialogs::QtResourceDialogs(DigitPreview digitPreview) : digitPreview_(std::move(digitPreview)) {}

qint32 QtResourceDialogs::Call_dlg100(QWidget* owner, qint16 keta, qint16& zeroMode, qint16& shift, qint16& fillZero)
{
    DigitSettingsDialog dialog(keta, {zeroMode, shift, fillZero}, digitPreview_, owner);
    if (dialog.exec() != QDialog::Accepted)
        return 0;
    const DigitSettings chosen = dialog.settings();
    zeroMode = chosen.zeroMode;
    shift = chosen.shift;
    fillZero = chosen.fillZero;
    return 1;
}

void QtResourceDialogs::Call_dlg110(QWidget* owner, qint16, const QString& text)
{
    QDialog box(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    box.setWindowTitle(QStringLiteral("バージョン情報"));
    auto* layout = new QVBoxLayout(&box);
    auto* label = new QLabel(text, &box);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(label);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &box);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    layout->addWidget(buttons);
    box.exec();
}
