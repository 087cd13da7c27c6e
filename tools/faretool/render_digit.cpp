// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/faretool/command.h"
#include "tools/faretool/int16_text.h"
#include "tools/faretool/output.h"

#include "controls/degit/m_degit.h"
#include "platform/qt_resource_dialogs.h"

#include <QImage>
#include <QPixmap>
#include <QTextStream>

#include <array>
#include <cmath>
#include <map>
#include <optional>

namespace {

// Applied through the control's setters in this order.
struct Setting {
    const char16_t* option;
    // A pointer to the setter lets one loop apply settings of every kind.
    void (M_Degit::*set)(qint16);
};
// parse() recognises the options by this table, and the command walks it to apply them, so the
// order typed does not matter. An option added here needs its place in the usage text too.
constexpr std::array<Setting, 6> kSettings = {{
    {u"--keta", &M_Degit::setKeta},
    {u"--size", &M_Degit::setDegitSize},
    {u"--style", &M_Degit::setDegitStyle},
    {u"--zero-mode", &M_Degit::setZeroMode},
    {u"--fill-zero", &M_Degit::setFillZero},
    {u"--shift", &M_Degit::setShift},
}};

int usage()
{
    return usageError(renderDigitUsage());
}

// A 16-bit integer or a double when the text reads as one, as hosts pass them.
QVariant digitValue(const QString& text)
{
    // Tried first because it is the narrower type: "12" becomes a 16-bit integer, while "40000"
    // does not fit and goes on to become a double, as "1.5" does.
    if (const std::optional<qint16> whole = int16FromText(text))
        return QVariant::fromValue(*whole);
    bool ok = false;
    const double number = text.toDouble(&ok);
    return ok && std::isfinite(number) ? QVariant(number) : QVariant(text);
}

struct Request {
    QString value;
    bool asText = false;
    // Holds only the options given, so the control keeps its own default for the others.
    std::map<QString, qint16> settings;
    QString output;
};

// Sorts the arguments into a request, or gives nothing when they do not fit. Only the known option
// names count as options, so "-5" is taken as the value; a second value is refused.
std::optional<Request> parse(const QStringList& args)
{
    Request request;
    // Optional, so that an empty text given as the value differs from no value at all.
    std::optional<QString> value;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        const auto setting = std::find_if(kSettings.begin(), kSettings.end(),
                                          [&](const Setting& s) { return arg == QStringView(s.option); });
        const bool takesValue = setting != kSettings.end() || arg == u"-o";
        // Checked before the branches below step to the next argument, which would otherwise run
        // past the end.
        if (takesValue && i + 1 == args.size())
            return std::nullopt;
        if (arg == u"--text") {
            request.asText = true;
        } else if (arg == u"-o") {
            request.output = args[++i];
        } else if (setting != kSettings.end()) {
            const std::optional<qint16> number = int16FromText(args[++i]);
            if (!number)
                return std::nullopt;
            // An option given twice keeps its last number.
            request.settings[arg] = *number;
        } else if (!value) {
            value = arg;
        } else {
            return std::nullopt;
        }
    }
    if (!value)
        return std::nullopt;
    request.value = *value;
    return request;
}

} // namespace

int renderDigitCommand(const QStringList& args)
{
    const std::optional<Request> request = parse(args);
    if (!request)
        return usage();

    // Declared before the control that is handed it, so it is destroyed after it.
    QtResourceDialogs dialogs(degitPreviewImage);
    M_Degit digit(dialogs);
    for (const Setting& setting : kSettings) {
        const auto given = request->settings.find(QString::fromUtf16(setting.option));
        if (given != request->settings.end())
            (digit.*setting.set)(given->second);
    }
    digit.setValue(request->asText ? QVariant(request->value) : digitValue(request->value));

    // The brackets make the padding visible: "12" on a control of five digits prints as [   12]. A
    // longer text is not cut.
    QTextStream(stdout) << '[' << digit.shownText().rightJustified(digit.Keta()) << "]\n";
    if (request->output.isEmpty())
        return 0;
    const QString reason = writeOutput(request->output, pngOf(digit.grab().toImage()));
    return reason.isEmpty() ? 0 : fail(reason);
}

QString renderDigitUsage()
{
    return QStringLiteral("usage: faretool render digit VALUE [--text] [--keta K] [--size S] [--style Y]\n"
                          "           [--zero-mode Z] [--fill-zero F] [--shift H] [-o FILE.png]\n");
}
