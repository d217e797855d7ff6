#pragma once
// The machines the window's numbers are checked on: one set to C, one to
// Brazilian Portuguese and one to German, whose locales write 1250 as
// "1.250,00". A machine's locale reaches a program twice: the C library's
// (what printf, iostreams and strtod follow) and Qt's default (what QLocale
// and Qt's widgets follow). Qt's needs nothing of the system; the C
// library's changes only where the system has that locale (C always does).
#include <QLocale>
#include <QString>

#include "tests/support/ProcessGuards.h"

namespace quorlen::test {

struct LocaleDaMaquina {
    const char* qt;
    const char* c;
};

inline constexpr LocaleDaMaquina kLocalesDaMaquina[] = {
    {"C", "C"},
    {"pt_BR", "pt_BR.UTF-8"},
    {"de_DE", "de_DE.UTF-8"},
};

// Qt's default locale and the C library's set to a machine's for the guard's
// lifetime; both as they were afterwards.
class LocaleDaMaquinaGuard {
public:
    explicit LocaleDaMaquinaGuard(const LocaleDaMaquina& locale) : c_(locale.c) {
        QLocale::setDefault(QLocale(QString::fromLatin1(locale.qt)));
    }
    ~LocaleDaMaquinaGuard() { QLocale::setDefault(qtAnterior_); }
    LocaleDaMaquinaGuard(const LocaleDaMaquinaGuard&) = delete;
    LocaleDaMaquinaGuard& operator=(const LocaleDaMaquinaGuard&) = delete;

private:
    LocaleGuard c_;
    QLocale qtAnterior_;
};

}  // namespace quorlen::test
