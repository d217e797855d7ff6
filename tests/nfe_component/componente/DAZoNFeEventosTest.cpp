// The component's event operations against the loopback authority: the
// batch limit, the events completed from the loaded documents, the
// correction letters.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "fiscal/common/DFeException.h"
#include "fiscal/nfe_component/componente/DAZoNFe.h"
#include "fiscal/nfe_component/webservices/WebServices.h"
#include "tests/nfe_component/webservices/AutoridadeEventos.h"

namespace quorlen::test {
namespace {

using common::TpcnTpEvento;

// The access key the batch must carry once nfeProc-55-v400.xml is loaded; the event in that test
// starts with an empty key.
const std::string kChaveCarregada = "35240111222333000181550010000001231123456780";
// The signed fixture NFe-55-v400-valida.xml, which has no protocol.
const std::string kChaveValida = "35240111222333000181550010000001231407192834";
// Only the consultation reply below carries this number, so finding it in a sent cancellation
// proves it came from there.
const std::string kProtocolo = "135240000000101";

class TDAZoNFeEventosTest : public ::testing::Test {
protected:
    // The path selects the reply: "/SP-consulta" gets respostaConsulta, all else gets resposta.
    // Both strings are read when a request arrives, so a test may assign resposta after the server
    // has started. They are declared after the server, so no request may be made before the
    // fixture is fully built.
    LoopbackHttpsServer servidor{[this](const RecordedRequest& r, size_t) {
        return ScriptedReply(200, r.target == "/SP-consulta" ? respostaConsulta : resposta);
    }};
    // Takes the server, so it must be declared after it; the nfe reference below in turn needs
    // this member.
    ComponenteEventos componente{servidor};
    nfecomp::TDAZoNFe& nfe = componente.nfe;
    // The default reply, with status 128 and no event items. Tests that look at an event's result
    // assign their own.
    std::string resposta = RetEnvEvento(128);
    // The signed document's key authorised under kProtocolo.
    std::string respostaConsulta = EnvelopeResposta(
        "<retConsSitNFe versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><tpAmb>2</tpAmb>"
        "<verAplic>SP_NFE_PL009_V4</verAplic><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo>"
        "<cUF>35</cUF><dhRecbto>2024-03-01T08:00:00-03:00</dhRecbto><chNFe>" +
        kChaveValida +
        "</chNFe><protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic>"
        "<chNFe>" +
        kChaveValida + "</chNFe><dhRecbto>2024-01-15T10:21:00-03:00</dhRecbto><nProt>" + kProtocolo +
        "</nProt><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe></retConsSitNFe>");
};

TEST_F(TDAZoNFeEventosTest, TwentyOneEventsAreRefusedAndTwentyAreSent) {
    for (int i = 1; i <= 21; ++i) NovaCCe(nfe.EventoNFe()).nSeqEvento = i;
    const std::string recusa = "ERRO: Conjunto de Eventos transmitidos (máximo de 20) excedido. Quantidade atual: 21";
    try {
        nfe.EnviarEvento(1);
        ADD_FAILURE() << "no exception";
    } catch (const common::EDAZoDFeException& e) {
        // The exception text itself already starts with "ERRO: ", which is why the log line
        // checked further down has the prefix twice.
        EXPECT_EQ(e.what(), recusa);
    }
    // From here the handler takes the refusal, so the same call returns false where it raised
    // before.
    componente.TratarErros = true;
    EXPECT_FALSE(nfe.EnviarEvento(1)) << "a handled refusal stops the operation";
    EXPECT_EQ(componente.Log.back(), "ERRO: " + recusa);
    // Neither attempt may reach the network: the limit is checked before anything is sent.
    EXPECT_TRUE(servidor.Requests().empty());

    // Indexes start at 0, so 20 is the twenty-first event. Removing it leaves 20, the largest
    // batch accepted.
    nfe.EventoNFe().Evento.Delete(20);
    EXPECT_TRUE(nfe.EnviarEvento(1));
    ASSERT_EQ(servidor.Requests().size(), 1u);
}

TEST_F(TDAZoNFeEventosTest, EventsAreCompletedFromTheLoadedDocumentAndACancellationTakesItsProtocol) {
    nfe.NotasFiscais().LoadFromString(Fixture("nfeProc-55-v400.xml"));
    const std::string protocolo = nfe.NotasFiscais().Items(0).NFe().procNFe.nProt;
    // Without a protocol in the fixture the component would consult first, and the later search
    // for the nProt element would look for an empty one.
    ASSERT_FALSE(protocolo.empty());
    nfe::TInfEvento& cancelamento = NovoEvento(nfe.EventoNFe(), TpcnTpEvento::teCancelamento, "");
    // The key, the CNPJ and the sequence number are all left unusable (empty, blank and 0), so the
    // values found in the request body must have been filled in by the component; the sequence
    // becomes 1.
    cancelamento.CNPJ = " ";
    cancelamento.nSeqEvento = 0;
    cancelamento.detEvento.xJust = "Cancelamento por erro na emissão";
    resposta = RetEnvEvento(128, {ItemRetEvento(kChaveCarregada, "110111", 1, 135, "135240000000009")});

    ASSERT_TRUE(nfe.EnviarEvento(3));
    ASSERT_EQ(servidor.Requests().size(), 1u) << "no consultation";
    EXPECT_EQ(servidor.Requests()[0].target, "/SP");
    const std::string corpo = servidor.Requests()[0].body;
    EXPECT_NE(corpo.find("<CNPJ>11222333000181</CNPJ><chNFe>" + kChaveCarregada + "</chNFe>"), std::string::npos);
    EXPECT_NE(corpo.find("<nSeqEvento>1</nSeqEvento>"), std::string::npos);
    EXPECT_NE(corpo.find("<nProt>" + protocolo + "</nProt>"), std::string::npos);
    EXPECT_EQ(nfe.EventoNFe().Evento.Items(0).RetInfEvento.cStat, 135);

    // No loaded document has this key, so the whole batch must be refused, although the
    // cancellation before it is complete.
    nfe::TInfEvento& outra = NovoEvento(nfe.EventoNFe(), TpcnTpEvento::teCCe, kChave55);
    static_cast<void>(outra);
    try {
        nfe.EnviarEvento(4);
        ADD_FAILURE() << "no exception";
    } catch (const common::EDAZoDFeException& e) {
        EXPECT_EQ(e.what(), "Não existe NFe com a chave [" + kChave55 + "] carregada");
    }
    // Still the one request from the first sending.
    EXPECT_EQ(servidor.Requests().size(), 1u);
}

TEST_F(TDAZoNFeEventosTest, CorrectionLettersAreCopiedIntoTheBatchAndSent) {
    // The type is left unmapped on purpose; the copy in the batch must come out as teCCe.
    nfe::TInfEvento& carta = NovoEvento(nfe.CartaCorrecao().CCe(), TpcnTpEvento::teNaoMapeado);
    carta.detEvento.xCorrecao = "Endereço de entrega: Rua das Acácias, 12";
    // An event already in the batch has to disappear: the count of 1 below holds only if the
    // letters replace the batch's contents.
    NovoEvento(nfe.EventoNFe(), TpcnTpEvento::teManifDestCiencia);

    ASSERT_TRUE(nfe.EnviarCartaCorrecao(5));
    ASSERT_EQ(nfe.EventoNFe().Evento.Count(), 1);
    const nfe::TInfEvento& enviado = nfe.EventoNFe().Evento.Items(0).InfEvento;
    EXPECT_EQ(enviado.tpEvento, TpcnTpEvento::teCCe);
    // The id joins "ID", the event code 110110, the key and the sequence in two digits, here 01.
    EXPECT_EQ(enviado.id, "ID110110" + kChave55 + "01");
    const std::string corpo = servidor.Requests().back().body;
    EXPECT_EQ(servidor.Requests().back().target, "/SP");
    // Accents are dropped on the way out: "Endereço" is sent as "Endereco" and "Acácias" as
    // "Acacias". The test never sets xCondUso, so the component supplies it.
    EXPECT_NE(corpo.find("<xCorrecao>Endereco de entrega: Rua das Acacias, 12</xCorrecao><xCondUso>A Carta de "),
              std::string::npos);
    EXPECT_NE(corpo.find("<idLote>5</idLote>"), std::string::npos);
}

TEST_F(TDAZoNFeEventosTest, ACancellationWithoutProtocolConsultsTheKeyFirst) {
    struct Caso {
        const char* nome;
        std::function<bool()> operacao;
    };
    // Two ways to the same result: Cancelamento builds the event itself, while EnviarEvento sends
    // one added by hand without a CNPJ or a protocol. The lambdas run inside the loop, after the
    // document has been loaded.
    const Caso casos[] = {
        {"Cancelamento", [&] { return nfe.Cancelamento("Cancelamento por erro na emissão", 9); }},
        {"EnviarEvento",
         [&] {
             nfe::TInfEvento& cancelamento = NovoEvento(nfe.EventoNFe(), TpcnTpEvento::teCancelamento, kChaveValida);
             cancelamento.CNPJ.clear();
             cancelamento.detEvento.xJust = "Cancelamento por erro na emissão";
             return nfe.EnviarEvento(9);
         }},
    };
    resposta = RetEnvEvento(128, {ItemRetEvento(kChaveValida, "110111", 1, 135, "135240000000555")});
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Both lists are emptied so that each case starts with one document and no events left by
        // the case before.
        nfe.EventoNFe().Evento.Clear();
        nfe.NotasFiscais().Clear();
        nfe.NotasFiscais().LoadFromString(Fixture("NFe-55-v400-valida.xml"));
        // The server keeps its requests across the cases, so positions count from here: the first
        // case looks at 0 and 1, the second at 2 and 3.
        const size_t antes = servidor.Requests().size();

        ASSERT_TRUE(caso.operacao());
        const std::vector<RecordedRequest> pedidos = servidor.Requests();
        ASSERT_EQ(pedidos.size(), antes + 2);
        // The order matters: the consultation has to come first because its reply supplies the
        // protocol that the cancellation quotes.
        EXPECT_EQ(pedidos[antes].target, "/SP-consulta");
        EXPECT_EQ(pedidos[antes + 1].target, "/SP");
        const std::string& corpo = pedidos[antes + 1].body;
        EXPECT_NE(corpo.find("<idLote>9</idLote>"), std::string::npos);
        EXPECT_NE(corpo.find("<CNPJ>11222333000181</CNPJ><chNFe>" + kChaveValida + "</chNFe>"), std::string::npos);
        // The document has no protocol of its own, so this value was taken from the consultation
        // reply.
        EXPECT_NE(corpo.find("<nProt>" + kProtocolo + "</nProt><xJust>Cancelamento por erro na emissao</xJust>"),
                  std::string::npos);
        ASSERT_EQ(nfe.EventoNFe().Evento.Count(), 1);
        // This is the number the reply gives to the event, distinct from the authorisation's
        // protocol quoted in the request.
        EXPECT_EQ(nfe.EventoNFe().Evento.Items(0).RetInfEvento.nProt, "135240000000555");
    }
}

TEST_F(TDAZoNFeEventosTest, AFailedCancellationRaisesTheReplysReasonOrElseItsOwnMessage) {
    struct Caso {
        const char* nome;
        std::string justificativa;
        std::string resposta;
        std::string mensagem;
    };
    // With the refused batch the reply's reason becomes the message. With the one-word
    // justification the event fails validation, so there is no batch reply to quote and the
    // component's own text is raised.
    const Caso casos[] = {
        {"refused batch", "Cancelamento por erro na emissão", RetEnvEvento(215), "Rejeição: Falha no Schema XML"},
        {"no reply", "curta", RetEnvEvento(128), "Falha na validação dos dados do Evento: "},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        nfe.NotasFiscais().Clear();
        nfe.NotasFiscais().LoadFromString(Fixture("NFe-55-v400-valida.xml"));
        resposta = caso.resposta;
        try {
            nfe.Cancelamento(caso.justificativa, 1);
            ADD_FAILURE() << "no exception";
        } catch (const common::EDAZoDFeException& e) {
            // Searching backwards from position 0 can match only at the start, so this tests a
            // prefix and leaves the details after it open.
            EXPECT_EQ(std::string(e.what()).rfind(caso.mensagem, 0), 0u) << e.what();
        }
    }
    // With no document loaded there is nothing to cancel, and the call must say so instead of
    // sending an empty batch.
    nfe.NotasFiscais().Clear();
    try {
        nfe.Cancelamento("Cancelamento por erro na emissão");
        ADD_FAILURE() << "no exception";
    } catch (const common::EDAZoDFeException& e) {
        EXPECT_STREQ(e.what(), "ERRO: Nenhuma Nota Fiscal Eletrônica Informada!");
    }
}

}  // namespace
}  // namespace quorlen::test
