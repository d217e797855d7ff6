/*
 * Drives the integrator client through whole exchanges and through its smaller parts: the session
 * number, the command text, the folders, the log and the payment operations. A test that exchanges
 * files queues a reply in the fixture's scripted integrator before calling the client, because the
 * call itself waits for that reply, and afterwards inspects the command that was taken. Time there
 * is virtual, so waits and timeouts cost nothing. The closing test repeats one exchange with real
 * time and a second thread.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "fiscal/nfe_component/integrador/VFPeRequisicoes.h"
#include "platform/Text.h"
#include "tests/nfe_component/integrador/TrocaIntegrador.h"
#include "tests/support/FakeIntegrator.h"

namespace quorlen::test {
namespace {

namespace fs = std::filesystem;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using nfecomp::EComandoIntegradorException;
using nfecomp::EIntegradorException;
using nfecomp::TDAZoIntegrador;

TEST(Integrador, TheSessionNumberIsDrawnUnlessTheHandlerGivesOneAboveZero) {
    struct Caso {
        std::optional<int32_t> doManipulador;
        int32_t sessao;
    };
    // Zero and negative numbers from the handler fall back to the draw: with -5 the client still
    // ends on 123456. Just the 777 row replaces it.
    const Caso casos[] = {{std::nullopt, kSessao}, {0, kSessao}, {-5, kSessao}, {777, 777}};
    for (const Caso& caso : casos) {
        // Made anew for each row, and before its guard, so that the guard is destroyed first and
        // the draws outlive it.
        FixedDraws sorteios({kSessao});
        RandomGuard sorteio(sorteios);
        TDAZoIntegrador integrador;
        if (caso.doManipulador)
            integrador.OnGetNumeroSessao = [&](int32_t& numero) {
                // The drawn number is already in the parameter when the handler runs, so a handler
                // that leaves it alone accepts the draw.
                EXPECT_EQ(numero, kSessao);
                numero = *caso.doManipulador;
            };

        EXPECT_EQ(integrador.GerarNumeroSessao(), caso.sessao);
        EXPECT_EQ(integrador.NumeroSessao(), caso.sessao);
        // One draw is made in each row, even where 777 wins, since the draw comes before the
        // handler.
        EXPECT_THAT(sorteios.ranges, ElementsAre(999999));
    }
}

TEST(Integrador, TheCommandNamesTheSessionFirstAndWritesEachValueAsGiven) {
    TrocaIntegrador t;
    t.roteiro.ReplyAfter(0ms, Responde("<retorno>ok</retorno>"));
    // Replaces the fixture's own parameter, which is why codigoDeAtivacao is not in the expected
    // command. The two values take different paths: the CDATA one goes out byte for byte, accents
    // included, while the plain one loses its accents and has its ampersand and angle brackets
    // escaped.
    t.integrador.Parametros = {"dados=<![CDATA[<CFe><infCFe versao=\"0.08\"/>Pão</CFe>]]>",
                               "observacao=Pão & café <quente>"};

    t.integrador.Enviar(true);

    ASSERT_EQ(t.roteiro.Taken().size(), 1u);
    EXPECT_EQ(t.roteiro.Taken()[0].text,
              "<Integrador><Identificador><Valor>123456</Valor></Identificador>"
              "<Componente Nome=\"MF-e\"><Metodo Nome=\"EnviarDadosVenda\"><Parametros>"
              "<Parametro><Nome>numeroSessao</Nome><Valor>123456</Valor></Parametro>"
              "<Parametro><Nome>dados</Nome><Valor><![CDATA[<CFe><infCFe versao=\"0.08\"/>Pão</CFe>]]></Valor>"
              "</Parametro>"
              "<Parametro><Nome>observacao</Nome><Valor>Pao &amp; cafe &lt;quente&gt;</Valor></Parametro>"
              "</Parametros></Metodo></Componente></Integrador>");
    // The parameters stay set until Clear.
    EXPECT_EQ(t.integrador.Parametros.front(), "numeroSessao=123456");
    // Clear also drops the component and method names, so the method has to be named again before
    // another Enviar, which refuses an empty one.
    t.integrador.Clear();
    EXPECT_EQ(t.integrador.NumeroSessao(), 0);
    EXPECT_THAT(t.integrador.Parametros, IsEmpty());
    EXPECT_EQ(t.integrador.NomeMetodo, "");
    EXPECT_EQ(t.integrador.NomeComponente, "");
}

TEST(Integrador, ASessionIsAskedAfterUnderItsOwnNumber) {
    TrocaIntegrador t;
    t.roteiro.ReplyAfter(0ms, Responde("<retorno>777|08000|Sessao encontrada</retorno>"));

    // Two sessions are in play: 777 is the one asked about and travels as a parameter, while the
    // query itself runs under the drawn 123456. The fixture's component and method give way to the
    // query's own.
    EXPECT_EQ(t.integrador.ConsultarNumeroSessaoIntegrador(777), "777|08000|Sessao encontrada");

    EXPECT_THAT(t.log, Contains("ConsultarNumeroSessaoIntegrador( 777 )"));
    ASSERT_EQ(t.roteiro.Taken().size(), 1u);
    // The name joins a prefix, the virtual time (10/03/2024 14:30:00 as 20240310143000) and the
    // query's session. Only its beginning is compared.
    EXPECT_THAT(t.roteiro.Taken()[0].file, ::testing::StartsWith("numerosessao-20240310143000-123456"));
    EXPECT_THAT(t.roteiro.Taken()[0].text,
                ::testing::HasSubstr("<Componente Nome=\"ConsultaNumeroSessao\"><Metodo Nome=\"numeroSessao\">"
                                     "<Parametros><Parametro><Nome>numeroSessao</Nome><Valor>777</Valor>"
                                     "</Parametro></Parametros>"));
}

TEST(Integrador, AMissingMethodNameIsRefusedBeforeAnythingIsWritten) {
    TrocaIntegrador t;
    t.integrador.NomeMetodo.clear();

    EXPECT_THROW(
        {
            try {
                // The inner catch checks the message and throws again, so that the outer macro can
                // still check the type.
                t.integrador.Enviar(true);
            } catch (const EIntegradorException& e) {
                EXPECT_STREQ(e.what(), "NomeMetodo não definido");
                throw;
            }
        },
        EIntegradorException);

    // The refusal is the sole log line: no command was logged before it. The empty folder and the
    // unmoved clock below show that nothing was written or waited for.
    EXPECT_THAT(t.log, ElementsAre("EIntegradorException: NomeMetodo não definido"));
    EXPECT_TRUE(Arquivos(t.entrada).empty());
    EXPECT_EQ(t.tempo.Elapsed(), 0ms);
}

TEST(Integrador, TheHomologationEnvironmentPutsHBeforeTheMethod) {
    TDAZoIntegrador integrador;
    integrador.SetNomeMetodo("NfeConsulta2Soap12", true);
    EXPECT_EQ(integrador.NomeMetodo, "HNfeConsulta2Soap12");
    // The second call replaces the whole name, so the prefix from the first does not linger.
    integrador.SetNomeMetodo("NfeConsulta2Soap12", false);
    EXPECT_EQ(integrador.NomeMetodo, "NfeConsulta2Soap12");
}

TEST(Integrador, FoldersAreKeptTrimmedWithATrailingSeparator) {
    TDAZoIntegrador integrador;
    EXPECT_EQ(integrador.PastaInput(), "/var/spool/integrador/input/");
    EXPECT_EQ(integrador.PastaOutput(), "/var/spool/integrador/output/");
    // An empty folder stays empty and gets no separator, which would otherwise turn it into the
    // root folder.
    EXPECT_EQ(integrador.PastaBackup(), "");
    EXPECT_EQ(integrador.Timeout(), 30);
    // Blanks at both ends go and one separator is added; the next path already ends in one and
    // gets no second.
    integrador.SetPastaInput("  /srv/integrador/entrada ");
    integrador.SetPastaOutput("/srv/integrador/saida/");
    EXPECT_EQ(integrador.PastaInput(), "/srv/integrador/entrada/");
    EXPECT_EQ(integrador.PastaOutput(), "/srv/integrador/saida/");
}

TEST(Integrador, APaymentGoesOutUnderTheSessionAndItsReplyIsRead) {
    TrocaIntegrador t;
    t.roteiro.ReplyAfter(1s, Responde("<IdPagamento>1674068</IdPagamento><Mensagem>Pagamento registrado</Mensagem>"
                                      "<StatusPagamento>AGUARDANDO_PAGAMENTO</StatusPagamento>"));
    nfecomp::TEnviarPagamento pagamento;
    pagamento.ChaveAcessoValidador = "25CFE38D-3B92-46C0-91CA-CFF751A82D3D";
    pagamento.ChaveRequisicao = "26359854-5698-1365-9856-965478231456";
    pagamento.ValorTotalVenda = 10.5;

    // The call stamps the session on the caller's own request: Identificador, not set above, holds
    // 123456 afterwards. That is why the sent text can be compared with AsXMLString below.
    const auto resposta = t.integrador.EnviarPagamento(pagamento);

    EXPECT_EQ(pagamento.Identificador, kSessao);
    ASSERT_EQ(t.roteiro.Taken().size(), 1u);
    EXPECT_EQ(t.roteiro.Taken()[0].file, "enviarpagamento-123456.xml");
    EXPECT_EQ(t.roteiro.Taken()[0].text, pagamento.AsXMLString());
    EXPECT_THAT(t.log, Contains("EnviarPagamento( " + pagamento.AsXMLString() + " )"));
    EXPECT_EQ(resposta->IDPagamento, 1674068);
    EXPECT_EQ(resposta->StatusPagamento, "AGUARDANDO_PAGAMENTO");
    EXPECT_EQ(resposta->IntegradorResposta.Identificador, kSessao);
    EXPECT_EQ(resposta->XML(), t.integrador.UltimaResposta());
}

TEST(Integrador, AValidatorOperationWithoutReplyRaisesAndGivesNoReply) {
    TrocaIntegrador t;
    nfecomp::TVerificarStatusValidador verificar;
    verificar.IDFila = 1674068;

    // No reply was scripted, so the client waits in virtual time until its timeout, then throws
    // instead of returning an empty reply. The command file is withdrawn from the input folder as
    // well.
    EXPECT_THROW(t.integrador.VerificarStatusValidador(verificar), EComandoIntegradorException);
    EXPECT_TRUE(t.integrador.ErroTimeout());
    EXPECT_TRUE(Arquivos(t.entrada).empty());
}

TEST(Integrador, TheLogFileTakesTimedLinesUnlessTheHandlerTakesThem) {
    TrocaIntegrador t;
    // Moves 14:30:00 on by 1.234 seconds, giving the 14:30:01:234 expected on both lines.
    t.tempo.Advance(1234ms);
    t.integrador.ArqLOG = (t.pasta / "integrador.log").string();
    t.integrador.OnGravarLog = nullptr;

    t.integrador.DoLog("primeira");
    t.integrador.DoLog("segunda");
    EXPECT_EQ(ReadFile(t.integrador.ArqLOG),
              "10/03/24 14:30:01:234 - primeira\r\n10/03/24 14:30:01:234 - segunda\r\n");

    std::vector<std::string> tratadas;
    t.integrador.OnGravarLog = [&](const std::string& linha, bool& tratado) {
        tratadas.push_back(linha);
        // Setting this flag keeps the line out of the file. The handler gets the bare text,
        // without the time prefix.
        tratado = true;
    };
    t.integrador.DoLog("terceira");
    EXPECT_THAT(tratadas, ElementsAre("terceira"));
    EXPECT_EQ(ReadFile(t.integrador.ArqLOG).find("terceira"), std::string::npos);

    // A log whose folder is missing is skipped: the folder is never created.
    t.integrador.OnGravarLog = nullptr;
    t.integrador.ArqLOG = (t.pasta / "sem-pasta" / "integrador.log").string();
    EXPECT_NO_THROW(t.integrador.DoLog("quarta"));
    EXPECT_FALSE(fs::exists(t.pasta / "sem-pasta"));
}

// The one exchange in real time: the system's clock and sleeper, and an
// integrator answering from a thread of its own.
TEST(Integrador, ExchangesWithAnIntegratorRunningBesideIt) {
    const fs::path pasta = MakeTempDir("integrador-real");
    fs::create_directories(pasta / "input");
    fs::create_directories(pasta / "output");
    {
        // Echoes the session it received. The enclosing block ends the client and this integrator
        // before the folders are checked and removed.
        FakeIntegrator fake(pasta / "input", pasta / "output", [](const IntegratorCommand& c) {
            return IntegratorReply(c.session, "<retorno>" + std::to_string(c.session) + "|06000|0000|ok</retorno>");
        });
        TDAZoIntegrador integrador;
        integrador.SetPastaInput((pasta / "input").string());
        integrador.SetPastaOutput((pasta / "output").string());
        integrador.NomeComponente = "MF-e";
        integrador.NomeMetodo = "ConsultarMFe";

        const std::string resposta = integrador.Enviar(true);

        // The number is really drawn here, so the expected text is built from the client's session
        // instead of a constant.
        EXPECT_EQ(resposta, std::to_string(integrador.NumeroSessao()) + "|06000|0000|ok");
        ASSERT_EQ(fake.Taken().size(), 1u);
        EXPECT_EQ(fake.Taken()[0].session, integrador.NumeroSessao());
    }
    EXPECT_TRUE(Arquivos(pasta / "input").empty());
    EXPECT_TRUE(Arquivos(pasta / "output").empty());
    fs::remove_all(pasta);
}

}  // namespace
}  // namespace quorlen::test
