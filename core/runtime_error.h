// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <stdexcept>

// A run-time failure with its error number, as the event handlers report it:
// some show a fixed text for certain numbers, the rest show `description()`.
class RuntimeError : public std::runtime_error {
public:
    enum Number : int {
        InvalidCall = 5,
        Overflow = 6,
        OutOfMemory = 7,
        SubscriptOutOfRange = 9,
        TypeMismatch = 13,
        OutOfStackSpace = 28,
        InternalError = 51,
        BadFileName = 52,
        FileNotFound = 53,
        DeviceIoError = 57,
        DiskFull = 61,
        InputPastEnd = 62,
        DeviceUnavailable = 68,
        PermissionDenied = 70,
        PathFileAccessError = 75,
        PathNotFound = 76,
        ControlArrayElementMissing = 340,
        InvalidPropertyValue = 380,
        InvalidPicture = 481,
    };

    explicit RuntimeError(int number);
    RuntimeError(int number, const QString& description);

    int number() const { return number_; }
    QString description() const { return description_; }

    // The standard wording for a number; unknown numbers get a generic text.
    static QString describe(int number);

private:
    int number_;
    QString description_;
};
