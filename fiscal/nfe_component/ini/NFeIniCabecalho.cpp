// The head of the document in the INI form: infNFe, Identificacao with its
// references, the parties and the parties allowed to obtain the XML.
#include <algorithm>

#include "fiscal/common/tabelas/IniTabelas.h"
#include "fiscal/nfe/campos/CamposIdentificacao.h"
#include "fiscal/nfe/campos/CamposParticipantes.h"
#include "fiscal/nfe_component/ini/NFeIniSecoes.h"
#include "platform/Text.h"

namespace quorlen::nfecomp::ini {

using namespace common::tabelas;
using namespace common::tabelas::ini;
namespace {

using namespace nfe;
using common::TipoAmbienteParaTexto;
using platform::IntToStrZero;
using platform::Trim;

bool TemTexto(const std::string& texto) { return !Trim(texto).empty(); }

// ---- infNFe and Identificacao ----

std::string VersaoConfigurada(const Contexto& c, const TInfNFe&) { return VersaoDFParaTexto(c.Configuracoes.VersaoDF); }
std::string AmbienteConfigurado(const Contexto& c, const TIde&) {
    return TipoAmbienteParaTexto(c.Configuracoes.Ambiente);
}
std::string EmissaoConfigurada(const Contexto& c, const TIde&) {
    return std::to_string(c.Configuracoes.FormaEmissaoCodigo);
}

constexpr LinhaIni<TInfNFe, Contexto> kInfNFe[] = {
    Texto<&TInfNFe::ID>("ID").SoEscrita(),
    Real<&TInfNFe::Versao>("Versao").DoFormulario<Contexto>().PadraoDe(VersaoConfigurada),
};

// The form keeps neither the check digit nor the old layouts' date and time
// apart (dhEmi and dhSaiEnt take their keys); it writes the environment before
// the print and emission kinds.
constexpr auto kIdentificacao = LinhasDe<campos::kIde, Contexto>()
                                    .Com("cUF", [](auto campo) { return campo.SoEscrita(); })
                                    .Com("indPag", Padrao("0"))
                                    .Com("mod", Padrao("65"))
                                    .Com("serie", Padrao("1"))
                                    .Com("hSaiEnt", [](auto campo) { return campo.Como(Tipo::DataHora).SoLeitura(); })
                                    .Com("tpNF", Padrao("1"))
                                    .Com("idDest", Padrao("1"))
                                    .Com("tpAmb", [](auto campo) { return campo.PadraoDe(AmbienteConfigurado); })
                                    .Com("tpImp", Padrao("1"))
                                    .Com("tpEmis", [](auto campo) { return campo.PadraoDe(EmissaoConfigurada); })
                                    .Com("finNFe", Padrao("0"))
                                    .Com("indFinal", Padrao("0"))
                                    .Com("indPres", Padrao("0"))
                                    .Com("procEmi", Padrao("0"))
                                    .Com("verProc", Padrao("DAZoNFe"))
                                    .Com("dhCont", [](auto campo) { return campo.Como(Tipo::DataHoraFixa); })
                                    .Com("dEmi", ForaDoIni)
                                    .Com("dSaiEnt", ForaDoIni)
                                    .Com("cDV", ForaDoIni)
                                    .Mover("tpImp", "tpAmb")
                                    .Mover("tpEmis", "tpImp");

constexpr DescSecao<TInfNFe, Contexto> kSecaoInfNFe{{"infNFe"}, kInfNFe};
constexpr DescSecao<TIde, Contexto> kSecaoIdentificacao{{"Identificacao", "ide"}, kIdentificacao};

// ---- referenced documents: the kind of each reference picks its keys ----

using TNFref = TNFrefCollectionItem;

bool ComChaveNFe(const Contexto&, const TNFref& r) { return TemTexto(r.refNFe); }
bool SoAssinatura(const Contexto&, const TNFref& r) { return !TemTexto(r.refNFe); }

// The keys of a reference: the NF-e's (its own key or its signature's) and
// the CT-e's; the groups are families of keys of their own.
constexpr auto kReferencia = LinhasDe<campos::kNFref, Contexto>()
                                 .Com("refNFe", [](auto campo) { return campo.EscreverSe(ComChaveNFe); })
                                 .Com("refNFeSig", [](auto campo) { return campo.EscreverSe(SoAssinatura); });
constexpr std::span<const LinhaIni<TNFref, Contexto>> kRefNFe = kReferencia.Trecho("refNFe", "refNFeSig");
constexpr std::span<const LinhaIni<TNFref, Contexto>> kRefCTe = kReferencia.Trecho("refCTe", "refCTe");

constexpr auto kNotaModelo1 = LinhasDe<campos::kRefNF, Contexto>();
constexpr auto kNotaProdutor = LinhasDe<campos::kRefNFP, Contexto>();
constexpr auto kCupom = LinhasDe<campos::kRefECF, Contexto>();
constexpr LinhaIni<TNFref, Contexto> kRefNF[] = {NaMesmaSecao<kNotaModelo1, &TNFref::RefNF>()};
constexpr LinhaIni<TNFref, Contexto> kRefNFP[] = {NaMesmaSecao<kNotaProdutor, &TNFref::RefNFP>()};
constexpr LinhaIni<TNFref, Contexto> kRefECF[] = {NaMesmaSecao<kCupom, &TNFref::RefECF>()};

struct TipoDeReferencia {
    std::string_view leitura[2];  // what "Tipo" holds, in upper case
    std::string_view escrita;     // what the writer puts in "Tipo"
    bool (*escreverComo)(const TNFref&);
    std::span<const LinhaIni<TNFref, Contexto>> campos;
};

// In the writer's order of precedence: the first kind whose member is filled
// is the one written.
constexpr TipoDeReferencia kTiposDeReferencia[] = {
    {{"NFE", "SAT"}, "NFe", [](const TNFref& r) { return TemTexto(r.refNFe) || TemTexto(r.refNFeSig); }, kRefNFe},
    {{"NF"}, "NF", [](const TNFref& r) { return TemTexto(r.RefNF.CNPJ); }, kRefNF},
    {{"NFP"}, "NFP", [](const TNFref& r) { return TemTexto(r.RefNFP.CNPJCPF); }, kRefNFP},
    {{"CTE"}, "CTe", [](const TNFref& r) { return TemTexto(r.refCTe); }, kRefCTe},
    {{"ECF"}, "ECF", [](const TNFref& r) { return TemTexto(r.RefECF.nCOO); }, kRefECF},
};

// Without a "Tipo", the first of these keys holding a value names the kind.
constexpr struct {
    std::string_view chave;
    std::string_view tipo;
} kTipoPelaChave[] = {
    {"refNFe", "NFE"}, {"refNFeSig", "NFE"}, {"refCTe", "CTE"}, {"nECF", "ECF"}, {"IE", "NFP"}, {"CNPJ", "NF"},
};

// The kind of the reference in the section; empty when it holds none.
std::string TipoDaReferencia(const LeitorIni& l, const std::string& secao) {
    const std::string* tipo = l.Valor(secao, Chaves{"Tipo"});
    if (tipo != nullptr && !tipo->empty() && *tipo != "FIM") return platform::UpperCaseAscii(*tipo);
    for (const auto& [chave, nome] : kTipoPelaChave) {
        const std::string* valor = l.Valor(secao, Chaves{chave});
        if (valor != nullptr && !valor->empty()) return std::string(nome);
    }
    return {};
}

void LerReferencias(Leitura& l, TNFe& nfe, const std::string&) {
    LerNumeradas("NFref", 3, [&](const std::string& secao, int) {
        const std::string tipo = TipoDaReferencia(l, secao);
        if (tipo.empty()) return false;
        TNFref& referencia = nfe.Ide.NFref.New();
        for (const TipoDeReferencia& t : kTiposDeReferencia) {
            if (tipo == t.leitura[0] || tipo == t.leitura[1]) LerCampos(l, secao, referencia, t.campos);
        }
        return true;
    });
}

void EscreverReferencias(Escrita& e, const TNFe& nfe, const std::string&) {
    const TNFrefCollection& referencias = nfe.Ide.NFref;
    for (int p = 0; p < referencias.Count(); ++p) {
        const TNFref& referencia = referencias.Items(p);
        const auto tipo = std::find_if(std::begin(kTiposDeReferencia), std::end(kTiposDeReferencia),
                                       [&](const TipoDeReferencia& t) { return t.escreverComo(referencia); });
        if (tipo == std::end(kTiposDeReferencia)) continue;
        const std::string secao = "NFRef" + NumeroDaEntrada("NFRef", 3, p);
        e.Valor(secao, "Tipo", tipo->escrita);
        EscreverCampos(e, secao, referencia, tipo->campos);
    }
}

// ---- parties ----

// A place's country defaults to Brazil, in the parties' addresses and in the
// pick-up and delivery places alike.
template <const auto& Tabela>
constexpr auto LinhasDoLocal() {
    return LinhasDe<Tabela, Contexto>().Com("cPais", Padrao("1058")).Com("xPais", Padrao("BRASIL"));
}

// An address shares its party's section, after the party's own keys; number
// and complement are kept only when given.
template <const auto& Tabela>
constexpr auto LinhasDoEndereco() {
    constexpr auto kSePreenchido = [](auto campo) { return campo.SePreenchido(); };
    return LinhasDoLocal<Tabela>().Com("nro", kSePreenchido).Com("xCpl", kSePreenchido);
}
constexpr auto kEnderecoEmitente = LinhasDoEndereco<campos::kEnderEmit>();
constexpr auto kEnderecoDestinatario = LinhasDoEndereco<campos::kEnderDest>();

constexpr auto kEmitente = LinhasDe<campos::kEmit, Contexto>()
                               .Com("CRT", Padrao("3"))
                               .Por("enderEmit", NaMesmaSecao<kEnderecoEmitente, &TEmit::EnderEmit>())
                               .Mover("enderEmit", "CRT");

std::string CodigoUFDoEmitente(const Contexto& c, const TIde&) {
    return std::to_string(std::max(0, common::UFParaCodigoUF(c.NFe.Emit.EnderEmit.UF)));
}
std::string MunicipioDoEmitente(const Contexto& c, const TIde&) { return std::to_string(c.NFe.Emit.EnderEmit.cMun); }

// Two fields of the document head travel in the emitter's section; the
// municipality of the taxable event only when Identificacao left it at 0.
constexpr LinhaIni<TIde, Contexto> kEmitenteIdentificacao[] = {
    Inteiro<&TIde::cUF>("cUF").SoLeitura().DoFormulario<Contexto>().PadraoDe(CodigoUFDoEmitente),
    Inteiro<&TIde::cMunFG>("cMunFG", "CidadeCod")
        .SoLeitura()
        .DoFormulario<Contexto>()
        .LerSe([](const Contexto&, const TIde& ide) { return ide.cMunFG == 0; })
        .PadraoDe(MunicipioDoEmitente),
};

constexpr auto kAvulsa = LinhasDe<campos::kAvulsa, Contexto>();

// The foreigner's identification is written first, and only when given.
constexpr auto kDestinatario =
    LinhasDe<campos::kDest, Contexto>()
        .Com("idEstrangeiro",
             [](auto campo) {
                 return campo.EscreverSe([](const Contexto&, const TDest& d) { return !d.idEstrangeiro.empty(); });
             })
        .Com("indIEDest", Padrao("1"))
        .Por("enderDest", NaMesmaSecao<kEnderecoDestinatario, &TDest::EnderDest>())
        .Trocar("CNPJ", "idEstrangeiro")
        .Mover("enderDest", "email");

// Pick-up and delivery places: every field is written, so none is lost when
// the text is read back.
constexpr auto kRetirada = LinhasDoLocal<campos::kRetirada>();
constexpr auto kEntrega = LinhasDoLocal<campos::kEntrega>();

bool LocalComDocumento(const Contexto&, const TLocal& local) { return !local.CNPJCPF.empty(); }

constexpr DescSecao<TEmit, Contexto> kSecaoEmitente{{"Emitente", "emit"}, kEmitente};
constexpr DescSecao<TIde, Contexto> kSecaoEmitenteIdentificacao{{"Emitente", "emit"}, kEmitenteIdentificacao};
constexpr DescSecao<TAvulsa, Contexto> kSecaoAvulsa{
    {"Avulsa"}, kAvulsa, Preenchido("CNPJ"), [](const Contexto&, const TAvulsa& a) { return !a.CNPJ.empty(); }};
constexpr DescSecao<TDest, Contexto> kSecaoDestinatario{{"Destinatario", "dest"}, kDestinatario};
constexpr DescSecao<TLocal, Contexto> kSecaoRetirada{{"Retirada"}, kRetirada, Preenchido("xLgr"), LocalComDocumento};
constexpr DescSecao<TLocal, Contexto> kSecaoEntrega{{"Entrega"}, kEntrega, Preenchido("xLgr"), LocalComDocumento};

constexpr Secao<TNFe, Contexto> kCabecalho[] = {
    Unica<kSecaoInfNFe, &TNFe::infNFe>(),
    Unica<kSecaoIdentificacao, &TNFe::Ide>(),
    {LerReferencias, EscreverReferencias},
    Unica<kSecaoEmitente, &TNFe::Emit>(),
    Unica<kSecaoEmitenteIdentificacao, &TNFe::Ide>(),
    Unica<kSecaoAvulsa, &TNFe::Avulsa>(),
    Unica<kSecaoDestinatario, &TNFe::Dest>(),
    Unica<kSecaoRetirada, &TNFe::Retirada>(),
    Unica<kSecaoEntrega, &TNFe::Entrega>(),
};

// ---- parties allowed to obtain the XML: read with three digits, else two ----

constexpr const Campo<TautXMLCollectionItem>& kDocumentoAutorizado = campos::kAutXML[0];

std::string DocumentoAutorizado(const LeitorIni& l, const std::string& secao) {
    const std::string* valor = l.Valor(secao, ChavesDaLinha(kDocumentoAutorizado));
    return valor != nullptr ? platform::OnlyNumber(*valor) : std::string();
}

void LerAutorizados(Leitura& l, TNFe& nfe, const std::string&) {
    LerNumeradas("autXML", 3, [&](const std::string& secao, int n) {
        std::string digitos = DocumentoAutorizado(l, secao);
        if (digitos.empty() && n <= MaiorNumero(2)) digitos = DocumentoAutorizado(l, "autXML" + IntToStrZero(n, 2));
        if (digitos.empty()) return false;
        nfe.autXML->New().CNPJCPF = digitos;
        return true;
    });
}

void EscreverAutorizados(Escrita& e, const TNFe& nfe, const std::string&) {
    for (int p = 0; p < nfe.autXML->Count(); ++p)
        e.Texto("autXML" + NumeroDaEntrada("autXML", 2, p), kDocumentoAutorizado.ChaveEscritaIni(),
                nfe.autXML->Items(p).CNPJCPF);
}

// The form walks no table of infNFe's children, and its numbers are read with
// three digits or two: the family is the form's own.
constexpr Secao<TNFe, Contexto> kAutorizados[] = {
    {LerAutorizados, EscreverAutorizados},
};

}  // namespace

std::span<const Secao<TNFe, Contexto>> SecoesDoCabecalho() { return kCabecalho; }
std::span<const Secao<TNFe, Contexto>> SecoesDosAutorizados() { return kAutorizados; }

}  // namespace quorlen::nfecomp::ini
