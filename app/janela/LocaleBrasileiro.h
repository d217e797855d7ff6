#pragma once
// The window is Brazilian whatever the machine's locale: Qt's default locale
// (the numbers, dates and sizes its widgets write) is Brazilian Portuguese,
// and so are Qt's own texts (the buttons of its dialogs, the text fields'
// context menu, its file dialog). The program's own texts never go through a
// locale: the numbers the window writes keep the program's form, "." before
// the decimals ("1250.00"), and what the workflows compare and write to SQL
// keeps its own.
#include <QLibraryInfo>
#include <QString>

class QCoreApplication;

namespace quorlen::app {

// Sets Qt's default locale to pt_BR and installs into app the Brazilian
// Portuguese translation of Qt's base texts found in pasta; call it before
// any window exists. Without the translation file the locale is set all the
// same and it gives false: Qt's own texts then stay in English.
bool InstalarLocaleBrasileiro(QCoreApplication& app,
                              const QString& pasta = QLibraryInfo::path(QLibraryInfo::TranslationsPath));

}  // namespace quorlen::app
