// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/lazy_library.h"
#include "core/log_categories.h"

#include <QRegularExpression>
#include <QTest>

// Libraries opened at their first use: what is found works, and what is
// missing is said by name instead of crashing.
class TestLazyLibrary : public QObject {
    Q_OBJECT

private slots:
    // An empty "named" means that the symbol has to be found; otherwise it is the name that the
    // error text must contain.
    void resolvesOrNamesWhatIsMissing_data()
    {
        QTest::addColumn<QByteArray>("soname");
        QTest::addColumn<QByteArray>("symbol");
        QTest::addColumn<QString>("named");
        QTest::newRow("found") << QByteArray("libm.so.6") << QByteArray("cos") << QString();
        QTest::newRow("no such symbol") << QByteArray("libm.so.6") << QByteArray("no_such_function")
                                        << QStringLiteral("no_such_function");
        QTest::newRow("no such library") << QByteArray("libno-such-library.so.1") << QByteArray("cos")
                                         << QStringLiteral("libno-such-library.so.1");
    }

    void resolvesOrNamesWhatIsMissing()
    {
        QFETCH(QByteArray, soname);
        QFETCH(QByteArray, symbol);
        QFETCH(QString, named);
        LazyLibrary library(soname.constData());
        // Starts as null so that a miss can be told from a hit: after a failed resolve() it must
        // still be null.
        double (*function)(double) = nullptr;
        library.resolve(function, symbol.constData());
        if (named.isEmpty()) {
            QVERIFY(library.errorString().isEmpty());
            // Calling it shows that the pointer really leads to the cosine, as cos(0) is 1.
            QCOMPARE(function(0.0), 1.0);
        } else {
            QVERIFY(!function);
            // When the library itself is missing, its name is expected and not that of the symbol
            // asked for.
            QVERIFY2(library.errorString().contains(named), qPrintable(library.errorString()));
        }
    }

    // The first miss is the one said, however many symbols follow it.
    void keepsTheFirstMiss()
    {
        LazyLibrary library("libm.so.6");
        double (*missing)(double) = nullptr;
        double (*found)(double) = nullptr;
        // The miss comes first on purpose: the later hit must neither clear the error nor be held
        // back by it.
        library.resolve(missing, "no_such_function");
        library.resolve(found, "sqrt");
        QVERIFY(!missing);
        QCOMPARE(found(4.0), 2.0);
        QVERIFY2(library.errorString().contains(u"no_such_function"), qPrintable(library.errorString()));
    }

    // Opened once from a place: a missing library is logged the first time
    // only, and the place gets nothing every time.
    void opensOnceAndSaysAMissOnce()
    {
        // Two types with the same member, so that each openOnce() call below is a template
        // instantiation of its own and the failed opening stays apart from the good one.
        struct Math {
            double (*cos)(double);
        };
        struct Missing {
            double (*cos)(double);
        };
        const auto open = [] {
            return LazyLibrary::openOnce<Math>("libm.so.6", lcSound, "no maths", [](LazyLibrary& library, Math& api) {
                library.resolve(api.cos, "cos");
            });
        };
        const auto openMissing = [] {
            return LazyLibrary::openOnce<Missing>(
                "libno-such-library.so.1", lcSound, "no maths",
                [](LazyLibrary& library, Missing& api) { library.resolve(api.cos, "cos"); });
        };
        // Equal pointers show that the second call returns the same table instead of building
        // another.
        QCOMPARE(open(), open());
        QCOMPARE(open()->cos(0.0), 1.0);
        // The sound category is off by default, even for warnings, so without this rule the
        // message expected next would not appear.
        QLoggingCategory::setFilterRules(QStringLiteral("fare.sound.warning=true"));
        // Has to stand before the call that logs. It covers a single message, and the test fails
        // if the first miss does not give it.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^no maths: .*libno-such-library"_qs));
        QVERIFY(!openMissing());
        // The second call gets nothing as well, this time with no message announced.
        QVERIFY(!openMissing());
    }
};

QTEST_GUILESS_MAIN(TestLazyLibrary)
#include "tst_lazy_library.moc"
