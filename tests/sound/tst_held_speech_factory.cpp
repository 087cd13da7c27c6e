// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/held_speech_factory.h"

#include <QTest>

#include <memory>

namespace {

// A factory that counts its starts.
class CountingFactory final : public SpeechFactory {
public:
    // Counts only the starts that get through to this factory, which tells a held start from one
    // passed on.
    int starts = 0;
    std::unique_ptr<Speech> create() override { return std::make_unique<NullSpeech>(); }
    void start(const QObject*, Ready ready) override
    {
        ++starts;
        // Answers inside the call itself, so the tests see the result without an event loop.
        ready(create());
    }
};

} // namespace

// Speech's start held until the program lets it go: nothing starts before,
// what waited starts in order after, and later starts pass at once.
class TestHeldSpeechFactory : public QObject {
    Q_OBJECT

private slots:
    void startsWhatWaitedOnceReleased()
    {
        CountingFactory factory;
        HeldSpeechFactory held(factory);
        QObject receiver;
        QStringList readied;
        held.start(&receiver, [&](std::unique_ptr<Speech> speech) {
            // A start that arrived without a speech object would show as "none" in the comparison
            // below.
            readied << (speech ? QStringLiteral("first") : QStringLiteral("none"));
        });
        held.start(&receiver, [&](std::unique_ptr<Speech>) { readied << QStringLiteral("second"); });
        QCOMPARE(factory.starts, 0);
        QVERIFY(readied.isEmpty());

        held.release();
        QCOMPARE(factory.starts, 2);
        QCOMPARE(readied, QStringList({QStringLiteral("first"), QStringLiteral("second")}));

        // After the release a start passes straight through, so the count is already 3 when the
        // call returns.
        held.start(&receiver, [&](std::unique_ptr<Speech>) { readied << QStringLiteral("later"); });
        QCOMPARE(factory.starts, 3);
        QCOMPARE(readied.last(), QStringLiteral("later"));
        // A second release finds nothing waiting; starting the earlier ones again would raise the
        // count above 3.
        held.release();
        QCOMPARE(factory.starts, 3);
    }

    void dropsTheStartOfAGoneReceiver()
    {
        CountingFactory factory;
        HeldSpeechFactory held(factory);
        bool readied = false;
        {
            // The inner block destroys the receiver while its start is still held, so the release
            // must skip both the start and the callback.
            QObject receiver;
            held.start(&receiver, [&](std::unique_ptr<Speech>) { readied = true; });
        }
        held.release();
        QCOMPARE(factory.starts, 0);
        QVERIFY(!readied);
    }
};

QTEST_GUILESS_MAIN(TestHeldSpeechFactory)
#include "tst_held_speech_factory.moc"
