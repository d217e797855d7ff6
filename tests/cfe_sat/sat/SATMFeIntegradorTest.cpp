// The MF-e driver against an integrator running in a thread beside the test:
// what each command asks of the integrator, and how the driver shares the
// integrator with its owner.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "fiscal/cfe_sat/sat/SAT.h"
#include "fiscal/cfe_sat/sat/drivers/SATMFeIntegrador.h"
#include "fiscal/common/xml/XmlTextoDeclaracao.h"
#include "platform/Base64.h"
#include "tests/cfe_sat/sat/SatNoEmulador.h"
#include "tests/support/FakeIntegrator.h"
#include "tests/support/IntegratorFiles.h"

namespace quorlen::test {
namespace {

namespace fs = std::filesystem;
using Parametros = std::vector<std::pair<std::string, std::string>>;
using sat::EDAZoSATErro;
using sat::TDAZoSAT;
using sat::TDAZoSATModelo;

// The text between two markers after a position; "" when they are not there.
std::string Entre(const std::string& texto, const std::string& abre, const std::string& fecha, size_t& posicao) {
    // posicao works as a cursor: it moves to the closing marker, or to npos when the opening one
    // is not found, which lets callers continue from there. With a six-character opening marker at
    // 0 and the closing one at 10, the text between has 10 - 0 - 6 = 4 characters.
    const size_t inicio = texto.find(abre, posicao);
    if (inicio == std::string::npos) return posicao = std::string::npos, "";
    const size_t fim = texto.find(fecha, inicio + abre.size());
    posicao = fim;
    return texto.substr(inicio + abre.size(), fim - inicio - abre.size());
}

// The name ends at the next quotation mark after the opening marker.
std::string Metodo(const std::string& comando) {
    size_t posicao = 0;
    return Entre(comando, "<Metodo Nome=\"", "\"", posicao);
}

// Collects names and values in the order they stand in the command, so the tests also check the
// order of the parameters.
Parametros ParametrosDe(const std::string& comando) {
    Parametros parametros;
    size_t posicao = 0;
    for (;;) {
        std::string nome = Entre(comando, "<Nome>", "</Nome>", posicao);
        // The position has to be tested and not the name, since an empty name would look the same
        // as a missing one.
        if (posicao == std::string::npos) return parametros;
        parametros.emplace_back(std::move(nome), Entre(comando, "<Valor>", "</Valor>", posicao));
    }
}

// A SAT component on the MF-e model, with an integrator in a thread that
// answers every command with `resposta` (by default the session and 00000).
// The SAT's session draws are pinned to 123; the integrator's own draw (122)
// must never reach a command.
struct SatNoIntegrador {
    // The integrator gets its folders and is attached before the model is chosen, because choosing
    // the MF-e model without an integrator throws. Inicializar comes last, when model and handlers
    // are in place.
    SatNoIntegrador() {
        fs::create_directories(pasta / "input");
        fs::create_directories(pasta / "output");
        integrador->SetPastaInput((pasta / "input").string());
        integrador->SetPastaOutput((pasta / "output").string());
        sat.SetIntegrador(integrador.get());
        sat.SetModelo(TDAZoSATModelo::mfe_Integrador_XML);
        sat.OnGetcodigoDeAtivacao = [](std::string& codigo) { codigo = "segredo123"; };
        sat.OnGravarLog = [this](const std::string& linha, bool&) { log.push_back(linha); };
        sat.Inicializar();
    }
    // The fake is stopped first, since its thread uses the folders that are removed next.
    ~SatNoIntegrador() {
        fake.reset();
        fs::remove_all(pasta);
    }

    // The last command the integrator took.
    IntegratorCommand Ultimo() const {
        const auto tomados = fake->Taken();
        return tomados.empty() ? IntegratorCommand{} : tomados.back();
    }

    // Declared ahead of the guard that takes it, so it is constructed earlier and outlives the
    // guard.
    FixedDraws sorteios{{122}};
    RandomGuard sorteio{sorteios};
    fs::path pasta = MakeTempDir("mfe");
    // A test that needs another answer replaces this before it sends the command, because the fake
    // calls it while the command is waiting.
    std::function<std::string(const IntegratorCommand&)> resposta = [](const IntegratorCommand& c) {
        return std::to_string(c.session) + "|00000|0000|ok|||";
    };
    std::unique_ptr<FakeIntegrator> fake = std::make_unique<FakeIntegrator>(
        pasta / "input", pasta / "output",
        [this](const IntegratorCommand& c) {
            // Whatever resposta returns is wrapped in a retorno element under the command's own
            // session.
            return IntegratorReply(c.session, "<retorno>" + resposta(c) + "</retorno>");
        });
    std::unique_ptr<nfecomp::TDAZoIntegrador> integrador = std::make_unique<nfecomp::TDAZoIntegrador>();
    std::vector<std::string> log;
    // Declared last and therefore destroyed first, while the integrator and the log that its
    // handler writes to still exist.
    TDAZoSAT sat;
};

// Compares method name and complete parameter list for each command. Several methods say MFe where
// the component's own method says SAT, such as AtivarMFe for AtivarSAT.
TEST(TDAZoSATMFe_integrador_XML, EachCommandCallsItsMethodWithItsParameters) {
    struct Caso {
        std::function<void(TDAZoSAT&)> comando;
        const char* metodo;
        Parametros parametros;
    };
    const std::string c = "segredo123";
    // The integrator gets the cancelled key without its CFe prefix, unlike the device library. XML
    // data goes compacted in a CDATA section, and the cancellation gains a declaration while the
    // end-to-end test does not. Without a code of its own, TrocarCodigoDeAtivacao sends the
    // configured one.
    const Caso casos[] = {
        {[](TDAZoSAT& s) { s.AssociarAssinatura("18.407.251/0001-50", "AssinaturaAC"); }, "AssociarAssinatura",
         {{"codigoDeAtivacao", c}, {"cnpjValue", "18407251000150"}, {"assinaturaCNPJs", "AssinaturaAC"}}},
        {[](TDAZoSAT& s) { s.AtivarSAT(2, "30291465000100", 35); }, "AtivarMFe",
         {{"subComando", "2"}, {"codigoDeAtivacao", c}, {"CNPJ", "30291465000100"}, {"cUF", "35"}}},
        {[](TDAZoSAT& s) { s.AtualizarSoftwareSAT(); }, "AtualizarSoftwareMFe", {{"codigoDeAtivacao", c}}},
        {[](TDAZoSAT& s) { s.BloquearSAT(); }, "BloquearMFe", {{"codigoDeAtivacao", c}}},
        {[](TDAZoSAT& s) { s.DesbloquearSAT(); }, "DesbloquearMFe", {{"codigoDeAtivacao", c}}},
        {[](TDAZoSAT& s) {
             s.CancelarUltimaVenda("CFe" + std::string(kChaveCupom), "<CFeCanc>\r\n  <x/>\r\n</CFeCanc>");
         },
         "CancelarUltimaVenda",
         {{"codigoDeAtivacao", c},
          {"chave", kChaveCupom},
          {"dadosCancelamento", "<![CDATA[" + std::string(common::kDeclaracaoUTF8) + "<CFeCanc><x/></CFeCanc>]]>"}}},
        {[](TDAZoSAT& s) { s.ComunicarCertificadoICPBRASIL("MIIC"); }, "ComunicarCertificadoICPBRASIL",
         {{"codigoDeAtivacao", c}, {"certificado", "MIIC"}}},
        {[](TDAZoSAT& s) { s.ConsultarNumeroSessao(42); }, "ConsultarNumeroSessao",
         {{"codigoDeAtivacao", c}, {"cNumeroDeSessao", "42"}}},
        {[](TDAZoSAT& s) { s.ConsultarSAT(); }, "ConsultarMFe", {}},
        {[](TDAZoSAT& s) { s.ConsultarStatusOperacional(); }, "ConsultarStatusOperacionalMFE",
         {{"codigoDeAtivacao", c}}},
        {[](TDAZoSAT& s) { s.ExtrairLogs(fs::path("/dev/null")); }, "ExtrairLogs", {{"codigoDeAtivacao", c}}},
        {[](TDAZoSAT& s) { s.TesteFimAFim("<CFe>\n <a>x  y</a> </CFe>"); }, "TesteFimAFim",
         {{"codigoDeAtivacao", c}, {"dadosVenda", "<![CDATA[<CFe><a>x y</a></CFe>]]>"}}},
        {[](TDAZoSAT& s) { s.TrocarCodigoDeAtivacao("", 1, "novo456"); }, "TrocarCodigoDeAtivacao",
         {{"codigoDeAtivacao", c}, {"opcao", "1"}, {"novoCodigo", "novo456"}, {"confNovoCodigo", "novo456"}}},
        {[](TDAZoSAT& s) { s.TrocarCodigoDeAtivacao("emergencia9", 2, "novo456"); }, "TrocarCodigoDeAtivacao",
         {{"codigoDeAtivacao", "emergencia9"}, {"opcao", "2"}, {"novoCodigo", "novo456"},
          {"confNovoCodigo", "novo456"}}},
    };
    SatNoIntegrador t;
    size_t tomados = 0;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.metodo);
        caso.comando(t.sat);
        // All cases share one integrator, so its list must grow by exactly one per command. A
        // command sent twice or not at all stops the test here.
        ASSERT_EQ(t.fake->Taken().size(), ++tomados);
        const IntegratorCommand comando = t.Ultimo();
        EXPECT_NE(comando.text.find("<Componente Nome=\"MF-e\">"), std::string::npos) << comando.text;
        EXPECT_EQ(Metodo(comando.text), caso.metodo);
        // The session leads each parameter list, which is why the table leaves it out.
        Parametros esperados{{"numeroSessao", "123"}};
        esperados.insert(esperados.end(), caso.parametros.begin(), caso.parametros.end());
        EXPECT_EQ(ParametrosDe(comando.text), esperados);
        EXPECT_EQ(comando.session, 123) << "the integrator's request carries the SAT's session";
        EXPECT_EQ(t.sat.Resposta().codigoDeRetorno, 0);
        EXPECT_EQ(t.sat.Resposta().numeroSessao, 123);
    }
}

// The indented sale must arrive exactly like the compact fixture, with the declaration in front.
// The coupon in the answer is then loaded as it is from a device library.
TEST(TDAZoSATMFe_integrador_XML, ASaleGoesCompactedWithTheSessionAsDocumentNumberAndLoadsTheCoupon) {
    SatNoIntegrador t;
    const std::string cupom = ReadFile(FixturePath("cfe/cfe-dispositivo-assinado.xml"));
    t.resposta = [&cupom](const IntegratorCommand& c) {
        return std::to_string(c.session) + "|06000|0000|Emitido com sucesso|||" + platform::EncodeBase64(cupom);
    };

    t.sat.EnviarDadosVenda(ReadFile(FixturePath("cfe/cfe-simples-dadosvenda-indentado.xml")));

    const Parametros parametros = ParametrosDe(t.Ultimo().text);
    // Stops the test before the indexes 2 and 3 below could reach past the end.
    ASSERT_EQ(parametros.size(), 4u);
    EXPECT_EQ(parametros[2].first, "dadosVenda");
    EXPECT_EQ(parametros[2].second, "<![CDATA[" + std::string(common::kDeclaracaoUTF8) +
                                        ReadFile(FixturePath("cfe/cfe-simples-dadosvenda.xml")) + "]]>")
        << "the indented sale data compacts to the plain one";
    EXPECT_EQ(parametros[3], (Parametros::value_type{"nrDocumento", "123"}));
    EXPECT_EQ(t.sat.CFe().infCFe.ID, kChaveCupom);
    EXPECT_EQ(t.sat.CFe().XMLOriginal(), cupom);
}

// Covers the XML sent to the integrator and the log in one run: the secrets must be present in the
// first and masked in the second.
TEST(TDAZoSATMFe_integrador_XML, TheNetworkConfigurationEndsItsSectionWithThreeBarsAndNoSecretIsLogged) {
    SatNoIntegrador t;
    t.sat.ArqLOG = (t.pasta / "sat.log").string();
    t.sat.Rede().tipoLan = sat::TTipoLan::lanPPPoE;
    t.sat.Rede().usuario = "loja";
    t.sat.Rede().senha = "senhaDaRede";

    t.sat.ConfigurarInterfaceDeRede();
    t.sat.TrocarCodigoDeAtivacao("", 1, "novoCodigo789");

    // The network configuration was the first command, and its data is the third parameter, after
    // the session and the activation code.
    const std::string configuracao = ParametrosDe(t.fake->Taken()[0].text)[2].second;
    EXPECT_TRUE(configuracao.starts_with("<![CDATA[<?xml version=\"1.0\" encoding=\"UTF-8\"?><config><tipoInter>"))
        << configuracao;
    EXPECT_TRUE(configuracao.ends_with("</config>|||]]>")) << configuracao;
    EXPECT_NE(configuracao.find("<senha>senhaDaRede</senha>"), std::string::npos);

    const std::string arquivo = ReadFile(t.pasta / "sat.log");
    // The activation code is included because it is part of each request, and the integrator's own
    // lines, which quote requests, end up in the same file.
    for (const char* segredo : {"segredo123", "senhaDaRede", "novoCodigo789"})
        EXPECT_EQ(arquivo.find(segredo), std::string::npos) << segredo;
    EXPECT_NE(arquivo.find("<senha>****</senha>"), std::string::npos);
    EXPECT_NE(arquivo.find("<Nome>codigoDeAtivacao</Nome><Valor>****</Valor>"), std::string::npos) << arquivo;
    EXPECT_NE(arquivo.find("TrocarCodigoDeAtivacao(, 1, **** )"), std::string::npos);
    EXPECT_NE(arquivo.find("Sessão: 123, Resposta: 123|00000|0000|ok|||"), std::string::npos)
        << "the integrator's lines reach the SAT's log";
}

// The parameter is left out altogether instead of being sent with an empty value.
TEST(TDAZoSATMFe_integrador_XML, WithoutAnActivationCodeHandlerNoCodeIsSent) {
    SatNoIntegrador t;
    t.sat.OnGetcodigoDeAtivacao = nullptr;
    t.sat.BloquearSAT();
    EXPECT_EQ(ParametrosDe(t.Ultimo().text), (Parametros{{"numeroSessao", "123"}}));
}

// The driver puts its own handlers on the integrator for the length of a command and then restores
// the owner's. The counters show which side was called.
TEST(TDAZoSATMFe_integrador_XML, TheIntegratorKeepsItsOwnHandlersOutsideACommand) {
    SatNoIntegrador t;
    int sessoesPedidas = 0;
    std::vector<std::string> linhasDoIntegrador;
    t.integrador->OnGetNumeroSessao = [&](int32_t&) { ++sessoesPedidas; };
    t.integrador->OnGravarLog = [&](const std::string& linha, bool&) { linhasDoIntegrador.push_back(linha); };

    t.sat.ConsultarSAT();
    EXPECT_EQ(sessoesPedidas, 0);
    EXPECT_TRUE(linhasDoIntegrador.empty()) << "during the command its lines went to the SAT";
    EXPECT_TRUE(Registrado(t.log, "Sessão: 123, Dados: "));

    int32_t numero = 0;
    bool tratado = false;
    // Calling the handlers directly proves that they are the test's own again after the command.
    t.integrador->OnGetNumeroSessao(numero);
    t.integrador->OnGravarLog("linha", tratado);
    EXPECT_EQ(sessoesPedidas, 1);
    EXPECT_EQ(linhasDoIntegrador, std::vector<std::string>{"linha"});

    // The component is taken out of the initialised state before the model changes, and the change
    // destroys the driver. The count of 2 below shows that the owner's handler survived.
    t.sat.SetInicializado(false);
    t.sat.SetModelo(TDAZoSATModelo::satNenhum);
    t.integrador->OnGetNumeroSessao(numero);
    EXPECT_EQ(sessoesPedidas, 2) << "the driver's destruction leaves them too";
}

// The component must notice that its integrator is gone and not keep a pointer to it. The next
// command then fails with a message, before anything is sent, and does not stay waiting.
TEST(TDAZoSATMFe_integrador_XML, AnIntegratorDestroyedFirstLeavesTheComponentWithoutOne) {
    SatNoIntegrador t;
    t.integrador.reset();
    EXPECT_EQ(t.sat.Integrador(), nullptr);
    EXPECT_EQ(Erro([&] { t.sat.ConsultarSAT(); }), "Componente DAZoIntegrador não atribuido a DAZoSAT");
    EXPECT_FALSE(t.sat.AguardandoResposta());
    EXPECT_TRUE(t.fake->Taken().empty());
    t.sat.SetInicializado(false);
    t.sat.SetModelo(TDAZoSATModelo::satNenhum);
    // With no integrator attached, choosing the MF-e model is refused at once and not only at the
    // first command.
    EXPECT_THROW(t.sat.SetModelo(TDAZoSATModelo::mfe_Integrador_XML), EDAZoSATErro);
}

TEST(TDAZoSATMFe_integrador_XML, APaymentRunsAsACommandWhoseReplyCarriesNoSession) {
    SatNoIntegrador t;
    // With this check on, a reply is expected to bring its session back. A payment's reply has
    // none and must be accepted without a follow-up query, hence the single command counted below.
    t.sat.ValidarNumeroSessaoResposta = true;
    t.resposta = [](const IntegratorCommand&) {
        return "<IdPagamento>1674068</IdPagamento><StatusPagamento>AGUARDANDO_PAGAMENTO</StatusPagamento>";
    };
    nfecomp::TEnviarPagamento pagamento;
    pagamento.ChaveAcessoValidador = "25CFE38D-3B92-46C0-91CA-CFF751A82D3D";
    pagamento.ValorTotalVenda = 10.5;

    // EnviarPagamento belongs to the MF-e driver and not to the common interface. The cast to a
    // reference throws if another driver is active.
    auto& driver = dynamic_cast<sat::TDAZoSATMFe_integrador_XML&>(t.sat.SAT());
    const auto resposta = driver.EnviarPagamento(pagamento);

    ASSERT_NE(resposta, nullptr);
    EXPECT_EQ(resposta->IDPagamento, 1674068);
    // The driver writes the command's session into the caller's request as its identifier.
    EXPECT_EQ(pagamento.Identificador, 123);
    EXPECT_EQ(t.fake->Taken().size(), 1u) << "no session was consulted after it";
    EXPECT_TRUE(Registrado(t.log, "EnviarPagamento"));
    EXPECT_EQ(t.sat.RespostaComando(), resposta->XML());
    EXPECT_FALSE(t.sat.AguardandoResposta());
}

// A command the MF-e driver lacks must raise an error naming both the procedure and the model.
TEST(TDAZoSATMFe_integrador_XML, TheLastFiscalSessionIsNotOffered) {
    SatNoIntegrador t;
    EXPECT_EQ(Erro([&] { t.sat.ConsultarUltimaSessaoFiscal(); }),
              "Procedure: ConsultarUltimaSessaoFiscal \r\n não implementada para o SAT: MFe_Integrador_XML");
    EXPECT_EQ(t.sat.ModeloStr(), "MFe_Integrador_XML");
}

TEST(TDAZoSATMFe_integrador_XML, WrappedTextsAreCompactedIntoWholeCDATASections) {
    // Blanks and line breaks between elements vanish, while a run of blanks inside text shrinks to
    // one. The last pair shows that a tab is kept.
    const std::pair<std::string, std::string> compactados[] = {
        {"<a>\r\n   <b>1</b>\n</a>", "<a><b>1</b></a>"},
        {"<a>x     y</a>  <c/>", "<a>x y</a><c/>"},
        {"<a>\tx</a>", "<a>\tx</a>"},
    };
    for (const auto& [texto, esperado] : compactados) EXPECT_EQ(sat::CompactarXML(texto), esperado) << texto;

    EXPECT_EQ(sat::EmCDATA("<a/>"), "<![CDATA[<a/>]]>");
    // A CDATA section ends at the first "]]>", so that sequence in the data is divided between two
    // sections: the brackets close the first and the "greater than" sign opens the second.
    EXPECT_EQ(sat::EmCDATA("<a>]]></a>"), "<![CDATA[<a>]]]]><![CDATA[></a>]]>");
    // The second argument replaces the usual ending. The network configuration uses this to put
    // three bars after its XML, inside the section.
    EXPECT_EQ(sat::EmCDATA("<config/>", "|||]]>"), "<![CDATA[<config/>|||]]>");
}

}  // namespace
}  // namespace quorlen::test
