// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLibrary>
#include <QLoggingCategory>
#include <QString>

#include <optional>

// A shared library opened when it is first needed instead of when the
// program starts: a start then maps none of the libraries it brings, and a
// missing one costs only what needs it, with a message. Once opened it stays
// for the life of the process.
class LazyLibrary {
public:
    // `soname` as the dynamic loader looks it up, such as "libzint.so.2.11".
    explicit LazyLibrary(const char* soname) : library_(QString::fromUtf8(soname)) {}

    // Sets `function` to the library's `symbol`; null when the library or
    // the symbol is missing.
    template <class Function> void resolve(Function*& function, const char* symbol)
    {
        function = reinterpret_cast<Function*>(find(symbol));
    }

    // Why the library cannot be used: the first miss of resolve(), empty
    // while there was none.
    const QString& errorString() const { return error_; }

    // The functions of `soname` that `bind(library, api)` resolves, opened
    // at the first call from each place; null when one is missing, which is
    // logged once in `category` after `unavailable`.
    template <class Api, class Bind>
    static const Api* openOnce(const char* soname, const QLoggingCategory& (*category)(), const char* unavailable,
                               Bind bind)
    {
        static const std::optional<Api> opened = [&]() -> std::optional<Api> {
            LazyLibrary library(soname);
            Api api{};
            bind(library, api);
            if (library.errorString().isEmpty())
                return api;
            qCWarning(category, "%s: %s", unavailable, qUtf8Printable(library.errorString()));
            return std::nullopt;
        }();
        return opened ? &*opened : nullptr;
    }

private:
    QFunctionPointer find(const char* symbol);

    QLibrary library_;
    QString error_;
};
