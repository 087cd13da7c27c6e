#pragma once

#include <QLibrary>
#include <QString>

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

private:
    QFunctionPointer find(const char* symbol);

    QLibrary library_;
    QString error_;
};
