// The parties and places of the operation: emit, avulsa, dest, retirada and
// entrega, with the address adjustment they share.
#include <string>
#include <utility>

#include "fiscal/common/Municipios.h"
#include "fiscal/common/tabelas/Escrita.h"
#include "fiscal/common/tabelas/EspeciaisComuns.h"
#include "fiscal/common/validacao/ValidadoresCampos.h"
#include "fiscal/nfe/campos/CamposParticipantes.h"
#include "fiscal/nfe/escrita/NFeW.h"
#include "platform/Text.h"

namespace quorlen::nfe {

using namespace common::tabelas;
using namespace common::tabelas::escrita;

namespace {

constexpr int kPaisBrasil = campos::kCodigoBrasil;
constexpr int kMunicipioExterior = 9999999;
const std::string kIsento = "ISENTO";
const std::string kNomeHomologacao = "NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL";

// "ISENTO" stands as it is; any other registration is written as its digits.
std::string TextoIE(const std::string& IE) { return IE == kIsento ? IE : platform::OnlyNumber(IE); }

// What the writer checks in an address or place after writing it: a
// country's code is checked only when given.
template <typename T>
bool MunicipioValido(const T& objeto) {
    return common::CodigoMunicipioValido(objeto.cMun);
}
template <typename T>
bool UFValida(const T& objeto) {
    return common::SiglaUFValida(objeto.UF);
}
template <typename T>
bool PaisValido(const T& objeto) {
    return objeto.cPais <= 0 || common::CodigoPaisValido(objeto.cPais) == 1;
}

// The row, required or not.
template <typename T>
Campo<T> ObrigatorioSe(Campo<T> linha, bool obrigatorio) {
    linha.ocorrencias = obrigatorio ? 1 : 0;
    return linha;
}

// The place or address with the municipality and state it is written with.
template <typename T, typename MunicipioUF>
T ComMunicipio(T objeto, MunicipioUF mun) {
    objeto.cMun = mun.cMun;
    objeto.xMun = std::move(mun.xMun);
    objeto.UF = std::move(mun.UF);
    return objeto;
}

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
    static constexpr Especial<TNFeW, TEmit> kEspeciais[] = {
        {"enderEmit", &TNFeW::EscreveEnderEmit},
        {"IE", &TNFeW::EscreveIEEmitente},
    };
    Tabelas().Grupo(campos::kGrupoEmit, NFe.Emit, kTabela<campos::kEmit, kEspeciais>);
}

// The registration is checked against the state of the document, save on a
// document the tax authority issues.
void TNFeW::EscreveIEEmitente(const Campo<TEmit>& linha, const TEmit& emit) {
    EscreverValor(Gerador, linha, TextoIE(emit.IE));
    if (!Opcoes.ValidarInscricoes() || NFe.Ide.procEmi == common::TpcnProcessoEmissao::peAvulsaFisco) return;
    if (emit.IE.empty()) {
        Gerador.wAlerta(linha.ID, linha.tag, linha.descricao, "Nenhum valor informado");
        return;
    }
    AlertaInvalido(common::IEValida(emit.IE, common::CodigoUFParaUF(NFe.Ide.cUF)), linha.ID, linha.tag,
                   linha.descricao);
}

// The issuer is in Brazil: its address is written as adjusted, with Brazil's
// code whatever the model holds.
void TNFeW::EscreveEnderEmit(const Campo<TEmit>& grupo, const TEmit& emit) {
    static constexpr Especial<TNFeW, TEndereco> kEspeciais[] = {
        {"cMun", &TNFeW::EscreveConferido<TEndereco, MunicipioValido<TEndereco>>},
        {"UF", &TNFeW::EscreveConferido<TEndereco, UFValida<TEndereco>>},
        {"fone", &TNFeW::EscreveSoDigitos<TEndereco>},
    };
    const TEndereco& ender = emit.EnderEmit;
    TEndereco escrito = ComMunicipio(ender, AjustarMunicipioUF(kPaisBrasil, ender.cMun, ender.xMun, ender.UF));
    escrito.cPais = kPaisBrasil;
    Tabelas().Grupo(grupo, escrito, kTabela<campos::kEnderEmit, kEspeciais>);
    Gerador.DefinirIDNivel(campos::kGrupoEmit.ID);
}

void TNFeW::EscreveAvulsa() {
    static constexpr Especial<TNFeW, TAvulsa> kEspeciais[] = {
        {"fone", &TNFeW::EscreveSoDigitos<TAvulsa>},
        {"UF", &TNFeW::EscreveConferido<TAvulsa, UFValida<TAvulsa>>},
    };
    if (platform::Trim(NFe.Avulsa.CNPJ).empty()) return;
    Tabelas().Grupo(campos::kGrupoAvulsa, NFe.Avulsa, kTabela<campos::kAvulsa, kEspeciais>);
}

// Below 3.10 the document has no indicator of the recipient's registration:
// the recipient is taken as a taxpayer.
void TNFeW::EscreveDest() {
    static constexpr Especial<TNFeW, TDest> kEspeciais[] = {
        {"CNPJ", &TNFeW::EscreveDocumentoDest},  {"xNome", &TNFeW::EscreveNomeDest},
        {"enderDest", &TNFeW::EscreveEnderDest}, {"IE", &TNFeW::EscreveIEDest},
        {"ISUF", &TNFeW::EscreveISUF},
    };
    const TDest& destinatario = NFe.Dest;
    if (destinatario.CNPJCPF.empty() && destinatario.idEstrangeiro.empty() && destinatario.EnderDest.UF != "EX" &&
        NFe.Ide.modelo == 65)
        return;
    if (!VersaoMinima(3.10)) NFe.Dest.indIEDest = common::TpcnindIEDest::inContribuinte;
    Tabelas().Grupo(campos::kGrupoDest, NFe.Dest, kTabela<campos::kDest, kEspeciais>);
}

// The recipient's document and name are required on model 55 alone.
void TNFeW::EscreveDocumentoDest(const Campo<TDest>& linha, const TDest& dest) {
    if (VersaoMinima(3.00) && campos::ComIdEstrangeiro(dest)) return;
    EscreverCampo(Gerador, ObrigatorioSe(linha, NFe.Ide.modelo == 55), dest);
}

void TNFeW::EscreveNomeDest(const Campo<TDest>& linha, const TDest& dest) {
    const bool homologacao = NFe.Ide.tpAmb == common::TpcnTipoAmbiente::taHomologacao;
    EscreverValor(Gerador, ObrigatorioSe(linha, NFe.Ide.modelo == 55), homologacao ? kNomeHomologacao : dest.xNome);
}

// An NFC-e's recipient may go without an address.
bool TNFeW::ComEnderecoDoDestinatario() const { return NFe.Ide.modelo == 55 || !NFe.Dest.EnderDest.xLgr.empty(); }

void TNFeW::EscreveEnderDest(const Campo<TDest>& grupo, const TDest& dest) {
    static constexpr Especial<TNFeW, TEndereco> kEspeciais[] = {
        {"cMun", &TNFeW::EscreveConferido<TEndereco, MunicipioValido<TEndereco>>},
        {"UF", &TNFeW::EscreveConferido<TEndereco, UFValida<TEndereco>>},
        {"cPais", &TNFeW::EscreveConferido<TEndereco, PaisValido<TEndereco>>},
        {"fone", &TNFeW::EscreveSoDigitos<TEndereco>},
    };
    if (!ComEnderecoDoDestinatario()) return;
    const TEndereco& ender = dest.EnderDest;
    const TEndereco escrito = ComMunicipio(ender, AjustarMunicipioUF(ender.cPais, ender.cMun, ender.xMun, ender.UF));
    Tabelas().Grupo(grupo, escrito, kTabela<campos::kEnderDest, kEspeciais>);
    Gerador.DefinirIDNivel(campos::kGrupoDest.ID);
}

// No registration is written for an exempt recipient, nor, from 3.00, for one
// without it; an NFC-e's registration of blanks is left out too. The
// registration is checked against the state of the address as written.
void TNFeW::EscreveIEDest(const Campo<TDest>& linha, const TDest& dest) {
    if (dest.indIEDest == common::TpcnindIEDest::inIsento || (dest.IE.empty() && VersaoMinima(3.00))) return;
    const bool brancosNaNFCe = !dest.IE.empty() && platform::Trim(dest.IE).empty() && NFe.Ide.modelo == 65;
    if (!brancosNaNFCe) EscreverValor(Gerador, linha, TextoIE(dest.IE));
    if (!Opcoes.ValidarInscricoes() || dest.IE.empty() || dest.IE == kIsento) return;
    const TEndereco& ender = dest.EnderDest;
    const std::string UF =
        ComEnderecoDoDestinatario() ? AjustarMunicipioUF(ender.cPais, ender.cMun, ender.xMun, ender.UF).UF : "";
    AlertaInvalido(common::IEValida(dest.IE, UF), linha.ID, linha.tag, linha.descricao);
}

void TNFeW::EscreveISUF(const Campo<TDest>& linha, const TDest& dest) {
    EscreverCampo(Gerador, linha, dest);
    if (Opcoes.ValidarInscricoes() && !dest.ISUF.empty())
        AlertaInvalido(common::InscricaoSUFRAMAValida(dest.ISUF), linha.ID, linha.tag);
}

void TNFeW::EscreveRetirada() {
    if (platform::Trim(NFe.Retirada.xLgr).empty()) return;
    EscreveLocal(NFe.Retirada, campos::kGrupoRetirada, true);
}

void TNFeW::EscreveEntrega() {
    if (platform::Trim(NFe.Entrega.xLgr).empty()) return;
    EscreveLocal(NFe.Entrega, campos::kGrupoEntrega, false);
}

// retirada and entrega differ only in their IDs and in the address
// adjustment, which only the pickup place gets (by the issuer's country). The
// place is written as adjusted, its phone as digits.
void TNFeW::EscreveLocal(const TLocal& local, const Campo<TLocal>& grupo, bool retirada) {
    static constexpr Especial<TNFeW, TLocal> kEspeciais[] = {
        {"CNPJ", &TNFeW::EscreveDocumentoLocal},
        {"cMun", &TNFeW::EscreveConferido<TLocal, MunicipioValido<TLocal>>},
        {"UF", &TNFeW::EscreveConferido<TLocal, UFValida<TLocal>>},
        {"cPais", &TNFeW::EscreveConferido<TLocal, PaisValido<TLocal>>},
        {"fone", &TNFeW::EscreveSoDigitos<TLocal>},
        {"IE", &TNFeW::EscreveIELocal},
    };
    const TabelaDaEscrita<TNFeW, TLocal> tabela =
        retirada ? kTabela<campos::kRetirada, kEspeciais> : kTabela<campos::kEntrega, kEspeciais>;
    if (!retirada) {
        Tabelas().Grupo(grupo, local, tabela);
        return;
    }
    const TLocal escrito =
        ComMunicipio(local, AjustarMunicipioUF(NFe.Emit.EnderEmit.cPais, local.cMun, local.xMun, local.UF));
    Tabelas().Grupo(grupo, escrito, tabela);
}

// A place's CPF is written as given, without the zeros a short one would get.
void TNFeW::EscreveDocumentoLocal(const Campo<TLocal>& linha, const TLocal& local) {
    const auto& documento = std::get<MembroCNPJouCPF<TLocal>>(linha.membro);
    Gerador.wCampoCNPJCPF(std::string(linha.ID), std::string(documento.idCPF), local.CNPJCPF, true, false);
}

// "ISENTO" is required as it stands; any other registration is written as
// its digits.
void TNFeW::EscreveIELocal(const Campo<TLocal>& linha, const TLocal& local) {
    if (local.IE != kIsento) {
        EscreverValor(Gerador, linha, platform::OnlyNumber(local.IE));
        return;
    }
    Campo<TLocal> isento = linha;
    isento.min = 0;
    isento.ocorrencias = 1;
    EscreverValor(Gerador, isento, local.IE);
}

}  // namespace quorlen::nfe
