#include "fiscal/nfe_component/componente/NotaFiscal.h"

#include <filesystem>
#include <sstream>

#include "fiscal/common/Leitor.h"
#include "fiscal/common/XmlTexto.h"
#include "fiscal/common/XmlTextoDeclaracao.h"
#include "fiscal/nfe_component/componente/DAZoNFe.h"
#include "fiscal/nfe_component/componente/NFeException.h"
#include "fiscal/nfe_component/componente/NotasFiscais.h"
#include "fiscal/nfe_component/regras/ChaveConfereComCampos.h"
#include "platform/Clock.h"
#include "platform/Text.h"
#include "platform/TimeZone.h"

namespace quorlen::nfecomp {

namespace {

constexpr const char* kAtributoNamespaceNFe = " xmlns=\"http://www.portalfiscal.inf.br/nfe\"";

std::string ComSeparador(std::string pasta) {
    constexpr char separador = static_cast<char>(std::filesystem::path::preferred_separator);
    if (!pasta.empty() && pasta.back() != separador) pasta += separador;
    return pasta;
}

std::string Linhas(const std::vector<std::string>& linhas) {
    std::string texto;
    for (const std::string& linha : linhas) texto += linha + "\r\n";
    return texto;
}

}  // namespace

NotaFiscal::NotaFiscal(TNotasFiscais& Collection) : FNotasFiscais(Collection) {
    const TConfiguracoesNFe& configuracoes = Configuracoes();
    nfe::TIde& ide = FNFe.Ide;
    ide.tpNF = common::TpcnTipoNFe::tnSaida;
    ide.indPag = nfe::TpcnIndicadorPagamento::ipVista;
    ide.verProc = "DAZoNFe";
    FNFe.Emit.EnderEmit.xPais = "BRASIL";
    FNFe.Emit.EnderEmit.cPais = 1058;
    FNFe.Emit.EnderEmit.nro = "SEM NUMERO";
    FNFe.Dest.EnderDest.xPais = "BRASIL";
    FNFe.Dest.EnderDest.cPais = 1058;
    ide.modelo = configuracoes.Geral().ModeloDFCodigo();
    FNFe.infNFe.Versao = nfe::VersaoDFParaNumero(configuracoes.Geral().VersaoDF);
    ide.tpAmb = configuracoes.WebServices().Ambiente;
    ide.tpEmis = configuracoes.Geral().FormaEmissao;
}

void NotaFiscal::Assign(const NotaFiscal& Source) {
    if (&Source == this) return;
    FNFe.Assign(Source.FNFe);
    FXMLAssinado = Source.FXMLAssinado;
    FXMLOriginal = Source.FXMLOriginal;
    FAlertas = Source.FAlertas;
    FErroValidacao = Source.FErroValidacao;
    FErroValidacaoCompleto = Source.FErroValidacaoCompleto;
    FNomeArq = Source.FNomeArq;
}

TConfiguracoesNFe& NotaFiscal::Configuracoes() const { return FNotasFiscais.Configuracoes(); }

void NotaFiscal::SetXMLOriginal(const std::string& AValue) {
    FXMLOriginal = common::DeclararUTF8(AValue);
    FXMLAssinado = common::XmlTemAssinatura(FXMLOriginal) ? FXMLOriginal : std::string();
}

const std::string& NotaFiscal::XMLAssinado() {
    if (FXMLAssinado.empty()) Assinar();
    return FXMLAssinado;
}

bool NotaFiscal::Confirmada() const { return TDAZoNFe::CstatConfirmada(cStat()); }

bool NotaFiscal::Processada() const { return TDAZoNFe::CstatProcessado(cStat()); }

bool NotaFiscal::Cancelada() const { return TDAZoNFe::CstatCancelada(cStat()); }

std::string NotaFiscal::NumID() const { return platform::OnlyNumber(FNFe.infNFe.ID); }

bool NotaFiscal::LerXML(const std::string& AXML) {
    SetXMLOriginal(AXML);
    // The reader finds tags by name; a namespace declaration would stand in
    // the way of the root tags. Each value is decoded as it is read.
    FNFeR.Leitor.SetArquivo(platform::ReplaceAll(AXML, kAtributoNamespaceNFe, ""));
    FNFeR.LerXml();
    return true;
}

std::string NotaFiscal::GerarXML() {
    Gerar(false);
    return FXMLOriginal;
}

std::string NotaFiscal::GerarTXT() {
    Gerar(true);
    return FNFeW.Gerador.ArquivoFormatoTXT;
}

void NotaFiscal::Gerar(bool texto) {
    const std::string idAnterior = FNFe.infNFe.ID;
    const TConfiguracoesNFe& configuracoes = Configuracoes();
    const TGeralConfNFe& geral = configuracoes.Geral();
    const TArquivosConfNFe& arquivos = configuracoes.Arquivos();
    common::TGeradorOpcoes& opcoes = FNFeW.Gerador.Opcoes;
    opcoes.FormatoAlerta = geral.FormatoAlerta();
    opcoes.RetirarAcentos = geral.RetirarAcentos;
    opcoes.RetirarEspacos = geral.RetirarEspacos;
    opcoes.IdentarXML = geral.IdentarXML;
    FNFeW.Opcoes.NormatizarMunicipios = arquivos.NormatizarMunicipios;
    FNFeW.Opcoes.PathArquivoMunicipios = arquivos.PathArquivoMunicipios;
    FNFeW.Opcoes.CamposFatObrigatorios = geral.CamposFatObrigatorios;
    FNFeW.Opcoes.ForcarGerarTagRejeicao938 = geral.ForcarGerarTagRejeicao938;
    FNFeW.Opcoes.ForcarGerarTagRejeicao906 = geral.ForcarGerarTagRejeicao906;
    FNFeW.Opcoes.GerarTXTSimultaneamente = texto;
    if (!texto) {
        opcoes.QuebraLinha = configuracoes.WebServices().QuebradeLinha;
        platform::SetTimeZoneConf(configuracoes.WebServices().TimeZoneConf);
        FNFeW.IdCSRT = configuracoes.RespTec().IdCSRT;
        FNFeW.CSRT = configuracoes.RespTec().CSRT;
    }

    FNFeW.GerarXml();
    SetXMLOriginal(FNFeW.Gerador.ArquivoFormatoXML);
    if (!FNomeArq.empty() && FNFe.infNFe.ID != idAnterior)
        FNomeArq = CalcularNomeArquivoCompleto("", std::filesystem::path(FNomeArq).parent_path().string());
    FAlertas = Linhas(FNFeW.Gerador.ListaDeAlertas);
}

void NotaFiscal::Assinar() {
    TDFeSSL& ssl = FNotasFiscais.DAZoNFe().SSL();
    if (!ssl.AntesDeAssinar) ssl.ValidarCNPJCertificado(FNFe.Emit.CNPJCPF);
    GerarXML();
    const std::string assinado = ssl.Assinar(FXMLOriginal, "NFe", "infNFe");

    common::TLeitor leitor;
    leitor.Grupo = assinado;
    common::TSignature& assinatura = FNFe.signature;
    assinatura.URI = leitor.rAtributo("Reference URI=", "");
    assinatura.DigestValue = leitor.rCampo(common::TpcnTipoCampo::tcStr, "DigestValue").AsString();
    assinatura.SignatureValue = leitor.rCampo(common::TpcnTipoCampo::tcStr, "SignatureValue").AsString();
    assinatura.X509Certificate = leitor.rCampo(common::TpcnTipoCampo::tcStr, "X509Certificate").AsString();

    FXMLAssinado = assinado;
    FXMLOriginal = assinado;
}

bool NotaFiscal::VerificarAssinatura() {
    const std::string& texto = FXMLAssinado.empty() ? FXMLOriginal : FXMLAssinado;
    const std::string documento =
        common::EnvolverComNamespace(texto, "NFe", FNotasFiscais.DAZoNFe().GetNameSpaceURI());
    std::string mensagem = "NFe não encontrada no XML";
    const bool valida =
        !documento.empty() && FNotasFiscais.DAZoNFe().SSL().VerificarAssinatura(documento, mensagem, "infNFe");
    if (!valida)
        FErroValidacao =
            "Falha na validação da assinatura da nota: " + std::to_string(FNFe.Ide.nNF) + "\r\n" + mensagem;
    return valida;
}

bool NotaFiscal::ChaveConfereComCampos() const { return nfecomp::ChaveConfereComCampos(FNFe); }

std::string NotaFiscal::CalcularNomeArquivoCompleto(const std::string& NomeArquivo, const std::string& PathArquivo) {
    std::string nome = NomeArquivo;
    if (nome.empty()) {
        if (NumID().empty()) throw EDAZoNFeException("ID Inválido. Impossível Salvar XML");
        nome = NumID() + "-nfe.xml";
    }
    const std::filesystem::path caminho(nome);
    std::string pasta;
    if (caminho.has_parent_path()) {
        pasta = caminho.parent_path().string();
    } else if (PathArquivo.empty()) {
        TArquivosConfNFe& arquivos = Configuracoes().Arquivos();
        const platform::TDateTime data = arquivos.EmissaoPathNFe ? FNFe.Ide.dEmi : platform::Now();
        pasta = arquivos.GetPathNFe(data, FNFe.Emit.CNPJCPF, FNFe.Emit.IE, FNFe.Ide.modelo);
    } else {
        pasta = platform::Trim(PathArquivo);
    }
    return ComSeparador(pasta) + caminho.filename().string();
}

bool NotaFiscal::GravarStream(std::stringstream& AStream) {
    if (FXMLOriginal.empty()) GerarXML();
    AStream.str(std::string());
    AStream.clear();
    AStream << FXMLOriginal;
    return true;
}

}  // namespace quorlen::nfecomp
