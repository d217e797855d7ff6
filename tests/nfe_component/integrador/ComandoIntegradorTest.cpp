#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/Text.h"
#include "platform/Xml.h"
#include "tests/nfe_component/integrador/TrocaIntegrador.h"
#include "tests/support/Reencoded.h"

namespace quorlen::test {
namespace {

namespace fs = std::filesystem;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Each;
using ::testing::HasSubstr;
using nfecomp::EComandoIntegradorException;
using nfecomp::EIntegradorException;

// The first look at the output folder ends 50 ms after the command is
// written, then one every 150 ms (100 ms apart, plus the 50 ms pause after
// each listing): the looks end at 50, 200, ..., 5000, 5150 ms. The first one
// past 5 s, at 5150 ms, withdraws a command still lying in the input folder
// and writes it again stamped 14:30:05; the next re-send is due 5 s later.
const std::string kComando = "enviardadosvenda-20240310143000-123456";

TEST(ComandoIntegrador, AReplyInTimeIsReturnedAndBothFilesAreGone) {
    TrocaIntegrador t;
    const std::string resposta = "<retorno>123456|06000|0000|Emitido com sucesso</retorno>";
    t.roteiro.ReplyAfter(1s, Responde(resposta));

    EXPECT_EQ(t.integrador.Enviar(false), "123456|06000|0000|Emitido com sucesso");

    EXPECT_THAT(t.roteiro.Seen(), ElementsAre(kComando + ".xml"));
    ASSERT_EQ(t.roteiro.Taken().size(), 1u);
    EXPECT_EQ(t.roteiro.Taken()[0].session, kSessao);
    EXPECT_THAT(t.integrador.Respostas(), ElementsAre("123456", "06000", "0000", "Emitido com sucesso"));
    EXPECT_EQ(t.integrador.UltimaResposta(), platform::Trim(IntegratorReply(kSessao, resposta)));
    EXPECT_EQ(t.integrador.ComandoIntegrador().IntegradorResposta().Codigo, "AP");
    EXPECT_FALSE(t.integrador.ErroTimeout());
    EXPECT_TRUE(Arquivos(t.entrada).empty());
    EXPECT_TRUE(Arquivos(t.saida).empty());
    // The command was complete before it bore a name the integrator takes.
    const std::string base = (t.entrada / kComando).string();
    EXPECT_THAT(t.LinhasDoLog("Criando arquivo: "), ElementsAre("Criando arquivo: " + base + ".tmp"));
    EXPECT_THAT(t.LinhasDoLog("Renomeando arquivo: "),
                ElementsAre("Renomeando arquivo: " + base + ".tmp para: " + base + ".xml"));
    EXPECT_LT(t.tempo.Elapsed(), 2s);
}

TEST(ComandoIntegrador, ACommandLeftLyingIsWithdrawnAndWrittenAgainUnderATimeStampedName) {
    struct Caso {
        int ignorados;
        std::vector<std::string> nomes;
    };
    const Caso casos[] = {
        {1, {kComando + ".xml", kComando + "-143005.xml"}},
        {2, {kComando + ".xml", kComando + "-143005.xml", kComando + "-143010.xml"}},
    };
    for (const Caso& caso : casos) {
        TrocaIntegrador t;
        t.roteiro.Ignore(caso.ignorados).ReplyAfter(500ms, Responde("<retorno>ok</retorno>"));

        EXPECT_EQ(t.integrador.Enviar(false), "ok");

        EXPECT_EQ(t.roteiro.Seen(), caso.nomes);
        ASSERT_EQ(t.roteiro.Taken().size(), 1u);
        EXPECT_EQ(t.roteiro.Taken()[0].file, caso.nomes.back());
        EXPECT_EQ(t.LinhasDoLog("Apagando arquivo não processado: ").size(), caso.nomes.size() - 1);
        EXPECT_TRUE(Arquivos(t.entrada).empty());
    }
}

TEST(ComandoIntegrador, ACommandTheIntegratorMayHaveIsNeverWrittenAgain) {
    struct Caso {
        const char* cenario;
        std::function<void(TrocaIntegrador&)> roteiro;
        // The command still lies in the input folder when the reply is in.
        bool aindaLa;
    };
    const Caso casos[] = {
        // Taken in the very pause before the look due to re-send it.
        {"taken just before the re-send",
         [](TrocaIntegrador& t) { t.roteiro.TakeAfter(5100ms).ReplyAfter(2s, Responde("<retorno>ok</retorno>")); },
         false},
        // Answered at the look due to re-send it, while still lying there.
        {"answered at the re-send",
         [](TrocaIntegrador& t) {
             t.roteiro.Ignore(1).At(5100ms, [&t] {
                 WriteReply(t.saida, ReplyFileName(kSessao), IntegratorReply(kSessao, "<retorno>ok</retorno>"));
             });
         },
         true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.cenario);
        TrocaIntegrador t;
        caso.roteiro(t);

        EXPECT_EQ(t.integrador.Enviar(false), "ok");

        EXPECT_THAT(t.roteiro.Seen(), ElementsAre(kComando + ".xml"));
        EXPECT_EQ(t.LinhasDoLog("Criando arquivo: ").size(), 1u);
        EXPECT_TRUE(t.LinhasDoLog("Apagando arquivo não processado: ").empty());
        EXPECT_EQ(t.LinhasDoLog("Apagando arquivo: ").size(), caso.aindaLa ? 1u : 0u);
        EXPECT_TRUE(Arquivos(t.entrada).empty());
    }
}

TEST(ComandoIntegrador, RepliesOfOtherSessionsStayWhereTheyAre) {
    TrocaIntegrador t;
    const std::string outra = IntegratorReply(111, "<retorno>de outra venda</retorno>");
    WriteReply(t.saida, "outra-antes.xml", outra);
    t.roteiro.At(300ms, [&] { WriteReply(t.saida, "outra-durante.xml", outra); })
        .ReplyAfter(1s, Responde("<retorno>minha</retorno>"));

    EXPECT_EQ(t.integrador.Enviar(false), "minha");

    EXPECT_THAT(Arquivos(t.saida), ElementsAre("outra-antes.xml", "outra-durante.xml"));
    EXPECT_EQ(ReadFile(t.saida / "outra-antes.xml"), outra);
}

TEST(ComandoIntegrador, TheResultIsTakenOutOfTheReply) {
    const std::string inteira = IntegratorReply(kSessao, "<retorno>x</retorno>", "EE", "Erro no integrador");
    const std::string semFrame = "<Identificador><Valor>123456</Valor></Identificador>123|06000|ok";
    const std::string vazio = IntegratorReply(kSessao, "<retorno></retorno>");
    struct Caso {
        std::string resposta;
        std::string resultado;
        std::vector<std::string> respostas;
        std::string erro;
    };
    const Caso casos[] = {
        // The integrator's own error: the whole reply.
        {inteira, platform::Trim(inteira), {platform::Trim(inteira)}, ""},
        {IntegratorReply(kSessao, "<retorno>123|06000|ok</retorno>"), "123|06000|ok", {"123", "06000", "ok"}, ""},
        {IntegratorReply(kSessao, "123|06000|ok"), "123|06000|ok", {"123", "06000", "ok"}, ""},
        {IntegratorReply(kSessao, "<retorno>\\\"123|06000|\"ok\"</retorno>"), "123|06000|\"ok\"",
         {"123", "06000", "\"ok\""}, ""},
        {IntegratorReply(kSessao, "<retorno>1|</retorno>"), "1|", {"1", ""}, ""},
        // A reply in the single-byte code page reads as UTF-8.
        {IntegratorReply(kSessao, "<retorno>Emiss\xE3o autorizada</retorno>"), "Emissão autorizada",
         {"Emissão autorizada"}, ""},
        // An empty payload without an error: the whole reply.
        {vazio, platform::Trim(vazio), {platform::Trim(vazio)}, ""},
        // Neither retorno nor Resposta nor Erro: the whole reply.
        {semFrame, semFrame, {"<Identificador><Valor>123456</Valor></Identificador>123", "06000", "ok"}, ""},
        {IntegratorReply(kSessao, "<retorno>ok</retorno><Erro>Aviso do validador</Erro>"), "ok", {"ok"},
         "<Erro>Aviso do validador</Erro>"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.resposta);
        TrocaIntegrador t;
        t.roteiro.ReplyAfter(0ms, [&](const IntegratorCommand&) { return caso.resposta; });

        EXPECT_EQ(t.integrador.Enviar(false), caso.resultado);
        EXPECT_EQ(t.integrador.Respostas(), caso.respostas);
        EXPECT_EQ(t.integrador.ErroResposta(), caso.erro);
    }
}

// A reply file is decoded once, as its declaration or its mark says: the
// result and the status block read its characters, and the reply kept is
// the same text in UTF-8 declaring UTF-8, which a reader or a parser that
// decodes it again reads alike.
TEST(ComandoIntegrador, AReplyIsReadOnceInTheEncodingItDeclares) {
    const std::string texto =
        IntegratorReply(kSessao, "<retorno>Emissão autorizada</retorno>", "AP", "Arquivo processado sem exceção");
    const struct {
        const char* caso;
        std::string bytes;
    } casos[] = {
        {"ISO-8859-1", DeclaringEncoding(InLatin1(texto).value(), "ISO-8859-1")},
        {"UTF-16 without a mark", InUtf16(DeclaringEncoding(texto, "UTF-16"), false).substr(2)},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        TrocaIntegrador t;
        t.roteiro.ReplyAfter(0ms, [&](const IntegratorCommand&) { return caso.bytes; });

        EXPECT_EQ(t.integrador.Enviar(false), "Emissão autorizada");

        EXPECT_EQ(t.integrador.ComandoIntegrador().IntegradorResposta().Valor, "Arquivo processado sem exceção");
        EXPECT_EQ(t.integrador.UltimaResposta(), platform::Trim(texto));
        platform::XmlDocument documento;
        documento.LoadFromXml(t.integrador.UltimaResposta());
        EXPECT_EQ(documento.Root().FindAnyNs("IntegradorResposta").FindAnyNs("Valor").Text(),
                  "Arquivo processado sem exceção");
        EXPECT_TRUE(Arquivos(t.saida).empty());
    }
}

// A file no reader takes cannot tell whose reply it is: it is passed by, as
// an unreadable file or a reply of another session is, and left where it
// lies, with a log line saying why; when it was the reply awaited, the wait
// ends as with no reply.
TEST(ComandoIntegrador, AReplyNoReaderTakesIsPassedByWithTheReasonInTheLog) {
    const std::string resposta = IntegratorReply(kSessao, "<retorno>ok</retorno>");
    const struct {
        const char* caso;
        std::string bytes;
        std::string motivo;
    } casos[] = {
        {"an encoding not read", DeclaringEncoding(resposta, "Shift_JIS"), "\"Shift_JIS\""},
        {"a DOCTYPE", "<!DOCTYPE Integrador>" + resposta.substr(resposta.find("<Integrador>")), "DOCTYPE"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        TrocaIntegrador t;
        t.roteiro.Ignore(1000);
        WriteReply(t.saida, ReplyFileName(kSessao), caso.bytes);

        EXPECT_THROW(t.integrador.Enviar(false), EComandoIntegradorException);

        EXPECT_TRUE(t.integrador.ErroTimeout());
        EXPECT_THAT(Arquivos(t.saida), ElementsAre(ReplyFileName(kSessao)));
        const std::vector<std::string> linhas = t.LinhasDoLog("Arquivo de resposta não lido: ");
        ASSERT_FALSE(linhas.empty());
        EXPECT_THAT(linhas[0], HasSubstr((t.saida / ReplyFileName(kSessao)).string()));
        EXPECT_THAT(linhas[0], HasSubstr(caso.motivo));
    }
}

TEST(ComandoIntegrador, AnEmptyPayloadWithAnErrorIsRefusedWithTheError) {
    TrocaIntegrador t;
    t.roteiro.ReplyAfter(0ms, Responde("<retorno></retorno><Erro>Validador fora do ar</Erro>"));

    try {
        t.integrador.Enviar(false);
        ADD_FAILURE() << "no exception";
    } catch (const EIntegradorException& e) {
        EXPECT_STREQ(e.what(), "<Erro>Validador fora do ar</Erro>");
    }
    EXPECT_THAT(t.log, Contains("EIntegradorException: <Erro>Validador fora do ar</Erro>"));
    EXPECT_FALSE(t.integrador.ErroTimeout());
}

TEST(ComandoIntegrador, WithoutAReplyTheWaitEndsAndTheCommandIsWithdrawn) {
    struct Caso {
        int32_t timeout;
        int32_t timeoutComando;
        std::chrono::milliseconds espera;
    };
    const Caso casos[] = {{10, 0, 25s}, {30, 0, 30s}, {30, 10, 25s}, {10, 40, 40s}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.espera.count());
        TrocaIntegrador t;
        t.roteiro.Ignore(1000);
        t.integrador.SetTimeout(caso.timeout);

        try {
            t.integrador.ComandoIntegrador().EnviaComando(kSessao, "EnviarDadosVenda-20240310143000",
                                                          caso.timeoutComando, "<Integrador/>");
            ADD_FAILURE() << "no exception";
        } catch (const EComandoIntegradorException& e) {
            EXPECT_STREQ(e.what(), "Sem Resposta do Integrador");
        }

        EXPECT_TRUE(t.integrador.ErroTimeout());
        EXPECT_THAT(t.log, Contains("EComandoIntegradorException: Sem Resposta do Integrador"));
        EXPECT_TRUE(Arquivos(t.entrada).empty());
        EXPECT_GE(t.tempo.Elapsed(), caso.espera);
        EXPECT_LT(t.tempo.Elapsed(), caso.espera + 150ms);
        // A listing and a 50 ms pause, then 100 ms apart.
        const auto& pausas = t.tempo.Sleeps();
        ASSERT_GE(pausas.size(), 3u);
        for (size_t i = 0; i < pausas.size(); ++i) EXPECT_EQ(pausas[i], i % 2 == 0 ? 50ms : 100ms) << i;
    }
}

// A file that lists but cannot be opened stands for a reply the integrator
// still holds: a link whose target is not there yet.
TEST(ComandoIntegrador, AReplyThatCannotBeReadYetIsTriedAgain) {
    TrocaIntegrador t;
    const fs::path alvo = t.pasta / "pendente.xml";
    t.roteiro.At(200ms, [&] { fs::create_symlink(alvo, t.saida / "resposta.xml"); })
        .At(1200ms, [&] { WriteReply(t.pasta, "pendente.xml", IntegratorReply(kSessao, "<retorno>ok</retorno>")); });

    EXPECT_EQ(t.integrador.Enviar(false), "ok");

    EXPECT_TRUE(Arquivos(t.saida).empty());
    EXPECT_THAT(t.tempo.Sleeps(), Contains(500ms).Times(2));
}

TEST(ComandoIntegrador, AReplyUnreadableFiveTimesOverIsPassedBy) {
    TrocaIntegrador t;
    fs::create_symlink(t.pasta / "nunca.xml", t.saida / "ilegivel.xml");
    t.roteiro.At(3s, [&] { WriteReply(t.saida, "resposta.xml", IntegratorReply(kSessao, "<retorno>ok</retorno>")); });

    EXPECT_EQ(t.integrador.Enviar(false), "ok");

    EXPECT_THAT(Arquivos(t.saida), ElementsAre("ilegivel.xml"));
    // The first look reads it once and five times again, 500 ms apart.
    const auto& pausas = t.tempo.Sleeps();
    ASSERT_GE(pausas.size(), 7u);
    EXPECT_THAT(std::vector(pausas.begin() + 1, pausas.begin() + 6), Each(500ms));
    EXPECT_NE(pausas[6], 500ms);
}

TEST(ComandoIntegrador, BackupsOfTheDayKeepTheCommandAndTheReply) {
    TrocaIntegrador t;
    const fs::path backup = t.pasta / "backup";
    t.integrador.SetPastaBackup(backup.string());
    t.roteiro.ReplyAfter(1s, Responde("<retorno>ok</retorno>"));

    t.integrador.Enviar(false);

    const fs::path dia = backup / "20240310";
    EXPECT_THAT(Arquivos(dia), ElementsAre("EnviarDadosVenda-20240310143000-resposta-123456.xml", kComando + ".xml"));
    EXPECT_EQ(ReadFile(dia / (kComando + ".xml")), t.roteiro.Taken().at(0).text);
    EXPECT_EQ(ReadFile(dia / "EnviarDadosVenda-20240310143000-resposta-123456.xml"), t.integrador.UltimaResposta());
}

TEST(ComandoIntegrador, ACommandThatCannotBeWrittenIsAnError) {
    TrocaIntegrador t;
    t.integrador.SetPastaInput((t.pasta / "nao-existe").string());

    const std::string tmp = (t.pasta / "nao-existe" / kComando).string() + ".tmp";
    try {
        t.integrador.Enviar(false);
        ADD_FAILURE() << "no exception";
    } catch (const EComandoIntegradorException& e) {
        EXPECT_EQ(e.what(), "Erro ao criar o arquivo: " + tmp);
    }
    EXPECT_THAT(t.log, Contains("EComandoIntegradorException: Erro ao criar o arquivo: " + tmp));
}

}  // namespace
}  // namespace quorlen::test
