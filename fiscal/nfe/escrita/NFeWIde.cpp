// The identification group ide and its referenced documents. The fields of
// ide are the rows of its table (campos/CamposIdentificacao.h); what the
// writer alone does with them is below, by tag.
#include "fiscal/common/ChaveAcesso.h"
#include "fiscal/common/ValidadoresCampos.h"
#include "fiscal/nfe/campos/CamposIdentificacao.h"
#include "fiscal/nfe/escrita/NFeW.h"
#include "fiscal/nfe/escrita/NFeWCampos.h"
#include "platform/Text.h"

namespace quorlen::nfe {

using common::TpcnTipoCampo;
using escrita::Especial;

namespace {

const std::string kDescUF = "Código IBGE da UF";
const std::string kDescAnoMes = "Ano e Mês";
const std::string kDescModelo = "Modelo do Documento Fiscal";
const std::string kDescSerie = "Série do Documento Fiscal";
const std::string kDescNumero = "Numero do Documento Fiscal";

// A row the writer fills with a text of its own making.
template <typename T>
campos::Campo<T> ComoTexto(campos::Campo<T> linha) {
    linha.tipo = TpcnTipoCampo::tcStr;
    return linha;
}

}  // namespace

void TNFeW::EscreveIde() {
    static constexpr Especial<TNFeW, TIde> kEspeciais[] = {
        {"cUF", &TNFeW::EscreveUFIde},           {"cNF", &TNFeW::EscreveCodigoNumerico},
        {"dhEmi", &TNFeW::EscreveDataHoraIde},   {"dhSaiEnt", &TNFeW::EscreveDataHoraIde},
        {"cMunFG", &TNFeW::EscreveMunicipioFG},  {"NFref", &TNFeW::EscreveNFref},
        {"tpImp", &TNFeW::EscreveTipoImpressao}, {"dhCont", &TNFeW::EscreveContingencia},
    };
    Tabelas().Grupo(campos::kGrupoIde, NFe.Ide, campos::kIde, kEspeciais);
}

void TNFeW::EscreveUFIde(const campos::Campo<TIde>& linha, const TIde& ide) {
    escrita::EscreverCampo(Gerador, linha, ide);
    AlertaInvalido(common::CodigoUFValido(ide.cUF), std::string(linha.ID), std::string(linha.tag));
}

// The numeric code is the one of the access key, with its zeros.
void TNFeW::EscreveCodigoNumerico(const campos::Campo<TIde>& linha, const TIde&) {
    escrita::EscreverValor(Gerador, ComoTexto(linha),
                           platform::IntToStrZero(common::CodigoNumericoDaChave(NFe.infNFe.ID), 8));
}

// Written with the offset it was read with.
void TNFeW::EscreveDataHoraIde(const campos::Campo<TIde>& linha, const TIde& ide) {
    const bool emissao = linha.tag == "dhEmi";
    escrita::EscreverValor(
        Gerador, ComoTexto(linha),
        emissao ? DataHoraComFuso(ide.dEmi, ide.FusoDhEmi) : DataHoraComFuso(ide.dSaiEnt, ide.FusoDhSaiEnt));
}

void TNFeW::EscreveMunicipioFG(const campos::Campo<TIde>& linha, const TIde& ide) {
    escrita::EscreverCampo(Gerador, linha, ide);
    AlertaInvalido(common::CodigoMunicipioValido(ide.cMunFG), std::string(linha.ID), std::string(linha.tag));
}

// The text layout's records of ide go on here, after the references the
// layouts before 3.00 put between.
void TNFeW::EscreveTipoImpressao(const campos::Campo<TIde>& linha, const TIde& ide) {
    DefinirIDNivel(std::string(campos::kGrupoIde.ID));
    escrita::EscreverCampo(Gerador, linha, ide);
}

// Before 3.00 the moment of the contingency has no offset: a text of 19.
void TNFeW::EscreveContingencia(const campos::Campo<TIde>& linha, const TIde& ide) {
    campos::Campo<TIde> texto = ComoTexto(linha);
    if (VersaoMinima(3.00)) {
        escrita::EscreverValor(Gerador, texto, DataHoraComFuso(ide.dhCont, ide.FusoDhCont));
        return;
    }
    texto.min = texto.max = 19;
    escrita::EscreverValor(Gerador, texto, platform::FormatDateTime("yyyy-mm-dd'T'hh:nn:ss", ide.dhCont));
}

void TNFeW::EscreveNFref(const campos::Campo<TIde>& lista, const TIde& ide) {
    const TNFrefCollection& referencias = ide.NFref;
    for (int i = 0; i < referencias.Count(); ++i) {
        const TNFrefCollectionItem& item = referencias.Items(i);
        Gerador.wGrupo(std::string(lista.tag), std::string(lista.ID));
        if (!item.refNFe.empty() || !item.refNFeSig.empty()) EscreveRefNFe(item);
        if (item.RefNF.nNF > 0) EscreveRefNF(item.RefNF);
        if (item.RefNFP.nNF > 0) EscreveRefNFP(item.RefNFP);
        if (!item.refCTe.empty()) EscreveRefCTe(item);
        if (!item.RefECF.nCOO.empty()) EscreveRefECF(item.RefECF);
        Gerador.wGrupo("/" + std::string(lista.tag));
    }
    AlertaOcorrencias(referencias.Count(), lista.Maximo(), std::string(lista.ID), std::string(lista.tag),
                      std::string(lista.descricao));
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
