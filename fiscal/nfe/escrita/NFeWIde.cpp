// The identification group ide and its referenced documents.
#include "fiscal/common/ChaveAcesso.h"
#include "fiscal/common/ValidadoresCampos.h"
#include "fiscal/nfe/escrita/NFeW.h"
#include "platform/Text.h"

namespace quorlen::nfe {

using common::TpcnTipoCampo;

namespace {

const std::string kDescUF = "Código IBGE da UF";
const std::string kDescAnoMes = "Ano e Mês";
const std::string kDescModelo = "Modelo do Documento Fiscal";
const std::string kDescSerie = "Série do Documento Fiscal";
const std::string kDescNumero = "Numero do Documento Fiscal";
const std::string kDescDhCont = "Data e Hora da entrada em contingência";

}  // namespace

void TNFeW::EscreveIde() {
    const TIde& ide = NFe.Ide;
    const bool v300 = VersaoMinima(3.00);
    Gerador.wGrupo("ide", "B01");
    Gerador.wCampo(TpcnTipoCampo::tcInt, "B02", "cUF", 2, 2, 1, ide.cUF, kDescUF);
    AlertaInvalido(common::CodigoUFValido(ide.cUF), "B02", "cUF");
    Gerador.wCampo(TpcnTipoCampo::tcStr, "B03", "cNF", 8, 8, 1,
                   platform::IntToStrZero(common::CodigoNumericoDaChave(NFe.infNFe.ID), 8),
                   "Código do Documento Fiscal");
    Gerador.wCampo(TpcnTipoCampo::tcStr, "B04", "natOp", 1, 60, 1, ide.natOp, "Descrição da Natureza da Operação");
    if (!VersaoMinima(4.00))
        Gerador.wCampo(TpcnTipoCampo::tcStr, "B05", "indPag", 1, 1, 1, IndicadorPagamentoParaTexto(ide.indPag),
                       "Indicador da forma de pagamento");
    Gerador.wCampo(TpcnTipoCampo::tcInt, "B06", "mod", 2, 2, 1, ide.modelo, kDescModelo);
    Gerador.wCampo(TpcnTipoCampo::tcInt, "B07", "serie", 1, 3, 1, ide.serie, kDescSerie);
    Gerador.wCampo(TpcnTipoCampo::tcInt, "B08", "nNF", 1, 9, 1, ide.nNF, kDescNumero);
    if (v300) {
        Gerador.wCampo(TpcnTipoCampo::tcStr, "B09", "dhEmi", 25, 25, 1, DataHoraComFuso(ide.dEmi, ide.FusoDhEmi),
                       "Data de emissão");
        if (ide.modelo == 55 && ide.dSaiEnt != 0)
            Gerador.wCampo(TpcnTipoCampo::tcStr, "B10", "dhSaiEnt", 25, 25, 0,
                           DataHoraComFuso(ide.dSaiEnt, ide.FusoDhSaiEnt),
                           "Data de saída ou entrada da mercadoria/produto");
    } else {
        Gerador.wCampo(TpcnTipoCampo::tcDat, "B09", "dEmi", 10, 10, 1, ide.dEmi, "Data de emissão");
        Gerador.wCampo(TpcnTipoCampo::tcDat, "B10", "dSaiEnt", 10, 10, 0, ide.dSaiEnt,
                       "Data de saída ou entrada da mercadoria/produto");
        if (ide.dSaiEnt > 0)
            Gerador.wCampo(TpcnTipoCampo::tcHor, "B10a", "hSaiEnt", 8, 8, 0, ide.hSaiEnt,
                           "Hora de saída ou entrada da mercadoria/produto");
    }
    Gerador.wCampo(TpcnTipoCampo::tcStr, "B11", "tpNF", 1, 1, 1, common::TipoNFeParaTexto(ide.tpNF),
                   "Tipo do Documento Fiscal");
    if (v300)
        Gerador.wCampo(TpcnTipoCampo::tcStr, "B11a", "idDest", 1, 1, 1, DestinoOperacaoParaTexto(ide.idDest),
                       "Destino da Operação");
    Gerador.wCampo(TpcnTipoCampo::tcInt, "B12", "cMunFG", 7, 7, 1, ide.cMunFG, "Código do Município FG");
    AlertaInvalido(common::CodigoMunicipioValido(ide.cMunFG), "B12", "cMunFG");
    if (!v300) EscreveNFref();
    DefinirIDNivel("B01");
    Gerador.wCampo(TpcnTipoCampo::tcStr, "B21", "tpImp", 1, 1, 1, common::TipoImpressaoParaTexto(ide.tpImp),
                   "Formato de Impressão do Documento Auxiliar");
    Gerador.wCampo(TpcnTipoCampo::tcStr, "B22", "tpEmis", 1, 1, 1, common::TipoEmissaoParaTexto(ide.tpEmis),
                   "Tipo de Emissão");
    Gerador.wCampo(TpcnTipoCampo::tcInt, "B23", "cDV", 1, 1, 1, ide.cDV, "Digito Verificador");
    Gerador.wCampo(TpcnTipoCampo::tcStr, "B24", "tpAmb", 1, 1, 1, common::TipoAmbienteParaTexto(ide.tpAmb),
                   "Identificação do Ambiente");
    Gerador.wCampo(TpcnTipoCampo::tcStr, "B25", "finNFe", 1, 1, 1, FinalidadeNFeParaTexto(ide.finNFe),
                   "Finalidade de emissão da NFe");
    if (v300) {
        Gerador.wCampo(TpcnTipoCampo::tcStr, "B25a", "indFinal", 1, 1, 1, ConsumidorFinalParaTexto(ide.indFinal),
                       "Indicador de Operação com Consumidor Final");
        Gerador.wCampo(TpcnTipoCampo::tcStr, "B25b", "indPres", 1, 1, 1, PresencaCompradorParaTexto(ide.indPres),
                       "Indicador de Presença do Consumidor Final");
    }
    if (VersaoMinima(4.00))
        Gerador.wCampo(TpcnTipoCampo::tcStr, "B25b", "indIntermed", 1, 1, 0, indIntermedParaTexto(ide.indIntermed),
                       "Indicador de Intermediador/marketplace");
    Gerador.wCampo(TpcnTipoCampo::tcStr, "B26", "procEmi", 1, 1, 1, common::ProcessoEmissaoParaTexto(ide.procEmi),
                   "Processo de emissão do DF-e");
    Gerador.wCampo(TpcnTipoCampo::tcStr, "B27", "verProc", 1, 20, 1, ide.verProc, "Versão do processo de emissão");
    if (ide.dhCont > 0 || !ide.xJust.empty()) {
        if (v300)
            Gerador.wCampo(TpcnTipoCampo::tcStr, "B28", "dhCont", 25, 25, 1,
                           DataHoraComFuso(ide.dhCont, ide.FusoDhCont), kDescDhCont);
        else
            Gerador.wCampo(TpcnTipoCampo::tcStr, "B28", "dhCont", 19, 19, 1,
                           platform::FormatDateTime("yyyy-mm-dd'T'hh:nn:ss", ide.dhCont), kDescDhCont);
        Gerador.wCampo(TpcnTipoCampo::tcStr, "B29", "xJust", 1, 256, 1, ide.xJust,
                       "Justificativa da entrada em contingência");
    }
    if (v300) EscreveNFref();
    Gerador.wGrupo("/ide");
}

void TNFeW::EscreveNFref() {
    const TNFrefCollection& lista = NFe.Ide.NFref;
    for (int i = 0; i < lista.Count(); ++i) {
        const TNFrefCollectionItem& item = lista.Items(i);
        Gerador.wGrupo("NFref", "B12a");
        if (!item.refNFe.empty() || !item.refNFeSig.empty()) EscreveRefNFe(item);
        if (item.RefNF.nNF > 0) EscreveRefNF(item.RefNF);
        if (item.RefNFP.nNF > 0) EscreveRefNFP(item.RefNFP);
        if (!item.refCTe.empty()) EscreveRefCTe(item);
        if (!item.RefECF.nCOO.empty()) EscreveRefECF(item.RefECF);
        Gerador.wGrupo("/NFref");
    }
    AlertaOcorrencias(lista.Count(), 999, "B12a", "NFref", "Quantidade de Documento Fiscal");
}

void TNFeW::EscreveRefNFe(const TNFrefCollectionItem& item) {
    const std::string descricao = "Chave de acesso das NF-e referenciadas";
    if (!item.refNFe.empty()) {
        Gerador.wCampo(TpcnTipoCampo::tcEsp, "B13", "refNFe", 44, 44, 1, platform::OnlyNumber(item.refNFe), descricao);
        AlertaInvalido(common::ChaveAcessoValida(item.refNFe), "B13", "refNFe");
    } else {
        Gerador.wCampo(TpcnTipoCampo::tcEsp, "B13", "refNFeSig", 44, 44, 1, platform::OnlyNumber(item.refNFeSig),
                       descricao);
    }
}

void TNFeW::EscreveRefNF(const TRefNF& ref) {
    Gerador.wGrupo("refNF", "B14");
    Gerador.wCampo(TpcnTipoCampo::tcInt, "B15", "cUF", 2, 2, 1, ref.cUF, kDescUF);
    AlertaInvalido(common::CodigoUFValido(ref.cUF), "B15", "cUF");
    Gerador.wCampo(TpcnTipoCampo::tcEsp, "B16", "AAMM", 4, 4, 1, ref.AAMM, kDescAnoMes);
    if (!common::AnoMesValido(ref.AAMM)) Gerador.wAlerta("B16", "AAMM", kDescAnoMes, "Periodo inválido");
    Gerador.wCampoCNPJ("B17", ref.CNPJ, 1058, true);
    Gerador.wCampo(TpcnTipoCampo::tcInt, "B18", "mod", 2, 2, 1, ref.modelo, kDescModelo);
    if (!common::ModeloReferenciadoValido(ref.modelo, NFe.infNFe.Versao))
        Gerador.wAlerta("B18", "mod", kDescModelo, "Modelo de documento inválido");
    Gerador.wCampo(TpcnTipoCampo::tcInt, "B19", "serie", 1, 3, 1, ref.serie, kDescSerie);
    Gerador.wCampo(TpcnTipoCampo::tcInt, "B20", "nNF", 1, 9, 1, ref.nNF, kDescNumero);
    Gerador.wGrupo("/refNF");
}

void TNFeW::EscreveRefNFP(const TRefNFP& ref) {
    Gerador.wGrupo("refNFP", "B20a");
    Gerador.wCampo(TpcnTipoCampo::tcInt, "B20b", "cUF", 2, 2, 1, ref.cUF, kDescUF);
    AlertaInvalido(common::CodigoUFValido(ref.cUF), "B20b", "cUF");
    Gerador.wCampo(TpcnTipoCampo::tcEsp, "B20c", "AAMM", 4, 4, 1, ref.AAMM, kDescAnoMes);
    if (!common::AnoMesValido(ref.AAMM)) Gerador.wAlerta("B20c", "AAMM", kDescAnoMes, "Periodo inválido");
    Gerador.wCampoCNPJCPF("B20d", "B20e", ref.CNPJCPF);
    Gerador.wCampo(TpcnTipoCampo::tcStr, "B20f", "IE", 1, 14, 1, ref.IE, "Inscrição Estadual");
    Gerador.wCampo(TpcnTipoCampo::tcInt, "B20f", "mod", 2, 2, 1, ref.modelo, kDescModelo);
    Gerador.wCampo(TpcnTipoCampo::tcInt, "B20g", "serie", 1, 3, 1, ref.serie, kDescSerie);
    Gerador.wCampo(TpcnTipoCampo::tcInt, "B20h", "nNF", 1, 9, 1, ref.nNF, kDescNumero);
    Gerador.wGrupo("/refNFP");
}

void TNFeW::EscreveRefCTe(const TNFrefCollectionItem& item) {
    Gerador.wCampo(TpcnTipoCampo::tcEsp, "B20i", "refCTe", 44, 44, 1, platform::OnlyNumber(item.refCTe),
                   "Chave de acesso do CT-e referenciado");
    AlertaInvalido(common::ChaveAcessoValida(item.refCTe), "B20i", "refCTe");
}

void TNFeW::EscreveRefECF(const TRefECF& ref) {
    Gerador.wGrupo("refECF", "B20j");
    Gerador.wCampo(TpcnTipoCampo::tcStr, "B20k", "mod", 2, 2, 1, ECFModRefParaTexto(ref.modelo), kDescModelo);
    Gerador.wCampo(TpcnTipoCampo::tcInt, "B20l", "nECF", 3, 3, 1, ref.nECF, "Número de ordem seqüencial do ECF");
    Gerador.wCampo(TpcnTipoCampo::tcInt, "B20m", "nCOO", 6, 6, 1, ref.nCOO,
                   "Número do Contador de Ordem de Operação - COO");
    Gerador.wGrupo("/refECF");
}

}  // namespace quorlen::nfe
