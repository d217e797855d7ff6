// The event service against the loopback authority: where each kind goes,
// the signed and checked batch, each event's answer and its own file.
#include "fiscal/nfe_component/webservices/NFeEnvEvento.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "fiscal/nfe_component/componente/NFeException.h"
#include "fiscal/nfe_component/webservices/WebServices.h"
#include "platform/Base64.h"
#include "platform/Currency.h"
#include "platform/Text.h"
#include "tests/nfe_component/webservices/AutoridadeEventos.h"
#include "tests/support/FakeIntegrator.h"
#include "tests/support/SchemaCheck.h"

namespace quorlen::test {
namespace {

namespace fs = std::filesystem;
using common::TpcnTpEvento;
using nfe::TLayOut;

// The text without its Signature elements.
std::string SemAssinaturas(std::string xml) {
    // The blank in the search text keeps SignatureMethod and SignatureValue from matching. After
    // an erase the rest of the text moves up to p, so the search goes on from there. Each
    // Signature must have its end tag.
    for (size_t p = xml.find("<Signature "); p != std::string::npos; p = xml.find("<Signature ", p)) {
        const size_t fim = xml.find("</Signature>", p);
        // 12 is the length of </Signature>, so the end tag goes as well.
        xml.erase(p, fim + 12 - p);
    }
    return xml;
}

// The folder must exist. The paths are sorted because the directory iterator promises no order,
// and the tests use the results by position.
std::vector<fs::path> Arquivos(const fs::path& pasta, const std::string& sufixo) {
    std::vector<fs::path> achados;
    for (const auto& entrada : fs::recursive_directory_iterator(pasta))
        if (entrada.is_regular_file() && entrada.path().filename().string().ends_with(sufixo))
            achados.push_back(entrada.path());
    std::sort(achados.begin(), achados.end());
    return achados;
}

// The component is built from the server and so comes after it, and envio and lote refer into the
// component. resposta is built last, which works because its handler reads it only when a request
// arrives, and requests start in the test bodies. Tests set it before calling Executar.
class TNFeEnvEventoTest : public ::testing::Test {
protected:
    // Answers each request with the reply the test set.
    LoopbackHttpsServer servidor{[this](const RecordedRequest&, size_t) { return ScriptedReply(200, resposta); }};
    ComponenteEventos componente{servidor};
    nfecomp::TNFeEnvEvento& envio = componente.nfe.WebServices().EnvEvento();
    nfe::TEventoNFe& lote = componente.nfe.EventoNFe();
    std::string resposta = RetEnvEvento(128);
};

TEST_F(TNFeEnvEventoTest, EachKindGoesToItsSectionWithItsLayoutActionAndBody) {
    struct Caso {
        const char* nome;
        TpcnTpEvento tipo;
        nfe::TpcnModeloDF modelo;
        std::string caminho;
        TLayOut layout;
        std::string acao;
    };
    // Three of the cases share this action; the NFC-e EPEC has another service name, without the
    // 4.
    const std::string acaoEvento = kWsdl + "NFeRecepcaoEvento4/nfeRecepcaoEvento";
    const Caso casos[] = {
        {"correction letter", TpcnTpEvento::teCCe, nfe::TpcnModeloDF::moNFe, "/SP", TLayOut::LayNFeEvento, acaoEvento},
        {"manifestation", TpcnTpEvento::teManifDestCiencia, nfe::TpcnModeloDF::moNFe, "/AN", TLayOut::LayNFeEventoAN,
         acaoEvento},
        {"financial reconciliation", TpcnTpEvento::teConcFinanceira, nfe::TpcnModeloDF::moNFe, "/SVRS",
         TLayOut::LayNFeEvento, acaoEvento},
        {"NFC-e EPEC in state 35", TpcnTpEvento::teEPECNFe, nfe::TpcnModeloDF::moNFCe, "/EPEC", TLayOut::LayNFCeEPEC,
         kWsdl + "RecepcaoEvento/nfeRecepcaoEvento"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        componente.nfe.Configuracoes().Geral().SetModeloDF(caso.modelo);
        // The batch belongs to the component and outlives each case, so it is emptied to send one
        // event at a time.
        lote.Evento.Clear();
        const bool nfce = caso.modelo == nfe::TpcnModeloDF::moNFCe;
        // The key has to fit the model: kChave65 for the NFC-e and kChave55 for the others.
        nfe::TInfEvento& ev =
            caso.tipo == TpcnTpEvento::teCCe ? NovaCCe(lote) : NovoEvento(lote, caso.tipo, nfce ? kChave65 : kChave55);
        // One set of details is filled in for each kind, so the table needs only what decides the
        // address, the layout and the action.
        nfe::TDetEvento& d = ev.detEvento;
        d.verAplic = "Quorlen 1.0";
        d.cOrgaoAutor = 35;
        d.dhEmi = Quando();
        d.tpNF = common::TpcnTipoNFe::tnSaida;
        d.IE = "123456789012";
        d.vNF = platform::Currency::FromDouble(99.9);
        d.dest.UF = "SP";
        d.dest.CNPJCPF = "98765432000198";
        nfe::TdetPagCollectionItem& pagamento = d.detPag->New();
        pagamento.vPag = platform::Currency::FromDouble(150);
        pagamento.dPag = platform::EncodeDate(2024, 3, 5);
        // The manifestation goes to the /AN address, and its issuing body is 91 instead of a
        // state.
        if (caso.tipo == TpcnTpEvento::teManifDestCiencia) ev.cOrgao = 91;
        envio.idLote = 1;

        ASSERT_TRUE(envio.Executar()) << componente.Log.back();
        const RecordedRequest pedido = servidor.Requests().back();
        EXPECT_EQ(pedido.target, caso.caminho);
        EXPECT_EQ(pedido.Header("Content-Type"), "application/soap+xml; charset=utf-8; action=\"" + caso.acao + "\"");
        EXPECT_EQ(envio.Layout, caso.layout);
        // The namespace of nfeDadosMsg must be the service that was called, and envEvento has to
        // follow it directly.
        EXPECT_NE(pedido.body.find("<soap12:Body><nfeDadosMsg xmlns=\"" + envio.Servico + "\"><envEvento "),
                  std::string::npos);
        EXPECT_EQ(pedido.body.find("<soap12:Header"), std::string::npos);
        EXPECT_EQ(SchemaErrors(envio.DadosMsg, "envEvento_v1.00.xsd"), "");
    }
}

TEST_F(TNFeEnvEventoTest, TheBatchIsTheGoldenRequestWithEachEventSigned) {
    nfe::TInfEvento& ciencia = NovoEvento(lote, TpcnTpEvento::teManifDestCiencia);
    ciencia.cOrgao = 91;
    NovoEvento(lote, TpcnTpEvento::teManifDestConfirmacao).cOrgao = 91;
    envio.idLote = 42;
    ASSERT_TRUE(envio.Executar());

    // Builds the text expected for one event. The Id joins the type, the key and the sequence, as
    // in ID210210, the key and 01.
    const auto evento = [](const std::string& tipo, const std::string& descricao) {
        return "<evento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><infEvento Id=\"ID" + tipo +
               kChave55 + "01\"><cOrgao>91</cOrgao><tpAmb>2</tpAmb><CNPJ>12345678000195</CNPJ><chNFe>" + kChave55 +
               "</chNFe><dhEvento>2024-03-05T14:07:09-03:00</dhEvento><tpEvento>" + tipo +
               "</tpEvento><nSeqEvento>1</nSeqEvento><verEvento>1.00</verEvento><detEvento versao=\"1.00\">"
               "<descEvento>" +
               descricao + "</descEvento></detEvento></infEvento></evento>";
    };
    // The signatures are taken out so that the rest can be compared as a whole; they are checked
    // on the full message by xmlsec below.
    EXPECT_EQ(SemAssinaturas(envio.DadosMsg),
              "<envEvento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><idLote>42</idLote>" +
                  evento("210210", "Ciencia da Operacao") + evento("210200", "Confirmacao da Operacao") +
                  "</envEvento>");
    EXPECT_EQ(SchemaErrors(envio.DadosMsg, "envEvento_v1.00.xsd"), "");
    const CommandResult xmlsec = XmlsecVerifica(envio.DadosMsg, "infEvento");
    EXPECT_EQ(xmlsec.exitCode, 0) << xmlsec.output;
    // The Id is also written back into the caller's event, not just into the message.
    EXPECT_EQ(lote.Evento.Items(1).InfEvento.id, "ID210200" + kChave55 + "01");
}

TEST_F(TNFeEnvEventoTest, EachRegisteredEventGetsItsOwnFileWithItsOwnEventAndAnswer) {
    componente.nfe.Configuracoes().Arquivos().Salvar = true;
    // With this on, each kind gets a folder named after it, which the check on the parent folder
    // relies on.
    componente.nfe.Configuracoes().Arquivos().AdicionarLiteral = true;
    componente.nfe.Configuracoes().Arquivos().PathEvento = componente.pasta.string();
    NovaCCe(lote);
    nfe::TInfEvento& cancelamento = NovoEvento(lote, TpcnTpEvento::teCancelamento);
    cancelamento.detEvento.nProt = "135240000012345";
    cancelamento.detEvento.xJust = "Cancelamento por erro na emissão";
    // The answers come in the other order: each event finds its own.
    resposta = RetEnvEvento(128, {ItemRetEvento(kChave55, "110111", 1, 135, "135240000000222"),
                                  ItemRetEvento(kChave55, "110110", 1, 135, "135240000000111")});
    envio.idLote = 7;
    ASSERT_TRUE(envio.Executar());

    // Both files have the same suffix and different folders, so they are searched for through the
    // whole tree.
    const std::vector<fs::path> arquivos = Arquivos(componente.pasta, "-procEventoNFe.xml");
    ASSERT_EQ(arquivos.size(), 2u);
    // Listed in the order of the batch, not of the reply. The correction letter is event 0, but
    // its answer comes second, with the number ending in 111; matching by position would swap the
    // two.
    const struct {
        std::string tipo;
        std::string protocolo;
    } esperados[] = {{"110110", "135240000000111"}, {"110111", "135240000000222"}};
    for (int i = 0; i < 2; ++i) {
        const nfe::TRetInfEvento& ret = lote.Evento.Items(i).RetInfEvento;
        SCOPED_TRACE(esperados[i].tipo);
        EXPECT_EQ(ret.cStat, 135);
        EXPECT_EQ(ret.nProt, esperados[i].protocolo);
        ASSERT_FALSE(ret.NomeArquivo.empty());
        const fs::path arquivo = ret.NomeArquivo;
        EXPECT_EQ(arquivo.filename().string(), esperados[i].tipo + kChave55 + "01-procEventoNFe.xml");
        EXPECT_EQ(arquivo.parent_path().filename().string(),
                  common::TpEventoParaNome(lote.Evento.Items(i).InfEvento.tpEvento))
            << "filed under its own kind";
        const std::string xml = ReadFile(arquivo);
        // The text kept in the answer and the file must be the same, so a caller can use either.
        EXPECT_EQ(ret.XML, xml);
        EXPECT_EQ(SchemaErrors(xml, "procEventoNFe_v1.00.xsd"), "");
        EXPECT_NE(xml.find("<infEvento Id=\"ID" + esperados[i].tipo + kChave55 + "01\">"), std::string::npos);
        EXPECT_NE(xml.find("<nProt>" + esperados[i].protocolo + "</nProt>"), std::string::npos);
        // The signature has to hold inside the new document too, so joining the event with its
        // answer must not alter the signed element.
        const CommandResult xmlsec = XmlsecVerifica(xml, "infEvento");
        EXPECT_EQ(xmlsec.exitCode, 0) << xmlsec.output;
    }
}

TEST_F(TNFeEnvEventoTest, ADuplicateEventGetsItsAnswerButNoFile) {
    componente.nfe.Configuracoes().Arquivos().Salvar = true;
    componente.nfe.Configuracoes().Arquivos().PathEvento = componente.pasta.string();
    NovaCCe(lote);
    // Both events have the same key and type, so the sequence is all that tells their answers
    // apart.
    NovaCCe(lote).nSeqEvento = 2;
    resposta = RetEnvEvento(128, {ItemRetEvento(kChave55, "110110", 1, 573, "135240000000001"),
                                  ItemRetEvento(kChave55, "110110", 2, 135, "135240000000002")});
    ASSERT_TRUE(envio.Executar());

    const nfe::TRetInfEvento& duplicado = lote.Evento.Items(0).RetInfEvento;
    const nfe::TRetInfEvento& registrado = lote.Evento.Items(1).RetInfEvento;
    EXPECT_EQ(duplicado.cStat, 573);
    EXPECT_EQ(duplicado.xMotivo, "Rejeição: Duplicidade de evento");
    // An answer with 573 still fills in the status and the reason, but it builds no XML and so no
    // file.
    EXPECT_EQ(duplicado.XML, "");
    EXPECT_EQ(registrado.cStat, 135);
    EXPECT_EQ(registrado.dhRegEvento, platform::EncodeDateTime(2024, 3, 5, 14, 8, 2));
    const std::vector<fs::path> arquivos = Arquivos(componente.pasta, "-procEventoNFe.xml");
    ASSERT_EQ(arquivos.size(), 1u);
    // The name ends in 02, the sequence of the second event, so the two letters of one key cannot
    // overwrite each other.
    EXPECT_EQ(arquivos[0].filename().string(), "110110" + kChave55 + "02-procEventoNFe.xml");
    const std::string xml = ReadFile(arquivos[0]);
    EXPECT_NE(xml.find("<nSeqEvento>2</nSeqEvento>"), std::string::npos);
    EXPECT_EQ(xml.find("<nSeqEvento>1</nSeqEvento>"), std::string::npos) << "nothing of the first event";
    // The file name is also set in the service's own copy of the answers, at the position the
    // event had in the reply.
    EXPECT_EQ(envio.EventoRetorno().retEvento.Items(1).RetInfEvento.NomeArquivo, arquivos[0].string());
}

TEST_F(TNFeEnvEventoTest, ABatchNotProcessedLeavesTheEventsAsTheyWere) {
    componente.nfe.Configuracoes().Arquivos().Salvar = true;
    NovaCCe(lote);
    // The item claims 135, a registered event, under a batch status of 215. The batch status
    // decides, and the item must not reach the event.
    resposta = RetEnvEvento(215, {ItemRetEvento(kChave55, "110110", 1, 135, "135240000000001")});
    EXPECT_FALSE(envio.Executar());
    EXPECT_EQ(envio.cStat(), 215);
    EXPECT_EQ(envio.Msg, "Rejeição: Falha no Schema XML");
    // 0 and an empty protocol are the values from before the call.
    EXPECT_EQ(lote.Evento.Items(0).RetInfEvento.cStat, 0);
    EXPECT_EQ(lote.Evento.Items(0).RetInfEvento.nProt, "");
    EXPECT_TRUE(Arquivos(componente.pasta, "-procEventoNFe.xml").empty());
    EXPECT_NE(componente.Log.back().find("Status Código: 215"), std::string::npos);
}

TEST_F(TNFeEnvEventoTest, ASchemaFailureRaisesBeforeAnythingIsSentOrSaved) {
    // Saving is on, so the empty folder at the end means that the failure came before the first
    // file was written.
    componente.nfe.Configuracoes().Geral().Salvar = true;
    struct Caso {
        const char* nome;
        std::string chave;
        std::string correcao;
        std::string mensagem;
    };
    // The two cases fail at different checks, each with its own message: the short key in the
    // batch message, and the correction of five letters in the details of the event.
    const Caso casos[] = {
        {"batch", "3524031234", "Correção do endereço de entrega", "Falha na validação da Mensagem do Evento: "},
        {"details", kChave55, "curta", "Falha na validação dos dados do Evento: "},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        lote.Evento.Clear();
        nfe::TInfEvento& carta = NovaCCe(lote);
        carta.chNFe = caso.chave;
        carta.detEvento.xCorrecao = caso.correcao;
        try {
            // Reaching the line after the call means that nothing was thrown, which the test has
            // to report itself.
            envio.Executar();
            ADD_FAILURE() << "no exception";
        } catch (const nfecomp::EDAZoNFeException& e) {
            // Only the start of the message is compared, since the validator's own text follows
            // it.
            EXPECT_EQ(std::string(e.what()).rfind(caso.mensagem, 0), 0u) << e.what();
        }
    }
    EXPECT_TRUE(servidor.Requests().empty());
    EXPECT_TRUE(fs::is_empty(componente.pasta));
}

TEST_F(TNFeEnvEventoTest, AnNFCeCancellationThroughTheIntegratorNamesTheLoadedDocument) {
    const fs::path pasta = componente.pasta / "integrador";
    // Both folders are made before the fake integrator and the component are pointed at them.
    fs::create_directories(pasta / "input");
    fs::create_directories(pasta / "output");
    const std::string chave = "35240312345678000195650010000012341246813578";
    // The answer travels as Base64 in the seventh field of the reply, after six fields divided by
    // bars.
    const std::string retorno =
        platform::EncodeBase64(RetEnvEvento(128, {ItemRetEvento(chave, "110111", 1, 135, "135240000000077")}));
    // The reply repeats the session of the command, which ties it to the request it answers.
    FakeIntegrator fake(pasta / "input", pasta / "output", [&](const IntegratorCommand& c) {
        return IntegratorReply(c.session, "<retorno>1|2|3|4|5|6|" + retorno + "</retorno>");
    });
    nfecomp::TDAZoIntegrador integrador;
    integrador.SetPastaInput((pasta / "input").string());
    integrador.SetPastaOutput((pasta / "output").string());
    // The component receives a pointer to a local object and outlives it, so the pointer is taken
    // back after the call, before the object goes out of scope.
    componente.nfe.SetIntegrador(&integrador);
    componente.nfe.Configuracoes().Geral().SetModeloDF(nfe::TpcnModeloDF::moNFCe);
    componente.nfe.NotasFiscais().LoadFromString(Fixture("NFe-65-v400-escritor.xml"));
    nfe::TInfEvento& cancelamento = NovoEvento(lote, TpcnTpEvento::teCancelamento, chave);
    cancelamento.detEvento.nProt = "135240000012345";
    cancelamento.detEvento.xJust = "Cancelamento por erro na emissão";

    ASSERT_TRUE(envio.Executar());
    componente.nfe.SetIntegrador(nullptr);
    EXPECT_EQ(lote.Evento.Items(0).RetInfEvento.nProt, "135240000000077");
    // With an integrator set, the event goes through its folders and no request reaches the
    // server.
    EXPECT_TRUE(servidor.Requests().empty());
    ASSERT_EQ(fake.Taken().size(), 1u);
    const std::string comando = fake.Taken()[0].text;
    // The command has to carry the document's key, the moment as plain digits and the amount with
    // two decimals.
    for (const std::string& trecho : {std::string("HRecepcaoEvento"), std::string("NumeroNFCe"), chave,
                                      std::string("20240305140709"), std::string("35.90")})
        EXPECT_NE(comando.find(trecho), std::string::npos) << trecho;
}

}  // namespace
}  // namespace quorlen::test
