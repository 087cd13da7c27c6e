// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/backlight_frame.h"
#include "core/runtime_error.h"
#include "panel/backlight.h"
#include "tests/support/fixtures.h"
#include "tests/support/program_fixture.h"

#include <QBuffer>
#include <QDir>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <array>

namespace {

// A GIF of an image with at most four colours, written without compression:
// a clear code after every two pixels keeps every code three bits wide.
QByteArray gifBytes(const QImage& image)
{
    // Colours are numbered in the order in which they first appear, row by row.
    QList<QRgb> palette;
    QByteArray out("GIF89a");
    // GIF stores numbers with the low byte first: a width of 508, or 0x1FC, becomes FC 01.
    const auto put16 = [&out](int value) {
        out.append(static_cast<char>(value & 0xFF));
        out.append(static_cast<char>(value >> 8 & 0xFF));
    };
    std::vector<int> indexes;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb rgb = image.pixel(x, y);
            if (!palette.contains(rgb))
                palette << rgb;
            indexes.push_back(static_cast<int>(palette.indexOf(rgb)));
        }
    }
    // Four is a hard limit: an index of 4 would be read as the clear code and 5 as the end code.
    Q_ASSERT(palette.size() <= 4);
    put16(image.width());
    put16(image.height());
    // The length is given because the text contains zero bytes. The low three bits of the first
    // byte are 1, which announces 2^(1+1) = 4 palette entries.
    out.append("\x91\x00\x00", 3);
    // All four announced entries must be written, so unused ones are filled with black; a shorter
    // table would shift everything after it.
    for (int i = 0; i < 4; ++i) {
        const QRgb rgb = i < palette.size() ? palette[i] : 0;
        out.append(static_cast<char>(qRed(rgb)))
            .append(static_cast<char>(qGreen(rgb)))
            .append(static_cast<char>(qBlue(rgb)));
    }
    out.append('\x2C');
    put16(0);
    put16(0);
    put16(image.width());
    put16(image.height());
    // No palette of its own for the image, then a minimum code size of 2. That size makes 4 the
    // clear code and 5 the end code, and lets codes start at three bits.
    out.append('\x00').append('\x02');

    QByteArray codes;
    quint32 bits = 0;
    int bitCount = 0;
    // Packs three-bit codes from the lowest bit upwards and moves out each full byte. The codes 4,
    // 1, 1 add up to 4 + 8 + 64 = 0x4C; that byte is written and one of the nine bits waits for
    // the next code.
    const auto emitCode = [&](int code) {
        bits |= static_cast<quint32>(code) << bitCount;
        bitCount += 3;
        while (bitCount >= 8) {
            codes.append(static_cast<char>(bits & 0xFF));
            bits >>= 8;
            bitCount -= 8;
        }
    };
    // After a clear the decoder adds table entry 6 at the second pixel. A third pixel would add
    // entry 7 and fill the three-bit range, and the code after it would be read as four bits wide.
    for (size_t i = 0; i < indexes.size(); ++i) {
        if (i % 2 == 0)
            emitCode(4);
        emitCode(indexes[i]);
    }
    // The end code rarely finishes on a byte boundary, so the bits left over are written as one
    // last byte.
    emitCode(5);
    if (bitCount > 0)
        codes.append(static_cast<char>(bits & 0xFF));
    // A block's length is a single byte, hence at most 255 bytes each. A 508 x 254 face needs
    // 193549 codes, or 72581 bytes: 284 full blocks and one of 161.
    for (qsizetype at = 0; at < codes.size(); at += 255) {
        const QByteArray block = codes.mid(at, 255);
        out.append(static_cast<char>(block.size())).append(block);
    }
    // A block of length zero closes the pixel data, and the trailer byte closes the file.
    out.append('\x00').append('\x3B');
    return out;
}

QByteArray encoded(const QImage& image, const char* format)
{
    // Qt reads GIF but has no writer for it, so this format takes its own path.
    if (qstrcmp(format, "gif") == 0)
        return gifBytes(image);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QImage solid(QSize size, QColor colour)
{
    // The same format that shownPicture() converts to; images of different formats do not compare
    // as equal.
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// The options that choose a state's picture, by state.
struct PictureOptions {
    // Pointers to members let one helper set the fields of whichever state it is given, without a
    // branch for each.
    qint16 PanelInfo::*builtIn;
    qint16 PanelInfo::*user;
    QString PanelInfo::*file;
    ColorRef PanelInfo::*seiriColour;
};
// The position is the state number, 0 for OFF, 1 for ON1 and 2 for ON2, so the order must match
// the buttons. of() uses at(), which throws for a number outside this range.
const std::array kPictureOptions{
    PictureOptions{&PanelInfo::bOffPanelBuiltIn, &PanelInfo::bOffPanelUser, &PanelInfo::strOffPanelFile,
                   &PanelInfo::lngSeiriColorOff},
    PictureOptions{&PanelInfo::bOn1PanelBuiltIn, &PanelInfo::bOn1PanelUser, &PanelInfo::strOn1PanelFile,
                   &PanelInfo::lngSeiriColorOn1},
    PictureOptions{&PanelInfo::bOn2PanelBuiltIn, &PanelInfo::bOn2PanelUser, &PanelInfo::strOn2PanelFile,
                   &PanelInfo::lngSeiriColorOn2},
};

} // namespace

class TestBacklight : public QObject {
    Q_OBJECT

    std::unique_ptr<Program> program_;
    // Shared by all tests of the object, unlike the program, so files written by one test are
    // still there for the next.
    QTemporaryDir folder_;

    Form1& panel() { return program_->panel(); }
    // The picture options of the store, which the backlight reads.
    PanelInfo& options() { return program_->state.settings.options.panelInfo; }
    const PictureOptions& of(int state) const { return kPictureOptions.at(static_cast<size_t>(state)); }

    void choosePicturesEach()
    {
        // The two flags are alternatives and are kept opposite to each other.
        options().bPanelAuto = 0;
        options().bPanelEach = kChosen;
    }

    void setSeiriColour(int state, ColorRef colour) { options().*of(state).seiriColour = colour; }
    BacklightFrame& frame() { return program_->console().Frame2(); }

    QString writePicture(const QString& name, const QByteArray& bytes)
    {
        const QString path = folder_.filePath(name);
        writeFile(path, bytes);
        return path;
    }

    // State `index` shows the user's file `path`.
    void chooseUserPicture(int index, const QString& path)
    {
        // Switches the whole panel to pictures chosen state by state; the fields of the other
        // states stay as they were.
        choosePicturesEach();
        options().*of(index).builtIn = 0;
        options().*of(index).user = kChosen;
        options().*of(index).file = path;
    }

    void chooseBuiltInPicture(int index)
    {
        choosePicturesEach();
        options().*of(index).builtIn = kChosen;
        options().*of(index).user = 0;
    }

    // Brings the pixmap to one known format, so that a comparison depends on the pixels and not on
    // the platform's own format.
    QImage shownPicture() { return panel().Picture().toImage().convertToFormat(QImage::Format_RGB32); }
    // Label 1 speaks for labels 1 to 8, which builtInPicturesFollowTheButtons checks one by one.
    QColor seiriColour() { return panel().lblSeiriNum(1).palette().color(QPalette::WindowText); }

private slots:
    void init()
    {
        program_ = std::make_unique<Program>();
        program_->windows.start();
    }

    // Ends the program here, since the assignment in init() would build the next one before
    // destroying this one.
    void cleanup() { program_.reset(); }

    void startsAtOff()
    {
        QVERIFY(frame().Option4(0).isChecked());
        QCOMPARE(frame().title(), QStringLiteral("バックライト"));
        QCOMPARE(frame().geometry(), QRect(231, 4, 113, 48));
        QCOMPARE(frame().Option4(1).geometry(), QRect(41, 22, 34, 22));
        // The caption of ON2 is blue on the grey face: its bluest pixel is
        // (nearly, where smoothed) pure blue.
        const QImage on2 = frame().Option4(2).grab().toImage();
        QCOMPARE(on2.pixelColor(3, 3), QColor(0xC0, 0xC0, 0xC0));
        // Blue minus red is 0 for grey, black and white and 255 for pure blue, so only the caption
        // can raise the maximum.
        int bluest = 0;
        for (int y = 0; y < on2.height(); ++y) {
            for (int x = 0; x < on2.width(); ++x)
                bluest = std::max(bluest, on2.pixelColor(x, y).blue() - on2.pixelColor(x, y).red());
        }
        QCOMPARE_GE(bluest, 0xD0);
    }

    void builtInPicturesFollowTheButtons_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("picture");
        QTest::newRow("OFF") << 0 << 0;
        QTest::newRow("ON1") << 1 << 1;
        // Holds for the options a new program starts with. When the built-in picture is chosen for
        // ON2 itself, oneStateUserPictureAnotherBuiltIn expects picture 2.
        QTest::newRow("ON2 shows the ON1 face") << 2 << 1;
    }

    void builtInPicturesFollowTheButtons()
    {
        QFETCH(int, state);
        QFETCH(int, picture);
        // The colour value has red in its lowest byte: 0x123456 means red 0x56, green 0x34 and
        // blue 0x12, the order expected below.
        setSeiriColour(state, 0x123456);
        // Starting from another state, so the click really changes the selection.
        frame().Option4((state + 1) % 3).click();
        frame().Option4(state).click();
        QCOMPARE(shownPicture(), panel().imgRes(picture).toImage().convertToFormat(QImage::Format_RGB32));
        for (int k = 1; k <= 8; ++k)
            QCOMPARE(panel().lblSeiriNum(k).palette().color(QPalette::WindowText), QColor(0x56, 0x34, 0x12));
        // Label 0 does not take the state's colour.
        QCOMPARE(panel().lblSeiriNum(0).palette().color(QPalette::WindowText), QColor(Qt::white));
    }

    void userPicturesOfEveryFormat_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("format");
        QTest::newRow("bmp") << QStringLiteral("face.bmp") << QByteArray("bmp");
        QTest::newRow("gif") << QStringLiteral("face.gif") << QByteArray("gif");
        QTest::newRow("jpeg") << QStringLiteral("face.jpg") << QByteArray("jpeg");
        QTest::newRow("png") << QStringLiteral("face.png") << QByteArray("png");
        // The contents decide the format, not the file's extension.
        QTest::newRow("png named gif") << QStringLiteral("other.gif") << QByteArray("png");
    }

    void userPicturesOfEveryFormat()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, format);
        const QImage face = solid({508, 254}, QColor(0x20, 0x40, 0xE0));
        chooseUserPicture(1, writePicture(name, encoded(face, format.constData())));
        frame().Option4(1).click();
        QCOMPARE(shownPicture().size(), face.size());
        const QColor shown = shownPicture().pixelColor(100, 100);
        // JPEG does not keep colours exactly, so each channel may differ by up to 7.
        QVERIFY(qAbs(shown.red() - 0x20) < 8 && qAbs(shown.green() - 0x40) < 8 && qAbs(shown.blue() - 0xE0) < 8);
        QVERIFY(program_->boxes.shown.empty());
    }

    void largePictureIsCutAtTheRightAndBottom()
    {
        // Red covers just the 508 x 254 pixels the panel can show, and green the rest. A picture
        // that was scaled or centred would bring green to one of the corners tested below.
        QImage large = solid({600, 300}, Qt::green);
        for (int y = 0; y < 254; ++y) {
            for (int x = 0; x < 508; ++x)
                large.setPixelColor(x, y, Qt::red);
        }
        chooseUserPicture(1, writePicture(QStringLiteral("large.png"), encoded(large, "png")));
        frame().Option4(1).click();
        const QImage shown = panel().grab().toImage();
        QCOMPARE(shown.size(), QSize(508, 254));
        for (const QPoint place : {QPoint(0, 0), QPoint(507, 253), QPoint(507, 0), QPoint(200, 100)})
            QCOMPARE(shown.pixelColor(place), QColor(Qt::red));
    }

    void smallPictureLeavesTheWindowGrey()
    {
        chooseUserPicture(0, writePicture(QStringLiteral("small.bmp"), encoded(solid({100, 50}, Qt::red), "bmp")));
        // OFF is selected at the start, so clicking it alone would change nothing; going through
        // ON1 makes the second click count.
        frame().Option4(1).click();
        frame().Option4(0).click();
        const QImage shown = panel().grab().toImage();
        QCOMPARE(shown.pixelColor(20, 10), QColor(Qt::red));
        // Near the lower edge of the 50-pixel picture, while the two grey points below lie beyond
        // its right and bottom edges.
        QCOMPARE(shown.pixelColor(30, 45), QColor(Qt::red));
        QCOMPARE(shown.pixelColor(200, 100), QColor(0xC0, 0xC0, 0xC0));
        QCOMPARE(shown.pixelColor(10, 240), QColor(0xC0, 0xC0, 0xC0));
    }

    void oneStateUserPictureAnotherBuiltIn()
    {
        const QImage face = solid({508, 254}, Qt::blue);
        chooseUserPicture(1, writePicture(QStringLiteral("on1.png"), encoded(face, "png")));
        chooseBuiltInPicture(2);
        frame().Option4(1).click();
        QCOMPARE(shownPicture(), face);
        frame().Option4(2).click();
        QCOMPARE(shownPicture(), panel().imgRes(2).toImage().convertToFormat(QImage::Format_RGB32));
    }

    void automaticAssignmentIgnoresUserChoices()
    {
        chooseUserPicture(1, writePicture(QStringLiteral("on1.png"), encoded(solid({508, 254}, Qt::blue), "png")));
        // Must follow chooseUserPicture(), which switches to choosing state by state. The file and
        // its flag stay set for ON1, so only the mode can make the panel ignore them.
        options().bPanelAuto = kChosen;
        options().bPanelEach = 0;
        frame().Option4(1).click();
        QCOMPARE(shownPicture(), panel().imgRes(1).toImage().convertToFormat(QImage::Format_RGB32));
    }

    void missingUserPictureKeepsThePictureButTakesTheColour_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("missing file") << QStringLiteral("nothing-here.gif");
        QTest::newRow("empty file text") << QString();
        QTest::newRow("a folder") << QStringLiteral("folder");
    }

    void missingUserPictureKeepsThePictureButTakesTheColour()
    {
        QFETCH(QString, file);
        const QImage face = solid({508, 254}, Qt::blue);
        chooseUserPicture(1, writePicture(QStringLiteral("on1.png"), encoded(face, "png")));
        // Puts a known user picture on the panel first, as the one that has to survive the failed
        // change.
        frame().Option4(1).click();
        // Fails without harm on the later rows, where the folder is already there.
        QDir(folder_.path()).mkdir(QStringLiteral("folder"));
        // An empty name is passed on as it is, because filePath() would turn it into a path that
        // is not empty.
        chooseUserPicture(2, file.isEmpty() ? QString() : folder_.filePath(file));
        setSeiriColour(2, 0x0000FF);
        frame().Option4(2).click();
        QCOMPARE(shownPicture(), face);
        QCOMPARE(seiriColour(), QColor(Qt::red));
        // A picture that cannot be found is passed over in silence, while a file that cannot be
        // decoded is reported.
        QVERIFY(program_->boxes.shown.empty());
    }

    void brokenPictureIsReportedAndTheOldOneStays()
    {
        QByteArray noise(4096, '\0');
        // A fixed seed gives the same bytes on each run, so a failure can be repeated.
        QRandomGenerator generator(517);
        for (char& byte : noise)
            byte = static_cast<char>(generator.bounded(256));
        chooseUserPicture(1, writePicture(QStringLiteral("broken.gif"), noise));
        setSeiriColour(1, 0x00FF00);
        const QImage before = shownPicture();
        frame().Option4(1).click();
        QCOMPARE(shownPicture(), before);
        // The colour is applied even though the picture was refused.
        QCOMPARE(seiriColour(), QColor(Qt::green));
        QCOMPARE(program_->boxes.shown.size(), 1u);
        const MessageBoxes::Message& message = program_->boxes.shown.front();
        QCOMPARE(message.title, QStringLiteral("エラー"));
        QCOMPARE(message.icon, MessageBoxes::Icon::Critical);
        QCOMPARE(message.buttons, MessageBoxes::Buttons::Ok);
        QCOMPARE(message.text,
                 QStringLiteral(
                     "エラーです。\r\n\r\nエラーコード：481　指定した画像の内容が不正です。この部分では扱えません。"));
    }

    // A real picture past the decoder's memory limit (lowered here, as a
    // 16000 x 16000 one would pass the real one) keeps 481 and says why.
    void pictureTooLargeToLoadSaysSo()
    {
        const QString file = writePicture(QStringLiteral("huge.png"), encoded(solid({1200, 600}, Qt::blue), "png"));
        const int limit = QImageReader::allocationLimit();
        // The limit is in megabytes. The picture needs 1200 x 600 x 4 = 2880000 bytes once
        // decoded, which is well over 1 MB.
        QImageReader::setAllocationLimit(1);
        chooseUserPicture(1, file);
        frame().Option4(1).click();
        // The limit holds for the whole process, so it is put back before the checks; a failing
        // QCOMPARE returns at once and would leave it lowered for later tests.
        QImageReader::setAllocationLimit(limit);
        QCOMPARE(program_->boxes.shown.size(), 1u);
        QCOMPARE(program_->boxes.shown.front().text,
                 QStringLiteral("エラーです。\r\n\r\nエラーコード：481　画像が大きすぎて読み込めません。"));
    }

    void emptyFileIsNoPicture()
    {
        chooseUserPicture(0, writePicture(QStringLiteral("empty.bmp"), QByteArray()));
        program_->windows.presenter.setBacklight(0);
        QCOMPARE(program_->boxes.shown.size(), 1u);
        QVERIFY(program_->boxes.shown.front().text.startsWith(QStringLiteral("エラーです。\r\n\r\nエラーコード：481")));
    }

    void selectingTheSelectedButtonChangesNothing()
    {
        const QImage first = solid({508, 254}, Qt::blue);
        const QImage second = solid({508, 254}, Qt::yellow);
        chooseUserPicture(1, writePicture(QStringLiteral("first.png"), encoded(first, "png")));
        frame().Option4(1).click();
        options().strOn1PanelFile = writePicture(QStringLiteral("second.png"), encoded(second, "png"));
        frame().Option4(1).click();
        QCOMPARE(shownPicture(), first);
        // Running the handling itself applies the state again.
        program_->windows.presenter.setBacklight(1);
        QCOMPARE(shownPicture(), second);
    }

    void errorTexts_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("appended");
        // The wide space at the start belongs to the expected text, as it separates the
        // explanation from the number.
        const QString internal = QStringLiteral("　内部エラーが発生しました（バックライトの切り替え）。");
        const QString notFound = QStringLiteral("　画像ファイルが見つからないか、指定している場所が不正です。");
        const QString device = QStringLiteral("　デバイスエラーもしくは準備が出来ていません。");
        QTest::newRow("7") << 7 << internal;
        QTest::newRow("28") << 28 << internal;
        QTest::newRow("51") << 51 << internal;
        QTest::newRow("53") << 53 << notFound;
        QTest::newRow("75") << 75 << notFound;
        QTest::newRow("76") << 76 << notFound;
        QTest::newRow("57") << 57 << device;
        QTest::newRow("68") << 68 << device;
        // Stands for numbers without an explanation of their own: the text then ends with the
        // number.
        QTest::newRow("other") << 70 << QString();
    }

    void errorTexts()
    {
        QFETCH(int, number);
        QFETCH(QString, appended);
        // Calls the text function directly, so no error has to be provoked. The % operator joins
        // the strings.
        QCOMPARE(backlightErrorText(RuntimeError(number)),
                 QStringLiteral("エラーです。\r\n\r\nエラーコード：") % QString::number(number) % appended);
    }
};

QTEST_MAIN(TestBacklight)
#include "tst_backlight.moc"
