// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/property_bag.h"

#include <algorithm>

// Keeps name and value pairs in a vector and finds them by a linear, case-sensitive search.
// Writing a name again replaces its value in place, so names stay unique and keep the order of
// their first write.
QVariant PropertyBag::ReadProperty(const QString& name, const QVariant& defaultValue) const
{
    const auto found = std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e.first == name; });
    return found != entries_.end() ? found->second : defaultValue;
}

void PropertyBag::WriteProperty(const QString& name, const QVariant& value)
{
    const auto found = std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e.first == name; });
    if (found != entries_.end())
        found->second = value;
    else
        entries_.emplace_back(name, value);
}

QStringList PropertyBag::names() const
{
    QStringList result;
    for (const auto& entry : entries_)
        result.append(entry.first);
    return result;
}
