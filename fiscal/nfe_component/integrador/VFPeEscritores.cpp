/*
 * Turns each VFP-e request into a list of named, typed rows and writes the integrator's command
 * from that list. The MensagemVFPe overloads only choose the method, the key and the rows;
 * GerarMensagemVFPe alone drives the writer, so the four requests share one layout. Rows are
 * written in list order.
 */
#include "fiscal/nfe_component/integrador/VFPeEscritores.h"

#include "fiscal/nfe_component/integrador/IntegradorLayout.h"
#include "platform/Numbers.h"

namespace quorlen::nfecomp {

namespace {

constexpr auto tcStr = common::TpcnTipoCampo::tcStr;
constexpr auto tcInt = common::TpcnTipoCampo::tcInt;
constexpr auto tcDe2 = common::TpcnTipoCampo::tcDe2;
constexpr auto tcBoolStr = common::TpcnTipoCampo::tcBoolStr;

constexpr const char* kComponente = "VFP-e";

// A total of 10.5 goes out as "10,5" to the validator with the key kChaveValidadorTotalTexto,
// typed as text because it is already formatted, and as "10.50" to the others. The key is compared
// exactly, letter case included.
TParametroVFPe ValorTotalVenda(const TEnviarPagamento& p) {
    if (p.ChaveAcessoValidador == kChaveValidadorTotalTexto)
        return {"ValorTotalVenda", tcStr, platform::FloatToStr(p.ValorTotalVenda, ',')};
    return {"ValorTotalVenda", tcDe2, p.ValorTotalVenda};
}

}  // namespace

TMensagemVFPe MensagemVFPe(const TEnviarPagamento& p) {
    // The row names are what the validator sees and need not match the fields: SerialPOS is sent
    // as SerialPos and CNPJ as Cnpj.
    return {"EnviarPagamento", p.Identificador, p.ChaveAcessoValidador,
            {
                {"ChaveRequisicao", tcStr, p.ChaveRequisicao},
                {"Estabelecimento", tcStr, p.Estabelecimento},
                {"SerialPos", tcStr, p.SerialPOS},
                {"Cnpj", tcStr, p.CNPJ},
                {"IcmsBase", tcDe2, p.IcmsBase},
                ValorTotalVenda(p),
                {"HabilitarMultiplosPagamentos", tcBoolStr, p.HabilitarMultiplosPagamentos},
                {"HabilitarControleAntiFraude", tcBoolStr, p.HabilitarControleAntiFraude},
                {"CodigoMoeda", tcStr, p.CodigoMoeda},
                {"EmitirCupomNFCE", tcBoolStr, p.EmitirCupomNFCE},
                {"OrigemPagamento", tcStr, p.OrigemPagamento},
            }};
}

TMensagemVFPe MensagemVFPe(const TStatusPagamento& p) {
    return {"EnviarStatusPagamento", p.Identificador, p.ChaveAcessoValidador,
            {
                {"CodigoAutorizacao", tcStr, p.CodigoAutorizacao},
                {"Bin", tcStr, p.Bin},
                {"DonoCartao", tcStr, p.DonoCartao},
                {"DataExpiracao", tcStr, p.DataExpiracao},
                {"InstituicaoFinanceira", tcStr, p.InstituicaoFinanceira},
                {"Parcelas", tcInt, p.Parcelas},
                {"CodigoPagamento", tcStr, p.CodigoPagamento},
                {"ValorPagamento", tcDe2, p.ValorPagamento},
                {"idFila", tcInt, p.IDFila},
                {"Tipo", tcStr, p.Tipo},
                {"UltimosQuatroDigitos", tcInt, p.UltimosQuatroDigitos},
            }};
}

TMensagemVFPe MensagemVFPe(const TVerificarStatusValidador& p) {
    // The CNPJ is named in lower case here, but Cnpj in EnviarPagamento and CNPJ in
    // RespostaFiscal, so the rows cannot share one spelling.
    return {"VerificarStatusValidador", p.Identificador, p.ChaveAcessoValidador,
            {
                {"idFila", tcInt, p.IDFila},
                {"cnpj", tcStr, p.CNPJ},
            }};
}

TMensagemVFPe MensagemVFPe(const TRespostaFiscal& p) {
    return {"RespostaFiscal", p.Identificador, p.ChaveAcessoValidador,
            {
                {"idFila", tcInt, p.IDFila},
                {"ChaveAcesso", tcStr, p.ChaveAcesso},
                {"Nsu", tcStr, p.Nsu},
                {"NumerodeAprovacao", tcStr, p.NumerodeAprovacao},
                {"Bandeira", tcStr, p.Bandeira},
                {"Adquirente", tcStr, p.Adquirente},
                {"CNPJ", tcStr, p.CNPJ},
                {"ImpressaoFiscal", tcStr, p.ImpressaoFiscal},
                {"NumeroDocumento", tcStr, p.NumeroDocumento},
            }};
}

bool GerarMensagemVFPe(common::TGerador& Gerador, const TMensagemVFPe& Mensagem) {
    // Without this, alerts of an earlier message would still be in the list and make the result
    // false for a good one.
    Gerador.NovoDocumento();
    TMetodo metodo(Gerador);
    // Construtor must stand between Metodo and Parametros, so GerarMetodo is kept from opening
    // Parametros, which is opened by hand after the constructor.
    metodo.AdicionarParametros = false;
    metodo.GerarMetodo(Mensagem.Identificador, kComponente, Mensagem.Metodo);
    TConstrutor(Gerador).GerarConstructor("chaveAcessoValidador", Mensagem.ChaveAcessoValidador);
    Gerador.wGrupo("Parametros");
    TParametro parametro(Gerador);
    for (const TParametroVFPe& p : Mensagem.Parametros) parametro.GerarParametro(p.Nome, p.Valor, p.Tipo);
    // Switched back on so that FinalizarMetodo also closes the Parametros opened above; left off,
    // that group would have no end tag.
    metodo.AdicionarParametros = true;
    metodo.FinalizarMetodo();
    return Gerador.ListaDeAlertas.empty();
}

}  // namespace quorlen::nfecomp
