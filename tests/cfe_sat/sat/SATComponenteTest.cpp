// The SAT component's lifecycle and command protocol on the emulator:
// binding the library, sessions checked and recovered, the busy flag.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "fiscal/cfe_sat/sat/drivers/SATDinamico.h"
#include "tests/cfe_sat/sat/SatNoEmulador.h"

namespace quorlen::test {
namespace {

namespace fs = std::filesystem;
using sat::EDAZoSATErro;
using sat::TDAZoSAT;
using sat::TDAZoSATModelo;

sat::TDAZoSATDinamico& Driver(TDAZoSAT& sat) { return dynamic_cast<sat::TDAZoSATDinamico&>(sat.SAT()); }

TEST(TDAZoSAT, InitialisingBindsEveryExportAndDeinitialisingForgetsTheDevicesState) {
    SatNoEmulador t;
    t.sat.SetInicializado(true);
    EXPECT_TRUE(t.sat.Inicializado());
    EXPECT_TRUE(Registrado(t.log, "DAZoSAT.Inicializado"));
    for (const char* funcao : {"AssociarAssinatura", "TrocarCodigoDeAtivacao", "ConsultarUltimaSessaoFiscal"})
        EXPECT_TRUE(Driver(t.sat).FuncaoCarregada(funcao)) << funcao;
    t.sat.Rede().lanIP = "10.0.0.1";
    t.sat.Resposta().SetRetornoStr("1|2|3");
    t.sat.Status().NSERIE = "9";
    t.sat.SetInicializado(false);
    EXPECT_FALSE(t.sat.Inicializado());
    EXPECT_TRUE(Registrado(t.log, "DAZoSAT.DesInicializado"));
    EXPECT_FALSE(Driver(t.sat).FuncaoCarregada("AssociarAssinatura"));
    EXPECT_EQ(t.sat.Rede().lanIP, "");
    EXPECT_EQ(t.sat.Resposta().RetornoStr(), "");
    EXPECT_EQ(t.sat.Status().NSERIE, "");
}

TEST(TDAZoSAT, TheLibraryIsGoneOnceDeinitialisedOrDestroyed) {
    {
        auto sat = std::make_unique<TDAZoSAT>();
        sat->SetModelo(TDAZoSATModelo::satDinamico_cdecl);
        sat->SetNomeDLL(SatEmulatorPath().string());
        {
            SatEmulator dispositivo;
            sat->Inicializar();
        }
        EXPECT_TRUE(IsLoaded(SatEmulatorPath()));
        sat.reset();
        EXPECT_FALSE(IsLoaded(SatEmulatorPath()));
    }
    TDAZoSAT sat;
    sat.SetModelo(TDAZoSATModelo::satDinamico_cdecl);
    sat.SetNomeDLL(SatEmulatorPath().string());
    {
        SatEmulator dispositivo;
        sat.Inicializar();
    }
    EXPECT_TRUE(IsLoaded(SatEmulatorPath()));
    sat.DesInicializar();
    EXPECT_FALSE(IsLoaded(SatEmulatorPath()));
    sat.Inicializar();
    const std::string resposta = sat.ConsultarSAT();
    EXPECT_TRUE(resposta.starts_with(std::to_string(sat.numeroSessao()) + "|08000|")) << resposta;
}

TEST(TDAZoSAT, BindingFailuresLeaveTheComponentNotInitialisedAndNothingLoaded) {
    struct Caso {
        std::string nomeDLL;
        std::string mensagem;
        const char* razao;
    };
    const std::string semLogs = SatEmulatorWithoutExtrairLogsPath().string();
    const Caso casos[] = {
        {"/nao/existe/libsat.so", "Arquivo não encontrado: /nao/existe/libsat.so", nullptr},
        {"libsatinexistente.so", "Erro ao carregar a função: AssociarAssinatura na Biblioteca: libsatinexistente.so",
         "libsatinexistente.so"},
        {semLogs, "Erro ao carregar a função: ExtrairLogs na Biblioteca: " + semLogs, "ExtrairLogs"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nomeDLL);
        std::vector<std::string> log;
        TDAZoSAT sat;
        sat.OnGravarLog = [&log](const std::string& linha, bool&) { log.push_back(linha); };
        sat.SetModelo(TDAZoSATModelo::satDinamico_stdcall);
        sat.SetNomeDLL(caso.nomeDLL);
        EXPECT_EQ(Erro([&] { sat.Inicializar(); }), caso.mensagem);
        EXPECT_FALSE(sat.Inicializado());
        EXPECT_FALSE(Driver(sat).FuncaoCarregada("AssociarAssinatura")) << "nothing stays bound";
        EXPECT_FALSE(Driver(sat).FuncaoCarregada("TesteFimAFim"));
        EXPECT_FALSE(IsLoaded(SatEmulatorWithoutExtrairLogsPath()));
        if (caso.razao) {
            EXPECT_TRUE(Registrado(log, caso.razao)) << "the loader's reason is logged";
        }
        EXPECT_EQ(Erro([&] { sat.ConsultarSAT(); }), "DAZoSAT não foi inicializado corretamente");
    }
}

TEST(TDAZoSAT, ALibraryWithoutTheLastFiscalSessionQueryStillInitialises) {
    SatNoEmulador t(TDAZoSATModelo::satDinamico_cdecl, SatEmulatorWithoutUltimaSessaoPath());
    t.sat.Inicializar();
    EXPECT_FALSE(Driver(t.sat).FuncaoCarregada("ConsultarUltimaSessaoFiscal"));
    EXPECT_EQ(Erro([&] { t.sat.ConsultarUltimaSessaoFiscal(); }),
              "Erro ao carregar a função: ConsultarUltimaSessaoFiscal na Biblioteca: " +
                  SatEmulatorWithoutUltimaSessaoPath().string());
    EXPECT_FALSE(t.sat.AguardandoResposta());
    EXPECT_TRUE(Registrado(t.log, "NumeroSessao: 123 - Comando: ConsultarUltimaSessaoFiscal"));
    EXPECT_EQ(t.sat.ConsultarSAT().substr(0, 10), "456|08000|");
}

TEST(TDAZoSAT, TheModelChoosesTheDriverAndStaysWhileInitialised) {
    TDAZoSAT sat;
    EXPECT_EQ(sat.ModeloStr(), "Não Definido");
    EXPECT_EQ(Erro([&] { sat.Inicializar(); }), "Modelo de SAT não definido");
    EXPECT_EQ(Erro([&] { sat.SAT().ConsultarSAT(); }),
              "Procedure: ConsultarSAT \r\n não implementada para o SAT: Não Definido");
    EXPECT_EQ(Erro([&] { sat.SetModelo(TDAZoSATModelo::mfe_Integrador_XML); }),
              "Componente DAZoIntegrador não atribuido a DAZoSAT");
    EXPECT_EQ(sat.Modelo(), TDAZoSATModelo::satNenhum);

    SatNoEmulador t;
    t.sat.ArqLOG = (t.pasta / "sat.log").string();
    t.sat.Inicializar();
    EXPECT_EQ(Erro([&] { t.sat.SetModelo(TDAZoSATModelo::satDinamico_stdcall); }),
              "Não é possível mudar o Modelo com o SAT Inicializado");
    t.sat.DesInicializar();
    t.sat.SetModelo(TDAZoSATModelo::satDinamico_stdcall);
    EXPECT_EQ(t.sat.ModeloStr(), "Emulador_SAT_Dinamico");
    EXPECT_EQ(t.sat.ArqLOG, (t.pasta / "sat.log").string());
}

TEST(TDAZoSAT, WithoutALayoutVersionInitialisingAsksTheDevice) {
    SatNoEmulador t;
    t.sat.Config().infCFe_versaoDadosEnt = 0;
    t.sat.Inicializar();
    EXPECT_DOUBLE_EQ(t.sat.Config().infCFe_versaoDadosEnt, 0.08);
    EXPECT_EQ(t.dispositivo.Calls("ConsultarStatusOperacional"), 1);

    EXPECT_DOUBLE_EQ(t.sat.VerificarVersaoSAT(0.08), 0.08);
    EXPECT_EQ(Erro([&] { t.sat.VerificarVersaoSAT(0.1); }), "VerificarVersaoSAT: SAT não suporta a versão [0.10]");
    t.dispositivo.Script("ConsultarStatusOperacional", "789|10098|SAT em processamento|||");
    EXPECT_EQ(Erro([&] { t.sat.VerificarVersaoSAT(0); }), "VerificarVersaoSAT: Erro ao ConsultarStatusOperacional");
}

TEST(TDAZoSAT, SessionsAreDrawnFromOneTo999998AndTheHandlerMayReplaceThem) {
    FixedDraws sorteios({0, 999997});
    RandomGuard sorteio(sorteios);
    TDAZoSAT sat;
    EXPECT_EQ(sat.GerarnumeroSessao(), 1);
    EXPECT_EQ(sat.GerarnumeroSessao(), 999998);
    EXPECT_EQ(sorteios.ranges, (std::vector<int64_t>{999998, 999998}));
    sat.OnGetNumeroSessao = [](int32_t& numero) { numero = 5; };
    EXPECT_EQ(sat.GerarnumeroSessao(), 5);
    EXPECT_EQ(sat.numeroSessao(), 5);
}

TEST(TDAZoSAT, AMismatchedSessionIsRecoveredByAskingForIt) {
    SatNoEmulador t;
    t.sat.ValidarNumeroSessaoResposta = true;
    t.sat.Inicializar();
    t.dispositivo.Script("EnviarDadosVenda", "999|06000|0000|Emitido|||");

    const std::string resposta = t.sat.EnviarDadosVenda("<CFe/>");

    EXPECT_EQ(resposta, "999|06000|0000|Emitido|||") << "the command keeps its own answer";
    EXPECT_EQ(t.dispositivo.Argument("ConsultarNumeroSessao", 0), "456");
    EXPECT_EQ(t.dispositivo.Argument("ConsultarNumeroSessao", 2), "123");
    EXPECT_TRUE(Registrado(t.log, "   ERRO: Sessao retornada pelo SAT [999], diferente da enviada [123]."));
    EXPECT_TRUE(Registrado(t.log, "   Consultando Sessao [123], tentativa: 1"));
    EXPECT_TRUE(Registrado(t.log, "NumeroSessao: 456 - Comando: ConsultarNumeroSessao( 123 )"));
    EXPECT_TRUE(Registrado(t.log, "   Sessao [123] recuperada com sucesso"));
    EXPECT_EQ(t.sat.Resposta().numeroSessao, 123) << "Resposta holds the recovered answer";
    EXPECT_EQ(t.sat.CFe().infCFe.ID, kChaveCupom);
    EXPECT_FALSE(t.sat.AguardandoResposta());
}

TEST(TDAZoSAT, ASecondMismatchOrAnUnknownSessionRaises) {
    struct Caso {
        const char* nome;
        std::function<void(SatNoEmulador&)> preparar;
        std::string mensagem;
    };
    const Caso casos[] = {
        {"second mismatch",
         [](SatNoEmulador& t) {
             t.dispositivo.Script("EnviarDadosVenda", "999|06000|0000|Emitido|||");
             t.dispositivo.Script("ConsultarNumeroSessao", "888|06000|0000|Emitido|||");
         },
         "ERRO: Sessao retornada pelo SAT [888], diferente da enviada [456]."},
        {"session the device never saw",
         [](SatNoEmulador& t) {
             t.sat.OnEnviarDadosVenda = [](const std::string&, std::string& retorno) { retorno = "999|06000|x|||"; };
         },
         "ERRO: SAT nao respondeu a sessao [123]"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        SatNoEmulador t;
        t.sat.ValidarNumeroSessaoResposta = true;
        t.sat.Inicializar();
        caso.preparar(t);
        EXPECT_EQ(Erro([&] { t.sat.EnviarDadosVenda("<CFe/>"); }), caso.mensagem);
        EXPECT_FALSE(t.sat.AguardandoResposta());

        t.dispositivo.Script("ConsultarSAT", "1|08000|SAT em operação|||");
        t.sat.ConsultarSAT();
        EXPECT_EQ(t.dispositivo.Calls("ConsultarNumeroSessao"), 2) << "the next mismatch is recovered again";
    }
}

TEST(TDAZoSAT, MismatchesAreOnlyLoggedUnlessValidated) {
    SatNoEmulador t;
    t.sat.Inicializar();
    t.dispositivo.Script("ConsultarSAT", "SAT em opera\xe7\xe3o");
    EXPECT_EQ(t.sat.ConsultarSAT(), "SAT em operação");
    EXPECT_EQ(t.sat.Resposta().numeroSessao, 0);
    EXPECT_EQ(t.sat.Resposta().mensagemRetorno, "SAT em operação");
    EXPECT_TRUE(Registrado(t.log, "   ERRO: Sessao retornada pelo SAT [0], diferente da enviada [123]."));
    EXPECT_EQ(t.dispositivo.Calls("ConsultarNumeroSessao"), 0);
}

TEST(TDAZoSAT, TheLastFiscalSessionIsNeverCheckedAgainstTheSessionSent) {
    SatNoEmulador t;
    t.sat.ValidarNumeroSessaoResposta = true;
    t.sat.Inicializar();
    t.sat.EnviarDadosVenda("<CFe/>");
    t.sat.CFe().Clear();
    t.log.clear();

    t.sat.ConsultarUltimaSessaoFiscal();
    EXPECT_EQ(t.sat.Resposta().numeroSessao, 123);
    EXPECT_EQ(t.sat.numeroSessao(), 456);
    EXPECT_FALSE(Registrado(t.log, "ERRO"));
    EXPECT_EQ(t.dispositivo.Calls("ConsultarNumeroSessao"), 0);
    EXPECT_EQ(t.sat.CFe().infCFe.ID, kChaveCupom);
}

TEST(TDAZoSAT, OnMensagemSEFAZHearsTheTaxAuthoritysMessage) {
    SatNoEmulador t;
    t.sat.Inicializar();
    std::vector<std::pair<int32_t, std::string>> ouvidas;
    t.sat.OnMensagemSEFAZ = [&](int32_t codigo, const std::string& mensagem) {
        ouvidas.emplace_back(codigo, mensagem);
    };
    t.dispositivo.Script("ConsultarSAT", "123|08000|SAT em opera\xe7\xe3o|325|Aviso da SEFAZ");
    t.sat.ConsultarSAT();
    t.sat.ConsultarSAT();
    EXPECT_EQ(ouvidas, (std::vector<std::pair<int32_t, std::string>>{{325, "Aviso da SEFAZ"}}));
}

TEST(TDAZoSAT, ACommandStartedWhileAnotherWaitsIsRefused) {
    SatNoEmulador t;
    t.sat.Inicializar();
    std::string recusa;
    t.sat.OnEnviarDadosVenda = [&](const std::string&, std::string&) { t.sat.ConsultarSAT(); };
    recusa = Erro([&] { t.sat.EnviarDadosVenda("<CFe/>"); });
    EXPECT_EQ(recusa, "SAT ocupado!\r\nAguardando resposta da sessão 123");
    EXPECT_EQ(t.dispositivo.Calls("ConsultarSAT"), 0);
    EXPECT_TRUE(Registrado(t.log, "NumeroSessao: 123 - Comando: EnviarDadosVenda("));
    EXPECT_TRUE(Registrado(t.log, "   ERRO: Sessao retornada pelo SAT [0], diferente da enviada [123]."))
        << "the sale ended through FinalizaComando";
    EXPECT_FALSE(t.sat.AguardandoResposta());
    t.sat.OnEnviarDadosVenda = nullptr;
    EXPECT_EQ(t.sat.EnviarDadosVenda("<CFe/>").substr(0, 10), "456|06000|");
}

TEST(TDAZoSAT, TheBusyFlagIsClearedWhateverFailsAfterTheCommandStarted) {
    struct Caso {
        const char* nome;
        std::function<void(SatNoEmulador&)> preparar;
    };
    const Caso casos[] = {
        {"the busy handler raises",
         [](SatNoEmulador& t) {
             t.sat.OnAguardandoRespostaChange = [&t] {
                 if (t.sat.AguardandoResposta()) throw std::runtime_error("tela ocupada");
             };
         }},
        {"what is sent cannot be saved",
         [](SatNoEmulador& t) {
             t.sat.ConfigArquivos().SalvarEnvio = true;
             std::ofstream(t.pasta / "arquivo") << "x";
             t.sat.ConfigArquivos().SetPastaEnvio((t.pasta / "arquivo").string());
         }},
        {"the driver raises", [](SatNoEmulador& t) { t.sat.OnGetcodigoDeAtivacao = [](std::string&) {
             throw std::runtime_error("sem código");
         }; }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        SatNoEmulador t;
        t.sat.Inicializar();
        caso.preparar(t);
        EXPECT_ANY_THROW(t.sat.EnviarDadosVenda("<CFe/>"));
        EXPECT_FALSE(t.sat.AguardandoResposta());
        EXPECT_EQ(t.dispositivo.Calls("EnviarDadosVenda"), 0);

        t.sat.OnAguardandoRespostaChange = nullptr;
        t.sat.OnGetcodigoDeAtivacao = nullptr;
        EXPECT_EQ(t.sat.ConsultarSAT().substr(0, 10), "456|08000|") << "the next command runs";
    }
}

}  // namespace
}  // namespace quorlen::test
