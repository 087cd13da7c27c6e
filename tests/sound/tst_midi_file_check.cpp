// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/midi_file_check.h"

#include <QTest>

namespace {

// Builds one chunk: the four bytes of the id, the size of the data in four bytes, then the data.
// The id must point to at least four characters, since exactly four are read.
QByteArray chunk(const char* id, const QByteArray& data)
{
    QByteArray bytes(id, 4);
    // Shifts of 24, 16, 8 and 0 put the high byte first, so six bytes of data give the size 00 00
    // 00 06.
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.append(char(data.size() >> shift & 0xFF));
    return bytes + data;
}

QByteArray header(int format, int tracks, int division = 480)
{
    // Three fields of two bytes, high byte first: a division of 480 becomes 01 e0. The high byte
    // of the format is fixed at 0, so only formats up to 255 can be written.
    const char fields[] = {0, char(format), char(tracks >> 8), char(tracks), char(division >> 8), char(division)};
    return chunk("MThd", QByteArray(fields, sizeof fields));
}

// fromHex skips the spaces, which part the events.
const QByteArray kNote = QByteArray::fromHex("00c000 00903c64 8360803c40"); // a program, then C on and off
const QByteArray kEnd = QByteArray::fromHex("00ff2f00");

// Wraps the events in a valid header and a track chunk whose size fits them, so a row built on
// this alone can fail only through its events.
QByteArray song(const QByteArray& events)
{
    return header(0, 1) + chunk("MTrk", events);
}

} // namespace

// Qt Test runs judgesTheStructure once for each row of its _data slot, so a new case needs only a
// new row.
class TestMidiFileCheck : public QObject {
    Q_OBJECT

private slots:
    void judgesTheStructure_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("wellFormed");

        QTest::newRow("one note") << song(kNote + kEnd) << true;
        // After 90 3e 64 comes a delta time of 16 ticks and then 3e 00 with no status byte: the 90
        // still holds, and velocity 0 ends the note.
        QTest::newRow("running status") << song(kNote + QByteArray::fromHex("00903e64 10 3e00") + kEnd) << true;
        QTest::newRow("meta and sysex events")
            << song(QByteArray::fromHex("00ff0304 54756e65 00f0037e7ff7 00ff510307a120") + kNote + kEnd) << true;
        QTest::newRow("two tracks, format 1")
            << header(1, 2) + chunk("MTrk", kEnd) + chunk("MTrk", kNote + kEnd) << true;
        QTest::newRow("a chunk of another kind between")
            << header(0, 1) + chunk("XFIH", "any bytes") + chunk("MTrk", kNote + kEnd) << true;
        // Eight bytes of header data instead of six; the two extra ones have to be skipped by the
        // announced size to find the track.
        QTest::newRow("a longer header") << chunk("MThd", QByteArray::fromHex("0000000101e0 0000")) +
                                                chunk("MTrk", kEnd)
                                         << true;
        QTest::newRow("bytes after the end of track") << song(kEnd + kNote) << true;

        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("no header") << chunk("MTrk", kNote + kEnd) << false;
        QTest::newRow("header too short") << chunk("MThd", QByteArray(4, 0)) + chunk("MTrk", kEnd) << false;
        QTest::newRow("format 3") << header(3, 1) + chunk("MTrk", kEnd) << false;
        QTest::newRow("format 0 with two tracks") << header(0, 2) + chunk("MTrk", kEnd) + chunk("MTrk", kEnd) << false;
        QTest::newRow("no tracks announced") << header(1, 0) << false;
        QTest::newRow("division 0") << header(0, 1, 0) + chunk("MTrk", kEnd) << false;
        QTest::newRow("fewer tracks than announced") << header(1, 2) + chunk("MTrk", kEnd) << false;
        QTest::newRow("chunk longer than the file") << song(kNote + kEnd).chopped(1) << false;
        QTest::newRow("no end of track") << song(kNote) << false;
        // The meta event announces 0x40, or 64, bytes, and only two follow.
        QTest::newRow("meta event past the track") << song(QByteArray::fromHex("00ff0340 4142")) << false;
        QTest::newRow("sysex past the track") << song(QByteArray::fromHex("00f07f 00")) << false;
        QTest::newRow("note cut short") << song(QByteArray::fromHex("00903c")) << false;
        QTest::newRow("data byte with its high bit") << song(QByteArray::fromHex("00903cE4") + kEnd) << false;
        QTest::newRow("running status before any status") << song(QByteArray::fromHex("003c64") + kEnd) << false;
        // The 90 before the meta event would have covered 3c 00, but a meta event cancels running
        // status.
        QTest::newRow("running status after a meta event")
            << song(QByteArray::fromHex("00903c64 00ff0100 003c00") + kEnd) << false;
        // Four bytes of seven bits each are the most a delta time may take; here the fourth still
        // has its high bit set and asks for a fifth.
        QTest::newRow("delta time of five bytes") << song(QByteArray::fromHex("ffffffff7f") + kEnd) << false;
        QTest::newRow("system common message") << song(QByteArray::fromHex("00f20000") + kEnd) << false;
        // Found by fuzzing: FluidSynth never finished rendering it.
        QTest::newRow("a broken chunk after the header")
            << QByteArray::fromHex("4d546864000000060000000103604d542a6b000000162dffffffffffffffffffffffffff"
                                   "ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff"
                                   "ffffffffffffffffffffffffffffffffffffffffffffffc00000005d90406400ff2f00")
            << false;
    }

    void judgesTheStructure()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, wellFormed);
        QCOMPARE(isWellFormedMidi(file), wellFormed);
    }
};

QTEST_APPLESS_MAIN(TestMidiFileCheck)
#include "tst_midi_file_check.moc"
