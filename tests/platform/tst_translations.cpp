// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/translations.h"

#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

// Qt's own texts in Japanese, as its installed translation words them.
class TestTranslations : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the other tests, which are skipped if it fails. The translation has to be
    // in place before any box is built, as the buttons get their captions when they are created.
    void initTestCase() { QVERIFY(installJapaneseTranslations(*QCoreApplication::instance())); }

    void standardButtons_data()
    {
        QTest::addColumn<QDialogButtonBox::StandardButton>("button");
        QTest::addColumn<QString>("caption");
        // The captions are compared with their mnemonic mark, here (&Y). The one for cancel has
        // none.
        QTest::newRow("yes") << QDialogButtonBox::Yes << QStringLiteral("はい(&Y)");
        QTest::newRow("no") << QDialogButtonBox::No << QStringLiteral("いいえ(&N)");
        QTest::newRow("cancel") << QDialogButtonBox::Cancel << QStringLiteral("キャンセル");
    }

    void standardButtons()
    {
        QFETCH(QDialogButtonBox::StandardButton, button);
        QFETCH(QString, caption);
        QDialogButtonBox box(button);
        QCOMPARE(box.button(button)->text(), caption);
    }

    void theQuitQuestionAnswersInJapanese()
    {
        // Asks a message box for the same captions, as it is a different class from the button box
        // above and must be translated too.
        QMessageBox box(QMessageBox::Question, QString(), QString(), QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(box.button(QMessageBox::Yes)->text(), QStringLiteral("はい(&Y)"));
        QCOMPARE(box.button(QMessageBox::No)->text(), QStringLiteral("いいえ(&N)"));
    }
};

// Widgets such as these boxes need the QApplication made here.
QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
