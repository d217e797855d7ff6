// The identification group ide and its referenced documents. The fields are
// the rows of their tables (campos/CamposIdentificacao.h); what the writer
// alone does with them is below, by tag.
#include <string>

#include "fiscal/common/ChaveAcesso.h"
#include "fiscal/common/tabelas/Escrita.h"
#include "fiscal/common/tabelas/EspeciaisComuns.h"
#include "fiscal/common/validacao/ValidadoresCampos.h"
#include "fiscal/nfe/campos/CamposIdentificacao.h"
#include "fiscal/nfe/campos/CamposParticipantes.h"
#include "fiscal/nfe/escrita/NFeW.h"
#include "platform/Text.h"

namespace quorlen::nfe {

using namespace common::tabelas;
using namespace common::tabelas::escrita;

using common::TpcnTipoCampo;

namespace {

// A row the writer writes in a kind of its own: a text of its own making, a
// number the model keeps as text.
template <typename T>
Campo<T> ComTipo(Campo<T> linha, TpcnTipoCampo tipo) {
    linha.tipo = tipo;
    return linha;
}

// What the writer checks after writing it: a state's code.
template <typename T>
bool CodigoUFValido(const T& objeto) {
    return common::CodigoUFValido(objeto.cUF);
}

}  // namespace

void TNFeW::EscreveIde() {
    static constexpr Especial<TNFeW, TIde> kEspeciais[] = {
        {"cUF", &TNFeW::EscreveConferido<TIde, CodigoUFValido<TIde>>},
        {"cNF", &TNFeW::EscreveCodigoNumerico},
        {"dhEmi", &TNFeW::EscreveDataHoraIde},
        {"dhSaiEnt", &TNFeW::EscreveDataHoraIde},
        {"cMunFG", &TNFeW::EscreveConferido<TIde, MunicipioFGValido<TIde>>},
        {"NFref", &TNFeW::EscreveNFref},
        {"tpImp", &TNFeW::EscreveTipoImpressao},
        {"dhCont", &TNFeW::EscreveContingencia},
    };
    Tabelas().Grupo(campos::kGrupoIde, NFe.Ide, kTabela<campos::kIde, kEspeciais>);
}

// The numeric code is the one of the access key, with its zeros.
void TNFeW::EscreveCodigoNumerico(const Campo<TIde>& linha, const TIde&) {
    EscreverValor(Gerador, ComTipo(linha, TpcnTipoCampo::tcStr),
                  platform::IntToStrZero(common::CodigoNumericoDaChave(NFe.infNFe.ID), 8));
}

// Written with the offset it was read with.
void TNFeW::EscreveDataHoraIde(const Campo<TIde>& linha, const TIde& ide) {
    const bool emissao = linha.tag == "dhEmi";
    EscreverValor(Gerador, ComTipo(linha, TpcnTipoCampo::tcStr),
                  emissao ? DataHoraComFuso(ide.dEmi, ide.FusoDhEmi) : DataHoraComFuso(ide.dSaiEnt, ide.FusoDhSaiEnt));
}

// The text layout's records of ide go on here, after the references the
// layouts before 3.00 put between.
void TNFeW::EscreveTipoImpressao(const Campo<TIde>& linha, const TIde& ide) {
    Gerador.DefinirIDNivel(campos::kGrupoIde.ID);
    EscreverCampo(Gerador, linha, ide);
}

// Before 3.00 the moment of the contingency has no offset: a text of 19.
void TNFeW::EscreveContingencia(const Campo<TIde>& linha, const TIde& ide) {
    Campo<TIde> texto = ComTipo(linha, TpcnTipoCampo::tcStr);
    if (VersaoMinima(3.00)) {
        EscreverValor(Gerador, texto, DataHoraComFuso(ide.dhCont, ide.FusoDhCont));
        return;
    }
    texto.min = texto.max = 19;
    EscreverValor(Gerador, texto, platform::FormatDateTime("yyyy-mm-dd'T'hh:nn:ss", ide.dhCont));
}

void TNFeW::EscreveNFref(const Campo<TIde>& lista, const TIde& ide) {
    static constexpr Especial<TNFeW, TNFrefCollectionItem> kEspeciais[] = {
        {"refNFe", &TNFeW::EscreveChaveConferida}, {"refNFeSig", &TNFeW::EscreveSoDigitos<TNFrefCollectionItem>},
        {"refNF", &TNFeW::EscreveRefNF},           {"refNFP", &TNFeW::EscreveRefNFP},
        {"refCTe", &TNFeW::EscreveChaveConferida}, {"refECF", &TNFeW::EscreveRefECF},
    };
    const TNFrefCollection& referencias = ide.NFref;
    for (int i = 0; i < referencias.Count(); ++i)
        Tabelas().Grupo(lista, referencias.Items(i), kTabela<campos::kNFref, kEspeciais>);
    AlertaOcorrencias(referencias.Count(), lista);
}

// A key of access is written as its digits and checked as given.
void TNFeW::EscreveChaveConferida(const Campo<TNFrefCollectionItem>& linha, const TNFrefCollectionItem& item) {
    const std::string& chave = TextoDe(linha, item);
    EscreverValor(Gerador, linha, platform::OnlyNumber(chave));
    AlertaInvalido(common::ChaveAcessoValida(chave), linha.ID, linha.tag);
}

void TNFeW::EscreveRefNF(const Campo<TNFrefCollectionItem>& grupo, const TNFrefCollectionItem& item) {
    static constexpr Especial<TNFeW, TRefNF> kEspeciais[] = {
        {"cUF", &TNFeW::EscreveConferido<TRefNF, CodigoUFValido<TRefNF>>},
        {"AAMM", &TNFeW::EscreveAnoMes<TRefNF>},
        {"CNPJ", &TNFeW::EscreveCNPJRefNF},
        {"mod", &TNFeW::EscreveModeloRefNF},
    };
    if (item.RefNF.nNF <= 0) return;
    Tabelas().Grupo(grupo, item.RefNF, kTabela<campos::kRefNF, kEspeciais>);
}

// A Brazilian CNPJ, checked as such.
void TNFeW::EscreveCNPJRefNF(const Campo<TRefNF>& linha, const TRefNF& ref) {
    Gerador.wCampoCNPJ(std::string(linha.ID), ref.CNPJ, campos::kCodigoBrasil, linha.ocorrencias == 1);
}

// The models a reference may have depend on the layout.
void TNFeW::EscreveModeloRefNF(const Campo<TRefNF>& linha, const TRefNF& ref) {
    EscreverCampo(Gerador, linha, ref);
    if (!common::ModeloReferenciadoValido(ref.modelo, NFe.infNFe.Versao))
        Gerador.wAlerta(linha.ID, linha.tag, linha.descricao, "Modelo de documento inválido");
}

void TNFeW::EscreveRefNFP(const Campo<TNFrefCollectionItem>& grupo, const TNFrefCollectionItem& item) {
    static constexpr Especial<TNFeW, TRefNFP> kEspeciais[] = {
        {"cUF", &TNFeW::EscreveConferido<TRefNFP, CodigoUFValido<TRefNFP>>},
        {"AAMM", &TNFeW::EscreveAnoMes<TRefNFP>},
        {"IE", &TNFeW::EscreveIEProdutor},
    };
    if (item.RefNFP.nNF <= 0) return;
    Tabelas().Grupo(grupo, item.RefNFP, kTabela<campos::kRefNFP, kEspeciais>);
}

void TNFeW::EscreveIEProdutor(const Campo<TRefNFP>& linha, const TRefNFP& ref) {
    EscreverValor(Gerador, ComTipo(linha, TpcnTipoCampo::tcStr), ref.IE);
}

void TNFeW::EscreveRefECF(const Campo<TNFrefCollectionItem>& grupo, const TNFrefCollectionItem& item) {
    static constexpr Especial<TNFeW, TRefECF> kEspeciais[] = {
        {"nECF", &TNFeW::EscreveNumeroECF},
        {"nCOO", &TNFeW::EscreveNumeroECF},
    };
    if (item.RefECF.nCOO.empty()) return;
    Tabelas().Grupo(grupo, item.RefECF, kTabela<campos::kRefECF, kEspeciais>);
}

void TNFeW::EscreveNumeroECF(const Campo<TRefECF>& linha, const TRefECF& ref) {
    EscreverValor(Gerador, ComTipo(linha, TpcnTipoCampo::tcInt), TextoDe(linha, ref));
}

template <typename T>
void TNFeW::EscreveAnoMes(const Campo<T>& linha, const T& objeto) {
    EscreverCampo(Gerador, linha, objeto);
    if (!common::AnoMesValido(objeto.AAMM)) Gerador.wAlerta(linha.ID, linha.tag, linha.descricao, "Periodo inválido");
}

}  // namespace quorlen::nfe
