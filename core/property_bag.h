// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QVariant>

#include <utility>
#include <vector>

// The saved properties of a control instance, in the order they were written.
class PropertyBag {
public:
    // The stored value, or `defaultValue` when the bag has no such entry.
    QVariant ReadProperty(const QString& name, const QVariant& defaultValue) const;
    void WriteProperty(const QString& name, const QVariant& value);

    QStringList names() const;

private:
    std::vector<std::pair<QString, QVariant>> entries_;
};
