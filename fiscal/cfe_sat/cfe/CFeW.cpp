// The frame of the CF-e writer: infCFe and its attributes, the parties, the
// totals, the payments, the additional information, the tax authority's
// observations and the signature. Items are in CFeWItens.cpp, their taxes in
// CFeWImpostos.cpp.
#include "fiscal/cfe_sat/cfe/CFeW.h"

#include "fiscal/cfe_sat/cfe/CFeVersoes.h"
#include "fiscal/cfe_sat/cfe/CFeWCampos.h"
#include "fiscal/common/ChaveAcesso.h"
#include "fiscal/common/validacao/ValidadoresCampos.h"
#include "fiscal/common/xml/XmlTexto.h"
#include "platform/Text.h"

namespace quorlen::sat {

using namespace cfew;

namespace {

TContexto ContextoDe(const TCFeW& w) {
    return {w.CFe, w.Opcoes, w.ApenasTagsAplicacao};
}

// "0.08": two places, "." whatever the locale.
std::string TextoVersao(Currency versao) {
    return versao.Format(2);
}

// Six digits with leading zeros; a longer number keeps its first six.
std::string SeisDigitos(int32_t numero) {
    return platform::IntToStrZero(numero, 6).substr(0, 6);
}

std::string Atributo(const std::string& nome, const std::string& valor) {
    return " " + nome + "=\"" + valor + "\"";
}

// ---- ide ----

const TCampo<Tide> kIde[] = {
    {"B02", "cUF", tcInt, 2, 2, 0, &Tide::cUF, "Código IBGE da UF", nullptr, nullptr,
     [](const Tide& i, const TContexto&) { return common::CodigoUFValido(i.cUF); }},
    {"B03", "cNF", tcInt, 6, 6, 0, &Tide::cNF, "Código do Documento Fiscal", nullptr},
    {"B04", "mod", tcInt, 2, 2, 0, &Tide::modelo, "Modelo do Documento Fiscal", nullptr},
    {"B05", "nserieSAT", tcInt, 9, 9, 0, &Tide::nserieSAT, "Série do Documento Fiscal", nullptr},
    {"B06", "nCFe", tcInt, 6, 6, 0, +[](const Tide& i, const TContexto&) -> TValorCampo { return SeisDigitos(i.nCFe); },
     "Número do Cupom Fiscal Eletronico", nullptr},
    {"B07", "dEmi", tcDatCFe, 8, 8, 0, +[](const Tide& i, const TContexto&) -> TValorCampo { return i.dEmi(); },
     "Data de emissão", nullptr},
    {"B08", "hEmi", tcHorCFe, 6, 6, 0, +[](const Tide& i, const TContexto&) -> TValorCampo { return i.hEmi(); },
     "Hora de emissão", nullptr},
    {"B09", "cDV", tcInt, 1, 1, 0, &Tide::cDV, "Digito Verificador", nullptr},
    {"B10", "tpAmb", tcStr, 1, 1, 0,
     +[](const Tide& i, const TContexto&) -> TValorCampo { return common::TipoAmbienteParaTexto(i.tpAmb); },
     "Identificação do Ambiente", nullptr},
    {"B11", "CNPJ", tcStr, 0, 0, 0, TDocumento<Tide>{&Tide::CNPJ, "B11", true}, "", &Sempre<Tide>},
    {"B12", "signAC", tcStr, 1, 344, 1, &Tide::signAC, "Assinatura do Aplicativo Comercial", &Sempre<Tide>},
    {"B13", "assinaturaQRCODE", tcStr, 344, 344, 0, &Tide::assinaturaQRCODE, "Assinatura Digital para uso em QRCODE",
     nullptr},
    {"B14", "numeroCaixa", tcInt, 3, 3, 1, &Tide::numeroCaixa, "Número do Caixa ao qual o SAT está conectado",
     &Sempre<Tide>},
};

// ---- emit ----

bool IMInformada(const TEmit& e, const TContexto&) {
    return !platform::Trim(e.IM).empty();
}

// The checks see twelve characters at least, so a short or absent IE is no
// fault; the element's text is trimmed as it is written.
TValorCampo IEParaChecagem(const TEmit& e, const TContexto&) {
    std::string ie = platform::OnlyNumber(platform::Trim(e.IE));
    if (platform::LengthCP(ie) < 12) ie.append(12 - static_cast<size_t>(platform::LengthCP(ie)), ' ');
    return ie;
}

const TCampo<TEmit> kEmitAteNome[] = {
    {"C02", "CNPJ", tcStr, 0, 0, 0, TDocumento<TEmit>{&TEmit::CNPJ, "C02", true}, "", &Sempre<TEmit>},
    {"C03", "xNome", tcStr, 1, 60, 0, &TEmit::xNome, "Razão social ou Nome", nullptr},
    // The same description as xNome.
    {"C04", "xFant", tcStr, 1, 60, 0, &TEmit::xFant, "Razão social ou Nome", nullptr},
};

const TCampo<TEmit> kEmitDesdeIE[] = {
    {"C12", "IE", tcStrOrig, 2, 14, 1, &IEParaChecagem, "Inscrição Estadual", &Sempre<TEmit>},
    {"C13", "IM", tcStr, 1, 15, 1, &TEmit::IM, "Inscrição Municipal", &IMInformada},
    {"C14", "cRegTrib", tcInt, 1, 1, 1,
     +[](const TEmit& e, const TContexto&) -> TValorCampo { return common::RegTribParaTexto(e.cRegTrib); },
     "Código de Regime Tributário", nullptr},
    {"C15", "cRegTribISSQN", tcInt, 1, 1, 1,
     +[](const TEmit& e, const TContexto&) -> TValorCampo { return common::RegTribISSQNParaTexto(e.cRegTribISSQN); },
     "Regime Especial de Tributação do ISSQN",
     [](const TEmit& e, const TContexto& c) {
         return IMInformada(e, c) && e.cRegTribISSQN != common::TpcnRegTribISSQN::RTISSNenhum;
     }},
    {"C16", "indRatISSQN", tcStr, 1, 1, 1,
     +[](const TEmit& e, const TContexto&) -> TValorCampo { return common::IndRatISSQNParaTexto(e.indRatISSQN); },
     "Indicador de rateio do Desconto sobre subtotal entre itens sujeitos à tributação pelo ISSQN.",
     &Sempre<TEmit>},
};

// ---- addresses ----

template <typename T>
TValorCampo NumeroAjustado(const T& endereco, const TContexto& c) {
    return common::CompletarSerie(c.Opcoes.AjustarTagNro, endereco.nro);
}

const TCampo<TenderEmit> kEnderEmit[] = {
    {"C06", "xLgr", tcStr, 2, 60, 0, &TenderEmit::xLgr, "Logradouro", nullptr},
    {"C07", "nro", tcStr, 1, 60, 0, &NumeroAjustado<TenderEmit>, "Número do Logradouro", nullptr},
    {"C08", "xCpl", tcStr, 1, 60, 0, &TenderEmit::xCpl, "Complemento", nullptr},
    {"C09", "xBairro", tcStr, 2, 60, 0, &TenderEmit::xBairro, "Bairro", nullptr},
    {"C10", "xMun", tcStr, 2, 60, 0, &TenderEmit::xMun, "Nome do município", nullptr},
    {"C11", "CEP", tcInt, 8, 8, 0, &TenderEmit::CEP, "CEP", nullptr},
};

const TCampo<TDest> kDest[] = {
    {"E02", "CNPJ", tcStr, 0, 0, 0, TDocumento<TDest>{&TDest::CNPJCPF, "E03", false}, "", &Sempre<TDest>},
    {"E04", "xNome", tcStr, 1, 60, 0, &TDest::xNome, "Razão social ou Nome", &Sempre<TDest>},
};

const TCampo<TEntrega> kEntrega[] = {
    {"G02", "xLgr", tcStr, 2, 60, 1, &TEntrega::xLgr, "Logradouro", &Sempre<TEntrega>},
    {"G03", "nro", tcStr, 1, 60, 1, &NumeroAjustado<TEntrega>, "Número do Logradouro", &Sempre<TEntrega>},
    {"G04", "xCpl", tcStr, 1, 60, 0, &TEntrega::xCpl, "Complemento", &Sempre<TEntrega>},
    {"G05", "xBairro", tcStr, 1, 60, 1, &TEntrega::xBairro, "Bairro", &Sempre<TEntrega>},
    {"G06", "xMun", tcStr, 2, 60, 1, &TEntrega::xMun, "Nome do município", &Sempre<TEntrega>},
    {"G07", "UF", tcStr, 2, 2, 1, &TEntrega::UF, "Sigla da UF", &Sempre<TEntrega>, nullptr,
     [](const TEntrega& e, const TContexto&) { return common::SiglaUFValida(e.UF); }},
};

// ---- total ----

const TCampo<TICMSTot> kICMSTot[] = {
    {"W03", "vICMS", tcDe2, 3, 15, 1, &TICMSTot::vICMS, "Valor do ICMS", nullptr},
    {"W04", "vProd", tcDe2, 3, 15, 1, &TICMSTot::vProd, "Valor Total Bruto dos Produtos ou Serviços", nullptr},
    {"W05", "vDesc", tcDe2, 3, 15, 1, &TICMSTot::vDesc, "Valor do desconto", nullptr},
    {"W06", "vPIS", tcDe2, 3, 15, 1, &TICMSTot::vPIS, "Valor do PIS", nullptr},
    {"W07", "vCOFINS", tcDe2, 3, 15, 1, &TICMSTot::vCOFINS, "Valor do COFINS", nullptr},
    {"W08", "vPISST", tcDe2, 3, 15, 1, &TICMSTot::vPISST, "Valor do PIS ST", nullptr},
    {"W09", "vCOFINSST", tcDe2, 3, 15, 1, &TICMSTot::vCOFINSST, "Valor do COFINS ST", nullptr},
    {"W10", "vOutro", tcDe2, 3, 15, 1, &TICMSTot::vOutro, "Outras Despesas Acessórias", nullptr},
};

const TCampo<TTotal> kVCFe[] = {
    {"W11", "vCFe", tcDe2, 3, 15, 1, &TTotal::vCFe, "Valor Total do CF-e", nullptr},
};

const TCampo<TISSQNtot> kISSQNtot[] = {
    {"W13", "vBC", tcDe2, 3, 15, 1, &TISSQNtot::vBC, "Valor da BC do ICMS", nullptr},
    {"W14", "vISS", tcDe2, 3, 15, 1, &TISSQNtot::vISS, "Valor do Imposto sobre Serviço", nullptr},
    {"W15", "vPIS", tcDe2, 3, 15, 1, &TISSQNtot::vPIS, "Valor do PIS", nullptr},
    {"W16", "vCOFINS", tcDe2, 3, 15, 1, &TISSQNtot::vCOFINS, "Valor do COFINS", nullptr},
    {"W17", "vPISST", tcDe2, 3, 15, 1, &TISSQNtot::vPISST, "Valor do PIS ST", nullptr},
    {"W18", "vCOFINSST", tcDe2, 3, 15, 1, &TISSQNtot::vCOFINSST, "Valor do COFINS ST", nullptr},
};

const TCampo<TDescAcrEntr> kDescAcrEntr[] = {
    {"W20", "vDescSubtot", tcDe2, 3, 15, 0, &TDescAcrEntr::vDescSubtot, "Valor de Desconto sobre Subtotal",
     &Sempre<TDescAcrEntr>},
    {"W21", "vAcresSubtot", tcDe2, 3, 15, 0, &TDescAcrEntr::vAcresSubtot, "Valor de Acréscimo sobre Subtotal",
     &Sempre<TDescAcrEntr>},
};

const TCampo<TTotal> kVCFeLei12741[] = {
    {"W22", "vCFeLei12741", tcDe2, 3, 15, 1, &TTotal::vCFeLei12741,
     "Valor aproximado dos tributos do CFe-SAT – Lei 12741/12.", &Sempre<TTotal>},
};

// ---- pgto ----

const TCampo<TMPCollectionItem> kMP[] = {
    {"WA03", "cMP", tcStr, 2, 2, 0,
     +[](const TMPCollectionItem& mp, const TContexto&) -> TValorCampo { return common::CodigoMPParaTexto(mp.cMP); },
     "Código do Meio de Pagamento", &Sempre<TMPCollectionItem>},
    {"WA04", "vMP", tcDe2, 3, 15, 1, &TMPCollectionItem::vMP, "Valor do Meio de Pagamento",
     &Sempre<TMPCollectionItem>},
    {"WA05", "cAdmC", tcInt, 3, 3, 0, &TMPCollectionItem::cAdmC, "Credenciadora de cartão de débito ou crédito",
     &Sempre<TMPCollectionItem>},
    {"WA07", "cAut", tcStr, 1, 20, 0, &TMPCollectionItem::cAut, "Número da Autorização",
     [](const TMPCollectionItem&, const TContexto& c) { return c.Desde(kLeiaute009); }},
};

const TCampo<TMPCollection> kVTroco[] = {
    {"WA06", "vTroco", tcDe2, 3, 15, 1, &TMPCollection::vTroco, "Valor do troco", nullptr},
};

// ---- infAdic ----

const TCampo<TInfAdic> kInfCpl[] = {
    {"Z02", "infCpl", tcStr, 1, 5000, 0, &TInfAdic::infCpl, "Informações complementares de interesse do Contribuinte",
     &Sempre<TInfAdic>},
};

// The two lists of the tax authority's observations differ only in their IDs.
struct TIdsObsFisco {
    const char* contagem;
    const char* grupo;
    const char* texto;
};

constexpr TIdsObsFisco kIdsObsFiscoInfAdic{"Z03", "Z04", "Z05"};
constexpr TIdsObsFisco kIdsObsFisco{"ZA01", "ZA02", "ZA03"};

// Switches the collapsing of blanks off while it lives.
class TManterEspacos {
public:
    explicit TManterEspacos(common::TGeradorOpcoes& opcoes) : opcoes_(opcoes), anterior_(opcoes.RetirarEspacos) {
        opcoes_.RetirarEspacos = false;
    }
    TManterEspacos(const TManterEspacos&) = delete;
    TManterEspacos& operator=(const TManterEspacos&) = delete;
    ~TManterEspacos() { opcoes_.RetirarEspacos = anterior_; }

private:
    common::TGeradorOpcoes& opcoes_;
    bool anterior_;
};

}  // namespace

TCFeW::TCFeW(TCFe& AOwner) : CFe(AOwner) {
    // Groups opened with attributes would never leave the alert path.
    Gerador.IgnorarTagNivel = "|?xml version|CFe xmlns|infCFe versao|obsCont|obsFisco|";
}

std::string TCFeW::ObterNomeArquivo() const {
    return platform::OnlyNumber(CFe.infCFe.ID) + "-cfe.xml";
}

bool TCFeW::GerarXml(bool ApenasTagsAplicacao_) {
    ApenasTagsAplicacao = ApenasTagsAplicacao_;
    Gerador.NovoDocumento();
    Gerador.wGrupo("CFe");
    EscreveInfCFe();
    EscreveAssinatura();
    Gerador.wGrupo("/CFe");
    return Gerador.ListaDeAlertas.empty();
}

void TCFeW::EscreveInfCFe() {
    const TInfCFe& inf = CFe.infCFe;
    // Attribute values are escaped: an Id holding a quote or "&" must not
    // break the document.
    std::string tag = "infCFe";
    if (!ApenasTagsAplicacao) tag += Atributo("versao", TextoVersao(inf.versao));
    tag += Atributo("versaoDadosEnt", TextoVersao(inf.versaoDadosEnt));
    if (!ApenasTagsAplicacao)
        tag += Atributo("versaoSB", SeisDigitos(inf.versaoSB)) + Atributo("Id", common::ConverterEntidadesXml(inf.ID));
    Gerador.wGrupo(tag);
    EscreveIde();
    EscreveEmit();
    EscreveDest();
    EscreveEntrega();
    EscreveDet();
    EscreveTotal();
    EscrevePgto();
    EscreveInfAdic();
    if (ContextoDe(*this).Desde(kLeiaute008)) EscreveObsFisco();
    Gerador.wGrupo("/infCFe");
}

void TCFeW::EscreveIde() {
    EscreverGrupo<Tide>(Gerador, "ide", "B01", kIde, CFe.ide, ContextoDe(*this));
}

void TCFeW::EscreveEmit() {
    const TContexto c = ContextoDe(*this);
    Gerador.wGrupo("emit", "C01");
    EscreverCampos(Gerador, kEmitAteNome, CFe.Emit, c);
    if (!ApenasTagsAplicacao) EscreveEnderEmit();
    EscreverCampos(Gerador, kEmitDesdeIE, CFe.Emit, c);
    Gerador.wGrupo("/emit");
}

void TCFeW::EscreveEnderEmit() {
    EscreverGrupo<TenderEmit>(Gerador, "enderEmit", "C05", kEnderEmit, CFe.Emit.EnderEmit, ContextoDe(*this));
}

void TCFeW::EscreveDest() {
    EscreverGrupo<TDest>(Gerador, "dest", "E01", kDest, CFe.Dest, ContextoDe(*this));
}

void TCFeW::EscreveEntrega() {
    const TEntrega& e = CFe.Entrega;
    if (e.xLgr.empty() && e.nro.empty() && e.xCpl.empty() && e.xBairro.empty() && e.xMun.empty() && e.UF.empty())
        return;
    EscreverGrupo<TEntrega>(Gerador, "entrega", "G01", kEntrega, e, ContextoDe(*this));
}

void TCFeW::EscreveTotal() {
    const TContexto c = ContextoDe(*this);
    Gerador.wGrupo("total", "W01");
    if (!ApenasTagsAplicacao) {
        EscreveICMSTot();
        EscreverCampos(Gerador, kVCFe, CFe.Total, c);
        EscreveISSQNtot();
    }
    EscreveDescAcrEntr();
    EscreverCampos(Gerador, kVCFeLei12741, CFe.Total, c);
    Gerador.wGrupo("/total");
}

void TCFeW::EscreveICMSTot() {
    const TICMSTot& t = CFe.Total.ICMSTot;
    if (!AlgumPositivo({t.vICMS, t.vProd, t.vDesc, t.vPIS, t.vCOFINS, t.vPISST, t.vCOFINSST, t.vOutro})) return;
    EscreverGrupo<TICMSTot>(Gerador, "ICMSTot", "W02", kICMSTot, t, ContextoDe(*this));
}

void TCFeW::EscreveISSQNtot() {
    const TISSQNtot& t = CFe.Total.ISSQNtot;
    if (!AlgumPositivo({t.vBC, t.vISS, t.vPIS, t.vCOFINS, t.vPISST, t.vCOFINSST})) return;
    EscreverGrupo<TISSQNtot>(Gerador, "ISSQNtot", "W12", kISSQNtot, t, ContextoDe(*this));
}

void TCFeW::EscreveDescAcrEntr() {
    const TDescAcrEntr& d = CFe.Total.DescAcrEntr;
    if (!AlgumPositivo({d.vDescSubtot, d.vAcresSubtot})) return;
    EscreverGrupo<TDescAcrEntr>(Gerador, "DescAcrEntr", "W19", kDescAcrEntr, d, ContextoDe(*this));
}

void TCFeW::EscrevePgto() {
    const TContexto c = ContextoDe(*this);
    AlertaOcorrencias(Gerador, CFe.Pagto.Count(), 10, "WA02", "MP", "Grupo de informações sobre Pagamento do CFe");
    Gerador.wGrupo("pgto", "WA01");
    for (const TMPCollectionItem& mp : CFe.Pagto) {
        Gerador.wGrupo("MP", "WA02");
        EscreverCampos(Gerador, kMP, mp, c);
        Gerador.wGrupo("/MP");
    }
    EscreverCampos(Gerador, kVTroco, CFe.Pagto, c);
    Gerador.wGrupo("/pgto");
}

void TCFeW::EscreveInfAdic() {
    const TInfAdic& adic = CFe.InfAdic;
    if (platform::Trim(adic.infCpl).empty() && adic.obsFisco.Empty()) return;
    Gerador.wGrupo("infAdic", "Z01");
    // The taxpayer's text keeps its runs of blanks (they lay out the receipt).
    {
        const TManterEspacos manter(Gerador.Opcoes);
        EscreverCampos(Gerador, kInfCpl, adic, ContextoDe(*this));
    }
    if (!ApenasTagsAplicacao && CFe.infCFe.versaoDadosEnt <= kLeiaute007)
        EscreveObsFiscoInfAdic();
    Gerador.wGrupo("/infAdic");
}

namespace {

void EscreverObservacoes(common::TGerador& gerador, const TobsFiscoCollection& lista, const TIdsObsFisco& ids) {
    AlertaOcorrencias(gerador, lista.Count(), 10, ids.contagem, "obsFisco", "Observações de interesse do Fisco");
    for (const TobsFiscoCollectionItem& obs : lista) {
        const std::string xCampo = platform::Trim(obs.xCampo);
        gerador.wGrupo("obsFisco xCampo=\"" + common::ConverterEntidadesXml(xCampo) + "\"", ids.grupo);
        if (platform::LengthCP(xCampo) > 20)
            gerador.wAlerta(ids.grupo, "xCampo", "Identificação do Campo", "Tamanho maior que o máximo permitido");
        else if (xCampo.empty())
            gerador.wAlerta(ids.grupo, "xCampo", "Identificação do Campo", "Nenhum valor informado");
        gerador.wCampo(tcStr, ids.texto, "xTexto", 1, 60, 1, obs.xTexto, "Conteúdo do Campo");
        gerador.wGrupo("/obsFisco");
    }
}

}  // namespace

void TCFeW::EscreveObsFiscoInfAdic() {
    EscreverObservacoes(Gerador, CFe.InfAdic.obsFisco, kIdsObsFiscoInfAdic);
}

void TCFeW::EscreveObsFisco() {
    if (!ApenasTagsAplicacao) EscreverObservacoes(Gerador, CFe.obsFisco, kIdsObsFisco);
}

void TCFeW::EscreveAssinatura() {
    common::EscreverAssinatura(Gerador, CFe.signature, Opcoes.GerarTagAssinatura, platform::OnlyNumber(CFe.infCFe.ID));
}

}  // namespace quorlen::sat
