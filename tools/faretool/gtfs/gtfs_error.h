// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <variant>

// Why a feed, or what was asked of it, cannot be used: for the one who runs the import.
struct GtfsError {
    QString reason;
};

template <typename T> using GtfsResult = std::variant<T, GtfsError>;
