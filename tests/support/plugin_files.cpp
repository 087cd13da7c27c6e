// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/plugin_files.h"

#include "tests/support/fixtures.h"

#include <QJsonArray>
#include <QJsonDocument>

using namespace Qt::StringLiterals;

// Fills a JSON template with the caller's values and writes it through writeFile(), which aborts
// on failure.
void writePlugin(const QString& path, int width, int height, const QByteArray& info, const QStringList& companies,
                 const QString& comment)
{
    const QByteArray names = QJsonDocument(QJsonArray::fromStringList(companies)).toJson(QJsonDocument::Compact);
    // QJsonDocument takes only an array or object at the top, so the comment is escaped inside an
    // array and the brackets are cut off below: ["a"] becomes "a".
    const QByteArray remark = QJsonDocument(QJsonArray{comment}).toJson(QJsonDocument::Compact);
    // The last three texts go in with one arg() call, so a %5 inside a company name stays as it
    // is.
    writeFile(path, QStringLiteral(R"({"format": 1, "info": {"width": %1, "height": %2%3}, "companies": %4,
                                       "comment": %5, "items": [{"type": "rect", "rect": [0, 0, 4, 4], "fill": "#000000"}]})")
                        .arg(width)
                        .arg(height)
                        .arg(info.isEmpty() ? QString() : u", "_s + QString::fromUtf8(info), QString::fromUtf8(names),
                             QString::fromUtf8(remark.sliced(1, remark.size() - 2)))
                        .toUtf8());
}
