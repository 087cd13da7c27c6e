#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QString>
#include <QTextStream>

// What the commands print: one "error: " line on failure, JSON on success.

// Prints `reason` as an error and gives the exit code of a failure.
inline int fail(const QString& reason)
{
    QTextStream(stderr) << "error: " << reason << '\n';
    return 1;
}

// `text` as a JSON string, quotes and escapes included.
inline QString jsonString(const QString& text)
{
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.sliced(1, array.size() - 2));
}
