/*
 * Holds one fiscal document both as a model, FNFe, and as XML text, FXMLOriginal, and keeps the
 * two in step. Reading fills the model from the text, generating writes the text from the model,
 * and signing replaces the text with its signed form. Validation, signature checking, saving and
 * mailing work on the text, while printing and the business rules work on the model. A snapshot of
 * the model taken with the text tells signing whether the text must be generated again.
 * Configuration, signing, report and mail all come from the component that owns the note's set.
 */
#include "fiscal/nfe_component/componente/NotaFiscal.h"

#include <filesystem>
#include <sstream>

#include "fiscal/common/leitura/Leitor.h"
#include "fiscal/common/leitura/LeitorAssinatura.h"
#include "fiscal/common/leitura/LeitorElementos.h"
#include "fiscal/common/xml/XmlTexto.h"
#include "fiscal/common/xml/XmlTextoDeclaracao.h"
#include "fiscal/nfe/modelo/ProtocoloDFe.h"
#include "fiscal/nfe_component/componente/DAZoNFe.h"
#include "fiscal/nfe_component/componente/NFeException.h"
#include "fiscal/nfe_component/componente/NotasFiscais.h"
#include "fiscal/nfe_component/ini/NFeIni.h"
#include "fiscal/nfe_component/regras/ChaveConfereComCampos.h"
#include "fiscal/nfe_component/regras/RegrasNegocio.h"
#include "platform/AtomicFile.h"
#include "platform/Clock.h"
#include "platform/Text.h"
#include "platform/XmlEncoding.h"
#include "platform/XmlStructure.h"
#include "platform/crypto/SignedElement.h"

namespace quorlen::nfecomp {

namespace {

// An empty folder stays empty, so a bare file name remains relative instead of landing in the
// root.
std::string ComSeparador(std::string pasta) {
    constexpr char separador = static_cast<char>(std::filesystem::path::preferred_separator);
    if (!pasta.empty() && pasta.back() != separador) pasta += separador;
    return pasta;
}

nfe::TpcnVersaoDF LeiauteDaVersao(double versao) {
    bool ok = false;
    return nfe::NumeroParaVersaoDF(ok, versao);
}

}  // namespace

// The configuration is copied into the model once, at construction; later changes to model,
// version, environment or emission form do not reach a note that already exists.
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
    if (const TDAZoDFeDANFeReport* danfe = Collection.DAZoNFe().DANFE()) ide.tpImp = danfe->TipoDANFE();
}

// The note stays in its own set and takes only the content. The snapshot and its settings travel
// with the text, so the copy can be signed without being generated again.
void NotaFiscal::Assign(const NotaFiscal& Source) {
    if (&Source == this) return;
    FNFe.Assign(Source.FNFe);
    FXMLAssinado = Source.FXMLAssinado;
    FXMLOriginal = Source.FXMLOriginal;
    FAssinadoEhOriginal = Source.FAssinadoEhOriginal;
    FAlertas = Source.FAlertas;
    FErroValidacao = Source.FErroValidacao;
    FErroValidacaoCompleto = Source.FErroValidacaoCompleto;
    FNomeArq = Source.FNomeArq;
    FModeloDoXML.Assign(Source.FModeloDoXML);
    FXMLDoModelo = Source.FXMLDoModelo;
    FAjustesDoXML = Source.FAjustesDoXML;
}

TConfiguracoesNFe& NotaFiscal::Configuracoes() const { return FNotasFiscais.Configuracoes(); }

void NotaFiscal::SetXMLOriginal(const std::string& AValue) {
    // The characters its signature check takes from the same bytes.
    std::string decodificado;
    FXMLOriginal = common::DeclararUTF8(platform::DecodeXml(AValue, decodificado));
    // A signed text kept from before belongs to the replaced document. If the new text carries a
    // signature, the flag below makes it serve as the signed text too, without a second copy.
    FXMLAssinado.clear();
    FAssinadoEhOriginal = common::XmlTemAssinatura(FXMLOriginal);
    // A text put in from outside says nothing of the model.
    FXMLDoModelo = false;
}

// Signs on demand, so a plain read can raise signing errors and, depending on the configuration,
// write the file. The reference is to the note's own text and changes with the next signing or
// generation.
const std::string& NotaFiscal::XMLAssinado() {
    if (TextoAssinado().empty()) Assinar();
    return TextoAssinado();
}

void NotaFiscal::SetXMLAssinado(const std::string& AValue) {
    // Kept apart from FXMLOriginal; the flag has to be lowered or TextoAssinado would go on
    // returning the original. An empty value makes the note count as unsigned, so the next
    // XMLAssinado signs again.
    FXMLAssinado = AValue;
    FAssinadoEhOriginal = false;
}

const std::string& NotaFiscal::TextoAssinado() const { return FAssinadoEhOriginal ? FXMLOriginal : FXMLAssinado; }

bool NotaFiscal::Confirmada() const { return TDAZoNFe::CstatConfirmada(cStat()); }

bool NotaFiscal::Processada() const { return TDAZoNFe::CstatProcessado(cStat()); }

bool NotaFiscal::Cancelada() const { return TDAZoNFe::CstatCancelada(cStat()); }

// Strips the prefix from the identifier: "NFe3519" gives "3519". It is empty when no key has been
// set.
std::string NotaFiscal::NumID() const { return platform::OnlyNumber(FNFe.infNFe.ID); }

bool NotaFiscal::LerXML(const std::string& AXML) {
    SetXMLOriginal(AXML);
    FNFeR.Leitor.SetArquivo(FXMLOriginal);
    FNFeR.LerXml();
    // The snapshot has to come after the reading, since SetXMLOriginal lowers the flag and the
    // model is only filled by LerXml. No settings are recorded because they did not shape this
    // text, so changing them later does not cause a new generation.
    XMLDoModelo(std::nullopt);
    return true;
}

std::string NotaFiscal::GerarXML() {
    Gerar(false);
    return FXMLOriginal;
}

// The XML is produced in the same run, so this also replaces FXMLOriginal and drops any signature
// held.
std::string NotaFiscal::GerarTXT() {
    Gerar(true);
    return FNFeW.Gerador.ArquivoFormatoTXT;
}

NotaFiscal::TAjustesGeracao NotaFiscal::AjustesDaConfiguracao() const {
    const TConfiguracoesNFe& configuracoes = Configuracoes();
    const TGeralConfNFe& geral = configuracoes.Geral();
    const TArquivosConfNFe& arquivos = configuracoes.Arquivos();
    // The values are positional and must follow the field order of TAjustesGeracao. A setting that
    // shapes the XML but is left out here would change without XMLAindaDoModelo noticing.
    return {geral.FormatoAlerta(),
            geral.RetirarAcentos,
            geral.RetirarEspacos,
            geral.IdentarXML,
            arquivos.NormatizarMunicipios,
            arquivos.PathArquivoMunicipios,
            geral.CamposFatObrigatorios,
            geral.ForcarGerarTagRejeicao938,
            geral.ForcarGerarTagRejeicao906,
            configuracoes.WebServices().QuebradeLinha,
            configuracoes.WebServices().TimeZoneConf,
            configuracoes.RespTec().IdCSRT,
            configuracoes.RespTec().CSRT};
}

void NotaFiscal::AplicarAjustes(const TAjustesGeracao& ajustes, bool texto) {
    common::TGeradorOpcoes& opcoes = FNFeW.Gerador.Opcoes;
    opcoes.FormatoAlerta = ajustes.FormatoAlerta;
    opcoes.RetirarAcentos = ajustes.RetirarAcentos;
    opcoes.RetirarEspacos = ajustes.RetirarEspacos;
    opcoes.IdentarXML = ajustes.IdentarXML;
    FNFeW.Opcoes.NormatizarMunicipios = ajustes.NormatizarMunicipios;
    FNFeW.Opcoes.PathArquivoMunicipios = ajustes.PathArquivoMunicipios;
    FNFeW.Opcoes.CamposFatObrigatorios = ajustes.CamposFatObrigatorios;
    FNFeW.Opcoes.ForcarGerarTagRejeicao938 = ajustes.ForcarGerarTagRejeicao938;
    FNFeW.Opcoes.ForcarGerarTagRejeicao906 = ajustes.ForcarGerarTagRejeicao906;
    FNFeW.Opcoes.GerarTXTSimultaneamente = texto;
    // In the text layout these last four settings keep the values of the writer's previous run, so
    // Gerar takes no snapshot in that case.
    if (texto) return;
    opcoes.QuebraLinha = ajustes.QuebraLinha;
    FNFeW.Opcoes.TimeZoneConf = ajustes.TimeZoneConf;
    FNFeW.IdCSRT = ajustes.IdCSRT;
    FNFeW.CSRT = ajustes.CSRT;
}

void NotaFiscal::Gerar(bool texto) {
    // Kept because writing the XML can change the identifier in the model, and the file name is
    // built from it.
    const std::string idAnterior = FNFe.infNFe.ID;
    const TAjustesGeracao ajustes = AjustesDaConfiguracao();
    AplicarAjustes(ajustes, texto);
    FNFeW.GerarXml();
    SetXMLOriginal(FNFeW.Gerador.ArquivoFormatoXML);
    // The text layout's run keeps what an earlier run left in the writer, so
    // its XML is not known to follow today's settings.
    if (!texto) XMLDoModelo(ajustes);
    // A note that already has a file name follows its new key within the same folder:
    // "notas/111-nfe.xml" becomes "notas/222-nfe.xml" when the key changes from 111 to 222.
    if (!FNomeArq.empty() && FNFe.infNFe.ID != idAnterior)
        FNomeArq = CalcularNomeArquivoCompleto("", std::filesystem::path(FNomeArq).parent_path().string());
    FAlertas = platform::JoinCrLf(FNFeW.Gerador.ListaDeAlertas);
}

// Must run after SetXMLOriginal, which lowers the flag raised here. The whole model is copied, so
// any later edit of FNFe shows up as a difference.
void NotaFiscal::XMLDoModelo(std::optional<TAjustesGeracao> ajustes) {
    FModeloDoXML.Assign(FNFe);
    FXMLDoModelo = true;
    FAjustesDoXML = std::move(ajustes);
}

bool NotaFiscal::XMLAindaDoModelo() const {
    // The cheap tests come first and the full model comparison last. Without recorded settings, as
    // after LerXML, only the model is compared.
    return FXMLDoModelo && (!FAjustesDoXML || *FAjustesDoXML == AjustesDaConfiguracao()) && FNFe == FModeloDoXML;
}

void NotaFiscal::Assinar() {
    TDAZoNFe& componente = FNotasFiscais.DAZoNFe();
    TDFeSSL& ssl = componente.SSL();
    // With an AntesDeAssinar handler in place, the check of the certificate against the issuer's
    // CNPJ is skipped.
    if (!ssl.AntesDeAssinar) ssl.ValidarCNPJCertificado(FNFe.Emit.CNPJCPF);
    // Writing a large document again costs more than signing it: the text
    // already held is signed while it still says what the model says.
    if (!XMLAindaDoModelo()) GerarXML();
    // Signed into the set's working text, which becomes this note's only once
    // everything has worked; the text it replaces becomes the working text of
    // the next signature, so that signing again takes no fresh memory. The
    // signed text is then XMLOriginal itself, held once.
    std::string& assinado = FNotasFiscais.FTextoEmAssinatura;
    std::string assinatura;
    ssl.AssinarEmComAssinatura(assinado, assinatura, FXMLOriginal, "NFe", "infNFe");
    LerAssinatura(assinado, assinatura);
    // Has to follow LerAssinatura, because the QR code takes the digest of the signature just
    // made. The group is placed outside infNFe, the element that was signed, so the signature
    // still holds.
    if (FNFe.Ide.modelo == 65) PorQRCode(assinado);
    // Up to here FXMLOriginal and the snapshot are untouched. If an earlier step throws, the old
    // text stays, and a model whose signature has already changed no longer equals the snapshot,
    // so the next signing generates again.
    FXMLOriginal.swap(assinado);
    FXMLAssinado.clear();
    FAssinadoEhOriginal = true;
    // Signing changed the signature and the QR code in the model and in the
    // text alike: the text still holds the model.
    FModeloDoXML.signature.Assign(FNFe.signature);
    FModeloDoXML.infNFeSupl.Assign(FNFe.infNFeSupl);

    const TArquivosConfNFe& arquivos = Configuracoes().Arquivos();
    // With SalvarApenasNFeProcessadas set, nothing is written at this stage. Otherwise the name
    // the note already has is reused.
    if (arquivos.Salvar && !arquivos.SalvarApenasNFeProcessadas)
        componente.Gravar(FNomeArq.empty() ? CalcularNomeArquivoCompleto() : FNomeArq, FXMLOriginal);
}

void NotaFiscal::LerAssinatura(const std::string& assinado, const std::string& assinatura) {
    // The signature element the signer filled is read alone: reading the
    // whole document again would cost a large note more than its signing.
    // A text an AntesDeAssinar handler gave is read whole.
    if (!assinatura.empty()) {
        const common::TTextoLeitor bloco(assinatura);
        common::LerAssinatura(bloco.DoElemento(0), FNFe.signature);
        return;
    }
    // Takes the signature that belongs to the first infNFe, not simply the first signature in the
    // text.
    const common::TTextoLeitor documento(assinado);
    common::LerAssinatura(common::AssinaturaDoElemento(common::PrimeiroElemento(documento, "infNFe")), FNFe.signature);
}

void NotaFiscal::PorQRCode(std::string& assinado) {
    TDAZoNFe& componente = FNotasFiscais.DAZoNFe();
    const nfe::TIde& ide = FNFe.Ide;
    // A foreign identifier, when filled, takes the place of the recipient's CNPJ or CPF, and it is
    // only trimmed because it may contain letters.
    const std::string destinatario = platform::Trim(FNFe.Dest.idEstrangeiro).empty()
                                         ? platform::OnlyNumber(FNFe.Dest.CNPJCPF)
                                         : platform::Trim(FNFe.Dest.idEstrangeiro);
    const nfe::TICMSTot& total = FNFe.Total.ICMSTot;
    nfe::TinfNFeSupl& supl = FNFe.infNFeSupl;
    supl.qrCode = componente.GetURLQRCode(ide.cUF, ide.tpAmb, NumID(), destinatario, ide.dEmi, total.vNF, total.vICMS,
                                          FNFe.signature.DigestValue, FNFe.infNFe.Versao, ide.FusoDhEmi);
    // Below version 4 the address is not computed and urlChave keeps what the model had.
    if (FNFe.infNFe.Versao >= 4) supl.urlChave = componente.GetURLConsultaNFCe(ide.cUF, ide.tpAmb, FNFe.infNFe.Versao);

    // The group is written by the document's own writer, under the settings a
    // generation takes, and taken out of its text: generating the whole
    // document again would rewrite the signature block from the model. It
    // goes into the NFe that holds the signed infNFe, in place of the one it
    // held that the reader reads (the first of its namespace or of none),
    // before the signature, as the layout has it.
    AplicarAjustes(AjustesDaConfiguracao(), false);
    FNFeW.GerarXmlSupl();
    const common::TTextoLeitor escrito(FNFeW.Gerador.ArquivoFormatoXML);
    // The group is a view into the text held by escrito, so escrito must live until the new
    // document has been put together.
    const std::string_view grupo = common::PrimeiroElemento(escrito, "infNFeSupl").Texto();
    const common::TTextoLeitor documento(assinado);
    const common::TTextoLeitor elementoNFe = nfe::ElementoDoDocumento(documento, "NFe");
    if (elementoNFe.empty()) throw EDAZoNFeException("NFe não encontrada no XML");
    const platform::XmlStructure& estrutura = documento.Estrutura();
    const uint32_t assinatura = common::AssinaturaDoElemento(common::PrimeiroElemento(documento, "infNFe")).Elemento();
    // The group goes right before the signature, or just before the closing tag of NFe when there
    // is none.
    const size_t insercao = assinatura == common::TTextoLeitor::kNenhum ? estrutura[elementoNFe.Elemento()].contentEnd
                                                                        : estrutura[assinatura].start;
    const uint32_t anterior = common::FilhoDoDocumento(elementoNFe, "infNFeSupl", elementoNFe).Elemento();
    // With no earlier group the range to remove is empty and sits at the insertion point, so the
    // first branch below covers that case too.
    size_t de = insercao, ate = insercao;
    if (anterior != common::TTextoLeitor::kNenhum) {
        de = estrutura[anterior].start;
        ate = estrutura[anterior].end;
    }
    const std::string_view texto = documento.Texto();
    std::string comGrupo;
    comGrupo.reserve(texto.size() + grupo.size());
    // An old group after the insertion point: with insertion at 100 and the group at 150 to 200,
    // this takes 0 to 100, the new group and 100 to 150, and the tail resumes at 200.
    if (insercao <= de) {
        comGrupo.append(texto.substr(0, insercao)).append(grupo).append(texto.substr(insercao, de - insercao));
    } else {
        // An old group before the insertion point: with the group at 60 to 90 and insertion at
        // 100, this takes 0 to 60, 90 to 100 and the new group, and the tail resumes at 100.
        comGrupo.append(texto.substr(0, de)).append(texto.substr(ate, insercao - ate)).append(grupo);
        ate = insercao;
    }
    assinado = comGrupo.append(texto.substr(ate));
}

// Prefers the signed text and falls back to the original, so a note not yet signed can still be
// checked.
const std::string& NotaFiscal::TextoParaConferir() const {
    const std::string& assinado = TextoAssinado();
    return assinado.empty() ? FXMLOriginal : assinado;
}

// An empty result means that no NFe element was found; Validar and VerificarAssinatura both treat
// it as a failure of its own.
std::string NotaFiscal::DocumentoParaConferir() const {
    const common::TTextoLeitor texto(TextoParaConferir());
    // Markup that does not close: the parser refuses the whole text and says why.
    if (!texto.Estrutura().WellFormed()) return std::string(texto.Texto());
    // The NFe that holds the infNFe the reader reads, whatever wraps it.
    const common::TTextoLeitor elementoNFe = nfe::ElementoDoDocumento(texto, "NFe");
    return elementoNFe.empty()
               ? std::string()
               : common::EnvolverComNamespace(elementoNFe.Texto(), "NFe", FNotasFiscais.DAZoNFe().GetNameSpaceURI());
}

// Returns quietly on success and throws on failure. Model 65 picks the NFC-e rules, and any other
// value those of the NF-e.
void NotaFiscal::Validar() {
    TDAZoNFe& componente = FNotasFiscais.DAZoNFe();
    const nfe::TpcnModeloDF modelo = FNFe.Ide.modelo == 65 ? nfe::TpcnModeloDF::moNFCe : nfe::TpcnModeloDF::moNFe;
    const nfe::TLayOut layout = TDAZoNFe::EhAutorizacao(LeiauteDaVersao(FNFe.infNFe.Versao), modelo, FNFe.Ide.cUF)
                                    ? nfe::TLayOut::LayNfeAutorizacao
                                    : nfe::TLayOut::LayNfeRecepcao;
    const std::string documento = DocumentoParaConferir();
    // Set beforehand because the validator, which would supply its own message, does not run when
    // the document is empty.
    std::string mensagem = "NFe não encontrada no XML";
    if (!documento.empty() &&
        componente.SSL().Validar(documento, componente.GerarNomeArqSchema(layout, FNFe.infNFe.Versao), mensagem))
        return;
    FErroValidacao = "Falha na validação dos dados da nota: " + std::to_string(FNFe.Ide.nNF) + "\r\n" + FAlertas;
    // Both texts are stored whatever the setting; ExibirErroSchema only decides which one the
    // exception carries.
    FErroValidacaoCompleto = FErroValidacao + "\r\n" + mensagem;
    throw EDAZoNFeException(Configuracoes().Geral().ExibirErroSchema ? FErroValidacaoCompleto : FErroValidacao);
}

bool NotaFiscal::VerificarAssinatura() {
    // The signature is checked on the NFe element cut out of the text; the
    // reader reads the whole text, where no other infNFe may stand.
    std::string mensagem = platform::crypto::AmbiguousSignedElement(TextoParaConferir(), "infNFe", "Id");
    bool valida = false;
    // An empty message means that a single signed element was identified; otherwise the ambiguity
    // itself is the reason for failing and no signature is checked.
    if (mensagem.empty()) {
        const std::string documento = DocumentoParaConferir();
        mensagem = "NFe não encontrada no XML";
        valida = !documento.empty() && FNotasFiscais.DAZoNFe().SSL().VerificarAssinatura(documento, mensagem, "infNFe");
    }
    if (!valida)
        FErroValidacao =
            "Falha na validação da assinatura da nota: " + std::to_string(FNFe.Ide.nNF) + "\r\n" + mensagem;
    return valida;
}

bool NotaFiscal::ValidarRegrasdeNegocios() {
    const TConfiguracoesNFe& configuracoes = Configuracoes();
    // The rules get the configuration through this small context, so they can run on the model
    // without knowing the component.
    TContextoRegras contexto;
    contexto.UFCodigo = configuracoes.WebServices().UFCodigo();
    contexto.Ambiente = configuracoes.WebServices().Ambiente;
    contexto.FormaEmissao = configuracoes.Geral().FormaEmissao;
    contexto.Fuso = configuracoes.WebServices().ConfiguracaoFusoEmissao();
    const TResultadoRegras resultado = nfecomp::ValidarRegrasdeNegocios(FNFe, contexto);
    FErroRegrasdeNegocios = resultado.Erros;
    return resultado.Valido;
}

bool NotaFiscal::ChaveConfereComCampos() const { return nfecomp::ChaveConfereComCampos(FNFe); }

// The folder comes from the name itself if it has one, then from PathArquivo, then from the
// configuration: "c/x.xml" with the path "d" still gives "c/x.xml".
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
        // Depending on EmissaoPathNFe, the configured folder follows the issue date or today's, so
        // without that setting the same note can get another path on another day.
        const platform::TDateTime data = arquivos.EmissaoPathNFe ? FNFe.Ide.dEmi : platform::Now();
        pasta = arquivos.GetPathNFe(data, FNFe.Emit.CNPJCPF, FNFe.Emit.IE, FNFe.Ide.modelo);
    } else {
        pasta = platform::Trim(PathArquivo);
    }
    return ComSeparador(pasta) + caminho.filename().string();
}

bool NotaFiscal::GravarXML(const std::string& NomeArquivo, const std::string& PathArquivo) {
    // Generation comes before the name is worked out, since it can change the key the default name
    // is built from.
    if (FXMLOriginal.empty()) GerarXML();
    FNomeArq = CalcularNomeArquivoCompleto(NomeArquivo, PathArquivo);
    return FNotasFiscais.DAZoNFe().Gravar(FNomeArq, FXMLOriginal);
}

// Rewrites the file where the note was last saved, if it still exists, and then saves under the
// default name as well when that differs. With no such file, only the default one is written.
void NotaFiscal::GravarXMLAtualizado() {
    std::string gravado;
    if (!FNomeArq.empty() && std::filesystem::is_regular_file(FNomeArq)) {
        FNotasFiscais.DAZoNFe().Gravar(FNomeArq, FXMLOriginal);
        gravado = FNomeArq;
    }
    if (gravado != CalcularNomeArquivoCompleto()) GravarXML();
}

bool NotaFiscal::GravarTXT(const std::string& NomeArquivo, const std::string& PathArquivo) {
    FNomeArq = CalcularNomeArquivoCompleto(NomeArquivo, PathArquivo);
    const std::string texto = GerarTXT();
    // The extension is swapped only here: FNomeArq keeps the XML name, and it is read after
    // GerarTXT because the generation may have renamed it for a new key.
    return GravarArquivoDeTexto(FNotasFiscais.DAZoNFe(),
                                std::filesystem::path(FNomeArq).replace_extension(".txt").string(), texto);
}

bool NotaFiscal::GravarStream(std::stringstream& AStream) {
    if (FXMLOriginal.empty()) GerarXML();
    // Content and state flags are reset separately, so a stream used before holds just this
    // document.
    AStream.str(std::string());
    AStream.clear();
    AStream << FXMLOriginal;
    return true;
}

void NotaFiscal::EnviarEmail(const std::string& sPara, const std::string& sAssunto,
                             const std::vector<std::string>& sMensagem, bool EnviaPDF,
                             const std::vector<std::string>& sCC, const std::vector<std::string>& Anexos,
                             const std::vector<std::string>& sReplyTo) {
    TDAZoNFe& componente = FNotasFiscais.DAZoNFe();
    if (componente.MAIL() == nullptr) throw EDAZoNFeException("Componente DAZoMail não associado");
    std::vector<std::string> anexos = Anexos;
    std::stringstream documento;
    GravarStream(documento);
    // Without a report the PDF is simply left out and the mail still goes, unlike the printing
    // methods, which throw.
    if (EnviaPDF && componente.DANFE()) {
        componente.DANFE()->ImprimirDANFEPDF(&FNFe);
        anexos.push_back(componente.DANFE()->ArquivoPDF());
    }
    componente.EnviarEmail(sPara, sAssunto, sMensagem, sCC, anexos, &documento, NumID() + "-nfe.xml", sReplyTo);
}

TDAZoDFeDANFeReport& NotaFiscal::DANFE() const {
    TDAZoNFe& componente = FNotasFiscais.DAZoNFe();
    if (!componente.DANFE())
        throw EDAZoNFeException("Componente DA" + componente.GetNomeModeloDFe() + " não associado.");
    return *componente.DANFE();
}

bool NotaFiscal::Imprimir() {
    DANFE().ImprimirDANFE(&FNFe);
    return true;
}

bool NotaFiscal::ImprimirPDF() {
    DANFE().ImprimirDANFEPDF(&FNFe);
    return true;
}

bool NotaFiscal::ImprimirPDF(std::stringstream& AStream) {
    // The report is fetched before the stream is touched, so a missing report throws with the
    // caller's content intact.
    TDAZoDFeDANFeReport& danfe = DANFE();
    AStream.str(std::string());
    AStream.clear();
    danfe.ImprimirDANFEPDF(AStream, &FNFe);
    return true;
}

TConfiguracoesNFeIni NotaFiscal::ConfiguracoesIni() const {
    const TConfiguracoesNFe& configuracoes = Configuracoes();
    return {configuracoes.Geral().VersaoDF, configuracoes.Geral().FormaEmissaoCodigo(),
            configuracoes.WebServices().Ambiente, configuracoes.Geral().ModeloDF(),
            configuracoes.WebServices().QuebradeLinha};
}

bool NotaFiscal::LerArqIni(const std::string& AIniString) {
    LerNFeIni(AIniString, FNFe, ConfiguracoesIni());
    // Generating right after reading the INI replaces the text that belonged to the earlier model,
    // along with its signature.
    GerarXML();
    return true;
}

std::string NotaFiscal::GerarNFeIni() const { return nfecomp::GerarNFeIni(FNFe, ConfiguracoesIni()); }

// Any standard exception, from creating the folder or from writing, is passed to GerarException
// with its cause; false is returned only when that call returns.
bool GravarArquivoDeTexto(TDAZoNFe& Componente, const std::string& Caminho, const std::string& Texto) {
    try {
        const std::filesystem::path destino(Caminho);
        // A bare file name has no folder to create.
        if (destino.has_parent_path()) std::filesystem::create_directories(destino.parent_path());
        platform::WriteFileAtomically(destino, Texto);
        return true;
    } catch (const std::exception& e) {
        Componente.GerarException("Erro ao salvar.", &e);
        return false;
    }
}

}  // namespace quorlen::nfecomp
