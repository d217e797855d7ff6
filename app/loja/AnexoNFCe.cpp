#include "app/loja/AnexoNFCe.h"

#include "app/loja/ConsultasBanco.h"
#include "app/loja/SqlCampos.h"
#include "app/loja/TorLibXE_Fiscal.h"
#include "fiscal/common/Conversao.h"
#include "fiscal/common/ConversaoEvento.h"
#include "platform/Exception.h"
#include "platform/Numbers.h"
#include "platform/Text.h"

namespace quorlen::app {

using platform::DbStatement;

namespace {

constexpr const char* kSemNFCe = "O XML da NFCe não foi carregado corretamente !";
constexpr const char* kNumero = "O número da NFC-e não confere !";
constexpr const char* kValor = "O valor da NFC-e não confere !";
constexpr const char* kSemEvento = "O XML de evento da NFC-e não foi carregado corretamente !";
constexpr const char* kNaoCancelamento = "O tipo do evento não se refere a um cancelamento !";
constexpr const char* kSemAutorizacao =
    "Ainda não foi anexado o XML de autorização da NFC-e ou as chaves de acesso são diferentes !";

// What differs between an order and an account closing: the coupon date's
// column and the status that a coupon turns into another and back.
struct TOrigemNFC {
    const char* sigla;
    const char* colunaDataCupom;
    const char* statusSemCupom;
    const char* statusComCupom;
};

constexpr TOrigemNFC kOrigens[] = {
    {"PED", "CFIDTCPED", "Reser", "Venda"},
    {"FCO", "CFIDCFFCO", "Cupom", "CupCF"},
};

const TOrigemNFC& OrigemDaLinha(const platform::DbQuery& query) {
    const std::string origem = query.FieldByName("CFITIPPED").AsString();
    for (const TOrigemNFC& linha : kOrigens) {
        if (origem == linha.sigla) return linha;
    }
    throw platform::Exception("A origem da operação não é reconhecida: '" + origem + "' !");
}

// What the checks and statements read of the operation's row.
struct TOperacao {
    const TOrigemNFC& origem;
    int64_t codigo;
    int64_t loja;
};

void Conferir(int tipo, const platform::DbQuery& query, const TDocumentosAnexo& documentos) {
    if (tipo == kAnexoAutorizacao) {
        if (documentos.NFe == nullptr) RecusarAnexo(kSemNFCe);
        const nfe::TNFe& nfe = *documentos.NFe;
        // A null coupon number, as 0, means the operation carries no coupon yet.
        const int64_t numero = ValorCampoNFC(query, "NCF").AsInt64();
        if (numero != 0 && numero != nfe.Ide.nNF) RecusarAnexo(kNumero);
        if (ValorCampoNFC(query, "VAL").AsCurrency() != nfe.Total.ICMSTot.vNF) RecusarAnexo(kValor);
        return;
    }
    if (documentos.Evento == nullptr) RecusarAnexo(kSemEvento);
    if (documentos.Evento->InfEvento.tpEvento != common::TpcnTpEvento::teCancelamento) RecusarAnexo(kNaoCancelamento);
}

TCampos CondicaoOperacao(const platform::DbQuery& query, const TOperacao& operacao) {
    TCampos condicao;
    condicao.AdicionarCampo(CampoOrigemNFC(query, "COD"), SqlInteiro(operacao.codigo));
    condicao.AdicionarCampo(CampoOrigemNFC(query, "NLJ"), SqlInteiro(operacao.loja));
    return condicao;
}

std::string TabelaOperacao(const TOperacao& operacao) { return std::string("TQ") + operacao.origem.sigla + "CFI"; }

void Autorizacao(const platform::DbQuery& query, const TOperacao& operacao, const TCampos& condicao,
                 const TDocumentosAnexo& documentos, const std::string& arquivo, platform::DbQuery& oSQL,
                 std::vector<DbStatement>& comandos) {
    const nfe::TNFe& nfe = *documentos.NFe;
    const nfe::TProcNFe& proc = nfe.procNFe;
    TCampos colunas;
    colunas.AdicionarCampo("CFIPRCNFC", TextoAnexo("CE"));
    colunas.AdicionarCampo("CFIAMBNFC",
                           SqlInteiro(platform::StrToIntDef(common::TipoAmbienteParaTexto(nfe.Ide.tpAmb), 0)));
    colunas.AdicionarCampo("CFIECFNFC", SqlInteiro(nfe.Ide.serie));
    colunas.AdicionarCampo("CFINCFNFC", SqlInteiro(nfe.Ide.nNF));
    colunas.AdicionarCampo("CFIDATNFC", SqlData(proc.dhRecbto));
    colunas.AdicionarCampo("CFIHORNFC", SqlHora(proc.dhRecbto));
    colunas.AdicionarCampo("CFICHVNFC", TextoAnexo(proc.chNFe));
    colunas.AdicionarCampo("CFIXMLNFC", XMLAnexo(LerArquivoTexto(arquivo).ToUtf8()));
    colunas.AdicionarCampo("CFINSENFC", TextoAnexo(std::to_string(nfe.Ide.serie)));
    colunas.AdicionarCampo("CFIVALNFC", SqlMoeda(ValorCampoNFC(query, "VAL").AsCurrency()));
    colunas.AdicionarCampo("CFIRECNFC", TextoAnexo(proc.nProt));
    colunas.AdicionarCampo("CFISTANFC", SqlInteiro(proc.cStat));
    colunas.AdicionarCampo("CFITPENFC", TextoAnexo("1"));
    colunas.AdicionarCampo("CFIVSWNFC", TextoAnexo(nfe.Ide.verProc));
    comandos.push_back(GravarRegistro(oSQL, "TQNFCCFI", condicao, condicao, colunas));

    TCampos cupom;
    cupom.AdicionarCampo(CampoOrigemNFC(query, "TCF"), TextoAnexo("NFC"));
    cupom.AdicionarCampo(CampoOrigemNFC(query, "ECF"), SqlInteiro(nfe.Ide.serie));
    cupom.AdicionarCampo(CampoOrigemNFC(query, "NCF"), SqlInteiro(nfe.Ide.nNF));
    cupom.AdicionarCampo(CampoOrigemNFC(query, "NSE"), SqlInteiro(nfe.Ide.serie));
    cupom.AdicionarCampo(operacao.origem.colunaDataCupom, SqlData(proc.dhRecbto));
    const std::string tipoPedido = ValorCampoNFC(query, "TPN").AsString();
    if (platform::Pos("CF", tipoPedido) == 0) {
        cupom.AdicionarCampo(CampoOrigemNFC(query, "TPN"), TextoAnexo("CF" + platform::Trim(tipoPedido)));
    }
    const std::string status = ValorCampoNFC(query, "STA").AsString();
    // The status before the first coupon is kept once, for the way back.
    if (platform::Trim(query.FieldByName("CFISTOPED").AsString()).empty()) {
        cupom.AdicionarCampo(CampoOrigemNFC(query, "STO"), TextoAnexo(status));
    }
    if (status == operacao.origem.statusSemCupom) {
        cupom.AdicionarCampo(CampoOrigemNFC(query, "STA"), TextoAnexo(operacao.origem.statusComCupom));
    }
    comandos.push_back(MontarSQLCampos("U", TabelaOperacao(operacao), cupom, CondicaoOperacao(query, operacao)));
}

void Cancelamento(const platform::DbQuery& query, const TOperacao& operacao, const TCampos& condicao,
                  const TDocumentosAnexo& documentos, const std::string& arquivo, platform::DbQuery& oSQL,
                  std::vector<DbStatement>& comandos) {
    if (!RegistroExiste(oSQL, "TQNFCCFI", condicao)) RecusarAnexo(kSemAutorizacao);
    const int64_t numeroCupom = ValorCampoNFC(query, "NCF").AsInt64();
    const nfe::TRetInfEvento& retorno = documentos.Evento->RetInfEvento;
    TCampos colunas;
    colunas.AdicionarCampo("CFIPRCNFC", TextoAnexo("CC"));
    colunas.AdicionarCampo("CFIDTCNFC", SqlData(retorno.dhRegEvento));
    colunas.AdicionarCampo("CFIHRCNFC", SqlHora(retorno.dhRegEvento));
    colunas.AdicionarCampo("CFIPCNNFC", TextoAnexo(retorno.nProt));
    colunas.AdicionarCampo("CFIXMCNFC", XMLAnexo(LerArquivoTexto(arquivo).ToUtf8()));
    comandos.push_back(MontarSQLCampos("U", "TQNFCCFI", colunas, condicao));

    TCampos cupom;
    cupom.AdicionarCampo(CampoOrigemNFC(query, "TCF"), TextoAnexo(""));
    cupom.AdicionarCampo(CampoOrigemNFC(query, "ECF"), SqlInteiro(0));
    cupom.AdicionarCampo(CampoOrigemNFC(query, "NCF"), SqlInteiro(0));
    const std::string tipoPedido = platform::ReplaceAll(ValorCampoNFC(query, "TPN").AsString(), "CF", "");
    cupom.AdicionarCampo(CampoOrigemNFC(query, "TPN"), TextoAnexo(tipoPedido));
    if (platform::Trim(tipoPedido).empty() &&
        ValorCampoNFC(query, "STA").AsString() == operacao.origem.statusComCupom) {
        cupom.AdicionarCampo(CampoOrigemNFC(query, "STA"), TextoAnexo(operacao.origem.statusSemCupom));
    }
    comandos.push_back(MontarSQLCampos("U", TabelaOperacao(operacao), cupom, CondicaoOperacao(query, operacao)));

    TCampos rastro;
    rastro.AdicionarCampo("CFIARQMTC", SqlTexto("NFC"));
    rastro.AdicionarCampo("CFIOPEMTC", SqlInteiro(numeroCupom));
    rastro.AdicionarCampo("CFINLJMTC", SqlInteiro(operacao.loja));
    TCampos motivo;
    motivo.AdicionarCampo("CFIDATMTC", SqlData(retorno.dhRegEvento));
    motivo.AdicionarCampo("CFIDESMTC", TextoAnexo(retorno.xMotivo));
    comandos.push_back(GravarRegistro(oSQL, "TQMTCCFI", rastro, rastro, motivo));
}

}  // namespace

platform::DbField ValorCampoNFC(const platform::DbQuery& query, const std::string& campo) {
    return query.FieldByName("CFI" + campo + "PED");
}

std::string CampoOrigemNFC(const platform::DbQuery& query, const std::string& campo) {
    return "CFI" + campo + OrigemDaLinha(query).sigla;
}

std::vector<DbStatement> MontarAnexoNFCe(int tipo, const platform::DbQuery& query, const TDocumentosAnexo& documentos,
                                         const std::string& arquivo, platform::DbQuery& oSQL) {
    const TOperacao operacao{OrigemDaLinha(query), ValorCampoNFC(query, "COD").AsInt64(),
                             ValorCampoNFC(query, "NLJ").AsInt64()};
    Conferir(tipo, query, documentos);
    TCampos condicao;
    condicao.AdicionarCampo("CFITIPNFC", SqlTexto("NFC"));
    condicao.AdicionarCampo("CFIORINFC", SqlTexto(operacao.origem.sigla));
    condicao.AdicionarCampo("CFIOPENFC", SqlInteiro(operacao.codigo));
    condicao.AdicionarCampo("CFINLJNFC", SqlInteiro(operacao.loja));
    std::vector<DbStatement> comandos;
    if (tipo == kAnexoAutorizacao) {
        Autorizacao(query, operacao, condicao, documentos, arquivo, oSQL, comandos);
    } else {
        condicao.AdicionarCampo("CFICHVNFC", SqlTexto(documentos.Evento->InfEvento.chNFe));
        Cancelamento(query, operacao, condicao, documentos, arquivo, oSQL, comandos);
    }
    return comandos;
}

bool AnexarXMLNFCe(int tipo, const platform::DbQuery& query, const TDocumentosAnexo& documentos,
                   const std::string& arquivo, TContextoAnexo& contexto, std::string& mensagem, std::string& script,
                   bool interativo) {
    return ExecutarAnexo([&] { return MontarAnexoNFCe(tipo, query, documentos, arquivo, contexto.oSQL); }, contexto,
                         mensagem, script, interativo);
}

}  // namespace quorlen::app
