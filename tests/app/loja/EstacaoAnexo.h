#pragma once
// A workstation of the store of its own: its session, the attach's queries,
// dialogs and log panel, the row its grid last read and the documents of the
// file it last loaded, as a second window on another machine has them.
#include <memory>
#include <string>

#include "app/loja/AnexoNFCe.h"
#include "app/loja/AnexoNFe.h"
#include "app/loja/AnexoSAT.h"
#include "app/loja/Filtro.h"
#include "app/loja/FiltroOperacoes.h"
#include "fiscal/cfe_sat/canc/CFeCanc.h"
#include "fiscal/cfe_sat/cfe/CFe.h"
#include "fiscal/nfe/eventos/EventoNFe.h"
#include "fiscal/nfe/modelo/NFe.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbQuery.h"
#include "tests/app/loja/AnexoFixture.h"
#include "tests/app/support/ScriptedDialogs.h"

namespace quorlen::test {

struct EstacaoAnexo {
    explicit EstacaoAnexo(const platform::DbSettings& banco) : conexao(banco) { conexao.Connect(); }

    void CarregarNFe(const std::string& caminho) {
        arquivo = caminho;
        test::CarregarNFe(caminho, nfe, documentos);
    }
    void CarregarEvento(const std::string& caminho) {
        arquivo = caminho;
        test::CarregarEvento(caminho, evento, documentos);
    }
    // The NF-e grid's row of the note, read now.
    void LerNota(int64_t codigo) {
        grade.Open(platform::DbStatement("SELECT * FROM TQNOTCFI WHERE CFICODNOT = " + std::to_string(codigo)));
        nota = app::NotaDaLinha(grade);
        grade.Close();
    }
    // The NFC-e grid's rows of the operations of the origin, read now: the
    // query stays on its first row, as the grid does.
    void LerOperacoes(const std::string& origem) {
        grade.Open(app::SQLOperacoes(origem, platform::DbStatement("1 = 1"), -1));
    }
    // The CF-e page's rows of the operations of the origin, whatever their
    // date, read now; the query stays on its first row.
    void LerOperacoesSAT(const std::string& origem) {
        app::TFiltro filtro;
        filtro.DataIni = "01/01/1900";
        filtro.DataFim = "31/12/2999";
        grade.Open(app::SQLOperacoesSAT(origem, filtro));
    }

    bool AnexarNFe(int tipo) { return app::AnexarXMLNFe(tipo, documentos, arquivo, nota, contexto, mensagem, script); }
    bool AnexarNFCe(int tipo) {
        return app::AnexarXMLNFCe(tipo, grade, documentos, arquivo, contexto, mensagem, script, true);
    }
    // The CF-e page's attach of arquivo, which it reads into cfe or
    // cancelamento, as the SAT component holds them.
    bool AnexarSAT(int tipo) { return app::AnexarXMLSAT(tipo, grade, cfe, cancelamento, arquivo, contexto, mensagem); }

    platform::DbConnection conexao;
    platform::DbQuery oSQL{conexao};
    platform::DbQuery oUpdate{conexao};
    platform::DbQuery grade{conexao};
    ScriptedDialogs dialogs;
    app::TContextoAnexo contexto{oSQL, oUpdate, dialogs, [](const std::string&) {}};
    std::string arquivo;
    app::TNotaAnexo nota;
    std::unique_ptr<nfe::TNFe> nfe;
    nfe::TEventoNFe evento;
    app::TDocumentosAnexo documentos;
    sat::TCFe cfe;
    sat::TCFeCanc cancelamento;
    std::string mensagem;
    std::string script;
};

}  // namespace quorlen::test
