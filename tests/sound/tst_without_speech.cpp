// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/capture_audio_output.h"
#include "sound/japanese_speech.h"
#include "sound/japanese_synthesizer.h"
#include "sound/rendered_speech.h"

#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

// A build without speech: nothing that reads or speaks starts, as when MeCab
// and espeak-ng are missing at run time, and the speech log says why.
class TestWithoutSpeech : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    CaptureAudioOutput output_;

private slots:
    // What a bug report shows once the user turns the speech log on.
    void init()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("fare.speech=true"));
        QTest::ignoreMessage(QtWarningMsg, "no Japanese reading: built without speech");
    }

    void cleanup() { QLoggingCategory::setFilterRules(QString()); }

    void noReaderOpens() { QVERIFY(!JapaneseReader::open()); }

    void noSynthesizerStarts() { QVERIFY(!JapaneseSynthesizer::start()); }

    void noRenderedSpeechStarts()
    {
        Mixer mixer(output_);
        QVERIFY(!RenderedSpeech::start(mixer, VoiceSettings{}));
    }

    // As the console asks for its speech, which shows 音合使用不可 when none comes.
    void theProgramsSpeechComesAsNone()
    {
        Mixer mixer(output_);
        JapaneseSpeechFactory factory(mixer, dir_.filePath(QStringLiteral("speech.ini")));
        std::optional<std::unique_ptr<Speech>> answer;
        factory.start(this, [&answer](std::unique_ptr<Speech> speech) { answer = std::move(speech); });
        QTRY_VERIFY_WITH_TIMEOUT(answer.has_value(), 60000);
        QVERIFY(!*answer);
    }
};

QTEST_GUILESS_MAIN(TestWithoutSpeech)
#include "tst_without_speech.moc"
