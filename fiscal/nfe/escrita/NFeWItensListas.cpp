// The lists of prod: NVE codes, presumed credits, import declarations with
// their additions, export details and batch traceability. Each list is written
// whole; its occurrence alert, when due, comes after it.
#include "fiscal/common/ChaveAcesso.h"
#include "fiscal/common/ValidadoresCampos.h"
#include "fiscal/nfe/campos/CamposItens.h"
#include "fiscal/nfe/escrita/NFeWCampos.h"
#include "fiscal/nfe/escrita/NFeWItens.h"
#include "platform/Text.h"

namespace quorlen::nfe {

using common::TpcnTipoCampo;

void TNFeWItens::EscreveNVE(const TProd& prod) {
    for (int i = 0; i < prod.NVE.Count(); ++i) {
        const std::string& nve = prod.NVE.Items(i).NVE;
        Gerador.wCampo(TpcnTipoCampo::tcStr, "I05a", "NVE", 6, 6, 0, nve,
                       "Nomenclatura de Valor Aduaneiro e Estatística");
        W.AlertaInvalido(common::CodigoNVEValido(nve), "I05a", "NVE", "Nomenclatura de Valor Aduaneiro e Estatística");
    }
    wAlertaOcorrencias(prod.NVE.Count(), 8, "I05a", "NVE");
}

void TNFeWItens::EscreveCredPresumido(const TProd& prod) {
    static constexpr escrita::Especial<TNFeWItens, TCredPresumidoCollectionItem> kEspeciais[] = {
        {"pCredPresumido", &TNFeWItens::EscrevePercentualCredito},
    };
    const TCredPresumidoCollection& creditos = *prod.CredPresumido;
    const campos::Campo<TProd>& lista = campos::kProdGCred;
    for (int i = 0; i < creditos.Count(); ++i) Tabelas().Grupo(lista, creditos.Items(i), campos::kGCred, kEspeciais);
    wAlertaOcorrencias(creditos.Count(), lista);
}

void TNFeWItens::EscrevePercentualCredito(const campos::Campo<TCredPresumidoCollectionItem>& linha,
                                          const TCredPresumidoCollectionItem& credito) {
    wPercentual(std::string(linha.ID), std::string(linha.tag), linha.ocorrencias, credito.pCredPresumido,
                std::string(linha.descricao));
}

void TNFeWItens::EscreveDI(const TProd& prod) {
    for (int i = 0; i < prod.DI.Count(); ++i) {
        const TDICollectionItem& di = prod.DI.Items(i);
        Gerador.wGrupo("DI", "I18");
        Gerador.wCampo(TpcnTipoCampo::tcStr, "I19", "nDI", 1, 15, 1, di.nDi,
                       "Numero do Documento de Importação DI/DSI/DA");
        Gerador.wCampo(TpcnTipoCampo::tcDat, "I20", "dDI", 10, 10, 1, di.dDi, "Data de registro da DI/DSI/DA");
        Gerador.wCampo(TpcnTipoCampo::tcStr, "I21", "xLocDesemb", 1, 60, 1, di.xLocDesemb, "Local de Desembaraço");
        Gerador.wCampo(TpcnTipoCampo::tcStr, "I22", "UFDesemb", 2, 2, 1, di.UFDesemb,
                       "Sigla da UF onde ocorreu o Desembaraço Aduaneiro");
        W.AlertaInvalido(common::SiglaUFValida(di.UFDesemb), "I22", "UFDesemb",
                         "Sigla da UF onde ocorreu o Desembaraço Aduaneiro");
        Gerador.wCampo(TpcnTipoCampo::tcDat, "I23", "dDesemb", 10, 10, 1, di.dDesemb, "Data do Desembaraço Aduaneiro");
        if (FVersao >= 3.00) {
            Gerador.wCampo(TpcnTipoCampo::tcStr, "I23a", "tpViaTransp", 1, 2, 1, TipoViaTranspParaTexto(di.tpViaTransp),
                           "Via de Transporte Internacional");
            Gerador.wCampo(TpcnTipoCampo::tcDe2, "I23b", "vAFRMM", 0, 15,
                           di.tpViaTransp == TpcnTipoViaTransp::tvMaritima ? 1 : 0, di.vAFRMM, "Valor da AFRMM");
            Gerador.wCampo(TpcnTipoCampo::tcStr, "I23c", "tpIntermedio", 1, 1, 1,
                           TipoIntermedioParaTexto(di.tpIntermedio), "Forma de Importação");
            Gerador.wCampoCNPJCPF("I23d", "I23d1", di.CNPJ, false);
            Gerador.wCampo(TpcnTipoCampo::tcStr, "I23e", "UFTerceiro", 2, 2, 0, di.UFTerceiro, "Sigla da UF");
            if (!di.UFTerceiro.empty())
                W.AlertaInvalido(common::SiglaUFValida(di.UFTerceiro), "I23e", "UFTerceiro", "Sigla da UF");
        }
        Gerador.wCampo(TpcnTipoCampo::tcStr, "I24", "cExportador", 1, 60, 1, di.cExportador, "Código do exportador");
        EscreveAdi(di);
        Gerador.wGrupo("/DI");
    }
    wAlertaOcorrencias(prod.DI.Count(), 100, "I18", "DI");
}

void TNFeWItens::EscreveAdi(const TDICollectionItem& di) {
    for (int i = 0; i < di.adi.Count(); ++i) {
        const TAdiCollectionItem& adi = di.adi.Items(i);
        Gerador.wGrupo("adi", "I25");
        Gerador.wCampo(TpcnTipoCampo::tcInt, "I26", "nAdicao", 1, 3, 0, adi.nAdicao, "Numero da Adição");
        Gerador.wCampo(TpcnTipoCampo::tcInt, "I27", "nSeqAdic", 1, 5, 1, adi.nSeqAdi,
                       "Numero seqüencial do item dentro da adição");
        Gerador.wCampo(TpcnTipoCampo::tcStr, "I28", "cFabricante", 1, 60, 1, adi.cFabricante, "Fabricante");
        Gerador.wCampo(TpcnTipoCampo::tcDe2, "I29", "vDescDI", 0, 15, 0, adi.vDescDI,
                       "Valor do desconto do item da DI – adição");
        Gerador.wCampo(TpcnTipoCampo::tcStr, "I29a", "nDraw", 1, 20, 0, adi.nDraw, "Número do Drawback");
        if (!platform::Trim(adi.nDraw).empty())
            W.AlertaInvalido(common::AtoDrawbackValido(adi.nDraw), "I29a", "nDraw", "Número do Drawback");
        Gerador.wGrupo("/adi");
    }
    wAlertaOcorrencias(di.adi.Count(), 999, "I25", "adi");
}

// A drawback act given is checked after it is written.
template <typename T>
void TNFeWItens::EscreveAtoDrawback(const campos::Campo<T>& linha, const T& objeto) {
    escrita::EscreverCampo(Gerador, linha, objeto);
    if (!platform::Trim(objeto.nDraw).empty())
        W.AlertaInvalido(common::AtoDrawbackValido(objeto.nDraw), std::string(linha.ID), std::string(linha.tag),
                         std::string(linha.descricao));
}

void TNFeWItens::EscreveDetExport(const TProd& prod) {
    static constexpr escrita::Especial<TNFeWItens, TdetExportCollectionItem> kEspeciais[] = {
        {"nDraw", &TNFeWItens::EscreveAtoDrawback<TdetExportCollectionItem>},
        {"exportInd", &TNFeWItens::EscreveExportInd},
    };
    const TdetExportCollection& detalhes = *prod.detExport;
    const campos::Campo<TProd>& lista = campos::kProdDetExport;
    for (int i = 0; i < detalhes.Count(); ++i)
        Tabelas().Grupo(lista, detalhes.Items(i), campos::kDetExport, kEspeciais);
    wAlertaOcorrencias(detalhes.Count(), lista);
}

// An indirect export is told by its register or its key.
void TNFeWItens::EscreveExportInd(const campos::Campo<TdetExportCollectionItem>& grupo,
                                  const TdetExportCollectionItem& exportacao) {
    static constexpr escrita::Especial<TNFeWItens, TdetExportCollectionItem> kEspeciais[] = {
        {"nRE", &TNFeWItens::EscreveRegistroExportacao},
        {"chNFe", &TNFeWItens::EscreveChaveExportada},
    };
    if (exportacao.nRE.empty() && exportacao.chNFe.empty()) return;
    Tabelas().Grupo(grupo, exportacao, campos::kExportInd, kEspeciais);
}

void TNFeWItens::EscreveRegistroExportacao(const campos::Campo<TdetExportCollectionItem>& linha,
                                           const TdetExportCollectionItem& exportacao) {
    escrita::EscreverCampo(Gerador, linha, exportacao);
    W.AlertaInvalido(common::RegistroExportacaoValido(exportacao.nRE), std::string(linha.ID), std::string(linha.tag),
                     std::string(linha.descricao));
}

// The key is written as its digits, in the kind that reports a text that is
// no number.
void TNFeWItens::EscreveChaveExportada(const campos::Campo<TdetExportCollectionItem>& linha,
                                       const TdetExportCollectionItem& exportacao) {
    campos::Campo<TdetExportCollectionItem> digitos = linha;
    digitos.tipo = campos::tcEsp;
    const std::string chave = platform::OnlyNumber(exportacao.chNFe);
    escrita::EscreverValor(Gerador, digitos, chave);
    W.AlertaInvalido(common::ChaveAcessoValida(chave), std::string(linha.ID), std::string(linha.tag),
                     std::string(linha.descricao));
}

void TNFeWItens::EscreveRastro(const TProd& prod) {
    const campos::Campo<TProd>& lista = campos::kProdRastro;
    for (int i = 0; i < prod.rastro.Count(); ++i) Tabelas().Grupo(lista, prod.rastro.Items(i), campos::kRastro);
    wAlertaOcorrencias(prod.rastro.Count(), lista);
}

}  // namespace quorlen::nfe
