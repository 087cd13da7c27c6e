// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/faretool/output.h"

#include "tools/faretool/control_text.h"

#include "core/whole_file_write.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTextStream>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// A control character from a file would act on the terminal, a line or
// paragraph separator would break the line: each is shown as its code.
QString withVisibleControls(const QString& text)
{
    QString shown;
    for (const QChar c : text) {
        const QChar::Category category = c.category();
        if (category != QChar::Other_Control && category != QChar::Separator_Line &&
            category != QChar::Separator_Paragraph)
            shown += c;
        else if (c.unicode() <= 0xFF)
            shown += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QChar(u'0'));
        else
            shown += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QChar(u'0'));
    }
    return shown;
}

QString folderRefusal(const QString& path)
{
    // The absolute path gives a bare name such as out.png a folder too: the current one.
    const QFileInfo folder(QFileInfo(path).absolutePath());
    if (!folder.isDir())
        return QStringLiteral("%1: no folder %2").arg(path, folder.filePath());
    if (!folder.isWritable())
        return QStringLiteral("%1: the folder %2 cannot be written").arg(path, folder.filePath());
    return {};
}

} // namespace

int fail(const QString& reason)
{
    QTextStream(stderr) << "error: " << withVisibleControls(reason) << '\n';
    return 1;
}

void warn(const QString& text)
{
    QTextStream(stderr) << "warning: " << withVisibleControls(text) << '\n';
}

void warnOfTabs(const QString& path, QString& text)
{
    // tabsToSpaces() runs once, before the first warning: it changes the caller's text and gives
    // the lines to warn of.
    for (const int line : tabsToSpaces(text))
        warn(QStringLiteral("%1:%2: a tab, read as a space").arg(path).arg(line));
}

QString jsonString(const QString& text)
{
    // The text is wrapped in an array because a JSON document holds an array or an object at its
    // top. Cutting the first and last byte takes the brackets off again: ["a"] becomes "a" with
    // its quotes kept.
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.sliced(1, array.size() - 2));
}

QString renderOutputRefusal(const QString& path, const QStringList& inputs)
{
    // The folder is looked at only for a path that passed the other checks and does not exist yet.
    const QString reason = outputRefusal(path, inputs);
    return reason.isEmpty() && !QFileInfo(path).exists() ? folderRefusal(path) : reason;
}

QString outputRefusal(const QString& path, const QStringList& inputs)
{
    if (path.isEmpty())
        return QStringLiteral("no output file named");
    const QFileInfo target(path);
    // A new path cannot be a file the command has read, so it passes without being compared with
    // the inputs.
    if (!target.exists())
        return {};
    if (!target.isFile())
        return QStringLiteral("%1: not a regular file; nothing was written").arg(path);
    // Canonical paths resolve links and dots, so the same file is recognised under another
    // spelling. An input that does not exist has an empty canonical path, which cannot match an
    // existing target.
    const QString written = target.canonicalFilePath();
    const bool readsIt = std::any_of(inputs.begin(), inputs.end(), [&written](const QString& input) {
        return QFileInfo(input).canonicalFilePath() == written;
    });
    return readsIt ? QStringLiteral("%1: is also the input; nothing was written").arg(path) : QString();
}

QString writeOutput(const QString& path, const QByteArray& bytes, const QStringList& inputs)
{
    // Asked again here even when a render checked the path before its work, since what stands
    // there may have changed meanwhile.
    if (const QString reason = outputRefusal(path, inputs); !reason.isEmpty())
        return reason;
    const WholeFileWrite written = writeWholeFile(path, bytes);
    return written.succeeded() ? QString() : QStringLiteral("%1: %2").arg(path, written.errorString);
}

QString writeFailure(const QString& path, int error)
{
    if (error == ENOSPC || error == EDQUOT)
        return QStringLiteral("%1: no space left on the device; nothing was written").arg(path);
    // Error 0 means no cause is known; strerror() would word it as a success.
    const QString reason =
        error != 0 ? QString::fromLocal8Bit(std::strerror(error)) : QStringLiteral("cannot be written");
    return QStringLiteral("%1: %2; nothing was written").arg(path, reason);
}

QByteArray pngOf(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The format is named because a buffer has no file name to tell it from.
    image.save(&buffer, "PNG");
    return bytes;
}
