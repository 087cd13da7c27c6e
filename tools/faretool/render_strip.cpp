// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/faretool/command.h"
#include "tools/faretool/int16_text.h"
#include "tools/faretool/output.h"

#include "controls/chimei/chimei_ctl.h"
#include "platform/clock.h"
#include "platform/fonts.h"

#include <QCommandLineParser>
#include <QImage>
#include <QTextStream>

#include <optional>

namespace {

// Draws a single stop name with the panel's own name control and gives the strip as a PNG, as text
// on standard output, or both. All options are checked before the control is made; the control is
// then set up, given the name, and its one image serves both outputs. With neither output asked
// for, the command succeeds and writes nothing.
int usage()
{
    return usageError(renderStripUsage());
}

// An absent option gives 0, while text that is no qint16 gives nothing, which the caller turns
// into a usage error.
std::optional<qint16> int16Option(const QCommandLineParser& parser, const QString& name)
{
    return parser.isSet(name) ? int16FromText(parser.value(name)) : qint16{0};
}

// One character a pixel: background, name dot, prefix dot.
void printPixels(const QImage& image, const ChimeiCtl_DX& control)
{
    // rgb() gives a fully opaque value and pixels are compared for equality, so a dot counts only
    // in exactly this colour; any other shade prints as background.
    const QRgb fore = toQColor(control.ForeColor()).rgb();
    const QRgb prefix = toQColor(control.TsugiwaColor()).rgb();
    QTextStream out(stdout);
    out << "width " << image.width() << '\n';
    for (int y = 0; y < image.height(); ++y) {
        QString line(image.width(), u'.');
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // The name's colour is tested first: if both colours were the same, prefix dots would
            // print as # too.
            if (pixel == fore)
                line[x] = u'#';
            else if (pixel == prefix)
                line[x] = u'+';
        }
        out << line << '\n';
    }
}

} // namespace

int renderStripCommand(const QStringList& args)
{
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("NAME"), QString());
    parser.addOptions({
        {QStringLiteral("tsugiwa-mode"), QString(), QStringLiteral("M")},
        {QStringLiteral("font-mode"), QString(), QStringLiteral("F")},
        {QStringLiteral("bold"), QString()},
        {QStringLiteral("tsugiwa-font-mode"), QString(), QStringLiteral("T")},
        {QStringLiteral("tsugiwa-bold"), QString()},
        {QStringLiteral("o"), QString(), QStringLiteral("FILE.png")},
        {QStringLiteral("pixels"), QString()},
    });
    // QCommandLineParser takes the first entry for the program's name, so a word is put in front;
    // without it the first argument would be skipped.
    if (!parser.parse(QStringList{QStringLiteral("strip")} + args) || parser.positionalArguments().size() != 1)
        return usage();
    const auto tsugiwaMode = int16Option(parser, QStringLiteral("tsugiwa-mode"));
    const auto fontMode = int16Option(parser, QStringLiteral("font-mode"));
    const auto tsugiwaFontMode = int16Option(parser, QStringLiteral("tsugiwa-font-mode"));
    if (!tsugiwaMode || !fontMode || !tsugiwaFontMode)
        return usage();

    installFontSubstitutions();
    SteadyClock clock;
    // A new control carries the panel's colours.
    ChimeiCtl_DX control(clock);
    control.setTsugiwaMode(*tsugiwaMode);
    control.setFontMode(*fontMode);
    control.setFontBold(parser.isSet(QStringLiteral("bold")));
    control.setTsugiwaFontMode(*tsugiwaFontMode);
    control.setTsugiwaBold(parser.isSet(QStringLiteral("tsugiwa-bold")));
    // No event loop runs here, so a long name never starts moving.
    control.SetChimei(parser.positionalArguments().first());

    const QImage& image = control.stripImage();
    if (parser.isSet(QStringLiteral("o"))) {
        // A PNG that cannot be written ends the command before any pixels are printed.
        if (const QString reason = writeOutput(parser.value(QStringLiteral("o")), pngOf(image)); !reason.isEmpty())
            return fail(reason);
    }
    if (parser.isSet(QStringLiteral("pixels")))
        printPixels(image, control);
    return 0;
}

QString renderStripUsage()
{
    return QStringLiteral("usage: faretool render strip NAME [--tsugiwa-mode M] [--font-mode F] [--bold]\n"
                          "           [--tsugiwa-font-mode T] [--tsugiwa-bold] [-o FILE.png] [--pixels]\n");
}
