// The frame of the NF-e writer: key, root elements, the order of the groups,
// the NFC-e supplement, the signature and the protocol.
#include "fiscal/nfe/escrita/NFeW.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fiscal/common/ChaveAcesso.h"
#include "fiscal/common/Signature.h"
#include "fiscal/common/tabelas/Escrita.h"
#include "fiscal/common/xml/XmlTexto.h"
#include "fiscal/nfe/campos/CamposInfNFe.h"
#include "fiscal/nfe/campos/CamposProtocolo.h"
#include "fiscal/nfe/escrita/NFeLayoutTXT.h"
#include "fiscal/nfe/modelo/ProtocoloDFe.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "platform/TimeZone.h"

namespace quorlen::nfe {

using namespace common::tabelas;
using namespace common::tabelas::escrita;

using common::TpcnTipoCampo;

namespace {

constexpr const char* kNamespaceNFe = "http://www.portalfiscal.inf.br/nfe";

// The element appended to the text as it stands, with no text of its own
// made in between.
void AcrescentarElemento(std::string& xml, std::string_view tag, std::string_view valor) {
    xml.append("<").append(tag).append(">").append(valor).append("</").append(tag).append(">");
}

// The protocol's values as its text holds them: a code through its table, a
// whole number in decimal, a text escaped, since it comes from a reply of the
// tax authority or from the caller and a "&" or "<" in a message must keep
// the document well formed.
std::string ValorDoProtocolo(const Campo<TCamposProcNFe>& linha, const TCamposProcNFe& prot) {
    const std::string valor = TextoDoMembro(linha, prot);
    return linha.DoMembro() == TipoMembro::Texto ? common::ConverterEntidadesXml(valor) : valor;
}
static_assert(std::ranges::all_of(campos::kInfProt,
                                  [](const Campo<TCamposProcNFe>& linha) {
                                      const TipoMembro tipo = linha.DoMembro();
                                      return tipo == TipoMembro::Codigo || tipo == TipoMembro::Inteiro ||
                                             tipo == TipoMembro::Texto || MesmaTag(linha.tag, "dhRecbto");
                                  }),
              "o texto do protocolo escreve códigos, números inteiros e textos");

// The layout text ends every template with LF and CR; each break gives an
// entry, so empty entries stand between the templates and match no group.
std::vector<std::string> DividirEmCadaQuebra(const std::string& texto) {
    std::vector<std::string> linhas(1);
    for (const char c : texto) {
        if (c == '\r' || c == '\n') linhas.emplace_back();
        else linhas.back() += c;
    }
    if (linhas.back().empty()) linhas.pop_back();
    return linhas;
}

}  // namespace

TNFeW::TNFeW(TNFe& AOwner) : EspeciaisComuns(Gerador), NFe(AOwner) {
    // Root and observation groups carry attributes and would never leave the
    // alert path; they stay out of it.
    Gerador.IgnorarTagNivel = "|?xml version|NFe xmlns|infNFe versao|obsCont|obsFisco|";
    Gerador.Opcoes.QuebraLinha = "|";
}

std::string TNFeW::ObterNomeArquivo() const { return platform::OnlyNumber(NFe.infNFe.ID) + "-nfe.xml"; }

bool TNFeW::GerarXml() {
    // The groups opened with attributes outside IgnorarTagNivel (nfeProc,
    // forDia) never leave the group path, and a run interrupted by an error
    // leaves its indentation behind: every generation starts afresh.
    Gerador.NovoDocumento();
    FVersao = NFe.infNFe.Versao;
    FUsar_tcDe4 = VersaoMinima(3.10);
    FormatoValor4ou2 = FUsar_tcDe4 ? TpcnTipoCampo::tcDe4 : TpcnTipoCampo::tcDe2;
    MaximoPercentual = FUsar_tcDe4 ? 7 : 5;
    FormatoValor10ou4 = VersaoMinima(2.00) ? TpcnTipoCampo::tcDe10 : TpcnTipoCampo::tcDe4;
    MontarChave();
    if (Opcoes.GerarTXTSimultaneamente) Gerador.LayoutArquivoTXT = DividirEmCadaQuebra(ObterLayoutTXT(VersaoTexto()));

    EscreverRaizes(true, [this] {
        EscreverGrupo(Gerador, "infNFe", "", {{"versao", VersaoTexto()}, {"Id", NFe.infNFe.ID}},
                      [this] { EscreveGruposInfNFe(); });
        if (!NFe.infNFeSupl.qrCode.empty()) EscreveSupl();
        EscreveAssinatura();
    });
    Gerador.gtAjustarRegistros(NFe.infNFe.ID);
    return Gerador.ListaDeAlertas.empty();
}

void TNFeW::GerarXmlSupl() {
    Gerador.NovoDocumento();
    FVersao = NFe.infNFe.Versao;
    EscreverRaizes(false, [this] { EscreveSupl(); });
}

void TNFeW::EscreverRaizes(bool textoDoProtocolo, const std::function<void()>& nfe) {
    const AtributoDoGrupo xmlns{"xmlns", kNamespaceNFe};
    const auto documento = [&] { EscreverGrupo(Gerador, "NFe", "", {xmlns}, nfe); };
    if (NFe.procNFe.nProt.empty()) return documento();
    EscreverGrupo(Gerador, "nfeProc", "", {{"versao", VersaoTexto()}, xmlns}, [&] {
        documento();
        if (!textoDoProtocolo) return;
        Gerador.wTexto(TextoProtocolo());
        ConferirChaveDoProtocolo();
    });
}

// The text is still written whole, so that a caller who keeps it loses
// nothing; the alert makes the generation fail.
void TNFeW::ConferirChaveDoProtocolo() {
    const std::string erro =
        ProtocoloDeOutraChave("NFe", NFe.procNFe.chNFe, platform::OnlyNumber(NFe.infNFe.ID), "da nota");
    if (!erro.empty())
        Gerador.wAlerta("", "chNFe", "Chave de acesso do protocolo", erro + ": o leitor de NF-e recusa o protocolo");
}

std::string ChaveDaNFe(const TNFe& nfe) {
    const std::string emissor = nfe.Avulsa.CNPJ.empty() ? nfe.Emit.CNPJCPF : nfe.Avulsa.CNPJ;
    const int tipoEmissao = platform::StrToIntDef(common::TipoEmissaoParaTexto(nfe.Ide.tpEmis), 0);
    return common::MontarChaveAcesso(nfe.Ide.cUF, nfe.Ide.dEmi, emissor, nfe.Ide.serie, nfe.Ide.nNF, tipoEmissao,
                                     nfe.Ide.cNF, nfe.Ide.modelo, -1);
}

void TNFeW::MontarChave() {
    FChaveNFe = ChaveDaNFe(NFe);
    NFe.infNFe.ID = "NFe" + FChaveNFe;
    NFe.Ide.cDV = common::DigitoDaChave(NFe.infNFe.ID);
    NFe.Ide.cNF = common::CodigoNumericoDaChave(NFe.infNFe.ID);
}

// The children of infNFe in their table's order (campos/CamposInfNFe.h): a
// Grupo row by its writer here, a Subgrupo row by the walk, with the
// specials given below to the tables of those that need them.
void TNFeW::EscreveGruposInfNFe() {
    static constexpr Especial<TNFeW, TNFe> kProprios[] = {
        {"ide", &TNFeW::PelaLinha<&TNFeW::EscreveIde>},
        {"emit", &TNFeW::PelaLinha<&TNFeW::EscreveEmit>},
        {"avulsa", &TNFeW::PelaLinha<&TNFeW::EscreveAvulsa>},
        {"dest", &TNFeW::PelaLinha<&TNFeW::EscreveDest>},
        {"retirada", &TNFeW::PelaLinha<&TNFeW::EscreveRetirada>},
        {"entrega", &TNFeW::PelaLinha<&TNFeW::EscreveEntrega>},
        {"det", &TNFeW::PelaLinha<&TNFeW::GerarDet>},
        {"transp", &TNFeW::EscreveTransp},
        {"pag", &TNFeW::PelaLinha<&TNFeW::EscrevePag>},
        {"agropecuario", &TNFeW::PelaLinha<&TNFeW::EscreveAgropecuario>},
    };
    static constexpr Especial<TNFeW, TExporta> kExportacao[] = {
        {"UFEmbarq", &TNFeW::EscreveUFExporta},
        {"UFSaidaPais", &TNFeW::EscreveUFExporta},
    };
    static constexpr Especial<TNFeW, TinfRespTec> kResponsavelTecnico[] = {
        {"CNPJ", &TNFeW::EscreveCNPJRespTec},
        {"idCSRT", &TNFeW::EscreveCSRT},
        {"hashCSRT", &TNFeW::EscreveCSRT},
    };
    static constexpr Especial<TNFeW, TFat> kFatura[] = {
        {"nFat", &TNFeW::EscreveCampoDaFatura},
        {"vOrig", &TNFeW::EscreveCampoDaFatura},
        {"vDesc", &TNFeW::EscreveCampoDaFatura},
        {"vLiq", &TNFeW::EscreveCampoDaFatura},
    };
    static constexpr Especial<TNFeW, TDupCollectionItem> kDuplicata[] = {
        {"nDup", &TNFeW::EscreveCampoDaDuplicata},
        {"dVenc", &TNFeW::EscreveCampoDaDuplicata},
    };
    static constexpr FilhoDaEscrita<TNFeW> kSubgrupos[] = {
        kFilho<campos::kCobr>,
        kFilho<campos::kFat, kFatura>,
        kFilho<campos::kDup, kDuplicata>,
        kFilho<campos::kExporta, kExportacao>,
        kFilho<campos::kInfRespTec, kResponsavelTecnico>,
    };
    Tabelas().Campos(NFe, kTabela<campos::kInfNFe, kProprios, kSubgrupos>);
}

void TNFeW::EscreveSupl() {
    static constexpr Especial<TNFeW, TinfNFeSupl> kEspeciais[] = {
        {"qrCode", &TNFeW::EscreveQrCode},
        {"urlChave", &TNFeW::EscreveUrlChave},
    };
    Tabelas().Grupo("infNFeSupl", "", NFe.infNFeSupl, kTabela<campos::kInfNFeSupl, kEspeciais>);
}

// Only the current QR-code form ("?p=") is plain text; the older one is a
// query string full of "&", kept as it is inside CDATA.
void TNFeW::EscreveQrCode(const Campo<TinfNFeSupl>& linha, const TinfNFeSupl& supl) {
    const std::string qrCode = platform::Pos("?p=", supl.qrCode) > 0 ? supl.qrCode : "<![CDATA[" + supl.qrCode + "]]>";
    Gerador.wCampo(linha.tipo, linha.ID, linha.tag, linha.min, linha.max, linha.ocorrencias, qrCode, linha.descricao,
                   false);
}

// The address is escaped here, once.
void TNFeW::EscreveUrlChave(const Campo<TinfNFeSupl>& linha, const TinfNFeSupl& supl) {
    Gerador.wCampo(linha.tipo, linha.ID, linha.tag, linha.min, linha.max, linha.ocorrencias,
                   common::ConverterEntidadesXml(supl.urlChave), linha.descricao, false);
}

void TNFeW::EscreveAssinatura() {
    common::EscreverAssinatura(Gerador, NFe.signature, Opcoes.GerarTagAssinatura,
                               "#NFe" + platform::OnlyNumber(NFe.infNFe.ID));
}

std::string TNFeW::DataHoraComFuso(platform::TDateTime valor, const std::string& fuso) const {
    return platform::DateTimeWithOffset(platform::TimeZoneConfOr(Opcoes.TimeZoneConf), NFe.Ide.cUF, valor, fuso);
}

std::string TNFeW::TextoProtocolo() const {
    const TProcNFe& prot = NFe.procNFe;
    std::string xml;
    xml.reserve(512);
    xml.append("<protNFe versao=\"").append(VersaoTexto()).append("\"><infProt>");
    for (const Campo<TCamposProcNFe>& linha : campos::kInfProt) {
        if (!linha.versoes.Atende(FVersao) || (linha.quando != nullptr && !linha.quando(prot))) continue;
        if (MesmaTag(linha.tag, "dhRecbto")) AcrescentarElemento(xml, linha.tag, DataHoraDoRecebimento());
        else AcrescentarElemento(xml, linha.tag, ValorDoProtocolo(linha, prot));
    }
    xml.append("</infProt></protNFe>");
    return xml;
}

// Layouts before 3.10 write the receipt time without an offset.
std::string TNFeW::DataHoraDoRecebimento() const {
    const TProcNFe& prot = NFe.procNFe;
    if (VersaoMinima(3.10)) return DataHoraComFuso(prot.dhRecbto, prot.FusoDhRecbto);
    return platform::FormatDateTime("yyyy-mm-dd'T'hh:nn:ss", platform::AjustarDataHoraUF(NFe.Ide.cUF, prot.dhRecbto));
}

EscritaDeTabelas<TNFeW> TNFeW::Tabelas() { return {*this, Gerador, FVersao, {FormatoValor4ou2, MaximoPercentual}}; }

void TNFeW::AlertaOcorrencias(int quantidade, int maximo, std::string_view ID, std::string_view TAG,
                              std::string_view Descricao) {
    common::tabelas::escrita::AlertaOcorrencias(Gerador, quantidade, maximo, ID, TAG, Descricao);
}

}  // namespace quorlen::nfe
