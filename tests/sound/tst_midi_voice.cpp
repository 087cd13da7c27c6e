// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/midi_voice.h"
#include "tests/sound/sound_fixtures.h"

#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace {

// Returns what the voice rendered, cut to the frames it delivered. render counts frames, not
// samples, hence the factor of kOutputChannels on both sizes.
std::vector<float> renderFor(Voice& voice, std::size_t frames)
{
    std::vector<float> out(frames * kOutputChannels);
    out.resize(voice.render(out) * kOutputChannels);
    return out;
}

// How long the voice plays, in frames, at most 10 s.
std::size_t playedFrames(Voice& voice)
{
    std::vector<float> block(480 * kOutputChannels);
    std::size_t total = 0;
    // A block of fewer than 480 frames means the voice has ended. One that ends exactly on a
    // block's edge takes one more call, which adds 0.
    for (std::size_t frames = 480; frames == 480 && total < std::size_t(10 * kSampleRate);) {
        frames = voice.render(block);
        total += frames;
    }
    return total;
}

// Runs `action` with the process's standard error in a file and returns what was written there.
template <typename Action> QByteArray standardErrorOf(const QString& path, Action action)
{
    QFile sink(path);
    // Returns a text rather than nothing, so that a test expecting silence fails instead of
    // passing by mistake.
    if (!sink.open(QIODevice::ReadWrite | QIODevice::Truncate))
        return "cannot open " + QFile::encodeName(path);
    // Text still buffered from before would otherwise land in the file and count as output of the
    // action.
    fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    dup2(sink.handle(), STDERR_FILENO);
    action();
    // Has to come before the descriptor is put back, or buffered output of the action would miss
    // the file.
    fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    // The redirected descriptor shared this file's offset, so writing has left it at the end.
    sink.seek(0);
    return sink.readAll();
}

} // namespace

class TestMidiVoice : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString song_;

private slots:
    void initTestCase()
    {
        song_ = dir_.filePath(QStringLiteral("tune.mid"));
        writeMidi(song_);
    }

    // First, before any engine has run: FluidSynth's log goes nowhere.
    void missingSoundFontGivesNoVoiceAndNoNoise()
    {
        MidiEngine engine(dir_.filePath(QStringLiteral("none.sf2")));
        std::unique_ptr<Voice> voice;
        const QByteArray noise =
            standardErrorOf(dir_.filePath(QStringLiteral("stderr.txt")), [&] { voice = engine.open(song_); });
        QVERIFY(!voice);
        QCOMPARE(noise, QByteArray());
    }
    void playsTheNoteThenEnds()
    {
        MidiEngine engine;
        const std::unique_ptr<Voice> voice = engine.open(song_);
        QVERIFY(voice);
        // This takes the first quarter second out of the voice, which is why the length below adds
        // it to what playedFrames still finds.
        QCOMPARE_GT(rms(renderFor(*voice, kSampleRate / 4)), 0.01f);
        // The half-second note, then a short fade of what still rings.
        const std::size_t length = kSampleRate / 4 + playedFrames(*voice);
        QCOMPARE_GE(length, std::size_t(kSampleRate / 2));
        QCOMPARE_LT(length, std::size_t(kSampleRate));
    }

    // The largest delta time a file can hold puts the end of its track
    // three days after the note; the song ends after its longest rest.
    void aSongEndsAfterItsLongestRest()
    {
        // 0x0FFFFFFF is 268,435,455, all 28 bits that a delta time of four bytes can carry.
        writeMidi(dir_.filePath(QStringLiteral("rest.mid")), 480, 0x0FFFFFFF);
        MidiEngine engine;
        const std::unique_ptr<Voice> voice = engine.open(dir_.filePath(QStringLiteral("rest.mid")));
        QVERIFY(voice);
        const std::size_t played = playedFrames(*voice);
        QCOMPARE_GE(played, kLongestMidiRestSeconds * kSampleRate);
        // Three seconds leave room for the note and its fading. playedFrames gives up at about ten
        // seconds, so this bound can catch an endless song only while it lies below that.
        QCOMPARE_LE(played, (kLongestMidiRestSeconds + 3) * kSampleRate);
    }

    void voicesPlayTogetherFromOneSoundFont()
    {
        MidiEngine engine;
        const std::unique_ptr<Voice> first = engine.open(song_);
        std::unique_ptr<Voice> second = engine.open(song_);
        QVERIFY(first && second);
        QCOMPARE_GT(rms(renderFor(*first, 4800)), 0.01f);
        QCOMPARE_GT(rms(renderFor(*second, 4800)), 0.01f);
        // Dropping one voice must not take away the sound font that the other still plays from;
        // the first goes on from frame 4800.
        second.reset();
        QCOMPARE_GT(rms(renderFor(*first, 4800)), 0.01f);
    }

    void soundFontIsReadOnlyOnce()
    {
        const QString copy = dir_.filePath(QStringLiteral("copy.sf2"));
        // The test deletes its sound font, so it works on a copy.
        QVERIFY(QFile::copy(QString::fromLatin1(kDefaultSoundFont), copy));
        MidiEngine engine(copy);
        QVERIFY(engine.open(song_));
        // With the file gone from its path, the second open can succeed only with what the engine
        // kept from the first, whose voice is already destroyed.
        QVERIFY(QFile::remove(copy));
        const std::unique_ptr<Voice> voice = engine.open(song_);
        QVERIFY(voice);
        QCOMPARE_GT(rms(renderFor(*voice, 4800)), 0.01f);
    }

    void voiceOutlivesItsEngine()
    {
        auto engine = std::make_unique<MidiEngine>();
        const std::unique_ptr<Voice> voice = engine->open(song_);
        QVERIFY(voice);
        // The voice renders only after this, so it must itself keep alive whatever it needs of the
        // engine.
        engine.reset();
        QCOMPARE_GT(rms(renderFor(*voice, 4800)), 0.01f);
    }

    void fileThatDoesNotParseGivesNoVoice()
    {
        const QString path = dir_.filePath(QStringLiteral("broken.mid"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("MThd but nothing a sequencer could play");
        file.close();
        MidiEngine engine;
        // Shows that the engine and its sound font work, so the missing voice below is due to the
        // broken file.
        QVERIFY(engine.open(song_));
        QVERIFY(!engine.open(path));
    }
};

QTEST_GUILESS_MAIN(TestMidiVoice)
#include "tst_midi_voice.moc"
