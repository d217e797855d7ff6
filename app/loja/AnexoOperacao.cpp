#include "app/loja/AnexoOperacao.h"

#include "app/loja/AnexoXML.h"
#include "platform/Exception.h"
#include "platform/Text.h"

namespace quorlen::app {

using platform::DbStatement;

namespace {

constexpr TOrigemAnexo kOrigens[] = {
    {"PED", "CFIDTCPED", "Reser", "Venda"},
    {"FCO", "CFIDCFFCO", "Cupom", "CupCF"},
};

const TOrigemAnexo& OrigemDaLinha(const platform::DbQuery& query) {
    const std::string origem = query.FieldByName("CFITIPPED").AsString();
    for (const TOrigemAnexo& linha : kOrigens) {
        if (origem == linha.sigla) return linha;
    }
    throw platform::Exception("A origem da operação não é reconhecida: '" + origem + "' !");
}

std::string TabelaOperacao(const TOperacaoAnexo& operacao) { return std::string("TQ") + operacao.origem.sigla + "CFI"; }

TCampos CondicaoOperacao(const platform::DbQuery& query, const TOperacaoAnexo& operacao) {
    TCampos condicao;
    condicao.AdicionarCampo(CampoOrigemNFC(query, "COD"), SqlInteiro(operacao.codigo));
    condicao.AdicionarCampo(CampoOrigemNFC(query, "NLJ"), SqlInteiro(operacao.loja));
    return condicao;
}

}  // namespace

platform::DbField ValorCampoNFC(const platform::DbQuery& query, const std::string& campo) {
    return query.FieldByName("CFI" + campo + "PED");
}

std::string CampoOrigemNFC(const platform::DbQuery& query, const std::string& campo) {
    return "CFI" + campo + OrigemDaLinha(query).sigla;
}

TOperacaoAnexo OperacaoDaLinha(const platform::DbQuery& query) {
    return TOperacaoAnexo{OrigemDaLinha(query), ValorCampoNFC(query, "COD").AsInt64(),
                          ValorCampoNFC(query, "NLJ").AsInt64()};
}

TCampos CondicaoRegistro(const TOperacaoAnexo& operacao, const char* tipoDocumento) {
    TCampos condicao;
    condicao.AdicionarCampo("CFITIPNFC", SqlTexto(tipoDocumento));
    condicao.AdicionarCampo("CFIORINFC", SqlTexto(operacao.origem.sigla));
    condicao.AdicionarCampo("CFIOPENFC", SqlInteiro(operacao.codigo));
    condicao.AdicionarCampo("CFINLJNFC", SqlInteiro(operacao.loja));
    return condicao;
}

bool NumeroCupomConfere(const platform::DbQuery& query, int64_t numero) {
    // A null number reads as 0: the operation carries no coupon yet.
    const int64_t guardado = ValorCampoNFC(query, "NCF").AsInt64();
    return guardado == 0 || guardado == numero;
}

DbStatement GravarCupomOperacao(const platform::DbQuery& query, const TOperacaoAnexo& operacao, TCampos cupom) {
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
    return MontarSQLCampos("U", TabelaOperacao(operacao), cupom, CondicaoOperacao(query, operacao));
}

DbStatement RetirarCupomOperacao(const platform::DbQuery& query, const TOperacaoAnexo& operacao) {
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
    return MontarSQLCampos("U", TabelaOperacao(operacao), cupom, CondicaoOperacao(query, operacao));
}

DbStatement GravarRastroCancelamento(platform::DbQuery& oSQL, const TOperacaoAnexo& operacao, int64_t numeroCupom,
                                     const TCampos& colunas) {
    TCampos rastro;
    rastro.AdicionarCampo("CFIARQMTC", SqlTexto("NFC"));
    rastro.AdicionarCampo("CFIOPEMTC", SqlInteiro(numeroCupom));
    rastro.AdicionarCampo("CFINLJMTC", SqlInteiro(operacao.loja));
    return GravarRegistro(oSQL, "TQMTCCFI", rastro, rastro, colunas);
}

}  // namespace quorlen::app
