// The frame of the CF-e writer: infCFe and its attributes, the walk of its
// children (campos/CamposInfCFe.h) with the specials of the parties and of
// the additional information, the payments, the tax authority's observations
// and the signature. Items are in CFeWItens.cpp, their taxes in
// CFeWImpostos.cpp.
#include "fiscal/cfe_sat/cfe/CFeW.h"

#include "fiscal/cfe_sat/cfe/CFeVersoes.h"
#include "fiscal/cfe_sat/cfe/CFeWVenda.h"
#include "fiscal/cfe_sat/cfe/campos/CamposIdentificacao.h"
#include "fiscal/cfe_sat/cfe/campos/CamposInfCFe.h"
#include "fiscal/cfe_sat/cfe/campos/CamposTotais.h"
#include "fiscal/common/ChaveAcesso.h"
#include "fiscal/common/tabelas/EspeciaisComuns.h"
#include "fiscal/common/validacao/ValidadoresCampos.h"
#include "platform/Text.h"

namespace quorlen::sat {

using namespace cfew;
using namespace common::tabelas;
using namespace common::tabelas::escrita;

namespace {

// "0.08": two places, "." whatever the locale.
std::string TextoVersao(Currency versao) { return versao.Format(2); }

// Six digits with leading zeros; a longer number keeps its first six.
std::string SeisDigitos(int32_t numero) { return platform::IntToStrZero(numero, 6).substr(0, 6); }

bool CodigoUFValido(const Tide& ide) { return common::CodigoUFValido(ide.cUF); }

bool SiglaUFValida(const TEntrega& entrega) { return common::SiglaUFValida(entrega.UF); }

bool IMInformada(const TEmit& emit) { return !platform::Trim(emit.IM).empty(); }

// The issuer's regime under ISSQN goes with a municipal registration.
bool RegimeISSQNInformado(const TEmit& emit) {
    return IMInformada(emit) && emit.cRegTribISSQN != common::TpcnRegTribISSQN::RTISSNenhum;
}

// The checks see twelve characters at least, so a short or absent IE is no
// fault; the element's text is trimmed as it is written.
std::string IEParaChecagem(const TEmit& e) {
    std::string ie = platform::OnlyNumber(platform::Trim(e.IE));
    if (platform::LengthCP(ie) < 12) ie.append(12 - static_cast<size_t>(platform::LengthCP(ie)), ' ');
    return ie;
}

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

TCFeW::TCFeW(TCFe& AOwner) : EspeciaisComuns(Gerador), CFe(AOwner) {
    // Groups opened with attributes would never leave the alert path.
    Gerador.IgnorarTagNivel = "|?xml version|CFe xmlns|infCFe versao|obsCont|obsFisco|";
}

std::string TCFeW::ObterNomeArquivo() const { return platform::OnlyNumber(CFe.infCFe.ID) + "-cfe.xml"; }

bool TCFeW::GerarXml(bool ApenasTagsAplicacao_) {
    ApenasTagsAplicacao = ApenasTagsAplicacao_;
    Gerador.NovoDocumento();
    EscreverGrupo(Gerador, "CFe", "", [this] {
        EscreveInfCFe();
        EscreveAssinatura();
    });
    return Gerador.ListaDeAlertas.empty();
}

void TCFeW::EscreveInfCFe() {
    const TInfCFe& inf = CFe.infCFe;
    // The application's sale data carries only the layout of its own fields.
    const std::string versao = TextoVersao(inf.versao);
    const std::string versaoDadosEnt = TextoVersao(inf.versaoDadosEnt);
    const std::string versaoSB = SeisDigitos(inf.versaoSB);
    const AtributoDoGrupo doDispositivo[] = {
        {"versao", versao}, {"versaoDadosEnt", versaoDadosEnt}, {"versaoSB", versaoSB}, {"Id", inf.ID}};
    const std::span<const AtributoDoGrupo> todos(doDispositivo);
    const std::span<const AtributoDoGrupo> atributos = ApenasTagsAplicacao ? todos.subspan(1, 1) : todos;
    EscreverGrupo(Gerador, "infCFe", "", atributos, [this] { EscreveGruposInfCFe(); });
}

EscritaDeTabelas<TCFeW> TCFeW::Tabelas() {
    return {*this,
            Gerador,
            CFe.infCFe.versaoDadosEnt.ToDouble(),
            {},
            ApenasTagsAplicacao ? FormaDoDocumento::DadosDeVenda : FormaDoDocumento::Completa};
}

// The children of infCFe in their table's order (campos/CamposInfCFe.h): a
// Grupo row by its writer here, a Subgrupo row by the walk, with the specials
// given below to the tables of those that need them. The sale data is the
// same walk, of the rows that say the sale data carries them.
void TCFeW::EscreveGruposInfCFe() {
    static constexpr Especial<TCFeW, TCFe> kProprios[] = {
        {"det", &TCFeW::EscreveDet},
        {"pgto", &TCFeW::EscrevePgto},
    };
    static constexpr Especial<TCFeW, Tide> kIdentificacao[] = {
        {"cUF", &TCFeW::EscreveConferidoDescrito<Tide, &CodigoUFValido>},
        {"nCFe", &TCFeW::EscreveNumeroCFe},
        {"dEmi", &TCFeW::EscreveEmissao},
        {"hEmi", &TCFeW::EscreveEmissao},
    };
    static constexpr Especial<TCFeW, TEmit> kEmitente[] = {
        {"IE", &TCFeW::EscreveIE},
        {"IM", &TCFeW::EscreveNaVendaSe<&IMInformada>},
        {"cRegTribISSQN", &TCFeW::EscreveNaVendaSe<&RegimeISSQNInformado>},
    };
    static constexpr Especial<TCFeW, TenderEmit> kEnderecoEmitente[] = {{"nro", &TCFeW::EscreveNumero<TenderEmit>}};
    static constexpr Especial<TCFeW, TEntrega> kLocalEntrega[] = {
        {"nro", &TCFeW::EscreveNumero<TEntrega>},
        {"UF", &TCFeW::EscreveConferidoDescrito<TEntrega, &SiglaUFValida>},
    };
    static constexpr Especial<TCFeW, TInfAdic> kAdicionais[] = {
        {"infCpl", &TCFeW::EscreveInfCpl},
        {"obsFisco", &TCFeW::EscreveObsFiscoInfAdic},
    };
    static constexpr FilhoDaEscrita<TCFeW> kSubgrupos[] = {
        kFilho<campos::kInfAdic, kAdicionais>,   kFilho<campos::kIde, kIdentificacao>,
        kFilho<campos::kEmit, kEmitente>,        kFilho<campos::kEnderEmit, kEnderecoEmitente>,
        kFilho<campos::kEntrega, kLocalEntrega>,
    };
    Tabelas().Campos(CFe, kTabelaDoCupom<campos::kInfCFe, kProprios, kSubgrupos>);
}

void TCFeW::EscreveNumeroCFe(const Campo<Tide>& linha, const Tide& ide) {
    EscreverValor(Gerador, linha, SeisDigitos(ide.nCFe));
}

void TCFeW::EscreveEmissao(const Campo<Tide>& linha, const Tide& ide) {
    EscreverValor(Gerador, linha, linha.tag == "dEmi" ? ide.dEmi() : ide.hEmi());
}

void TCFeW::EscreveIE(const Campo<TEmit>& linha, const TEmit& emit) {
    EscreverValor(Gerador, linha, IEParaChecagem(emit));
}

// The sale data carries the row only when the issuer's data says so.
template <bool (*Informado)(const TEmit&)>
void TCFeW::EscreveNaVendaSe(const Campo<TEmit>& linha, const TEmit& emit) {
    if (!ApenasTagsAplicacao || Informado(emit)) EscreverCampo(Gerador, linha, emit);
}

template <typename T>
void TCFeW::EscreveNumero(const Campo<T>& linha, const T& endereco) {
    EscreverValor(Gerador, linha, common::CompletarSerie(Opcoes.AjustarTagNro, endereco.nro));
}

void TCFeW::EscrevePgto(const Campo<TCFe>& linha, const TCFe& cfe) {
    static constexpr Especial<TCFeW, TMPCollection> kEspeciais[] = {{"MP", &TCFeW::EscreveMP}};
    // The list's limit is told before the group opens, outside it.
    constexpr const auto& mp = LinhaDaTag(campos::kPgto, "MP");
    AlertaOcorrencias(Gerador, cfe.Pagto.Count(), mp.Maximo(), mp.ID, mp.tag, mp.descricao);
    Tabelas().Grupo(linha, cfe.Pagto, kTabelaDoCupom<campos::kPgto, kEspeciais>);
}

void TCFeW::EscreveMP(const Campo<TMPCollection>& linha, const TMPCollection& pagto) {
    for (const TMPCollectionItem& mp : pagto) Tabelas().Grupo(linha, mp, kTabelaDoCupom<campos::kMP>);
}

// The taxpayer's text keeps its runs of blanks (they lay out the receipt).
void TCFeW::EscreveInfCpl(const Campo<TInfAdic>& linha, const TInfAdic& adic) {
    const TManterEspacos manter(Gerador.Opcoes);
    EscreverCampo(Gerador, linha, adic);
}

// The older layouts keep the observations inside infAdic: up to 0.07, where
// the later layouts keep them in infCFe.
void TCFeW::EscreveObsFiscoInfAdic(const Campo<TInfAdic>& linha, const TInfAdic& adic) {
    if (CFe.infCFe.versaoDadosEnt <= kLeiaute007) Tabelas().Subgrupo(linha, adic);
}

void TCFeW::EscreveAssinatura() {
    common::EscreverAssinatura(Gerador, CFe.signature, Opcoes.GerarTagAssinatura, platform::OnlyNumber(CFe.infCFe.ID));
}

}  // namespace quorlen::sat
