// The download by key of the download tab: the form's NF-e component is set
// up for the certificate of the system store, signs the XML of the tab and
// consults the tax authority in the document's own environment; a document
// that came back authorised is filed in the emitter's folders and attached to
// the NFC-e grid's operation.
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTextEdit>
#include <array>
#include <filesystem>
#include <system_error>

#include "app/janela/TfrNfeUtil.h"
#include "app/loja/BaixarXML.h"
#include "app/loja/Dialogs.h"
#include "app/loja/EscolhaCertificado.h"
#include "fiscal/nfe_component/configuracao/ArquivosConfNFe.h"
#include "fiscal/nfe_component/configuracao/CertificadosConf.h"
#include "fiscal/nfe_component/configuracao/GeralConfNFe.h"
#include "fiscal/nfe_component/configuracao/WebServicesConf.h"
#include "fiscal/nfe_component/ssl/SSLTipos.h"
#include "platform/Clock.h"
#include "platform/Text.h"

namespace quorlen::app {

namespace {

namespace fs = std::filesystem;

std::string Aparado(const QLineEdit* edit) { return platform::Trim(edit->text().toStdString()); }

struct LayoutNFe {
    nfe::TpcnVersaoDF versao;
    const char* schemas;  // below the program's folder
};

// By the index of the layout list (3.01, 4.00, 4.01). The program carries the
// official package of layout 4.00 in its folder "Schemas".
constexpr std::array<LayoutNFe, 3> kLayouts = {{{nfe::TpcnVersaoDF::ve310, "Schemas/v301"},
                                                {nfe::TpcnVersaoDF::ve400, "Schemas"},
                                                {nfe::TpcnVersaoDF::ve400, "Schemas"}}};
constexpr std::array<nfe::TpcnVersaoQrCode, 2> kVersoesQRCode = {nfe::TpcnVersaoQrCode::veqr100,
                                                                 nfe::TpcnVersaoQrCode::veqr200};

// The key field as typed, the mask's blanks as spaces: the Qt text would
// leave only the separators of an empty field.
std::string TextoChaveAcesso(const QLineEdit& edit) {
    return edit.displayText().replace(QLatin1Char('_'), QLatin1Char(' ')).toStdString();
}

}  // namespace

void TfrNfeUtil::LigarCertificados() {
    nfecomp::TDFeSSL& ssl = DAZoNFe.SSL();
    ssl.OnSelecionarCertificado = [this](const nfecomp::TListaCertificados& lista) {
        const auto escolhido =
            dialogs_.ChooseRow("Selecione o certificado digital", TabelaCertificados(lista, platform::Now()));
        return escolhido ? lista[static_cast<int>(*escolhido)].NumeroSerie : std::string();
    };
    // Only the store of the certificate being loaded asks, and only when it
    // needs it: an A1 in a database without a password asks nothing.
    ssl.OnPedirSenha = [this](const std::string& pergunta) {
        return dialogs_.InputSecret("Certificado digital", pergunta);
    };
}

void TfrNfeUtil::btSelecionaCertificadoClick() {
    const std::string numero = DAZoNFe.SSL().SelecionarCertificado();
    // A closed chooser keeps the number the field had.
    if (!numero.empty()) edCertificadoNumero->setText(QString::fromStdString(numero));
}

void TfrNfeUtil::btXMLDownloadClick() {
    const std::string falta =
        ConferirPedidoBaixarXML({TextoChaveAcesso(*edChaveAcesso), Aparado(edUFWebService), ckDownNFCe->isChecked(),
                                 Aparado(edIDToken), Aparado(edChaveToken)});
    if (!falta.empty()) {
        dialogs_.ShowMessage(falta);
        return;
    }
    const std::string pastaDownload = PastaExe + "download/";
    std::error_code erro;
    fs::create_directories(pastaDownload, erro);
    if (!fs::is_directory(pastaDownload)) {
        dialogs_.ShowMessage("Não foi possível criar a pasta \r\n" + pastaDownload);
        return;
    }
    const std::string chave = ChaveDoPedido(edChaveAcesso->text().toStdString());
    ConfigurarBaixarXML(pastaDownload);

    nfecomp::TNotasFiscais& notas = DAZoNFe.NotasFiscais();
    notas.Clear();
    notas.LoadFromString(txtXML->toPlainText().toStdString(), false);
    notas.Assinar();
    // Signing has already written key-nfe.xml into the download folder:
    // only the consultation's answer tells whether it is the authorised
    // document.
    const std::string arquivo = pastaDownload + chave + "-nfe.xml";
    if (!ConsultarChave(chave) || !fs::exists(arquivo)) {
        dialogs_.ShowMessage("Não foi possível efetuar o download do arquivo XML!");
        return;
    }
    ArquivarXMLBaixado(arquivo);
}

void TfrNfeUtil::ConfigurarBaixarXML(const std::string& pastaDownload) {
    nfecomp::TConfiguracoesNFe& configuracoes = DAZoNFe.Configuracoes();
    nfecomp::TGeralConfNFe& geral = configuracoes.Geral();
    const LayoutNFe& layout = kLayouts.at(static_cast<std::size_t>(cbVersaoNFe->currentIndex()));
    geral.VersaoDF = layout.versao;
    geral.VersaoQRCode = kVersoesQRCode.at(static_cast<std::size_t>(cbVersaoQrCode->currentIndex()));
    if (ckDownNFCe->isChecked()) {
        geral.SetModeloDF(nfe::TpcnModeloDF::moNFCe);
        geral.SetIdCSC(Aparado(edIDToken));
        geral.SetCSC(Aparado(edChaveToken));
    } else {
        geral.SetModeloDF(nfe::TpcnModeloDF::moNFe);
    }
    geral.FormaEmissao = common::TpcnTipoEmissao::teNormal;
    nfecomp::TCertificadosConf& certificados = configuracoes.Certificados();
    certificados.SetNumeroSerie(edCertificadoNumero->text().toStdString());
    // The certificate is in the system store: its key signs there.
    geral.SetSSLCryptLib(nfecomp::TSSLCryptLib::cryWinCrypt);
    geral.SetSSLXmlSignLib(nfecomp::TSSLXmlSignLib::xsLibXml2);
    geral.SetSSLHttpLib(nfecomp::TSSLHttpLib::httpIndy);
    geral.Salvar = true;
    nfecomp::TArquivosConfNFe& arquivos = configuracoes.Arquivos();
    arquivos.Salvar = true;
    arquivos.SetPathSalvar(pastaDownload);
    arquivos.SetPathSchemas(PastaExe + layout.schemas);
    nfecomp::TWebServicesConf& webServices = configuracoes.WebServices();
    webServices.Visualizar = false;
    webServices.SetUF(platform::UpperCaseAscii(Aparado(edUFWebService)));
    // The document's own environment: a production document is consulted in
    // production, where alone it is known.
    webServices.Ambiente = AmbienteDoDocumento(txtXML->toPlainText().toStdString());
}

void TfrNfeUtil::ArquivarXMLBaixado(const std::string& arquivo) {
    dialogs_.ShowMessage("Download concluído!");
    const std::string destino =
        PastaEnviados(edDirLOG->text().toStdString(), DAZoNFe.NotasFiscais().Items(0).NFe().Ide.dEmi);
    fs::create_directories(destino);
    fs::copy_file(arquivo, destino + fs::path(arquivo).filename().string(), fs::copy_options::skip_existing);
    std::string mensagem;
    std::string script;
    AnexarXMLNFCe(kAnexoAutorizacao, qryNFC, DAZoNFe, arquivo, mensagem, script, true);
    dialogs_.OpenFolder(destino);
}

}  // namespace quorlen::app
