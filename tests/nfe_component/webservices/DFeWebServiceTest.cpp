// The web-service framework: envelope, steps, failures, files and the three
// ways of sending.
#include "fiscal/nfe_component/webservices/DFeWebService.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "platform/Base64.h"
#include "platform/CodePage.h"
#include "platform/DateTime.h"
#include "tests/nfe_component/webservices/ServicoTeste.h"
#include "tests/support/FakeIntegrator.h"
#include "tests/support/LoopbackHttpsServer.h"
#include "tests/support/ProcessGuards.h"

namespace quorlen::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kDeclaracao = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
// The envelope tests expect this one string twice: as the namespace of nfeDadosMsg in the Body and
// of nfeCabecMsg in the Header.
const std::string kServico = "http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4";
const std::string kAbertura =
    "<soap12:Envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\">";

// The fixture lets a test run a service without a server: its handler on OnTransmit stands in for
// the network, records each envelope and hands back a ready reply. Tests that need real HTTP leave
// that handler unset and point the service's url at a loopback server instead.
class DFeWebService : public ::testing::Test {
protected:
    // What OnTransmit received, one per try.
    std::vector<std::string> enviados_;
    std::string resposta_ = "<retConsStatServ><cStat>107</cStat></retConsStatServ>";

    // Both int parameters are left untouched, so the try counts as a success; setting the internal
    // error code would make it a failure. The handler holds this, not a copy of the reply, so a
    // later change to resposta_ shows in the next call.
    void TransmitirPeloEvento() {
        componente_.OnTransmit = [this](const std::string& Dados, const std::string&, const std::string&,
                                        const std::string&, std::string& Resposta, int&, int&) {
            enviados_.push_back(Dados);
            Resposta = resposta_;
        };
    }

    // Declared before the component, so the temporary program folder exists while the component is
    // built and is removed only after the component is gone.
    PastaDoProgramaTemporaria programa_;
    ComponenteServicos componente_;
};

// One service object runs twice, so enviados_ holds the envelope with a header at 0 and the one
// without at 1.
TEST_F(DFeWebService, TheEnvelopeCarriesTheHeaderOnlyWhenItHasAnElement) {
    TransmitirPeloEvento();
    ServicoTeste servico(&componente_);
    servico.versaoDados = "<versaoDados>3.10</versaoDados>";
    ASSERT_TRUE(servico.Executar());
    const std::string corpo = "<soap12:Body><nfeDadosMsg xmlns=\"" + kServico + "\">" + servico.dados +
                              "</nfeDadosMsg></soap12:Body></soap12:Envelope>";
    EXPECT_EQ(enviados_.at(0), kDeclaracao + kAbertura + "<soap12:Header><nfeCabecMsg xmlns=\"" + kServico +
                                   "\"><cUF>35</cUF><versaoDados>3.10</versaoDados></nfeCabecMsg></soap12:Header>" +
                                   corpo);

    // Only HeaderElement is cleared; versaoDados still holds its 3.10 element. The second envelope
    // must therefore drop the whole Header because of the missing element name, not because there
    // is nothing to put in it.
    servico.HeaderElement.clear();
    ASSERT_TRUE(servico.Executar());
    EXPECT_EQ(enviados_.at(1), kDeclaracao + kAbertura + corpo) << "no Header element at all";
    EXPECT_EQ(servico.EnvelopeSoap, enviados_.at(1));
    EXPECT_EQ(servico.RetWS, resposta_);
}

TEST_F(DFeWebService, OnlyAnUnsignedXmlEnvelopeGetsTheDeclarationAndNeverTwice) {
    TransmitirPeloEvento();
    struct Caso {
        const char* nome;
        std::string dados, mimeType;
        bool declarado;
    };
    // The signature is recognised by its element name whatever the letter case, and the lower-case
    // case has no namespace at all. The content type is matched without regard to case too:
    // "soap+XML" still counts as XML, while an empty one gets the declaration like XML does.
    const Caso casos[] = {
        {"unsigned", "<a>ç</a>", "", true},
        {"signed", "<a><Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"/></a>", "", false},
        {"signed, lower case", "<a><signature/></a>", "", false},
        {"an XML content type", "<a/>", "application/soap+XML", true},
        {"another content type", "<a/>", "application/json", false},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        ServicoTeste servico(&componente_);
        servico.dados = caso.dados;
        servico.MimeType = caso.mimeType;
        ASSERT_TRUE(servico.Executar());
        ASSERT_TRUE(servico.Executar()) << "a second call builds a new envelope";
        // rfind with position 0 can match only at the very start, so this is a prefix test. The
        // next search starts at 1 and catches a second declaration anywhere later; for the
        // undeclared cases the two checks together prove that there is none at all.
        EXPECT_EQ(enviados_.back().rfind(kDeclaracao, 0) == 0, caso.declarado) << enviados_.back();
        EXPECT_EQ(enviados_.back().find(kDeclaracao, 1), std::string::npos);
    }
}

TEST_F(DFeWebService, EachMissingDefinitionOrStepIsRefusedWithItsName) {
    TransmitirPeloEvento();
    struct Caso {
        const char* mensagem;
        std::function<void(ServicoTeste&)> preparar;
        int finalizacoes;  // FinalizarServico runs once the guarded steps began
    };
    // Each lambda breaks one definition of an otherwise complete service. The first five failures
    // come before the guarded steps, so nothing is finalised. The next two come inside them and
    // are finalised once, yet keep their bare message. Only the failure in TratarResposta is
    // preceded by the service's own failure text and a line break.
    const Caso casos[] = {
        {"URL não definida para: TServicoTeste", [](ServicoTeste& s) { s.url.clear(); }, 0},
        {"Servico não definido para: TServicoTeste", [](ServicoTeste& s) { s.servico.clear(); }, 0},
        {"SoapAction não definido para: TServicoTeste", [](ServicoTeste& s) { s.acao.clear(); }, 0},
        {"DefinirURL não implementado para: TServicoTeste", [](ServicoTeste& s) { s.urlDoFramework = true; }, 0},
        {"DefinirServicoEAction não implementado para: TServicoTeste",
         [](ServicoTeste& s) { s.acaoDoFramework = true; }, 0},
        {"DefinirDadosMsg não implementado para: TServicoTeste", [](ServicoTeste& s) { s.dadosDoFramework = true; }, 1},
        {"GerarVersaoDadosSoap não implementado para: TServicoTeste",
         [](ServicoTeste& s) { s.versaoDoFramework = true; }, 1},
        {"Falha do serviço de teste\r\nTratarResposta não implementado para: TServicoTeste",
         [](ServicoTeste& s) { s.respostaDoFramework = true; }, 1},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.mensagem);
        // A new service for each case, so one broken definition does not carry over and
        // finalizacoes counts this call alone.
        ServicoTeste servico(&componente_);
        caso.preparar(servico);
        EXPECT_EQ(Mensagem([&] { servico.Executar(); }), caso.mensagem);
        EXPECT_EQ(servico.finalizacoes, caso.finalizacoes);
    }
}

TEST_F(DFeWebService, AStarActionSendsNone) {
    // Starts with a text that is not empty, so a handler that never ran cannot pass for one that
    // received an empty action.
    std::string acaoEnviada = "não chamado";
    componente_.OnTransmit = [&](const std::string&, const std::string&, const std::string& SoapAction,
                                 const std::string&, std::string& Resposta, int&, int&) {
        acaoEnviada = SoapAction;
        Resposta = "<ok/>";
    };
    ServicoTeste servico(&componente_);
    servico.acao = "*";
    ASSERT_TRUE(servico.Executar());
    EXPECT_EQ(acaoEnviada, "");
}

TEST_F(DFeWebService, AFailureReadingTheReplyStillLogsAndSavesItOneWhileSendingDoesNot) {
    componente_.Conf().WebServices().Salvar = true;
    // The saved files are named after the clock: with it fixed, 5 March 2024 at 14:07:21 gives the
    // prefix 20240305140721 that the checks below look for.
    FixedClock relogio(platform::EncodeDateTime(2024, 3, 5, 14, 7, 21));
    const fs::path pasta = programa_.Caminho() / "Docs";
    struct Caso {
        const char* nome;
        bool falhaAoEnviar;
        bool registrouResumo;
    };
    // Both cases share the same reply and the same tratar. In "sending" the error code ends the
    // call before tratar runs, so there is no summary line and no file; in "reading" the reply has
    // arrived and must be kept although its handling throws.
    for (const Caso& caso : {Caso{"reading", false, true}, Caso{"sending", true, false}}) {
        SCOPED_TRACE(caso.nome);
        // Files of the previous case would satisfy the exists checks, so the folder and the log
        // are emptied first.
        fs::remove_all(pasta);
        componente_.Log.clear();
        componente_.OnTransmit = [&](const std::string&, const std::string&, const std::string&, const std::string&,
                                     std::string& Resposta, int&, int& InternalErrorCode) {
            Resposta = "<resposta/>";
            // A nonzero internal code marks the try as failed even though a reply was filled in;
            // the message is then "Erro ao Transmitir" and the reply is not read.
            if (caso.falhaAoEnviar) InternalErrorCode = 7;
        };
        ServicoTeste servico(&componente_);
        servico.ArqResp = "sta";
        // RetWS is set before the throw because the summary is taken from it: the log must show
        // "Resumo: <lido/>", the text as read, rather than the "<resposta/>" that was received.
        servico.tratar = [](ServicoTeste& s) -> bool {
            s.RetWS = "<lido/>";
            throw std::runtime_error("resposta ilegível");
        };
        const std::string esperado = caso.falhaAoEnviar ? "Falha do serviço de teste\r\nErro ao Transmitir"
                                                        : "Falha do serviço de teste\r\nresposta ilegível";
        EXPECT_EQ(Mensagem([&] { servico.Executar(); }), esperado);
        const bool resumo =
            std::find(componente_.Log.begin(), componente_.Log.end(), "Resumo: <lido/>") != componente_.Log.end();
        EXPECT_EQ(resumo, caso.registrouResumo);
        EXPECT_EQ(fs::exists(pasta / "20240305140721-sta.xml"), caso.registrouResumo);
        EXPECT_EQ(fs::exists(pasta / "20240305140721-sta-soap.xml"), caso.registrouResumo);
        // The error is logged after the summary, so it is the last line in both cases, and it
        // carries the same text as the exception.
        EXPECT_EQ(componente_.Log.back(), "ERRO: " + esperado);
        EXPECT_EQ(servico.finalizacoes, 1);
    }
}

TEST_F(DFeWebService, AHandledFailureMakesExecutarFalse) {
    // With this on, the component takes the failure itself: Executar returns false instead of
    // throwing, and the message is found only in the log.
    componente_.TratarErros = true;
    // No error code is set here; an empty reply is by itself a failure, with a message of its own.
    componente_.OnTransmit = [](const std::string&, const std::string&, const std::string&, const std::string&,
                                std::string& Resposta, int&, int&) { Resposta.clear(); };
    ServicoTeste servico(&componente_);
    EXPECT_FALSE(servico.Executar());
    EXPECT_EQ(componente_.Log.front(), "Inicio TServicoTeste");
    EXPECT_EQ(componente_.Log.back(), "ERRO: Falha do serviço de teste\r\nErro ao obter resposta do webservice.");
}

// A set of bare names, so the order in which the directory is listed does not matter. A folder
// that was never created gives an empty set, which is what the cases that save nothing expect.
std::set<std::string> Arquivos(const fs::path& pasta) {
    std::set<std::string> nomes;
    if (fs::exists(pasta))
        for (const auto& entrada : fs::directory_iterator(pasta)) nomes.insert(entrada.path().filename().string());
    return nomes;
}

TEST_F(DFeWebService, TheSuffixesAndTheTwoSaveOptionsDecideWhichFilesAreWritten) {
    FixedClock relogio(platform::EncodeDateTime(2024, 3, 5, 14, 7, 21));
    TransmitirPeloEvento();
    const std::string p = "20240305140721-";
    struct Caso {
        bool sufixos, geral, webServices;
        std::set<std::string> arquivos;
    };
    // The suffixes are the first condition: without them nothing is written even with both options
    // on. With them, the general option writes the plain pair and the web-service option the
    // "-soap" pair, independently of each other.
    const Caso casos[] = {
        {false, true, true, {}},
        {false, false, false, {}},
        {true, false, false, {}},
        {true, true, false, {p + "ped-sta.xml", p + "sta.xml"}},
        {true, false, true, {p + "ped-sta-soap.xml", p + "sta-soap.xml"}},
        {true, true, true, {p + "ped-sta.xml", p + "sta.xml", p + "ped-sta-soap.xml", p + "sta-soap.xml"}},
    };
    const fs::path pasta = programa_.Caminho() / "Docs";
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::to_string(caso.sufixos) + std::to_string(caso.geral) + std::to_string(caso.webServices));
        fs::remove_all(pasta);
        componente_.Conf().Geral().Salvar = caso.geral;
        componente_.Conf().WebServices().Salvar = caso.webServices;
        ServicoTeste servico(&componente_);
        if (caso.sufixos) {
            servico.ArqEnv = "ped-sta";
            servico.ArqResp = "sta";
        }
        ASSERT_TRUE(servico.Executar());
        EXPECT_EQ(Arquivos(pasta), caso.arquivos);
    }
    // The folder is emptied at the start of each round, not at the end, so the four files of the
    // last case are still here. The reply was sent without a declaration, yet its saved file
    // begins with one.
    EXPECT_EQ(ReadFile(pasta / (p + "ped-sta.xml")), kDeclaracao + ServicoTeste(&componente_).dados);
    EXPECT_EQ(ReadFile(pasta / (p + "sta-soap.xml")), kDeclaracao + resposta_);
}

TEST_F(DFeWebService, TheLoopbackAuthorityReceivesTheExactEnvelopeWithTheClientCertificate) {
    LoopbackHttpsServer servidor([](const RecordedRequest&, size_t) { return ScriptedReply(200, "<ret>ok</ret>"); });
    ServicoTeste servico(&componente_);
    servico.url = servidor.Url("/ws/NFeStatusServico4.asmx");
    ASSERT_TRUE(servico.Executar());
    const std::vector<RecordedRequest> pedidos = servidor.Requests();
    ASSERT_EQ(pedidos.size(), 1u);
    const RecordedRequest& pedido = pedidos[0];
    EXPECT_EQ(pedido.clientSerialHex, TestCertificates().a1.serialHex);
    EXPECT_EQ(pedido.target, "/ws/NFeStatusServico4.asmx");
    // SOAP 1.2 carries the action as a parameter of the content type, so it is checked there and
    // not in a header of its own.
    EXPECT_EQ(pedido.Header("Content-Type"), "application/soap+xml; charset=utf-8; action=\"" + servico.acao + "\"");
    EXPECT_EQ(pedido.body, servico.EnvelopeSoap);
    EXPECT_EQ(pedido.body.rfind(kDeclaracao + kAbertura, 0), 0u);
    EXPECT_EQ(servico.RetornoWS, "<ret>ok</ret>");
}

TEST_F(DFeWebService, ADropIsRetriedWhenTheHandlerAsksAndOnlyHandledLeavesNoReply) {
    LoopbackHttpsServer servidor([](const RecordedRequest&, size_t indice) {
        // Requests are counted from 0 and the even ones are dropped: the first call uses request 0
        // (dropped) and 1 (answered), and the second call meets request 2 (dropped).
        return indice % 2 == 0 ? ScriptedReply::Drop() : ScriptedReply(200, "<ret>ok</ret>");
    });
    std::vector<int> erros;
    bool retentar = true;
    componente_.OnTransmitError = [&](int, int InternalError, const std::string&, const std::string&,
                                      const std::string&, bool& Retentar, bool& Tratado) {
        // Both flags arrive false, so a handler that does nothing asks for no retry and leaves the
        // failure to be raised.
        EXPECT_FALSE(Retentar);
        EXPECT_FALSE(Tratado);
        erros.push_back(InternalError);
        Retentar = retentar;
        Tratado = !retentar;
    };
    ServicoTeste servico(&componente_);
    servico.url = servidor.Url("/ws");
    ASSERT_TRUE(servico.Executar());
    ASSERT_EQ(servidor.Requests().size(), 2u);
    // The retry sends the same bytes again.
    EXPECT_EQ(servidor.Requests()[0].body, servidor.Requests()[1].body);
    ASSERT_EQ(erros.size(), 1u);
    EXPECT_NE(erros[0], 0) << "the transport's code reaches the handler";

    // The handler holds retentar by reference, so from here on it marks the drop as handled
    // without asking for a retry. The transport's error is then not raised, but there is no reply
    // either, and the call fails for that reason after a single request.
    retentar = false;
    EXPECT_EQ(Mensagem([&] { servico.Executar(); }),
              "Falha do serviço de teste\r\nErro ao obter resposta do webservice.");
    EXPECT_EQ(servidor.Requests().size(), 3u);
}

TEST_F(DFeWebService, AServerErrorReachesTheFailureText) {
    LoopbackHttpsServer servidor([](const RecordedRequest&, size_t) {
        return ScriptedReply(500, "<soap:Fault><soap:Reason>Falha interna da SEFAZ</soap:Reason></soap:Fault>");
    });
    int codigoHttp = 0;
    // The handler only notes the status and leaves both flags alone, so the failure goes on to the
    // caller with the status and the server's reason in its text.
    componente_.OnTransmitError = [&](int HttpError, int, const std::string&, const std::string&, const std::string&,
                                      bool&, bool&) { codigoHttp = HttpError; };
    ServicoTeste servico(&componente_);
    servico.url = servidor.Url("/ws");
    const std::string mensagem = Mensagem([&] { servico.Executar(); });
    EXPECT_EQ(mensagem.rfind("Falha do serviço de teste\r\n", 0), 0u) << mensagem;
    EXPECT_NE(mensagem.find("500"), std::string::npos) << mensagem;
    EXPECT_NE(mensagem.find("Falha interna da SEFAZ"), std::string::npos) << mensagem;
    EXPECT_EQ(codigoHttp, 500);
}

TEST_F(DFeWebService, AnExpiredCertificateIsRefusedBeforeSendingUnlessTheCheckIsOff) {
    const TestCertificate vencido = MakeA1({.serialHex = "5A0BAD", .validDays = -2});
    // The fixture's component is not used here, because this test needs one built with the expired
    // certificate.
    ComponenteServicos componente(vencido);
    // The server would refuse the expired certificate itself; it asks for none here.
    LoopbackHttpsServer servidor({}, {.requireClientCertificate = false});
    bool consultado = false;
    componente.OnTransmitError = [&](int, int, const std::string&, const std::string&, const std::string&, bool&,
                                     bool&) { consultado = true; };
    ServicoTeste servico(&componente);
    servico.url = servidor.Url("/ws");
    // The expiry date moves with the day the test runs, so the expected text takes it from the
    // loaded certificate.
    const std::string vencimento = platform::FormatDateTime("dd/mm/yyyy", componente.SSL().CertDataVenc());
    EXPECT_EQ(Mensagem([&] { servico.Executar(); }),
              "Falha do serviço de teste\r\nData de Validade do Certificado já expirou: " + vencimento);
    EXPECT_TRUE(servidor.Requests().empty());
    // The refusal happens before transmission, so the transmit-error handler has no chance to ask
    // for a retry.
    EXPECT_FALSE(consultado);

    componente.Conf().Certificados().VerificarValidade = false;
    EXPECT_TRUE(servico.Executar());
    EXPECT_EQ(servidor.Requests().size(), 1u);
}

TEST_F(DFeWebService, TheIntegratorCarriesTheEnvelopeAsBase64AndItsReplyFieldsDecide) {
    const fs::path pasta = MakeTempDir("ws-integrador");
    fs::create_directories(pasta / "input");
    fs::create_directories(pasta / "output");
    // The fake integrator's reply reads this string by reference, so each case below changes the
    // next reply by assigning to it.
    std::string campos;
    FakeIntegrator fake(pasta / "input", pasta / "output", [&](const IntegratorCommand& c) {
        return IntegratorReply(c.session, "<retorno>" + campos + "</retorno>");
    });
    nfecomp::TDAZoIntegrador integrador;
    integrador.SetPastaInput((pasta / "input").string());
    integrador.SetPastaOutput((pasta / "output").string());
    componente_.SetIntegrador(&integrador);
    ServicoTeste servico(&componente_);
    const std::string retorno = "<retConsStatServ><xMotivo>Serviço em operação</xMotivo></retConsStatServ>";

    struct Caso {
        std::string campos, resultado;  // the reply read, or the message after "!"
    };
    // The fields are split at "|" and the seventh holds the reply. Base64 is decoded, and
    // Windows-1252 bytes come out as the same UTF-8 text; a seventh field that is not Base64 is
    // taken as it stands. With three fields the third is the error message, while one or six
    // fields give the general message.
    const Caso casos[] = {
        {"1|2|3|4|5|6|" + platform::EncodeBase64(retorno), retorno},
        {"1|2|3|4|5|6|" + platform::EncodeBase64(platform::Utf8ToWindows1252(retorno)), retorno},
        {"1|2|3|4|5|6|<texto puro>", "<texto puro>"},
        {"1|2|3|4|5|6", "!Resposta do Integrador inválida"},
        {"1|2|Erro de assinatura", "!Erro de assinatura"},
        {"1", "!Resposta do Integrador inválida"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.campos);
        campos = caso.campos;
        if (caso.resultado[0] == '!') {
            EXPECT_EQ(Mensagem([&] { servico.Executar(); }),
                      "Falha do serviço de teste\r\n" + caso.resultado.substr(1));
            continue;
        }
        ASSERT_TRUE(servico.Executar());
        EXPECT_EQ(servico.RetornoWS, caso.resultado);
    }
    // The first command is compared with the envelope of the last run. They match because nothing
    // in the service changes between the cases, only the integrator's answer.
    const std::string comando = fake.Taken().at(0).text;
    EXPECT_NE(comando.find(platform::EncodeBase64(servico.EnvelopeSoap)), std::string::npos) << comando;
    EXPECT_NE(comando.find("NFeStatusServico"), std::string::npos);
    EXPECT_NE(comando.find("versaoDados"), std::string::npos);
    // The integrator is a local and is destroyed before the fixture's component, so it is detached
    // here; otherwise the component would keep a pointer to a dead object.
    componente_.SetIntegrador(nullptr);
    fs::remove_all(pasta);
}

TEST_F(DFeWebService, SigningPutsTheSignedTextInDadosMsgAndAFailureNamesTheStep) {
    ServicoTeste servico(&componente_);
    const std::string pedido =
        "<inutNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><infInut Id=\"ID1\"><tpAmb>2</tpAmb>"
        "</infInut></inutNFe>";
    servico.AssinarDadosMsg(pedido, "inutNFe", "infInut", "Falha ao assinar Inutilização");
    // The exit code 0 means that xmlsec verified the signature over infInut.
    EXPECT_EQ(XmlsecVerifica(servico.DadosMsg, "infInut").exitCode, 0);

    const std::string mensagem =
        Mensagem([&] { servico.AssinarDadosMsg("<a", "inutNFe", "infInut", "Falha ao assinar"); });
    EXPECT_EQ(mensagem.rfind("Falha ao assinar\r\n", 0), 0u) << mensagem;
    // "Falha ao assinar" has 16 characters and the line break 2, so more than 18 means that a
    // cause follows the name of the step.
    EXPECT_GT(mensagem.size(), 18u);
    EXPECT_EQ(servico.GerarPrefixoWsdl(), "http://www.portalfiscal.inf.br/nfe/wsdl/");
}

TEST_F(DFeWebService, TheWritersOptionsComeFromTheConfiguration) {
    componente_.Conf().Geral().RetirarAcentos = false;
    componente_.Conf().Geral().IdentarXML = true;
    componente_.Conf().Geral().SetFormatoAlerta("%TAG% - %MSG%");
    componente_.Conf().WebServices().QuebradeLinha = "\\n";
    const platform::TTimeZoneConf configurado{platform::TTimeZoneModoDeteccao::tzManual, "-05:00"};
    componente_.Conf().WebServices().TimeZoneConf = configurado;
    // Differs from the configured -05:00 on purpose: if applying the options changed the program's
    // own zone, the last check would see -05:00 instead of +01:00.
    const platform::TTimeZoneConf programa{platform::TTimeZoneModoDeteccao::tzManual, "+01:00"};
    TimeZoneGuard fuso(programa);
    ServicoTeste servico(&componente_);

    common::TGeradorOpcoes gerador;
    servico.AplicarOpcoesGerador(gerador);
    EXPECT_FALSE(gerador.RetirarAcentos);
    EXPECT_TRUE(gerador.RetirarEspacos);
    EXPECT_TRUE(gerador.IdentarXML);
    EXPECT_EQ(gerador.FormatoAlerta, "%TAG% - %MSG%");
    EXPECT_EQ(gerador.QuebraLinha, "\\n");

    common::TDAZoXmlWriterOptions escritor;
    servico.AplicarOpcoesEscritor(escritor);
    EXPECT_FALSE(escritor.RetirarAcentos);
    EXPECT_TRUE(escritor.IdentarXML);
    EXPECT_EQ(escritor.FormatoAlerta, "%TAG% - %MSG%");
    EXPECT_EQ(escritor.QuebraLinha, "\\n");
    // The event writer takes the time zone as its own option; nobody else's
    // date-times move.
    EXPECT_EQ(escritor.TimeZoneConf, configurado);
    EXPECT_EQ(platform::TimeZoneConf(), programa);
}

}  // namespace
}  // namespace quorlen::test
