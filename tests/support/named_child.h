// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

#include <stdexcept>

// The child of `parent` whose object name is `name`, as "Check3(0)", for
// tables of cases that name controls; a test naming none fails with the name.
template <class W> W& namedChild(const QObject& parent, const QString& name)
{
    if (auto* child = parent.findChild<W*>(name))
        return *child;
    throw std::invalid_argument("no control named " + name.toStdString());
}
