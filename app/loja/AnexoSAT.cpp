/*
 * Attaches a CF-e file, or the cancellation of one, to the operation on the query's current row.
 * AnexarXMLSAT gives ExecutarAnexo a function that names the operation, loads the file and checks
 * what the document alone decides, and only then locks the operation, so a file refused by then
 * holds no row. MontarAnexo checks the document against the locked operation and returns the
 * statements, which run as one script. Columns are filled from the parsed document, while the text
 * it was parsed from is stored whole.
 */
#include "app/loja/AnexoSAT.h"

#include <vector>

#include "app/loja/AnexoOperacao.h"
#include "app/loja/ConsultasBanco.h"
#include "app/loja/SqlCampos.h"
#include "app/loja/TorLibXE_Fiscal.h"
#include "platform/Text.h"
#include "platform/XmlEncoding.h"

namespace quorlen::app {

using platform::DbStatement;

namespace {

constexpr const char* kNumero = "O número do CF-e não confere !";
constexpr const char* kValor = "O valor do CF-e não confere !";
constexpr const char* kNaoCancelamento = "O tipo do evento não se refere a um cancelamento !";
// One text covers both causes because the search uses the operation's record key and the coupon's
// access key together: either mismatch just finds no row.
constexpr const char* kSemAutorizacao =
    "Ainda não foi anexado o XML de autorização do SATCF-e ou as chaves de acesso são diferentes !";

// chCanc is "CFe" followed by the cancelled coupon's key.
constexpr int kInicioChaveCancelada = 4;
// Copy counts from 1, so after the three characters of "CFe" the key takes positions 4 to 47.
constexpr int kTamanhoChave = 44;

// What the document alone decides, before the operation is read.
void ConferirDocumento(int tipo, const sat::TCFeCanc& cancelamento) {
    // Without chCanc there is no key to find the coupon by, so the file is refused before the
    // operation is locked.
    if (tipo != kAnexoAutorizacao && cancelamento.infCFe.chCanc.empty()) RecusarAnexo(kNaoCancelamento);
}

// A cancellation is not compared by number or value; its access key ties it to the coupon in the
// search made by Cancelamento.
void ConferirOperacao(int tipo, const TOperacaoAnexo& operacao, const sat::TCFe& cfe) {
    if (tipo != kAnexoAutorizacao) return;
    if (!NumeroCupomConfere(operacao, cfe.ide.nCFe)) RecusarAnexo(kNumero);
    if (operacao.valor != cfe.Total.vCFe) RecusarAnexo(kValor);
}

void Autorizacao(const TOperacaoAnexo& operacao, const TCampos& condicao, const sat::TCFe& cfe,
                 const platform::AnsiString& armazenado, platform::DbQuery& oSQL, std::vector<DbStatement>& comandos) {
    const sat::Tide& ide = cfe.ide;
    TCampos colunas;
    colunas.AdicionarCampo("CFIECFNFC", SqlInteiro(ide.numeroCaixa));
    colunas.AdicionarCampo("CFINCFNFC", SqlInteiro(ide.nCFe));
    colunas.AdicionarCampo("CFIDGVNFC", SqlInteiro(ide.cDV));
    colunas.AdicionarCampo("CFINUMNFC", SqlInteiro(ide.cNF));
    colunas.AdicionarCampo("CFIDATNFC", SqlData(ide.dEmi()));
    colunas.AdicionarCampo("CFIHORNFC", SqlHora(ide.hEmi()));
    // MontarAnexo searches this column for the key it cuts out of chCanc when a cancellation is
    // attached.
    colunas.AdicionarCampo("CFICHVNFC", TextoAnexo(cfe.infCFe.ID));
    colunas.AdicionarCampo("CFIXMLNFC", XMLAnexo(armazenado.ToUtf8()));
    colunas.AdicionarCampo("CFINSENFC", TextoAnexo(std::to_string(ide.nserieSAT)));
    // ConferirOperacao has already required this value to equal the document's total.
    colunas.AdicionarCampo("CFIVALNFC", SqlMoeda(operacao.valor));
    comandos.push_back(GravarRegistro(oSQL, "TQNFCCFI", condicao, condicao, colunas));

    TCampos cupom;
    cupom.AdicionarCampo(CampoOrigem(operacao, "TCF"), TextoAnexo("SAT"));
    cupom.AdicionarCampo(CampoOrigem(operacao, "ECF"), SqlInteiro(ide.numeroCaixa));
    cupom.AdicionarCampo(CampoOrigem(operacao, "NCF"), SqlInteiro(ide.nCFe));
    // The CF-e's date goes to CFIDTCPED or CFIDTCFCO by the operation's suffix; colunaDataNFCe
    // plays no part here.
    cupom.AdicionarCampo(CampoOrigem(operacao, "DTC"), SqlData(ide.dEmi()));
    cupom.AdicionarCampo(CampoOrigem(operacao, "NSE"), TextoAnexo(std::to_string(ide.nserieSAT)));
    // The coupon columns are moved in, and GravarCupomOperacao appends type and status changes to
    // them, so cupom must not be used afterwards.
    comandos.push_back(GravarCupomOperacao(operacao, std::move(cupom)));
}

void Cancelamento(const TOperacaoAnexo& operacao, const TCampos& condicao, const sat::TCFeCanc& cancelamento,
                  const platform::AnsiString& armazenado, platform::DbQuery& oSQL, std::vector<DbStatement>& comandos) {
    // A cancellation only updates: with no authorised record to complete, it is refused before a
    // statement is built.
    if (!RegistroExiste(oSQL, "TQNFCCFI", condicao)) RecusarAnexo(kSemAutorizacao);
    const sat::canc::Tide& ide = cancelamento.ide;
    TCampos colunas;
    // The cancellation's number, date, time and text have columns of their own, so those of the
    // coupon stay on the record.
    colunas.AdicionarCampo("CFINCCNFC", SqlInteiro(ide.nCFe));
    colunas.AdicionarCampo("CFIDTCNFC", SqlData(ide.dEmi()));
    colunas.AdicionarCampo("CFIHRCNFC", SqlHora(ide.hEmi()));
    colunas.AdicionarCampo("CFIXMCNFC", XMLAnexo(armazenado.ToUtf8()));
    comandos.push_back(MontarSQLCampos("U", "TQNFCCFI", colunas, condicao));

    // This statement sets the stored coupon number to 0, but operacao is a copy read earlier and
    // still carries the number that keys the trace below.
    comandos.push_back(RetirarCupomOperacao(operacao));

    // The device's cancellation carries no reason.
    TCampos data;
    data.AdicionarCampo("CFIDATMTC", SqlData(ide.dEmi()));
    comandos.push_back(GravarRastroCancelamento(oSQL, operacao, data));
}

// The statements of the attach to the operation as the store holds it
// (OperacaoRetida), the document loaded and armazenado the text stored for
// its file, once the document alone has passed its checks.
std::vector<DbStatement> MontarAnexo(int tipo, const TOperacaoAnexo& operacao, const sat::TCFe& cfe,
                                     const sat::TCFeCanc& cancelamento, const platform::AnsiString& armazenado,
                                     platform::DbQuery& oSQL) {
    ConferirOperacao(tipo, operacao, cfe);
    TCampos condicao = CondicaoRegistro(operacao, "SAT");
    std::vector<DbStatement> comandos;
    if (tipo == kAnexoAutorizacao) {
        Autorizacao(operacao, condicao, cfe, armazenado, oSQL, comandos);
    } else {
        // Only the cancellation adds the access key to the condition. The authorisation leaves it
        // out, so attaching another file to the same operation updates its record instead of
        // inserting a second one.
        condicao.AdicionarCampo(
            "CFICHVNFC", SqlTexto(platform::Copy(cancelamento.infCFe.chCanc, kInicioChaveCancelada, kTamanhoChave)));
        Cancelamento(operacao, condicao, cancelamento, armazenado, oSQL, comandos);
    }
    return comandos;
}

}  // namespace

platform::AnsiString CarregarXMLSAT(int tipo, const std::string& arquivo, sat::TCFe& cfe, sat::TCFeCanc& cancelamento) {
    const std::string bytes = BytesDoArquivo(arquivo);
    // Decoded here only for an encoding the program does not read to be
    // refused by name: the document is read from the stored text below, which
    // reads back as UTF-8 and says so.
    std::string caracteres;
    platform::DecodeXml(bytes, caracteres);
    platform::AnsiString armazenado = TextoArmazenado(bytes);
    std::string documento = TrocarAspasXML(armazenado.ToUtf8(), kLerXML);
    if (tipo == kAnexoAutorizacao) {
        // The objects belong to the caller and may hold an earlier file, whose signature or chCanc
        // must not count for this one.
        cfe.Clear();
        cfe.SetXMLString(std::move(documento));
        // Only a coupon signed by its device is a CF-e issued for a sale.
        if (cfe.signature.SignatureValue.empty()) RecusarAnexo(kCFeNaoCarregado);
    } else {
        cancelamento.Clear();
        cancelamento.SetXMLString(std::move(documento));
    }
    return armazenado;
}

bool AnexarXMLSAT(int tipo, const platform::DbQuery& query, sat::TCFe& cfe, sat::TCFeCanc& cancelamento,
                  const std::string& arquivo, TContextoAnexo& contexto, std::string& mensagem) {
    // ExecutarAnexo needs somewhere to put the script; this caller does not pass it on.
    std::string script;
    return ExecutarAnexo(
        [&] {
            // Reading the row first refuses an unknown origin before the file is opened.
            const TOperacaoAnexo operacao = OperacaoDaLinha(query);
            const platform::AnsiString armazenado = CarregarXMLSAT(tipo, arquivo, cfe, cancelamento);
            ConferirDocumento(tipo, cancelamento);
            // The lock and the later lookups share contexto.oSQL, which OperacaoRetida closes
            // again before MontarAnexo uses it.
            return MontarAnexo(tipo, OperacaoRetida(contexto.oSQL, operacao), cfe, cancelamento, armazenado,
                               contexto.oSQL);
        },
        contexto, mensagem, script, false);
}

}  // namespace quorlen::app
