// The parties and places of the operation: emit, avulsa, dest, retirada,
// entrega and autXML, with the address adjustment they share.
#include "fiscal/common/Municipios.h"
#include "fiscal/common/ValidadoresCampos.h"
#include "fiscal/nfe/campos/CamposParticipantes.h"
#include "fiscal/nfe/escrita/NFeW.h"
#include "fiscal/nfe/escrita/NFeWCampos.h"
#include "platform/Text.h"

namespace quorlen::nfe {

using common::TpcnTipoCampo;
using escrita::Especial;

namespace {

constexpr int kPaisBrasil = 1058;
constexpr int kMunicipioExterior = 9999999;
const std::string kIsento = "ISENTO";
const std::string kDescNome = "Razão social ou Nome";
const std::string kDescLogradouro = "Logradouro";
const std::string kDescNumero = "Número do Logradouro";
const std::string kDescComplemento = "Complemento";
const std::string kDescBairro = "Bairro";
const std::string kDescCodMun = "Código IBGE do município";
const std::string kDescMun = "Nome do município";
const std::string kDescUF = "Sigla da UF";
const std::string kDescCodPais = "Código do País";
const std::string kDescPais = "Nome do País";
const std::string kDescFone = "Telefone";
const std::string kDescEmail = "Endereço de E-mail";
const std::string kDescIE = "Inscrição Estadual";

// "ISENTO" stands as it is; any other registration is written as its digits.
std::string TextoIE(const std::string& IE) { return IE == kIsento ? IE : platform::OnlyNumber(IE); }

bool PaisInvalido(int cPais) { return cPais > 0 && common::CodigoPaisValido(cPais) != 1; }

}  // namespace

TNFeW::TMunicipioUF TNFeW::AjustarMunicipioUF(int cPais, int cMun, const std::string& xMun,
                                              const std::string& UF) const {
    TMunicipioUF saida =
        cPais == kPaisBrasil ? TMunicipioUF{cMun, xMun, UF} : TMunicipioUF{kMunicipioExterior, "EXTERIOR", "EX"};
    if (!Opcoes.NormatizarMunicipios) return saida;
    if (saida.cMun == 0 && saida.xMun != "EXTERIOR") {
        saida.cMun = common::BuscarCodigoMunicipio(saida.xMun, saida.UF, Opcoes.PathArquivoMunicipios);
    } else if (saida.xMun.empty() && saida.cMun != kMunicipioExterior) {
        saida.xMun = common::BuscarMunicipioPorCodigo(saida.cMun, saida.UF, Opcoes.PathArquivoMunicipios, true);
    }
    return saida;
}

void TNFeW::EscreveEmit() {
    const TEmit& emit = NFe.Emit;
    Gerador.wGrupo("emit", "C01");
    Gerador.wCampoCNPJCPF("C02", "C02a", emit.CNPJCPF);
    Gerador.wCampo(TpcnTipoCampo::tcStr, "C03", "xNome", 2, 60, 1, emit.xNome, kDescNome);
    Gerador.wCampo(TpcnTipoCampo::tcStr, "C04", "xFant", 1, 60, 0, emit.xFant, "Nome fantasia");
    EscreveEnderEmit();
    DefinirIDNivel("C01");
    Gerador.wCampo(TpcnTipoCampo::tcStr, "C17", "IE", 0, 14, 1, TextoIE(emit.IE), kDescIE);
    if (Opcoes.ValidarInscricoes() && NFe.Ide.procEmi != common::TpcnProcessoEmissao::peAvulsaFisco) {
        if (emit.IE.empty()) Gerador.wAlerta("C17", "IE", kDescIE, "Nenhum valor informado");
        else AlertaInvalido(common::IEValida(emit.IE, common::CodigoUFParaUF(NFe.Ide.cUF)), "C17", "IE", kDescIE);
    }
    Gerador.wCampo(TpcnTipoCampo::tcStr, "C18", "IEST", 2, 14, 0, emit.IEST,
                   "Inscrição Estadual do Substituto tributário");
    Gerador.wCampo(TpcnTipoCampo::tcStr, "C19", "IM", 1, 15, 0, emit.IM, "Inscrição Municipal");
    if (!emit.IM.empty())
        Gerador.wCampo(TpcnTipoCampo::tcStr, "C20", "CNAE", 7, 7, 0, emit.CNAE,
                       "Classificação Nacional de Atividades Econômicas");
    if (VersaoMinima(2.00))
        Gerador.wCampo(TpcnTipoCampo::tcStr, "C21", "CRT", 1, 1, 1, CRTParaTexto(emit.CRT),
                       "Código de Regime Tributário");
    Gerador.wGrupo("/emit");
}

void TNFeW::EscreveEnderEmit() {
    const TenderEmit& ender = NFe.Emit.EnderEmit;
    const TMunicipioUF mun = AjustarMunicipioUF(kPaisBrasil, ender.cMun, ender.xMun, ender.UF);
    Gerador.wGrupo("enderEmit", "C05");
    Gerador.wCampo(TpcnTipoCampo::tcStr, "C06", "xLgr", 2, 60, 1, ender.xLgr, kDescLogradouro);
    Gerador.wCampo(TpcnTipoCampo::tcStr, "C07", "nro", 1, 60, 1, ender.nro, kDescNumero);
    Gerador.wCampo(TpcnTipoCampo::tcStr, "C08", "xCpl", 1, 60, 0, ender.xCpl, kDescComplemento);
    Gerador.wCampo(TpcnTipoCampo::tcStr, "C09", "xBairro", 2, 60, 1, ender.xBairro, kDescBairro);
    Gerador.wCampo(TpcnTipoCampo::tcInt, "C10", "cMun", 1, 7, 1, mun.cMun, kDescCodMun);
    AlertaInvalido(common::CodigoMunicipioValido(mun.cMun), "C10", "cMun");
    Gerador.wCampo(TpcnTipoCampo::tcStr, "C11", "xMun", 2, 60, 1, mun.xMun, kDescMun);
    Gerador.wCampo(TpcnTipoCampo::tcStr, "C12", "UF", 2, 2, 1, mun.UF, kDescUF);
    AlertaInvalido(common::SiglaUFValida(mun.UF), "C12", "UF");
    Gerador.wCampo(TpcnTipoCampo::tcInt, "C13", "CEP", 8, 8, 1, ender.CEP, "CEP");
    Gerador.wCampo(TpcnTipoCampo::tcInt, "C14", "cPais", 4, 4, 0, kPaisBrasil, kDescCodPais);
    Gerador.wCampo(TpcnTipoCampo::tcStr, "C15", "xPais", 1, 60, 0, ender.xPais, kDescPais);
    Gerador.wCampo(TpcnTipoCampo::tcStr, "C16", "fone", 6, 14, 0, platform::OnlyNumber(ender.fone), kDescFone);
    Gerador.wGrupo("/enderEmit");
}

void TNFeW::EscreveAvulsa() {
    static constexpr Especial<TNFeW, TAvulsa> kEspeciais[] = {
        {"fone", &TNFeW::EscreveTelefone<TAvulsa>},
        {"UF", &TNFeW::EscreveUFConferida<TAvulsa>},
    };
    if (platform::Trim(NFe.Avulsa.CNPJ).empty()) return;
    Tabelas().Grupo(campos::kGrupoAvulsa, NFe.Avulsa, campos::kAvulsa, kEspeciais);
}

void TNFeW::EscreveDest() {
    TDest& dest = NFe.Dest;
    const bool modelo55 = NFe.Ide.modelo == 55;
    const int16_t ocorre55 = modelo55 ? 1 : 0;
    Gerador.wGrupo("dest", "E01");
    const int cPais = dest.EnderDest.cPais;
    if (VersaoMinima(3.00) && (!dest.idEstrangeiro.empty() || (cPais != 0 && cPais != kPaisBrasil)))
        Gerador.wCampo(TpcnTipoCampo::tcStr, "E03a", "idEstrangeiro", 0, 20, 1, dest.idEstrangeiro,
                       "Documento de Identificação do Estrangeiro");
    else Gerador.wCampoCNPJCPF("E02", "E03", dest.CNPJCPF, modelo55);
    const std::string xNome = NFe.Ide.tpAmb == common::TpcnTipoAmbiente::taHomologacao
                                  ? "NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL"
                                  : dest.xNome;
    Gerador.wCampo(TpcnTipoCampo::tcStr, "E04", "xNome", 2, 60, ocorre55, xNome, kDescNome);
    std::string UF;
    if (modelo55 || !dest.EnderDest.xLgr.empty()) {
        UF = EscreveEnderDest();
        DefinirIDNivel("E01");
    }
    if (VersaoMinima(3.10))
        Gerador.wCampo(TpcnTipoCampo::tcStr, "E16a", "indIEDest", 1, 1, 1, common::IndIEDestParaTexto(dest.indIEDest),
                       "Indicador da IE do Destinatário");
    else dest.indIEDest = common::TpcnindIEDest::inContribuinte;
    const bool semIE = dest.indIEDest == common::TpcnindIEDest::inIsento || (dest.IE.empty() && VersaoMinima(3.00));
    if (!semIE) {
        const bool brancosNaNFCe = !dest.IE.empty() && platform::Trim(dest.IE).empty() && NFe.Ide.modelo == 65;
        if (!brancosNaNFCe) Gerador.wCampo(TpcnTipoCampo::tcStr, "E17", "IE", 0, 14, 1, TextoIE(dest.IE), kDescIE);
        if (Opcoes.ValidarInscricoes() && !dest.IE.empty() && dest.IE != kIsento)
            AlertaInvalido(common::IEValida(dest.IE, UF), "E17", "IE", kDescIE);
    }
    Gerador.wCampo(TpcnTipoCampo::tcStr, "E18", "ISUF", 8, 9, 0, dest.ISUF, "Inscrição na SUFRAMA");
    if (Opcoes.ValidarInscricoes() && !dest.ISUF.empty())
        AlertaInvalido(common::InscricaoSUFRAMAValida(dest.ISUF), "E18", "ISUF");
    Gerador.wCampo(TpcnTipoCampo::tcStr, "E18a", "IM", 1, 15, 0, dest.IM, "Inscrição Municipal");
    Gerador.wCampo(TpcnTipoCampo::tcStr, "E19", "email", 1, 60, 0, dest.Email, kDescEmail);
    Gerador.wGrupo("/dest");
}

std::string TNFeW::EscreveEnderDest() {
    const TenderDest& ender = NFe.Dest.EnderDest;
    const TMunicipioUF mun = AjustarMunicipioUF(ender.cPais, ender.cMun, ender.xMun, ender.UF);
    Gerador.wGrupo("enderDest", "E05");
    Gerador.wCampo(TpcnTipoCampo::tcStr, "E06", "xLgr", 2, 60, 1, ender.xLgr, kDescLogradouro);
    Gerador.wCampo(TpcnTipoCampo::tcStr, "E07", "nro", 1, 60, 1, ender.nro, kDescNumero);
    Gerador.wCampo(TpcnTipoCampo::tcStr, "E08", "xCpl", 1, 60, 0, ender.xCpl, kDescComplemento);
    Gerador.wCampo(TpcnTipoCampo::tcStr, "E09", "xBairro", 1, 60, 1, ender.xBairro, kDescBairro);
    Gerador.wCampo(TpcnTipoCampo::tcInt, "E10", "cMun", 1, 7, 1, mun.cMun, kDescCodMun);
    AlertaInvalido(common::CodigoMunicipioValido(mun.cMun), "E10", "cMun");
    Gerador.wCampo(TpcnTipoCampo::tcStr, "E11", "xMun", 2, 60, 1, mun.xMun, kDescMun);
    Gerador.wCampo(TpcnTipoCampo::tcStr, "E12", "UF", 2, 2, 1, mun.UF, kDescUF);
    AlertaInvalido(common::SiglaUFValida(mun.UF), "E12", "UF");
    Gerador.wCampo(TpcnTipoCampo::tcInt, "E13", "CEP", 8, 8, 0, ender.CEP, "CEP");
    Gerador.wCampo(TpcnTipoCampo::tcInt, "E14", "cPais", 2, 4, 0, ender.cPais, kDescCodPais);
    AlertaInvalido(!PaisInvalido(ender.cPais), "E14", "cPais");
    Gerador.wCampo(TpcnTipoCampo::tcStr, "E15", "xPais", 2, 60, 0, ender.xPais, kDescPais);
    Gerador.wCampo(TpcnTipoCampo::tcStr, "E16", "fone", 6, 14, 0, platform::OnlyNumber(ender.fone), kDescFone);
    Gerador.wGrupo("/enderDest");
    return mun.UF;
}

void TNFeW::EscreveRetirada() {
    if (platform::Trim(NFe.Retirada.xLgr).empty()) return;
    EscreveLocal(NFe.Retirada, campos::kGrupoRetirada, campos::kRetirada, true);
}

void TNFeW::EscreveEntrega() {
    if (platform::Trim(NFe.Entrega.xLgr).empty()) return;
    EscreveLocal(NFe.Entrega, campos::kGrupoEntrega, campos::kEntrega, false);
}

// retirada and entrega differ only in their IDs and in the address
// adjustment, which only the pickup place gets (by the issuer's country). The
// place is written as adjusted, its phone as digits.
void TNFeW::EscreveLocal(const TLocal& local, const campos::Campo<TLocal>& grupo,
                         std::span<const campos::Campo<TLocal>> linhas, bool ajustar) {
    static constexpr Especial<TNFeW, TLocal> kEspeciais[] = {
        {"CNPJ", &TNFeW::EscreveDocumentoLocal},    {"cMun", &TNFeW::EscreveMunicipioConferido<TLocal>},
        {"UF", &TNFeW::EscreveUFConferida<TLocal>}, {"cPais", &TNFeW::EscrevePaisConferido<TLocal>},
        {"fone", &TNFeW::EscreveTelefone<TLocal>},  {"IE", &TNFeW::EscreveIELocal},
    };
    TLocal escrito = local;
    if (ajustar) {
        TMunicipioUF mun = AjustarMunicipioUF(NFe.Emit.EnderEmit.cPais, local.cMun, local.xMun, local.UF);
        escrito.cMun = mun.cMun;
        escrito.xMun = std::move(mun.xMun);
        escrito.UF = std::move(mun.UF);
    }
    Tabelas().Grupo(grupo, escrito, linhas, kEspeciais);
}

// A place's CPF is written as given, without the zeros a short one would get.
void TNFeW::EscreveDocumentoLocal(const campos::Campo<TLocal>& linha, const TLocal& local) {
    const auto& documento = std::get<campos::MembroCNPJouCPF<TLocal>>(linha.membro);
    Gerador.wCampoCNPJCPF(std::string(linha.ID), std::string(documento.idCPF), local.CNPJCPF, true, false);
}

// "ISENTO" is required as it stands; any other registration is written as
// its digits.
void TNFeW::EscreveIELocal(const campos::Campo<TLocal>& linha, const TLocal& local) {
    if (local.IE != kIsento) {
        escrita::EscreverValor(Gerador, linha, platform::OnlyNumber(local.IE));
        return;
    }
    campos::Campo<TLocal> isento = linha;
    isento.min = 0;
    isento.ocorrencias = 1;
    escrita::EscreverValor(Gerador, isento, local.IE);
}

template <typename T>
void TNFeW::EscreveMunicipioConferido(const campos::Campo<T>& linha, const T& objeto) {
    escrita::EscreverCampo(Gerador, linha, objeto);
    AlertaInvalido(common::CodigoMunicipioValido(objeto.cMun), std::string(linha.ID), std::string(linha.tag));
}

template <typename T>
void TNFeW::EscreveUFConferida(const campos::Campo<T>& linha, const T& objeto) {
    escrita::EscreverCampo(Gerador, linha, objeto);
    AlertaInvalido(common::SiglaUFValida(objeto.UF), std::string(linha.ID), std::string(linha.tag));
}

template <typename T>
void TNFeW::EscrevePaisConferido(const campos::Campo<T>& linha, const T& objeto) {
    escrita::EscreverCampo(Gerador, linha, objeto);
    AlertaInvalido(!PaisInvalido(objeto.cPais), std::string(linha.ID), std::string(linha.tag));
}

template <typename T>
void TNFeW::EscreveTelefone(const campos::Campo<T>& linha, const T& objeto) {
    escrita::EscreverValor(Gerador, linha, platform::OnlyNumber(objeto.fone));
}

void TNFeW::EscreveAutXML() {
    static constexpr const campos::Campo<TautXMLCollectionItem>& lista = campos::kGrupoAutXML;
    const TautXMLCollection& autorizados = *NFe.autXML;
    for (int i = 0; i < autorizados.Count(); ++i) Tabelas().Grupo(lista, autorizados.Items(i), campos::kAutXML);
    AlertaOcorrencias(autorizados.Count(), lista.Maximo(), std::string(lista.ID), std::string(lista.tag),
                      std::string(lista.descricao));
}

}  // namespace quorlen::nfe
