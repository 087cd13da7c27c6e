// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/message_boxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

using Answer = MessageBoxes::Answer;
using Buttons = MessageBoxes::Buttons;
// Makes both enums known to Qt's meta-type system, which carries the values of the test data
// columns.
Q_DECLARE_METATYPE(MessageBoxes::Answer)
Q_DECLARE_METATYPE(MessageBoxes::Buttons)

class TestMessageBoxes : public QObject {
    Q_OBJECT

    // Presses the button captioned `caption` of the box once it is up, and
    // remembers what the box showed.
    void pressWhenShown(const QString& caption)
    {
        // The list is appended to below, so buttons of an earlier box would otherwise remain in
        // it. The other three fields are simply overwritten.
        buttons_.clear();
        // Call this before show(), which blocks; the timer then fires in the box's event loop. The
        // caption must match one of the buttons, since nothing else here closes the box.
        QTimer::singleShot(0, this, [this, caption] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            title_ = box->windowTitle();
            text_ = box->text();
            icon_ = box->icon();
            // The loop runs on after the click, so buttons behind the pressed one are recorded as
            // well. show() can return only once this function has ended.
            for (QAbstractButton* button : box->buttons()) {
                buttons_ << box->standardButton(button);
                // Captions may carry a mnemonic mark, as in "&Yes", which is taken out of a copy
                // before comparing.
                if (button->text().remove(u'&') == caption)
                    button->click();
            }
        });
    }

    // What the last box showed, kept so that tests can compare it after show() has returned.
    QString title_;
    QString text_;
    QMessageBox::Icon icon_ = QMessageBox::NoIcon;
    QList<QMessageBox::StandardButton> buttons_;

private slots:
    void answersTheButtonPressed_data()
    {
        QTest::addColumn<Buttons>("buttons");
        QTest::addColumn<QString>("pressed");
        QTest::addColumn<Answer>("answer");
        // The captions are Qt's English ones, as no translation is installed in this test. "No" is
        // tried in a set of two and a set of three buttons and must give the same answer.
        QTest::newRow("ok") << Buttons::Ok << QStringLiteral("OK") << Answer::Ok;
        QTest::newRow("cancel") << Buttons::OkCancel << QStringLiteral("Cancel") << Answer::Cancel;
        QTest::newRow("yes") << Buttons::YesNo << QStringLiteral("Yes") << Answer::Yes;
        QTest::newRow("no") << Buttons::YesNo << QStringLiteral("No") << Answer::No;
        QTest::newRow("retry") << Buttons::RetryCancel << QStringLiteral("Retry") << Answer::Retry;
        QTest::newRow("ignore") << Buttons::AbortRetryIgnore << QStringLiteral("Ignore") << Answer::Ignore;
        QTest::newRow("no of three") << Buttons::YesNoCancel << QStringLiteral("No") << Answer::No;
    }

    void answersTheButtonPressed()
    {
        QFETCH(Buttons, buttons);
        QFETCH(QString, pressed);
        QFETCH(Answer, answer);
        QtMessageBoxes boxes;
        pressWhenShown(pressed);
        QCOMPARE(boxes.show(nullptr, {QStringLiteral("本文"), QStringLiteral("題"), MessageBoxes::Icon::None, buttons}),
                 answer);
    }

    void showsTextTitleAndIcon()
    {
        QtMessageBoxes boxes;
        pressWhenShown(QStringLiteral("OK"));
        // The button set is left out, and the box must then offer OK alone.
        boxes.show(nullptr, {QStringLiteral("エラーです。"), QStringLiteral("エラー"), MessageBoxes::Icon::Critical});
        QCOMPARE(text_, QStringLiteral("エラーです。"));
        QCOMPARE(title_, QStringLiteral("エラー"));
        QCOMPARE(icon_, QMessageBox::Critical);
        QCOMPARE(buttons_, QList{QMessageBox::Ok});
    }

    void noTitleShowsTheApplicationTitle()
    {
        QtMessageBoxes boxes;
        pressWhenShown(QStringLiteral("OK"));
        // Only the text is given. The title left at its default is replaced by the application's,
        // so the window never shows an empty caption here.
        boxes.show(nullptr, {.text = QStringLiteral("本文")});
        QCOMPARE(title_, QStringLiteral("ルミカRid4"));
    }
};

QTEST_MAIN(TestMessageBoxes)
#include "tst_message_boxes.moc"
