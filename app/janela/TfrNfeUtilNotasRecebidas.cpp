// Saving the received notes listed in their grid as files, one per note with
// its stored XML, under the busy state, each note's line in the log panel as
// it goes.
#include <QCoreApplication>
#include <QPushButton>
#include <QTextEdit>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/janela/LogEmLote.h"
#include "app/janela/ProcessoEmAndamento.h"
#include "app/janela/TfrNfeUtil.h"
#include "app/loja/Dialogs.h"
#include "app/loja/NotasRecebidas.h"
#include "platform/Exception.h"
#include "platform/Text.h"

namespace quorlen::app {

void TfrNfeUtil::LigarNotasRecebidas() { Ligar(btNOE_SalvarXML, &TfrNfeUtil::btNOE_SalvarXMLClick); }

void TfrNfeUtil::btNOE_SalvarXMLClick() {
    logPainel_->Limpar();
    if (!qryNOE.Active()) {
        dialogs_.ShowMessage("Não foi efetuado o filtro para processamento!");
        return;
    }
    const std::filesystem::path pasta = PastaNotasRecebidas();
    // With an error code the call does not throw when the folder cannot be created. The directory
    // test below decides instead, so a folder that already exists is accepted and a missing one
    // ends the run without a message.
    std::error_code erro;
    std::filesystem::create_directories(pasta, erro);
    if (!std::filesystem::is_directory(pasta)) return;

    TProcessoEmAndamento processo(*this);
    // The loop walks the grid's own query, so the current record is remembered here and restored
    // afterwards.
    const int linha = qryNOE.RecNo();
    for (qryNOE.First(); !qryNOE.Eof(); qryNOE.Next()) {
        const std::string chave = qryNOE.FieldByName("CFICHVNFE").AsString();
        // Logged before the XML is looked at, so a note without stored XML also gets its line
        // although no file is written for it.
        GravarLog("Salvando " + ArquivoNotaRecebida(pasta, chave).string(), false, clBlack, false);
        QCoreApplication::processEvents();
        const std::string xml = qryNOE.FieldByName("CFIXMLNFE").AsString();
        if (platform::Trim(xml).empty()) continue;
        // A note that cannot be saved costs only a red line; the remaining notes are still
        // processed.
        try {
            GravarNotaRecebida(pasta, chave, xml);
        } catch (const platform::Exception& falha) {
            GravarLog(std::string("Erro: ") + falha.what(), false, clRed, false);
        }
    }
    // Puts the query back on the record the user had selected before the grid is shown again.
    qryNOE.SetRecNo(linha);
    dsNOE.Mostrar();
    dialogs_.ShowMessage("Processamento concluído!");
}

}  // namespace quorlen::app
