// The import tab of the tools page: its folder pickers, its Cancel, its log
// and the look-up of a document's record; the run itself is TImportacaoXML.
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

#include "app/janela/ImportacaoPastas.h"
#include "app/janela/LogEmLote.h"
#include "app/janela/SaidaImportacao.h"
#include "app/janela/TfrNfeUtil.h"
#include "app/loja/Dialogs.h"
#include "app/loja/ImportacaoXML.h"
#include "app/loja/TorLibXE.h"
#include "platform/Text.h"

namespace quorlen::app {

void TfrNfeUtil::LigarImportacao() {
    Ligar(btImpXML, &TfrNfeUtil::btImpXMLClick);
    Ligar(btCanceImpXML, &TfrNfeUtil::btCanceImpXMLClick);
    Ligar(btDirOrigemXML, &TfrNfeUtil::btDirOrigemXMLClick);
    Ligar(btDirDestinoXML, &TfrNfeUtil::btDirDestinoXMLClick);
}

void TfrNfeUtil::btImpXMLClick() {
    if (!ConectarBanco()) return;
    TImportacaoXML(*this).Executar();
}

void TfrNfeUtil::btCanceImpXMLClick() { CancelarProcesso = true; }

namespace {

void EscolherPasta(Dialogs& dialogs, QLineEdit& edit) {
    if (const auto pasta = dialogs.SelectFolder(edit.text().toStdString()))
        edit.setText(QString::fromStdString(*pasta));
}

}  // namespace

void TfrNfeUtil::btDirOrigemXMLClick() { EscolherPasta(dialogs_, *edDirOrigemXML); }

void TfrNfeUtil::btDirDestinoXMLClick() { EscolherPasta(dialogs_, *edDirDestinoXML); }

void TfrNfeUtil::LogImportacao(const std::string& texto, TColor cor) { saidaImportacao_->Linha(texto, cor); }

bool TfrNfeUtil::LocalizarOperacao(platform::DbQuery& query, const std::string& tipo, int64_t numero,
                                   const std::string& serie, int cStat) {
    LogImportacao("Localizando " + DescricaoDocumento(tipo, numero, serie), clBlack);
    // The same look-up for every file of the run: planned once.
    AbrirLocalizacao(query, tipo, numero, serie, cStat);
    return !query.IsEmpty();
}

}  // namespace quorlen::app
