#include <gtest/gtest.h>

#include <QComboBox>
#include <QTableWidget>
#include <filesystem>
#include <fstream>
#include <optional>

#include "fiscal/nfe_component/configuracao/WebServicesConf.h"
#include "platform/Text.h"
#include "tests/app/janela/GradeJanelaFixture.h"
#include "tests/nfe_component/ssl/SSLTestSupport.h"
#include "tests/support/LoopbackHttpsServer.h"
#include "tests/support/NssTestDatabase.h"
#include "tests/support/SoftHsmToken.h"

namespace quorlen::test {
namespace {

namespace fs = std::filesystem;

// The NFC-e fixture issued by the token's company (CNPJ 11222333000181).
constexpr const char* kChave = "35240311222333000181650010000012341246813577";
constexpr const char* kHomologacaoSP = "https://homologacao.nfce.fazenda.sp.gov.br/ws/NFeConsultaProtocolo4.asmx";
constexpr const char* kProducaoSP = "https://nfce.fazenda.sp.gov.br/ws/NFeConsultaProtocolo4.asmx";

// The authority's answer to the consultation of kChave in the environment
// tpAmb: cStat, and for an authorised document its protocol with the digest of
// the document it was given.
std::string Resposta(int tpAmb, int cStat, const std::string& motivo, const std::string& digest) {
    const std::string ambiente = "<tpAmb>" + std::to_string(tpAmb) + "</tpAmb>";
    std::string ret = "<retConsSitNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">" + ambiente +
                      "<verAplic>SP_NFCE_PL_009_V400</verAplic><cStat>" + std::to_string(cStat) + "</cStat><xMotivo>" +
                      motivo + "</xMotivo><cUF>35</cUF><dhRecbto>2024-03-05T14:07:20-03:00</dhRecbto><chNFe>" + kChave +
                      "</chNFe>";
    if (cStat == 100)
        ret += "<protNFe versao=\"4.00\"><infProt>" + ambiente + "<verAplic>SP_NFCE_PL_009_V400</verAplic><chNFe>" +
               std::string(kChave) +
               "</chNFe><dhRecbto>2024-03-05T14:07:12-03:00</dhRecbto><nProt>135240000012345</nProt><digVal>" + digest +
               "</digVal><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe>";
    ret += "</retConsSitNFe>";
    return "<soap12:Envelope xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"><soap12:Body>"
           "<nfeResultMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeConsultaProtocolo4\">" +
           ret + "</nfeResultMsg></soap12:Body></soap12:Envelope>";
}

// Order 12 of 05/03/2024 current on the NFC-e grid; the form set up for the
// token, NFC-e of SP, whose consultation addresses of production and
// homologation are the loopback authority's "/producao" and "/homologacao";
// the tab holds the order's unsigned XML, of homologation.
class TfrNfeUtilConsultaChaveTest : public GradeJanelaFixture {
protected:
    void SetUp() override {
        GradeJanelaFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        PeriodoMarco2024();
        RunSql(
            "INSERT INTO TQPEDCFI ( CFICODPED, CFINLJPED, CFIDTEPED, CFIVALPED, CFITPNPED, CFISTAPED ) "
            "VALUES ( 12, 1, '2024-03-05', 35.90, '', 'Reser' )");
        Clicar("btConectaBD");
        Clicar("btNFC_Filtrar");

        const TestToken& token = SharedTestToken();
        nfecomp::TDAZoNFe& componente = janela_->DAZoNFe;
        componente.SSL().SetArquivoCA(TestCertificates().caFile.string());
        componente.SSL().SetTimeOut(30000);
        const std::string servicos =
            platform::ReplaceAll(platform::ReplaceAll(ReadFile(ResourcePath("DAZoNFeServicos.ini")), kHomologacaoSP,
                                                      servidor_.Url("/homologacao")),
                                 kProducaoSP, servidor_.Url("/producao"));
        componente.Configuracoes().WebServices().Params.clear();
        for (std::string_view linha : platform::SplitLines(servicos))
            componente.Configuracoes().WebServices().Params.emplace_back(linha);
        fs::create_directory_symlink(SchemaPath("nfe_PL_009_V4"), dir_ / "Schemas");

        Escrever("edCertificadoNumero", token.certificate.serialHex);
        Escrever("edUFWebService", "sp");
        Escrever("edIDToken", "000001");
        Escrever("edChaveToken", "CSC-DE-TESTE-0001");
        Componente<QComboBox>("cbVersaoNFe")->setCurrentIndex(1);
        dialogs_.secrets.push_back(token.pin);
        Escrever("edDirLOG", (dir_ / "nfce").string());
        std::string xml = ReadFile(FixturePath("nfe/NFe-65-v400-escritor.xml"));
        xml = platform::ReplaceAll(xml, "35240312345678000195650010000012341246813578", kChave);
        xml = platform::ReplaceAll(xml, "12345678000195", kCnpjA1);
        xml = platform::ReplaceAll(xml, "<cDV>8</cDV>", "<cDV>7</cDV>");
        // The consultation goes to the environment of the document it holds.
        xml = platform::ReplaceAll(xml, "<tpAmb>1</tpAmb>", "<tpAmb>2</tpAmb>");
        Componente<QTextEdit>("txtXML")->setPlainText(QString::fromStdString(xml));
        Escrever("edChaveAcesso", kChave);
    }

    // The digest of the signed document that the download folder holds.
    std::string DigestAssinado() const {
        const std::string assinado = ReadFile(dir_ / "download" / (std::string(kChave) + "-nfe.xml"));
        const size_t inicio = assinado.find("<DigestValue>") + 13;
        return assinado.substr(inicio, assinado.find("</DigestValue>") - inicio);
    }
    std::string Valor(const std::string& sql) {
        platform::DbConnection conexao(Settings());
        conexao.Connect();
        platform::DbQuery consulta(conexao);
        consulta.Open(platform::DbStatement(sql));
        return consulta.IsEmpty() ? std::string() : consulta.Fields(0).AsString();
    }

    int cStat_ = 100;
    // Each address answers in its own environment.
    LoopbackHttpsServer servidor_{[this](const RecordedRequest& pedido, size_t) {
        return ScriptedReply(200, Resposta(pedido.target == "/producao" ? 1 : 2, cStat_,
                                           cStat_ == 100 ? "Autorizado o uso da NF-e"
                                                         : "Rejeição: NF-e não consta na base de dados da SEFAZ",
                                           DigestAssinado()));
    }};
};

TEST_F(TfrNfeUtilConsultaChaveTest, AnAuthorisedDocumentIsFiledAndAttachedToTheOperation) {
    Clicar("btXMLDownload");
    ASSERT_EQ(servidor_.Requests().size(), 1u) << ::testing::PrintToString(dialogs_.shown);
    EXPECT_EQ(servidor_.Requests()[0].target, "/homologacao");
    EXPECT_EQ(servidor_.Requests()[0].clientSerialHex, SharedTestToken().certificate.serialHex);
    EXPECT_NE(servidor_.Requests()[0].body.find(std::string("<chNFe>") + kChave + "</chNFe>"), std::string::npos);
    EXPECT_EQ(dialogs_.shown, (std::vector<std::string>{"Download concluído!", "XML anexado com sucesso !"}));
    const fs::path enviados = dir_ / "nfce" / "24-03-05" / "Enviados";
    EXPECT_EQ(dialogs_.openedFolders, std::vector<std::string>{enviados.string() + "/"});
    const std::string copia = ReadFile(enviados / (std::string(kChave) + "-nfe.xml"));
    EXPECT_NE(copia.find("<nfeProc"), std::string::npos);
    EXPECT_NE(copia.find("<nProt>135240000012345</nProt>"), std::string::npos);
    EXPECT_EQ(Valor("SELECT CFICHVNFC || '|' || CFIOPENFC || '|' || CFIORINFC FROM TQNFCCFI"),
              std::string(kChave) + "|12|PED");
    EXPECT_EQ(Valor("SELECT CFISTAPED || '|' || CFITPNPED || '|' || CFINCFPED FROM TQPEDCFI"), "Venda|CF|1234");
}

TEST_F(TfrNfeUtilConsultaChaveTest, ARejectedConsultationFilesAndAttachesNothing) {
    cStat_ = 217;
    Clicar("btXMLDownload");
    ASSERT_EQ(servidor_.Requests().size(), 1u) << ::testing::PrintToString(dialogs_.shown);
    EXPECT_EQ(dialogs_.shown, std::vector<std::string>{"Não foi possível efetuar o download do arquivo XML!"});
    EXPECT_FALSE(fs::exists(dir_ / "nfce"));
    EXPECT_TRUE(dialogs_.openedFolders.empty());
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM TQNFCCFI"), "0");
    EXPECT_EQ(Valor("SELECT CFISTAPED || '|' || CFITPNPED FROM TQPEDCFI"), "Reser|");
}

// An attach the download's document does not fit is refused with the order
// let go before its reason is shown: another workstation takes the order at
// once while the box is open.
TEST_F(TfrNfeUtilConsultaChaveTest, ARefusedAttachOfTheDownloadHoldsNothingWhileItsReasonIsShown) {
    RunSql("UPDATE TQPEDCFI SET CFIVALPED = 36.00");
    std::string outraEstacao;
    dialogs_.whileShown = [&](const std::string&) { outraEstacao = TryToHold("TQPEDCFI", "CFICODPED = 12"); };
    Clicar("btXMLDownload");
    EXPECT_EQ(dialogs_.shown, (std::vector<std::string>{"Download concluído!", "O valor da NFC-e não confere !"}));
    EXPECT_EQ(outraEstacao, "free");
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM TQNFCCFI"), "0");
}

// The download attaches to the NFC-e grid's row and leaves the grid as it
// read it: a cancellation clicked next, with or without a filter between,
// takes back the coupon the download wrote and leaves its trace under its
// number.
TEST_F(TfrNfeUtilConsultaChaveTest, ACancellationAfterTheDownloadWorksFromWhatItsAttachWrote) {
    const std::string cancelamento = (dir_ / "canc.xml").string();
    std::ofstream(cancelamento, std::ios::binary)
        << platform::ReplaceAll(ReadFile(FixturePath("nfe/eventos/procEventoNFe-canc-sefaz-crlf.xml")),
                                "41240311222333000181550010000045211845127367", kChave);
    for (const bool filtrarEntre : {false, true}) {
        SCOPED_TRACE(filtrarEntre ? "a filter between" : "no filter between");
        RunSql(
            "DELETE FROM TQNFCCFI; DELETE FROM TQMTCCFI; UPDATE TQPEDCFI SET CFITPNPED = '', CFISTAPED = 'Reser', "
            "CFISTOPED = NULL, CFITCFPED = NULL, CFINCFPED = NULL");
        Clicar("btNFC_Filtrar");
        if (dialogs_.secrets.empty()) dialogs_.secrets.push_back(SharedTestToken().pin);
        Clicar("btXMLDownload");
        ASSERT_EQ(Valor("SELECT CFISTAPED || '|' || CFITPNPED || '|' || CFINCFPED FROM TQPEDCFI"), "Venda|CF|1234")
            << ::testing::PrintToString(dialogs_.shown);
        if (filtrarEntre) Clicar("btNFC_Filtrar");
        dialogs_.shown.clear();
        dialogs_.files.push_back(cancelamento);
        Clicar("btNFC_AnexarXML_Cancelamento");
        EXPECT_EQ(dialogs_.shown, std::vector<std::string>{"XML anexado com sucesso !"});
        EXPECT_EQ(Valor("SELECT CFISTAPED || '|' || CFITPNPED || '|' || CFINCFPED FROM TQPEDCFI"), "Reser||0");
        EXPECT_EQ(Valor("SELECT CFIOPEMTC FROM TQMTCCFI"), "1234");
    }
}

// The same with the A1 the user imported into their certificate database, kept
// behind a password, in place of the token.
class TfrNfeUtilConsultaChaveA1Test : public TfrNfeUtilConsultaChaveTest {
protected:
    void SetUp() override {
        TfrNfeUtilConsultaChaveTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        banco_.emplace("senha-do-banco");
        banco_->Import(TestCertificates().a1, PfxForm::Legacy);
        Escrever("edCertificadoNumero", TestCertificates().a1.serialHex);
        dialogs_.secrets = {banco_->Password()};
    }
    // The window goes first: its component holds the database's key.
    void TearDown() override {
        TfrNfeUtilConsultaChaveTest::TearDown();
        banco_.reset();
    }

    void AmbienteDoXML(const char* tpAmb) {
        auto* texto = Componente<QTextEdit>("txtXML");
        texto->setPlainText(QString::fromStdString(platform::ReplaceAll(
            texto->toPlainText().toStdString(), "<tpAmb>2</tpAmb>", std::string("<tpAmb>") + tpAmb + "</tpAmb>")));
    }

    // The download asked for the database's password once, signed and shook
    // hands with the A1, filed the authorised document and attached it, and
    // left no password or key in the log, the messages or any file.
    void ConferirBaixadoComA1() {
        const std::string serie = TestCertificates().a1.serialHex;
        EXPECT_EQ(servidor_.Requests()[0].clientSerialHex, serie);
        EXPECT_EQ(dialogs_.secretPrompts,
                  std::vector<std::string>{"Informe a senha do banco de certificados do usuário:"});
        EXPECT_EQ(dialogs_.shown, (std::vector<std::string>{"Download concluído!", "XML anexado com sucesso !"}));
        const fs::path copia = dir_ / "nfce" / "24-03-05" / "Enviados" / (std::string(kChave) + "-nfe.xml");
        const CommandResult xmlsec = XmlsecVerifica(ReadFile(copia), "infNFe");
        EXPECT_EQ(xmlsec.exitCode, 0) << xmlsec.output;
        EXPECT_EQ(Valor("SELECT CFICHVNFC || '|' || CFIOPENFC FROM TQNFCCFI"), std::string(kChave) + "|12");

        const std::string& chave = TestCertificates().a1.keyPem;
        const std::string trechoDaChave = chave.substr(chave.find('\n') + 1, 40);
        std::vector<std::string> textos = dialogs_.shown;
        textos.push_back(Log());
        for (const auto& arquivo : fs::recursive_directory_iterator(dir_))
            if (arquivo.is_regular_file()) textos.push_back(ReadFile(arquivo.path()));
        for (const std::string& texto : textos) {
            EXPECT_EQ(texto.find(banco_->Password()), std::string::npos);
            EXPECT_EQ(texto.find(trechoDaChave), std::string::npos);
        }
    }

    std::optional<NssTestDatabase> banco_;
};

TEST_F(TfrNfeUtilConsultaChaveA1Test, AProductionDocumentIsConsultedInProductionAndAttached) {
    AmbienteDoXML("1");
    Clicar("btXMLDownload");
    ASSERT_EQ(servidor_.Requests().size(), 1u) << ::testing::PrintToString(dialogs_.shown);
    EXPECT_EQ(servidor_.Requests()[0].target, "/producao");
    ConferirBaixadoComA1();
    // The environment stays on the component for what comes next.
    EXPECT_EQ(janela_->DAZoNFe.Configuracoes().WebServices().Ambiente, common::TpcnTipoAmbiente::taProducao);
}

TEST_F(TfrNfeUtilConsultaChaveA1Test, AHomologationDocumentIsConsultedInHomologation) {
    Clicar("btXMLDownload");
    ASSERT_EQ(servidor_.Requests().size(), 1u) << ::testing::PrintToString(dialogs_.shown);
    EXPECT_EQ(servidor_.Requests()[0].target, "/homologacao");
    ConferirBaixadoComA1();
    EXPECT_EQ(janela_->DAZoNFe.Configuracoes().WebServices().Ambiente, common::TpcnTipoAmbiente::taHomologacao);
}

}  // namespace
}  // namespace quorlen::test
