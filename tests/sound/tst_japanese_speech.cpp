// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/capture_audio_output.h"
#include "sound/japanese_speech.h"
#include "sound/japanese_synthesizer.h"
#include "sound/voice_settings.h"
#include "tests/sound/sound_fixtures.h"

#include <QCoreApplication>
#include <QFile>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <sys/stat.h>

#include <algorithm>

using namespace std::chrono_literals;

namespace {

// Compares with exact zero, so even the faintest remainder counts as sound. An empty block counts
// as silent.
bool isSilent(const std::vector<float>& samples)
{
    return std::ranges::all_of(samples, [](float s) { return s == 0.0f; });
}

// An output that cannot play at all, as a device that will not open.
class DeadOutput final : public AudioOutput {
public:
    bool start(AudioSource&) override { return false; }
    void stop() override {}
};

} // namespace

// Real MeCab and espeak-ng. espeak-ng allows one user per process, so each
// test makes its synthesizer or component and lets it go before the next.
class TestJapaneseSpeech : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // Shared by the tests. It outlives the mixer that each of them makes on it.
    CaptureAudioOutput output_;

    QString settingsFile() const { return dir_.filePath(QStringLiteral("speech.ini")); }

private slots:
    void initTestCase() { QVERIFY(dir_.isValid()); }

    // Each row is a text, the user's reading table as CSV text, and the kana expected. An empty
    // table leaves the reading to the dictionaries and the built-in rules.
    void reading_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("reading");
        QTest::newRow("the particle は as ワ")
            << QStringLiteral("次は市役所前です") << QString() << QStringLiteral("ツギワシヤクショマエデス");
        QTest::newRow("digits as a number")
            << QStringLiteral("12番のりば") << QString() << QStringLiteral("ジュウニバンノリバ");
        QTest::newRow("full-width digits")
            << QStringLiteral("３００円") << QString() << QStringLiteral("サンビャクエン");
        QTest::newRow("Latin letters by name")
            << QStringLiteral("JR駅") << QString() << QStringLiteral("ジェーアールエキ");
        // The marks before the first word vanish, while the star between the two words becomes a
        // single 、.
        QTest::newRow("symbols as one pause, none at the start")
            << QStringLiteral("・★快速★行き") << QString() << QStringLiteral("カイソク、イキ");
        QTest::newRow("half-width katakana")
            << QStringLiteral("次は、ｼﾃｨﾎｰﾙ前です") << QString() << QStringLiteral("ツギワ、シティホールマエデス");
        QTest::newRow("half-width voiced marks")
            << QStringLiteral("ﾊﾞｽﾀｰﾐﾅﾙ") << QString() << QStringLiteral("バスターミナル");
        QTest::newRow("a decimal point") << QStringLiteral("3.5キロ") << QString() << QStringLiteral("サンテンゴキロ");
        QTest::newRow("the user's table before the dictionary")
            << QStringLiteral("次は日本橋です") << QStringLiteral("日本橋,にっぽんばし\n")
            << QStringLiteral("ツギワニッポンバシデス");
        // Both entries match at the start of the text. Taking 日本 first would leave 橋北 to be read
        // apart from it.
        QTest::newRow("longest entry wins")
            << QStringLiteral("日本橋北") << QStringLiteral("日本,ニホン\n日本橋北,ニッポンバシキタ\n")
            << QStringLiteral("ニッポンバシキタ");
        // Two feeds' readings in one folder: each a whole name of its own feed.
        const QString twoFeeds = QStringLiteral("原,ハラ,name\n山田,ヤマダ,name\n");
        // The third field, name, limits an entry to whole names: 原 stands inside 大原 here and must
        // not turn it into ハラ.
        QTest::newRow("a whole name not inside a longer one")
            << QStringLiteral("大原美術館前") << twoFeeds << QStringLiteral("オーハラビジュツカンマエ");
        // 山田 ends this name but is not the whole of it, so the table's ヤマダ is not put in and 上
        // keeps its reading カミ. The row with the same text and a plain entry gives ウエヤマダ instead.
        QTest::newRow("a whole name not at the end of a longer one")
            << QStringLiteral("上山田") << twoFeeds << QStringLiteral("カミヤマダ");
        QTest::newRow("a whole name as the text") << QStringLiteral("原") << twoFeeds << QStringLiteral("ハラ");
        QTest::newRow("a whole name in an announcement")
            << QStringLiteral("次は、原です。") << twoFeeds << QStringLiteral("ツギワ、ハラデス。");
        // An opening bracket ends a name, so the entry still applies; the bracket's content is
        // then left unsaid.
        QTest::newRow("a whole name before its bracket")
            << QStringLiteral("山田（北口）") << twoFeeds << QStringLiteral("ヤマダ");
        QTest::newRow("a word inside longer names")
            << QStringLiteral("上山田") << QStringLiteral("山田,ヤマダ\n") << QStringLiteral("ウエヤマダ");
        // The entry's own key contains the bracket, so the bracket is spoken here although it
        // would be dropped without the entry.
        QTest::newRow("a name with its bracket, as written")
            << QStringLiteral("次は、前橋駅 （４番のりば）です。")
            << QStringLiteral("前橋駅 （４番のりば）,まえばしえきよんばんのりば,name\n")
            << QStringLiteral("ツギワ、マエバシエキヨンバンノリバデス。");
        // The entry matches only text within the bracket, which is not spoken, so it must add
        // nothing to the reading.
        QTest::newRow("a word not inside a bracket")
            << QStringLiteral("本町(前橋市)") << QStringLiteral("前橋市,まえばしし\n") << QStringLiteral("ホンマチ");
    }

    void reading()
    {
        QFETCH(QString, text);
        QFETCH(QString, table);
        QFETCH(QString, reading);
        // A new reader for each row, so no row's table can reach the next.
        const std::unique_ptr<JapaneseReader> reader = JapaneseReader::open();
        QVERIFY(reader);
        reader->setReadings(ReadingTable::fromText(table));
        QCOMPARE(reader->reading(text), reading);
    }

    // Stop names as operators publish their readings, one table per rule.
    void stopNames_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("reading");
        // Puts the rule before the text in each row's name, so a failure says which rule broke, as
        // in "counter: 5丁目".
        const auto rows = [](const char* rule,
                             std::initializer_list<std::pair<const char16_t*, const char16_t*>> names) {
            for (const auto& [text, reading] : names)
                QTest::addRow("%s: %s", rule, qUtf8Printable(QString::fromUtf16(text)))
                    << QString::fromUtf16(text) << QString::fromUtf16(reading);
        };
        // Numbers change their sound before a counter: 一, 八 and 十 shorten to イッ, ハッ and ジュッ before
        // 丁目, while 四 stays ヨン there but becomes ヨ before 条.
        rows("counter", {{u"一丁目", u"イッチョーメ"},
                         {u"中央一丁目", u"チューオーイッチョーメ"},
                         {u"本町八丁目", u"ホンマチハッチョーメ"},
                         {u"栄町十丁目", u"サカエマチジュッチョーメ"},
                         {u"5丁目", u"ゴチョーメ"},
                         {u"北3条西４丁目", u"キタサンジョーニシヨンチョーメ"},
                         {u"国道六号", u"コクドーロクゴー"},
                         {u"二十一番地", u"ニジュウイチバンチ"},
                         {u"一線", u"イッセン"},
                         {u"六区", u"ロック"},
                         {u"三丁", u"サンチョー"}});
        // 橋 is voiced to バシ after a name and stays ハシ when it stands alone.
        rows("橋", {{u"清水川橋", u"シミズガワバシ"}, {u"天神橋", u"テンジンバシ"}, {u"橋", u"ハシ"}});
        // A closed bracket is dropped with its content, in half or full width. One that never
        // closes is read as a pause, and the text after it is kept.
        rows("brackets unsaid", {{u"昭和橋(2)", u"ショーワバシ"},
                                 {u"市役所前（北行）", u"シヤクショマエ"},
                                 {u"駅前［3番のりば］です", u"エキマエデス"},
                                 {u"駅前(北口", u"エキマエ、キタグチ"}});
        rows("の方", {{u"お降りの方", u"オオリノカタ"}, {u"病院へお越しの方は", u"ビョーインエオコシノカタワ"}});
        // At the start of a name 上 and 下 are カミ and シモ; the 下 that ends 坂下 is シタ.
        rows("上 and 下", {{u"上石田", u"カミイシダ"}, {u"下石田", u"シモイシダ"}, {u"坂下", u"サカシタ"}});
        rows("place words",
             {{u"緑ヶ丘", u"ミドリガオカ"}, {u"1条通", u"イチジョードオリ"}, {u"山田口", u"ヤマダグチ"}});
        rows("unknown kanji", {{u"閖上", u"ユリアゲ"}, {u"圷", u"アクツ"}});
        // The last digit decides, so 14 is ジュウヨ before 条, just as 4 alone is ヨ.
        rows("条 with four", {{u"四条", u"ヨジョー"}, {u"4条", u"ヨジョー"}, {u"西14条", u"ニシジュウヨジョー"}});
        rows("上 and 下 at the ends", {{u"国附町上", u"クニツキマチカミ"}, {u"下石津", u"シモイシツ"}});
        // The first name uses a variant form of 崎 with a code point of its own. In the second, 々
        // repeats the kanji before it.
        rows("forms the dictionaries lack", {{u"宮\uFA11", u"ミヤザキ"}, {u"百々谷上", u"ヒャクヒャクヤガミ"}});
        // MeCab's unknown run of kanji, read one by one rather than not at all.
        rows("a run of unknown kanji", {{u"一谷那木", u"イチタニナニキ"}});
    }

    void stopNames()
    {
        QFETCH(QString, text);
        QFETCH(QString, reading);
        const std::unique_ptr<JapaneseReader> reader = JapaneseReader::open();
        QVERIFY(reader);
        const JapaneseReading read = reader->read(text);
        QCOMPARE(read.kana, reading);
        // A right reading is not enough: no character may be reported as unread either.
        QVERIFY(read.unread.isEmpty());
    }

    // A character that no dictionary reads is named, and the rest is read.
    void whatNoDictionaryReadsIsNamed()
    {
        const std::unique_ptr<JapaneseReader> reader = JapaneseReader::open();
        QVERIFY(reader);
        const JapaneseReading read = reader->read(QStringLiteral("\U00020BB7野家前"));
        // This character lies outside the basic plane and takes two UTF-16 units in a QString, so
        // it must be reported whole, not as half a pair.
        QCOMPARE(read.unread, QStringLiteral("\U00020BB7"));
        // Only the end is compared, which shows that reading goes on after the unread character
        // without fixing how the kanji between are read.
        QVERIFY(read.kana.endsWith(QStringLiteral("マエ")));
    }

    // A table saved by a Windows editor, and one too large to be a table.
    void aReadingTableInCodePage932IsRead()
    {
        const QString file = dir_.filePath(QStringLiteral("cp932.csv"));
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        // Given as bytes because the literals in this source are Unicode. The line ends in CR LF,
        // and the CR must not become part of the reading.
        out.write("\x90\x56\x90\xEC\x8B\xB4,\x82\xB5\x82\xF1\x82\xA9\x82\xED\x82\xCE\x82\xB5\r\n");
        // Closed first, so that the buffered bytes are on disk when the table is read.
        out.close();
        const std::unique_ptr<JapaneseReader> reader = JapaneseReader::open();
        QVERIFY(reader);
        reader->setReadings(ReadingTable::fromFile(file));
        QCOMPARE(reader->reading(QStringLiteral("新川橋")), QStringLiteral("シンカワバシ"));
    }

    void aReadingTableOverAMebibyteIsSaidToBeUnused()
    {
        const QString file = dir_.filePath(QStringLiteral("large.csv"));
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        // The line is 29 bytes in UTF-8: 9 for the kanji, 18 for the kana, and the comma and line
        // end. Repeated 52429 times it makes about 1.5 million bytes, above the limit of 1048576.
        out.write(QByteArray("新川橋,しんかわばし\n").repeated(1024 * 1024 / 20 + 1));
        out.close();
        QLoggingCategory::setFilterRules(QStringLiteral("fare.speech=true"));
        // The expected message is registered before the call; the test fails if it never comes.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("large.csv is larger than 1 MiB.*not used")));
        QVERIFY(ReadingTable::fromFile(file).isEmpty());
        // Filter rules hold for the whole process, so they are cleared for the tests that follow.
        QLoggingCategory::setFilterRules(QString());
    }

    void theBuildMadeBothPlaceDictionaries() { QCOMPARE(JapaneseReader::placeDictionaries().size(), 2); }

    // Each row pairs a reading as published with one as spoken. The two need not be equal as
    // written, only after normalizing.
    void normalized_data()
    {
        QTest::addColumn<QString>("published");
        QTest::addColumn<QString>("spoken");
        QTest::newRow("hiragana and long vowels")
            << QStringLiteral("ちゅうおういっちょうめ") << QStringLiteral("チューオーイッチョーメ");
        QTest::newRow("おお as オー") << QStringLiteral("おおどおり") << QStringLiteral("オードーリ");
        QTest::newRow("えい as エー") << QStringLiteral("けいさつしょまえ") << QStringLiteral("ケーサツショマエ");
        QTest::newRow("half-width kana") << QStringLiteral("ｼﾃｨﾎｰﾙまえ") << QStringLiteral("シティホールマエ");
        QTest::newRow("ぢ づ を") << QStringLiteral("さんげんぢゃや・つづき・を")
                                  << QStringLiteral("サンゲンジャヤ、ツズキ、オ");
        QTest::newRow("ヵ") << QStringLiteral("ヵヶ") << QStringLiteral("カケ");
        // Letters, kanji, digits and brackets all drop out, so a text without kana normalizes to
        // nothing.
        QTest::newRow("only kana kept") << QStringLiteral("JR 駅（1）") << QString();
    }

    void normalized()
    {
        QFETCH(QString, published);
        QFETCH(QString, spoken);
        // Both sides go through the function, so the test fixes which spellings count as the same
        // and not what the common form looks like.
        QCOMPARE(normalizedReading(published), normalizedReading(spoken));
    }

    // Guards against merging too much: a long vowel must not equal a short one, and かい must not
    // pass for カー as えい does for エー.
    void theLongVowelIsNotAnyVowel()
    {
        QVERIFY(normalizedReading(u"おばさん") != normalizedReading(u"オバーサン"));
        QVERIFY(normalizedReading(u"かいさつ") != normalizedReading(u"カーサツ"));
    }

    // A table file is read only when it is a regular file: a pipe would block.
    void aReadingTableThatIsNoFileIsNone()
    {
        const QString pipe = dir_.filePath(QStringLiteral("readings.csv"));
        // Opening a pipe for reading waits for a writer, and none comes here, so a reader that
        // tried it would hang the test.
        QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        QVERIFY(ReadingTable::fromFile(pipe).isEmpty());
    }

    void numbers_data()
    {
        QTest::addColumn<QString>("digits");
        QTest::addColumn<QString>("reading");
        QTest::newRow("0") << QStringLiteral("0") << QStringLiteral("ゼロ");
        QTest::newRow("10") << QStringLiteral("10") << QStringLiteral("ジュウ");
        QTest::newRow("600") << QStringLiteral("600") << QStringLiteral("ロッピャク");
        QTest::newRow("8000") << QStringLiteral("8000") << QStringLiteral("ハッセン");
        // The empty places between 10000 and 1 are not spoken.
        QTest::newRow("10001") << QStringLiteral("10001") << QStringLiteral("イチマンイチ");
        // A leading zero means the digits are a code rather than an amount, so they are read one
        // by one: ゼロイチニ, not ジュウニ.
        QTest::newRow("leading zero") << QStringLiteral("012") << QStringLiteral("ゼロイチニ");
    }

    void numbers()
    {
        QFETCH(QString, digits);
        QFETCH(QString, reading);
        QCOMPARE(numberReading(digits), reading);
    }

    void synthesizesIntoABufferOfPlausibleLength()
    {
        const std::unique_ptr<JapaneseSynthesizer> synthesizer = JapaneseSynthesizer::start();
        QVERIFY(synthesizer);
        const std::vector<short> pcm = synthesizer->synthesize(QStringLiteral("次は市役所前です"), VoiceSettings{});
        // Samples divided by samples per second: at a rate of 22050, for example, 44100 samples
        // would be 2 seconds.
        const double seconds = double(pcm.size()) / synthesizer->sampleRate();
        // Twelve morae at an announcer's pace.
        QVERIFY2(seconds > 0.8 && seconds < 4.0, qPrintable(QString::number(seconds)));
        // A sample above 1000, about 3% of the 16-bit range, shows that the buffer holds more than
        // near silence.
        QVERIFY(std::ranges::any_of(pcm, [](short s) { return std::abs(s) > 1000; }));
    }

    // A long text is spoken a sentence at a time, every character kept.
    void aTextIsCutIntoSentences_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("sentences");
        QTest::newRow("one without a mark")
            << QStringLiteral("次は市役所前") << QStringList{QStringLiteral("次は市役所前")};
        // A comma does not cut; the full stop and the question and exclamation marks do, and each
        // stays with the sentence it ends.
        QTest::newRow("marks kept with their sentence")
            << QStringLiteral("次は、駅前です。お降りの方は？ご注意ください！")
            << QStringList{QStringLiteral("次は、駅前です。"), QStringLiteral("お降りの方は？"),
                           QStringLiteral("ご注意ください！")};
        // The line end after a mark becomes a piece of its own, so joining the pieces gives back
        // the text exactly.
        QTest::newRow("a line end and a rest")
            << QStringLiteral("JR線!\n地下鉄線")
            << QStringList{QStringLiteral("JR線!"), QStringLiteral("\n"), QStringLiteral("地下鉄線")};
        QTest::newRow("nothing") << QString() << QStringList{};
    }

    void aTextIsCutIntoSentences()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, sentences);
        QCOMPARE(sentencesOf(text), sentences);
    }

    // What a bug report shows once the user turns the speech log on.
    void eachTextSpokenIsLoggedWithItsReading_data()
    {
        // The second column is a regular expression, not plain text, which lets a row leave part
        // of the reading open.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("logged");
        QTest::newRow("read whole") << QStringLiteral("次は市役所前です")
                                    << QStringLiteral("speaking 次は市役所前です as ツギワシヤクショマエデス");
        QTest::newRow("a character no dictionary reads")
            << QStringLiteral("\U00020BB7野家前")
            << QStringLiteral("speaking \U00020BB7野家前 as [^,]+マエ, no reading for \U00020BB7");
    }

    void eachTextSpokenIsLoggedWithItsReading()
    {
        QFETCH(QString, text);
        QFETCH(QString, logged);
        const std::unique_ptr<JapaneseSynthesizer> synthesizer = JapaneseSynthesizer::start();
        QVERIFY(synthesizer);
        QLoggingCategory::setFilterRules(QStringLiteral("fare.speech=true"));
        // The anchored pattern must match the whole message, so a stray "no reading for" at the
        // end of a fully read text would fail the first row.
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QRegularExpression::anchoredPattern(logged)));
        QVERIFY(!synthesizer->synthesize(text, VoiceSettings{}).empty());
        QLoggingCategory::setFilterRules(QString());
    }

    void onlyOneSynthesizerAtATime()
    {
        // Held until the end of the test; the second start must give null for as long as this one
        // lives.
        const std::unique_ptr<JapaneseSynthesizer> first = JapaneseSynthesizer::start();
        QVERIFY(first);
        QVERIFY(!JapaneseSynthesizer::start());
    }

    void speaksOnTheSpeechSlot()
    {
        Mixer mixer(output_);
        const std::unique_ptr<JapaneseSpeech> speech = JapaneseSpeech::start(mixer, settingsFile());
        QVERIFY(speech);
        speech->Speak(QStringLiteral("次は市役所前です"));
        // The state changes within the Speak call, before any sound has been captured.
        QCOMPARE(speech->State(), Speech::Speaking);
        QVERIFY(waitForSpeechSound(output_, mixer));
        // The captures use up the audio and the event loop delivers what the speech thread and the
        // mixer send to this one; the loop needs both to come to its end.
        while (mixer.isPlaying(Mixer::kSpeechSlot)) {
            output_.capture(100ms);
            QCoreApplication::processEvents();
        }
        // One more turn for an end of speech that was queued after the last one, since the state
        // is checked next.
        QCoreApplication::processEvents();
        QCOMPARE(speech->State(), Speech::Silent);
    }

    void stopEndsTheSoundWithinOneBuffer()
    {
        Mixer mixer(output_);
        const std::unique_ptr<JapaneseSpeech> speech = JapaneseSpeech::start(mixer, settingsFile());
        QVERIFY(speech);
        // Two sentences, so that plenty is still unsaid when the stop comes.
        speech->Speak(QStringLiteral("次は市役所前です。お降りの方はボタンでお知らせください。"));
        QVERIFY(waitForSpeechSound(output_, mixer));
        speech->StopSpeaking();
        // The length of one output block in whole milliseconds. What is captured right after the
        // stop must already be silent, with no tail of speech left over.
        const auto oneBuffer = std::chrono::milliseconds(CaptureAudioOutput::kBlockFrames * 1000 / kSampleRate);
        QVERIFY(isSilent(output_.capture(oneBuffer)));
        QCOMPARE(speech->State(), Speech::Silent);
    }

    void newSpeakEndsTheOldOne()
    {
        Mixer mixer(output_);
        QSignalSpy ended(&mixer, &Mixer::voiceEnded);
        const std::unique_ptr<JapaneseSpeech> speech = JapaneseSpeech::start(mixer, settingsFile());
        QVERIFY(speech);
        speech->Speak(QStringLiteral("次は市役所前です。お降りの方はボタンでお知らせください。"));
        QVERIFY(waitForSpeechSound(output_, mixer));
        speech->Speak(QStringLiteral("終点です"));
        // No event loop has run since the second Speak, so the old voice's end must have been
        // signalled by the time that call returned.
        QCOMPARE(ended.count(), 1);
        // The slot sounds again, now with the second text.
        QVERIFY(waitForSpeechSound(output_, mixer));
    }

    void withoutAnOutputTheSpeechIsSilentAtOnce()
    {
        DeadOutput dead;
        Mixer mixer(dead);
        const std::unique_ptr<JapaneseSpeech> speech = JapaneseSpeech::start(mixer, settingsFile());
        QVERIFY(speech);
        speech->Speak(QStringLiteral("次は市役所前です"));
        // Checked with no wait and no event loop turn: when the output refuses to start, Speak
        // must not leave the state at Speaking, since no audio would ever run out to end it.
        QCOMPARE(speech->State(), Speech::Silent);
    }

    void releasedWhileSpeakingIsClean()
    {
        Mixer mixer(output_);
        {
            // Lives in an inner block so that it is destroyed in the middle of speaking while its
            // mixer lives on, which lets the mixer be examined afterwards.
            const std::unique_ptr<JapaneseSpeech> speech = JapaneseSpeech::start(mixer, settingsFile());
            QVERIFY(speech);
            speech->Speak(QStringLiteral("次は市役所前です。お降りの方はボタンでお知らせください。"));
            QVERIFY(waitForSpeechSound(output_, mixer));
        }
        // Destroying the speech must free its slot at once, without an event loop turn.
        QVERIFY(!mixer.isPlaying(Mixer::kSpeechSlot));
        QVERIFY(isSilent(output_.capture(10ms)));
        // espeak-ng was let go: a new component can start.
        QVERIFY(JapaneseSpeech::start(mixer, settingsFile()));
    }

    void voiceSettingsKeptInTheirFile()
    {
        const QString file = dir_.filePath(QStringLiteral("kept.ini"));
        // The file does not exist yet, so loading gives the defaults instead of failing.
        QCOMPARE(loadVoiceSettings(file), VoiceSettings{});
        saveVoiceSettings(file, {220, 30, 150});
        QCOMPARE(loadVoiceSettings(file), (VoiceSettings{220, 30, 150}));
    }

    void storedValuesOutsideTheRangesAreClamped()
    {
        const QString file = dir_.filePath(QStringLiteral("wild.ini"));
        saveVoiceSettings(file, {9999, -5, 100000});
        // Too high a value comes back as the maximum and -5 as 0. Only the round trip is tested,
        // so it holds whether saving or loading does the clamping.
        QCOMPARE(loadVoiceSettings(file), (VoiceSettings{VoiceSettings::kMaxSpeed, 0, VoiceSettings::kMaxVolume}));
    }

    void withoutTheDictionaryNothingStarts()
    {
        // The folder is never created. The result is a null pointer, which callers have to check
        // before they use the reader.
        QVERIFY(!JapaneseReader::open(dir_.filePath(QStringLiteral("no-dictionary"))));
    }

    // What a bug report shows once the user turns the speech log on.
    void aReaderThatCannotStartIsLogged()
    {
        const QString dictionary = dir_.filePath(QStringLiteral("no-dictionary"));
        QLoggingCategory::setFilterRules(QStringLiteral("fare.speech=true"));
        // The path is escaped so that a dot or other special character in it is matched literally.
        // Only the beginning is anchored, which leaves the rest of the message free.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^MeCab cannot start with the dictionary %1")
                                                    .arg(QRegularExpression::escape(dictionary))));
        QVERIFY(!JapaneseReader::open(dictionary));
        QLoggingCategory::setFilterRules(QString());
    }
};

QTEST_MAIN(TestJapaneseSpeech)
#include "tst_japanese_speech.moc"
