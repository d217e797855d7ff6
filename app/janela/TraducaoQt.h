#pragma once
// Qt's own texts (the buttons of its dialogs, the text fields' context menu,
// its standard dialogs) in Portuguese, as the rest of the window speaks.
#include <QLibraryInfo>
#include <QString>

class QCoreApplication;

namespace quorlen::app {

// Installs the Brazilian Portuguese translation of Qt's base texts found in
// pasta into app; call it before any window exists. Without the translation
// file nothing changes and it gives false: Qt then speaks English.
bool InstalarTraducaoQt(QCoreApplication& app,
                        const QString& pasta = QLibraryInfo::path(QLibraryInfo::TranslationsPath));

}  // namespace quorlen::app
