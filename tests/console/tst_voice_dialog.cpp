// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/voice_dialog.h"
#include "sound/capture_audio_output.h"
#include "sound/japanese_speech.h"
#include "sound/voice_settings.h"
#include "tests/sound/sound_fixtures.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// The console's adjustment of the real speech's voice.
class TestVoiceDialog : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    CaptureAudioOutput output_;

private slots:
    void initTestCase() { QVERIFY(dir_.isValid()); }

    void theAdjustDialogKeepsWhatOkConfirms_data()
    {
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<int>("kept");
        QTest::newRow("OK") << true << 250;
        // The cancel row expects the speed of a default-constructed VoiceSettings, so it follows
        // that default if it changes. The default has to differ from 250, or the two rows could
        // not tell keeping from dropping.
        QTest::newRow("cancel") << false << VoiceSettings{}.speed;
    }

    void theAdjustDialogKeepsWhatOkConfirms()
    {
        if (!FARE_WITH_SPEECH)
            QSKIP("built without speech");
        QFETCH(bool, confirmed);
        QFETCH(int, kept);
        const QString file = dir_.filePath(QStringLiteral("adjust.ini"));
        // The rows share one path. Without this, the speed 250 saved by the OK row would still be
        // on disk when the cancel row expects the default.
        QFile::remove(file);
        Mixer mixer(output_);
        const std::unique_ptr<JapaneseSpeech> speech = JapaneseSpeech::start(mixer, file);
        QVERIFY(speech);
        QString title;
        bool sampleSpoke = false;
        // adjustVoice blocks while its dialog is open, so the dialog is driven from a zero timer
        // queued beforehand, which fires inside the dialog's own event loop. The locals captured
        // by reference outlive that call.
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<VoiceDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            title = dialog->windowTitle();
            dialog->speedSlider().setValue(250);
            QTest::mouseClick(&dialog->sampleButton(), Qt::LeftButton);
            sampleSpoke = waitForSpeechSound(output_, mixer);
            confirmed ? dialog->accept() : dialog->reject();
        });
        adjustVoice(*speech, nullptr, QStringLiteral("音声の調節"));
        QCOMPARE(title, QStringLiteral("音声の調節"));
        QVERIFY(sampleSpoke);
        QCOMPARE(speech->voice().speed, kept);
        // The file is read again apart from the live speech, so a confirmed value has to reach
        // both places.
        QCOMPARE(loadVoiceSettings(file).speed, kept);
    }

    void dialogSampleSpeaksWithItsValues()
    {
        VoiceDialog dialog(VoiceSettings{});
        QSignalSpy sample(&dialog, &VoiceDialog::sampleRequested);
        dialog.speedSlider().setValue(250);
        dialog.pitchSlider().setValue(70);
        dialog.volumeSlider().setValue(40);
        QTest::mouseClick(&dialog.sampleButton(), Qt::LeftButton);
        QCOMPARE(sample.count(), 1);
        // The initialiser order is speed, pitch, volume.
        QCOMPARE(dialog.settings(), (VoiceSettings{250, 70, 40}));
    }
};

QTEST_MAIN(TestVoiceDialog)
#include "tst_voice_dialog.moc"
