// SPDX-License-Identifier: GPL-3.0-or-later
// The live program's speech of one long text, played as fast as it is made
// into a captured output: bench/trip-memory.sh takes its peak memory.
//   speech_memory CHARACTERS

#include "sound/capture_audio_output.h"
#include "sound/japanese_speech.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <chrono>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QString sentence = QStringLiteral("次は、市役所前です。お降りの方はお知らせください。");
    const qsizetype length = argc > 1 ? QString::fromLocal8Bit(argv[1]).toLongLong() : 8000;
    const QString text = sentence.repeated(length / sentence.size() + 1).first(length);
    QTemporaryDir folder;
    CaptureAudioOutput output;
    Mixer mixer(output);
    const std::unique_ptr<JapaneseSpeech> speech =
        JapaneseSpeech::start(mixer, folder.filePath(QStringLiteral("voice.ini")));
    if (!speech)
        return 1;
    speech->Speak(text);
    // Silence comes while the worker is behind; the speech ends once all is said.
    while (mixer.isPlaying(Mixer::kSpeechSlot)) {
        output.capture(std::chrono::milliseconds(100));
        QCoreApplication::processEvents();
    }
    return 0;
}
