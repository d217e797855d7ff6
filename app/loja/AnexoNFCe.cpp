/*
 * Turns an NFC-e document or its cancellation event into the statements that record it on a sales
 * operation. AnexarXMLNFCe hands ExecutarAnexo a builder that identifies the operation from the
 * query row, checks the document, holds the stored operation and only then builds the statements.
 * An authorisation writes the NFC-e record and then the operation's coupon. A cancellation updates
 * that same record, withdraws the coupon and writes the trace, and it needs the record of an
 * earlier authorisation with the same access key.
 */
#include "app/loja/AnexoNFCe.h"

#include <vector>

#include "app/loja/AnexoOperacao.h"
#include "app/loja/ConsultasBanco.h"
#include "app/loja/SqlCampos.h"
#include "fiscal/common/conversao/Conversao.h"
#include "fiscal/common/conversao/ConversaoEvento.h"
#include "platform/Numbers.h"

namespace quorlen::app {

using platform::DbStatement;

namespace {

// The reasons for refusing an attach, in the words the user reads.
constexpr const char* kSemNFCe = "O XML da NFCe não foi carregado corretamente !";
constexpr const char* kNumero = "O número da NFC-e não confere !";
constexpr const char* kValor = "O valor da NFC-e não confere !";
constexpr const char* kSemEvento = "O XML de evento da NFC-e não foi carregado corretamente !";
constexpr const char* kNaoCancelamento = "O tipo do evento não se refere a um cancelamento !";
constexpr const char* kSemAutorizacao =
    "Ainda não foi anexado o XML de autorização da NFC-e ou as chaves de acesso são diferentes !";

// What the document alone decides, before the operation is read.
void ConferirDocumento(int tipo, const TDocumentosAnexo& documentos) {
    if (tipo == kAnexoAutorizacao) {
        if (documentos.NFe == nullptr) RecusarAnexo(kSemNFCe);
        return;
    }
    // Every kind other than the authorisation is taken as a cancellation. These null checks are
    // what lets the later steps dereference NFe or Evento without testing again.
    if (documentos.Evento == nullptr) RecusarAnexo(kSemEvento);
    if (documentos.Evento->InfEvento.tpEvento != common::TpcnTpEvento::teCancelamento) RecusarAnexo(kNaoCancelamento);
}

// Compares the note's number and total with the stored operation. A cancellation has neither to
// compare; it is tied to its note by the access key that MontarAnexo adds to the condition.
void ConferirOperacao(int tipo, const TOperacaoAnexo& operacao, const TDocumentosAnexo& documentos) {
    if (tipo != kAnexoAutorizacao) return;
    const nfe::TNFe& nfe = *documentos.NFe;
    if (!NumeroCupomConfere(operacao, nfe.Ide.nNF)) RecusarAnexo(kNumero);
    // The match is exact: a stored 100.00 against a note of 100.01 is refused.
    if (operacao.valor != nfe.Total.ICMSTot.vNF) RecusarAnexo(kValor);
}

// Adds two statements, the NFC-e record and the coupon columns of the operation's own table. Both
// take their date from the receipt in the protocol, not from the issue of the note.
void Autorizacao(const TOperacaoAnexo& operacao, const TCampos& condicao, const TDocumentosAnexo& documentos,
                 const std::string& arquivo, platform::DbQuery& oSQL, std::vector<DbStatement>& comandos) {
    const nfe::TNFe& nfe = *documentos.NFe;
    const nfe::TProcNFe& proc = nfe.procNFe;
    TCampos colunas;
    colunas.AdicionarCampo("CFIPRCNFC", TextoAnexo("CE"));
    // The environment goes from enum to its text code and then to a number; a text that is no
    // number would be stored as 0.
    colunas.AdicionarCampo("CFIAMBNFC",
                           SqlInteiro(platform::StrToIntDef(common::TipoAmbienteParaTexto(nfe.Ide.tpAmb), 0)));
    colunas.AdicionarCampo("CFIECFNFC", SqlInteiro(nfe.Ide.serie));
    colunas.AdicionarCampo("CFINCFNFC", SqlInteiro(nfe.Ide.nNF));
    colunas.AdicionarCampo("CFIDATNFC", SqlData(proc.dhRecbto));
    colunas.AdicionarCampo("CFIHORNFC", SqlHora(proc.dhRecbto));
    colunas.AdicionarCampo("CFICHVNFC", TextoAnexo(proc.chNFe));
    colunas.AdicionarCampo("CFIXMLNFC", XMLAnexo(TextoArmazenadoDoArquivo(documentos, arquivo).ToUtf8()));
    colunas.AdicionarCampo("CFINSENFC", TextoAnexo(std::to_string(nfe.Ide.serie)));
    // The operation's value equals the note's total here, since ConferirOperacao has already
    // refused any difference.
    colunas.AdicionarCampo("CFIVALNFC", SqlMoeda(operacao.valor));
    colunas.AdicionarCampo("CFIRECNFC", TextoAnexo(proc.nProt));
    colunas.AdicionarCampo("CFISTANFC", SqlInteiro(proc.cStat));
    colunas.AdicionarCampo("CFITPENFC", TextoAnexo("1"));
    colunas.AdicionarCampo("CFIVSWNFC", TextoAnexo(nfe.Ide.verProc));
    comandos.push_back(GravarRegistro(oSQL, "TQNFCCFI", condicao, condicao, colunas));

    TCampos cupom;
    // The coupon's column names depend on the origin of the operation, so CampoOrigem builds each
    // from its suffix.
    cupom.AdicionarCampo(CampoOrigem(operacao, "TCF"), TextoAnexo("NFC"));
    cupom.AdicionarCampo(CampoOrigem(operacao, "ECF"), SqlInteiro(nfe.Ide.serie));
    cupom.AdicionarCampo(CampoOrigem(operacao, "NCF"), SqlInteiro(nfe.Ide.nNF));
    cupom.AdicionarCampo(CampoOrigem(operacao, "NSE"), SqlInteiro(nfe.Ide.serie));
    cupom.AdicionarCampo(operacao.origem.colunaDataNFCe, SqlData(proc.dhRecbto));
    comandos.push_back(GravarCupomOperacao(operacao, std::move(cupom)));
}

void Cancelamento(const TOperacaoAnexo& operacao, const TCampos& condicao, const TDocumentosAnexo& documentos,
                  const std::string& arquivo, platform::DbQuery& oSQL, std::vector<DbStatement>& comandos) {
    // condicao already holds the event's access key, so a missing record and a record with another
    // key end in the same refusal.
    if (!RegistroExiste(oSQL, "TQNFCCFI", condicao)) RecusarAnexo(kSemAutorizacao);
    const nfe::TRetInfEvento& retorno = documentos.Evento->RetInfEvento;
    TCampos colunas;
    // Replaces the "CE" that the authorisation wrote in this column.
    colunas.AdicionarCampo("CFIPRCNFC", TextoAnexo("CC"));
    colunas.AdicionarCampo("CFIDTCNFC", SqlData(retorno.dhRegEvento));
    colunas.AdicionarCampo("CFIHRCNFC", SqlHora(retorno.dhRegEvento));
    colunas.AdicionarCampo("CFIPCNNFC", TextoAnexo(retorno.nProt));
    // The event goes to a column of its own, so the authorised document in CFIXMLNFC stays as it
    // was. The upload reads both columns.
    colunas.AdicionarCampo("CFIXMCNFC", XMLAnexo(TextoArmazenadoDoArquivo(documentos, arquivo).ToUtf8()));
    comandos.push_back(MontarSQLCampos("U", "TQNFCCFI", colunas, condicao));

    comandos.push_back(RetirarCupomOperacao(operacao));

    TCampos motivo;
    motivo.AdicionarCampo("CFIDATMTC", SqlData(retorno.dhRegEvento));
    motivo.AdicionarCampo("CFIDESMTC", TextoAnexo(retorno.xMotivo));
    // The trace keeps the registration date and the reason given in the reply to the event.
    comandos.push_back(GravarRastroCancelamento(oSQL, operacao, motivo));
}

// The statements of the attach to the operation as the store holds it
// (OperacaoRetida), once the document alone has passed its checks.
std::vector<DbStatement> MontarAnexo(int tipo, const TOperacaoAnexo& operacao, const TDocumentosAnexo& documentos,
                                     const std::string& arquivo, platform::DbQuery& oSQL) {
    ConferirOperacao(tipo, operacao, documentos);
    TCampos condicao = CondicaoRegistro(operacao, "NFC");
    std::vector<DbStatement> comandos;
    if (tipo == kAnexoAutorizacao) {
        Autorizacao(operacao, condicao, documentos, arquivo, oSQL, comandos);
    } else {
        // Only the cancellation narrows the condition by key. It serves both the existence check
        // and the WHERE of the update, so a record with another key is never changed.
        condicao.AdicionarCampo("CFICHVNFC", SqlTexto(documentos.Evento->InfEvento.chNFe));
        Cancelamento(operacao, condicao, documentos, arquivo, oSQL, comandos);
    }
    return comandos;
}

}  // namespace

bool AnexarXMLNFCe(int tipo, const platform::DbQuery& query, const TDocumentosAnexo& documentos,
                   const std::string& arquivo, TContextoAnexo& contexto, std::string& mensagem, std::string& script,
                   bool interativo) {
    return ExecutarAnexo(
        [&] {
            // The row serves to identify the operation; the comparisons and the statements use the
            // copy read by OperacaoRetida. The document is checked in between, so a wrong file is
            // refused before the operation is read and held.
            const TOperacaoAnexo operacao = OperacaoDaLinha(query);
            ConferirDocumento(tipo, documentos);
            return MontarAnexo(tipo, OperacaoRetida(contexto.oSQL, operacao), documentos, arquivo, contexto.oSQL);
        },
        contexto, mensagem, script, interativo);
}

}  // namespace quorlen::app
