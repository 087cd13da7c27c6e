// The console driven from the keyboard: Alt with a key that neither the
// digit lists nor a text box use, so a focused control keeps its own keys.

#include "console/frm_ctl.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>

void frmCtl::createShortcuts()
{
    const auto bind = [this](QKeySequence keys, auto button) {
        auto* shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, this, [button] {
            // A disabled button's key does nothing, as its click would.
            if (QAbstractButton* target = button(); target->isEnabled())
                target->click();
        });
        QAbstractButton* target = button();
        const QString key = keys.toString(QKeySequence::NativeText);
        target->setToolTip(target->toolTip().isEmpty() ? key : target->toolTip() + u" (" + key + u')');
    };
    bind(QKeySequence(Qt::ALT | Qt::Key_Right), [this] { return &Command2(kDataForward); });
    bind(QKeySequence(Qt::ALT | Qt::Key_Left), [this] { return &Command2(kDataBack); });
    bind(QKeySequence(Qt::ALT | Qt::Key_Down), [this] { return &cmdTapeNext(); });
    bind(QKeySequence(Qt::ALT | Qt::Key_Up), [this] { return &cmdTapeBack(); });
    bind(QKeySequence(Qt::ALT | Qt::Key_S), [this] { return &cmdTapeStop(); });
    bind(QKeySequence(Qt::ALT | Qt::Key_C), [this] { return &Check1(); });
    bind(QKeySequence(Qt::ALT | Qt::Key_N), [this] { return static_cast<QAbstractButton*>(&frame6_.Check2()); });
    // The reset of the entry frame in front: the one not sent behind last.
    bind(QKeySequence(Qt::ALT | Qt::Key_R),
         [this] { return &Frame1(entryMode_ == kListFrame ? kKeypadFrame : kListFrame).Command1(); });
}
