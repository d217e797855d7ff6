// The batch service against the loopback authority: the request per layout
// and form, the schemas of the requests, the zipped synchronous NFC-e and the
// limits of a batch.
#include "fiscal/nfe_component/webservices/NFeRecepcao.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <mutex>
#include <vector>

#include "fiscal/nfe_component/relatorios/DAZoDFeDANFeReport.h"
#include "fiscal/nfe_component/webservices/NFeRecibo.h"
#include "fiscal/nfe_component/webservices/NFeRetRecepcao.h"
#include "fiscal/nfe_component/webservices/NFeStatusServico.h"
#include "fiscal/nfe_component/webservices/WebServices.h"
#include "platform/Base64.h"
#include "platform/Compression.h"
#include "platform/DateTime.h"
#include "platform/Text.h"
#include "platform/Xml.h"
#include "tests/nfe_component/ssl/SSLTestSupport.h"
#include "tests/nfe_component/webservices/LoteTeste.h"
#include "tests/support/FakeIntegrator.h"
#include "tests/support/SchemaCheck.h"

namespace quorlen::test {
namespace {

using nfe::TpcnVersaoDF;

// Sends batches of documents through the component and inspects both ends: the request as the
// loopback server received it, and the documents after the answer was applied. An asynchronous
// batch takes two exchanges, the send that yields a receipt and the query of that receipt; a
// synchronous NFC-e gets its protocol in the first answer. Documents must be added and signed
// before a fixture's test sends them, so the constructors do both. One test replaces the HTTPS
// route with an integrator that exchanges files in two folders, and the last checks that an
// oversized batch stops before any exchange.
const std::string kRecibo = "351000000012345";

// No document is added, because the test looks at the envelope around the payload and not at the
// batch itself.
TEST(NFeRecepcao, TheActionBodyElementAndHeaderFollowTheServiceTheLayoutAndTheZippedForm) {
    LoopbackHttpsServer servidor(
        [](const RecordedRequest&, size_t) { return ScriptedReply(200, RespostaSoap("nfeResultMsg", "<ret/>")); });
    ComponenteLote componente(servidor.Url("/ws"));
    // The answer is a bare ret element that authorises nothing, so failures are left to the log
    // handler and the calls can return.
    componente.TratarErros = true;
    nfecomp::TWebServices& ws = componente.nfe.WebServices();
    // Both query services need a receipt of their own, since no batch was received here that could
    // supply one.
    ws.Recibo().SetRecibo(kRecibo);
    ws.Retorno().SetRecibo(kRecibo);
    componente.nfe.Configuracoes().WebServices().SetTentativas(0);

    // Each row pairs a call and its settings with the SOAP action and the body element they must
    // produce.
    struct Caso {
        std::function<void()> executar;
        TpcnVersaoDF versao;
        bool zipado;
        std::string acao;
        std::string corpo;
    };
    const auto enviar = [&] { ws.Enviar().Executar(); };
    const auto retorno = [&] { ws.Retorno().Executar(); };
    const auto recibo = [&] { ws.Recibo().Executar(); };
    const auto status = [&] { ws.StatusServico().Executar(); };
    const std::string w = kWsdl;
    // In 4.00 the action ends in the operation after a slash, in 3.10 it stops at the service
    // name. Zipping therefore changes the operation in 4.00 (nfeAutorizacaoLoteZIP) but the
    // service name in 3.10 (NfeAutorizacaoLoteZip), and in both layouts the body element becomes
    // nfeDadosMsgZip.
    const Caso casos[] = {
        {enviar, TpcnVersaoDF::ve400, false, w + "NFeAutorizacao4/nfeAutorizacaoLote", "nfeDadosMsg"},
        {enviar, TpcnVersaoDF::ve400, true, w + "NFeAutorizacao4/nfeAutorizacaoLoteZIP", "nfeDadosMsgZip"},
        {enviar, TpcnVersaoDF::ve310, false, w + "NfeAutorizacao", "nfeDadosMsg"},
        {enviar, TpcnVersaoDF::ve310, true, w + "NfeAutorizacaoLoteZip", "nfeDadosMsgZip"},
        {retorno, TpcnVersaoDF::ve400, false, w + "NFeRetAutorizacao4/nfeRetAutorizacaoLote", "nfeDadosMsg"},
        {retorno, TpcnVersaoDF::ve310, false, w + "NfeRetAutorizacao", "nfeDadosMsg"},
        {recibo, TpcnVersaoDF::ve400, false, w + "NFeRetAutorizacao4/nfeRetAutorizacaoLote", "nfeDadosMsg"},
        {recibo, TpcnVersaoDF::ve310, false, w + "NfeRetAutorizacao", "nfeDadosMsg"},
        {status, TpcnVersaoDF::ve400, false, w + "NFeStatusServico4/nfeStatusServicoNF", "nfeDadosMsg"},
        {status, TpcnVersaoDF::ve310, false, w + "NfeStatusServico2", "nfeDadosMsg"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.acao);
        componente.nfe.Configuracoes().Geral().VersaoDF = caso.versao;
        ws.Enviar().Zipado = caso.zipado;
        // The server is shared by all the rows and keeps what it received, so each row counts from
        // where the one before stopped.
        const size_t antes = servidor.Requests().size();
        caso.executar();
        ASSERT_EQ(servidor.Requests().size(), antes + 1);
        const RecordedRequest pedido = servidor.Requests().back();
        EXPECT_EQ(AcaoDoPedido(pedido), caso.acao);
        // The trailing " xmlns=" matters: without it, the expected nfeDadosMsg would also match
        // the start of nfeDadosMsgZip.
        EXPECT_NE(pedido.body.find("<soap12:Body><" + caso.corpo + " xmlns="), std::string::npos);
        const bool comCabecalho = pedido.body.find("<soap12:Header>") != std::string::npos;
        // The header belongs to layout 3.10 alone, and it carries versaoDados; the 4.00 requests
        // must have neither.
        EXPECT_EQ(comCabecalho, caso.versao == TpcnVersaoDF::ve310);
        EXPECT_EQ(pedido.body.find("<versaoDados>3.10</versaoDados>") != std::string::npos, comCabecalho);
    }
}

// Two documents signed with the test A1, sent as an asynchronous batch to
// the loopback authority, which receives it and answers its receipt query.
class NFeRecepcaoLote : public ::testing::Test {
protected:
    // Signing comes last, once both documents are in the list, so that each has a signed text for
    // the batch to carry.
    NFeRecepcaoLote() {
        componente_.TratarErros = true;
        componente_.AdicionarNotas(2);
        componente_.nfe.NotasFiscais().Assinar();
    }

    // The first request is taken as the batch and answered with 103 and a receipt; later ones are
    // taken as queries and answered with 104. That 104 brings no protocol, so no document gets
    // authorised and the tests look at the requests, not at the result of Envia.
    LoopbackHttpsServer servidor_{[](const RecordedRequest&, size_t indice) {
        return ScriptedReply(
            200, RespostaSoap("nfeResultMsg", indice == 0 ? RetEnviNFe(103, kRecibo) : RetConsReciNFe(104, kRecibo)));
    }};
    // Declared after servidor_ because its initializer asks the server for its URL, and members
    // are built in the order of declaration.
    ComponenteLote componente_{servidor_.Url("/ws")};
};

TEST_F(NFeRecepcaoLote, TheBatchAndItsReceiptQueryAreValidAgainstTheirSchemas) {
    componente_.nfe.WebServices().Envia(1);

    const std::vector<RecordedRequest> pedidos = servidor_.Requests();
    ASSERT_EQ(pedidos.size(), 2u);
    const std::string lote = DadosDoPedido(pedidos[0]);
    // Another starts-with check. The inner NFe repeats the namespace that enviNFe already
    // declares, since it goes in as the text that was signed.
    EXPECT_EQ(lote.rfind("<enviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><idLote>1</idLote>"
                         "<indSinc>0</indSinc><NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe",
                         0),
              0u)
        << lote.substr(0, 300);
    EXPECT_EQ(SchemaErrors(lote, "enviNFe_v4.00.xsd"), "");
    const std::string consulta = DadosDoPedido(pedidos[1]);
    // The query is small enough to compare whole, so an added element or a changed order shows at
    // once.
    EXPECT_EQ(consulta,
              "<consReciNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb>"
              "<nRec>351000000012345</nRec></consReciNFe>");
    EXPECT_EQ(SchemaErrors(consulta, "consReciNFe_v4.00.xsd"), "");
}

// Each note goes as the NFe element it was signed as, cut by the text's
// structure: blanks the canonical form drops, in its end tag or around an
// attribute's "=", leave it whole, and the authority verifies each on its own.
TEST_F(NFeRecepcaoLote, EachNoteGoesAsItsWholeSignedNFeWhateverBlanksItsTagsHold) {
    // Copies, not references: the list they come from is cleared below, before they are loaded
    // again.
    std::vector<std::string> assinados;
    for (int i = 0; i < 2; ++i) {
        const std::string& texto = componente_.nfe.NotasFiscais().Items(i).XMLAssinado();
        // The blanks go in after signing. Canonical XML drops blanks inside an end tag and around
        // the "=" of an attribute, so the digest still matches. The first note gets a space in its
        // end tag and the second a line break, two forms that a plain search for "</NFe>" would
        // miss.
        assinados.push_back(platform::ReplaceAll(
            platform::ReplaceAll(texto, "</NFe>", i == 0 ? "</NFe >" : "</NFe\r\n>"), " Id=\"NFe", " Id = \"NFe"));
    }
    componente_.nfe.NotasFiscais().Clear();
    for (const std::string& texto : assinados) componente_.nfe.NotasFiscais().LoadFromString(texto);
    // Stops here if the loader itself failed to recognise an altered text, before the batch is
    // blamed for it.
    ASSERT_EQ(componente_.nfe.NotasFiscais().Count(), 2);
    componente_.nfe.WebServices().Envia(1);

    const std::vector<RecordedRequest> pedidos = servidor_.Requests();
    ASSERT_FALSE(pedidos.empty());
    const std::string lote = DadosDoPedido(pedidos[0]);
    EXPECT_EQ(SchemaErrors(lote, "enviNFe_v4.00.xsd"), "");
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const std::string& assinado = assinados[static_cast<size_t>(i)];
        const std::string fim = i == 0 ? "</NFe >" : "</NFe\r\n>";
        // The slice runs from the opening tag to the end of the altered end tag, leaving out
        // whatever comes before the NFe. With "<NFe" at 38 and the seven characters of "</NFe >"
        // at 5000, the length is 5000 + 7 - 38 = 4969.
        const size_t de = assinado.find("<NFe");
        EXPECT_NE(lote.find(assinado.substr(de, assinado.find(fim) + fim.size() - de)), std::string::npos);
    }
    // The batch is parsed so that each NFe can be handed to xmlsec as a document of its own, the
    // way a receiver that splits the batch would check it.
    platform::XmlDocument documento;
    documento.LoadFromXml(lote);
    const std::vector<platform::XmlNode> notas = documento.Root().FindAll("NFe");
    ASSERT_EQ(notas.size(), 2u);
    for (const platform::XmlNode& nota : notas) {
        const CommandResult xmlsec = XmlsecVerifica(nota.OuterXml(), "infNFe");
        EXPECT_EQ(xmlsec.exitCode, 0) << xmlsec.output;
    }
}

// A synchronous NFC-e, zipped: the authority reads the gzip of the UTF-8
// request, whose signature still holds, and answers with the protocol.
class NFeRecepcaoNFCe : public ::testing::Test {
protected:
    // The model is set before the note is loaded, and the accented name before it is signed, so
    // the signature covers that name. RetirarAcentos is off to keep the accents; without them the
    // UTF-8 check of the request would have nothing to find.
    NFeRecepcaoNFCe() {
        componente_.nfe.Configuracoes().Geral().SetModeloDF(nfe::TpcnModeloDF::moNFCe);
        componente_.nfe.Configuracoes().Geral().RetirarAcentos = false;
        componente_.AdicionarNotas(1, "NFe-65-v400-escritor.xml",
                                   [](nfecomp::NotaFiscal& nota) { nota.NFe().Emit.xNome = "Padaria Pão de Açúcar"; });
        componente_.nfe.NotasFiscais().Assinar();
    }
    nfecomp::NotaFiscal& Nota() { return componente_.nfe.NotasFiscais().Items(0); }
    // For the tests that call Executar on the service directly: batch number and zipped form,
    // which Envia takes as arguments, are set by hand.
    nfecomp::TNFeRecepcao& Enviar() {
        nfecomp::TNFeRecepcao& enviar = componente_.nfe.WebServices().Enviar();
        enviar.SetLote("7");
        enviar.Zipado = true;
        return enviar;
    }

    // Declared with both strings ahead of servidor_, whose handler uses them: they exist before
    // the server starts and are destroyed after it.
    std::mutex mutex_;
    std::string recebido_;
    std::string resposta_;
    // Undoes the two layers of the payload, Base64 and then gzip, and keeps the plain request for
    // the test. The answer is whatever resposta_ holds at that moment, so a test has to fill it
    // before sending.
    LoopbackHttpsServer servidor_{[this](const RecordedRequest& pedido, size_t) {
        std::lock_guard<std::mutex> trava(mutex_);
        recebido_ = platform::Decompress(platform::DecodeBase64(DadosDoPedido(pedido)));
        return ScriptedReply(200, RespostaSoap("nfeResultMsgZip", resposta_));
    }};
    ComponenteLote componente_{servidor_.Url("/ws")};
};

TEST_F(NFeRecepcaoNFCe, TheServerGunzipsTheUtf8BatchWhoseSignatureVerifiesAndTheAnswerMakesTheNfeProc) {
    // Two statuses are at work: 104 says that the batch was processed, 100 inside the protocol
    // says that the document is authorised. The receipt is empty, as a synchronous answer has
    // none.
    resposta_ = RetEnviNFe(104, "", ProtNFe(Nota(), 100));
    ASSERT_TRUE(componente_.nfe.WebServices().Envia("7", false, true));

    EXPECT_EQ(servidor_.Requests().size(), 1u) << "a final synchronous answer asks for no receipt";
    EXPECT_EQ(recebido_.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?><enviNFe xmlns=", 0), 0u);
    // Envia was given false as its second argument, and the request still says indSinc 1.
    EXPECT_NE(recebido_.find("<idLote>7</idLote><indSinc>1</indSinc>"), std::string::npos);
    // The literal is split after \xBA because a hex escape takes every hex digit that follows;
    // joined, the "ca" of "car" would become part of it.
    EXPECT_NE(recebido_.find("<xNome>Padaria P\xC3\xA3o de A\xC3\xA7\xC3\xBA"
                             "car</xNome>"),
              std::string::npos);
    const CommandResult xmlsec = XmlsecVerifica(recebido_, "infNFe");
    EXPECT_EQ(xmlsec.exitCode, 0) << xmlsec.output;

    nfecomp::TNFeRecepcao& enviar = componente_.nfe.WebServices().Enviar();
    // The status of the document's protocol, not the 104 of the batch.
    EXPECT_EQ(enviar.cStat(), 100);
    EXPECT_EQ(enviar.Protocolo(), "135240000000001");
    EXPECT_EQ(Nota().NFe().procNFe.nProt, "135240000000001");
    EXPECT_TRUE(Nota().Confirmada());
    // The first ">" closes the XML declaration, so nfeProc must follow it with nothing between.
    EXPECT_EQ(Nota().XMLOriginal().find("<nfeProc"), Nota().XMLOriginal().find('>') + 1) << Nota().XMLOriginal();
    EXPECT_NE(Nota().XMLOriginal().find("<protNFe"), std::string::npos);
}

// A printout that only counts what it was asked to print.
class TDANFEContador : public nfecomp::TDAZoDFeDANFeReport {
public:
    // A call without a document is recorded as -1, so that it can't pass for no call at all.
    void ImprimirDANFE(nfe::TNFe* ANFe) override { impressas.push_back(ANFe ? ANFe->Ide.nNF : -1); }
    std::vector<int> impressas;
};

TEST_F(NFeRecepcaoNFCe, TheComponentPrintsWhatTheAuthorityConfirmedWhenAPrintoutIsLinked) {
    TDANFEContador danfe;
    componente_.nfe.SetDANFE(&danfe);
    resposta_ = RetEnviNFe(104, "", ProtNFe(Nota(), 539));
    // TratarErros is off in this fixture, so the 539 ends in an exception before anything is
    // printed.
    EXPECT_ANY_THROW(componente_.nfe.Enviar("7", true, true, true));
    EXPECT_TRUE(danfe.impressas.empty()) << "a rejected document is not printed";

    resposta_ = RetEnviNFe(104, "", ProtNFe(Nota(), 100));
    ASSERT_TRUE(componente_.nfe.Enviar("7", true, true, true));
    // The braces make a list of one element, the note's number, so a second printing would fail as
    // much as a missing one.
    EXPECT_EQ(danfe.impressas, std::vector<int>{static_cast<int>(Nota().NFe().Ide.nNF)});
}

TEST_F(NFeRecepcaoNFCe, ARejectedDocumentGivesFalseWithTheProtocolStatusAndStaysAsItWas) {
    resposta_ = RetEnviNFe(104, "", ProtNFe(Nota(), 539));
    const std::string antes = Nota().XMLOriginal();
    nfecomp::TNFeRecepcao& enviar = Enviar();
    // Executar on the service reports the rejection as false without raising, whereas the
    // component's Enviar raised for the same 539 in the test above.
    EXPECT_FALSE(enviar.Executar());
    EXPECT_EQ(enviar.cStat(), 539);
    EXPECT_EQ(enviar.Msg, "Rejeição: Duplicidade de NF-e");
    EXPECT_EQ(Nota().XMLOriginal(), antes);
    EXPECT_TRUE(enviar.Sincrono) << "an NFC-e is always synchronous";
}

// An authorisation of another key authorises nothing of the batch: the send
// fails and says why, and the document stays as it was.
TEST_F(NFeRecepcaoNFCe, AnAuthorisationOfAnotherKeyIsAppliedToNoDocumentAndTheSendSaysWhy) {
    const std::string outra = "35240312345678000195650010000009991123456780";
    // The replacement swaps the key inside a protocol that is otherwise a valid authorisation with
    // status 100, so the key is the sole reason to turn it down.
    resposta_ = RetEnviNFe(104, "", platform::ReplaceAll(ProtNFe(Nota(), 100), Nota().NumID(), outra));
    const std::string antes = Nota().XMLOriginal();
    EXPECT_EQ(Mensagem([&] { componente_.nfe.WebServices().Envia("7", false, true); }),
              "O protocolo de autorização (protNFe) da chave \"" + outra +
                  "\" não é de nenhuma nota do lote: não foi aplicado");
    EXPECT_FALSE(Nota().Confirmada());
    EXPECT_EQ(Nota().NFe().procNFe.nProt, "");
    EXPECT_EQ(Nota().XMLOriginal(), antes);
    // The service must not keep the foreign protocol number either, or a caller could take it for
    // that of its own document.
    EXPECT_EQ(componente_.nfe.WebServices().Enviar().Protocolo(), "");
}

// An NFC-e with a linked integrator goes through it, with what the
// integrator wants to know of the first document.
TEST_F(NFeRecepcaoNFCe, ThroughTheIntegratorTheBatchCarriesTheFirstDocumentsVersionKeyTimeAndValue) {
    // Both folders have to exist before the fake integrator and the component are pointed at them.
    const std::filesystem::path pasta = MakeTempDir("lote-integrador");
    std::filesystem::create_directories(pasta / "input");
    std::filesystem::create_directories(pasta / "output");
    const std::string resposta = RespostaSoap("nfeResultMsg", RetEnviNFe(104, "", ProtNFe(Nota(), 100)));
    FakeIntegrator fake(pasta / "input", pasta / "output", [&](const IntegratorCommand& c) {
        // The SOAP answer travels in Base64 as the seventh field of retorno, behind six filler
        // fields split by "|"; the session ties it to the command it answers.
        return IntegratorReply(c.session, "<retorno>1|2|3|4|5|6|" + platform::EncodeBase64(resposta) + "</retorno>");
    });
    nfecomp::TDAZoIntegrador integrador;
    integrador.SetPastaInput((pasta / "input").string());
    integrador.SetPastaOutput((pasta / "output").string());
    componente_.nfe.SetIntegrador(&integrador);

    EXPECT_TRUE(Enviar().Executar());
    // Unlinked at once, because integrador is local to this test and componente_ outlives it.
    componente_.nfe.SetIntegrador(nullptr);
    ASSERT_EQ(fake.Taken().size(), 1u);
    const std::string comando = fake.Taken()[0].text;
    const nfe::TNFe& nfe = Nota().NFe();
    const auto parametro = [](const std::string& nome, const std::string& valor) {
        return "<Parametro><Nome>" + nome + "</Nome><Valor>" + valor + "</Valor></Parametro>";
    };
    // The first entry is spelled out as std::string so that all the elements have one type, which
    // the deduction of the list needs.
    for (const std::string& esperado :
         {std::string("<Componente Nome=\"NFCE\"><Metodo Nome=\"HNfeAutorizacaoLote12\">"),
          parametro("versaoDados", "4.00"), parametro("NumeroNFCe", Nota().NumID()),
          parametro("DataHoraNFCeGerado", platform::FormatDateTime("yyyymmddhhnnss", nfe.Ide.dEmi)),
          parametro("ValorNFCe", nfe.Total.ICMSTot.vNF.Format(2))})
        EXPECT_NE(comando.find(esperado), std::string::npos) << esperado << "\n" << comando.substr(0, 600);
    // The HTTPS server saw nothing, so the protocol that confirmed the note came through the
    // integrator's folders.
    EXPECT_TRUE(servidor_.Requests().empty());
    EXPECT_TRUE(Nota().Confirmada());
    std::filesystem::remove_all(pasta);
}

TEST(NFeRecepcao, TooManyDocumentsAreRefusedBeforeAnythingIsSignedOrSent) {
    LoopbackHttpsServer servidor;
    struct Caso {
        nfe::TpcnModeloDF modelo;
        int quantidade;
        bool peloComponente;
        std::string mensagem;
    };
    // Each count is one past its limit, 51 against 50 and 2 against 1. The NF-e case runs through
    // the component and through the web services, as both entry points must refuse it with the
    // same text.
    const Caso casos[] = {
        {nfe::TpcnModeloDF::moNFe, 51, true,
         "ERRO: Conjunto de NF-e transmitidas (máximo de 50 NF-e) excedido. Quantidade atual: 51"},
        {nfe::TpcnModeloDF::moNFe, 51, false,
         "ERRO: Conjunto de NF-e transmitidas (máximo de 50 NF-e) excedido. Quantidade atual: 51"},
        {nfe::TpcnModeloDF::moNFCe, 2, false,
         "ERRO: Conjunto de NFC-e transmitidas (máximo de 1 NFC-e) excedido. Quantidade atual: 2"},
    };
    for (const Caso& caso : casos) {
        // Unhandled, the refusal is raised; handled, the call returns false. The log entry is
        // expected both ways.
        for (const bool tratado : {false, true}) {
            SCOPED_TRACE(caso.mensagem + (tratado ? " (handled)" : ""));
            ComponenteLote componente(servidor.Url("/ws"));
            componente.TratarErros = tratado;
            componente.nfe.Configuracoes().Geral().SetModeloDF(caso.modelo);
            componente.AdicionarNotas(caso.quantidade, caso.modelo == nfe::TpcnModeloDF::moNFe
                                                           ? "NFe-55-v400-valida.xml"
                                                           : "NFe-65-v400-escritor.xml");
            // Read before the send, as the digest to compare with once the refusal is over.
            const std::string digestDoArquivo = componente.nfe.NotasFiscais().Items(0).NFe().signature.DigestValue;
            const auto enviar = [&] {
                return caso.peloComponente ? componente.nfe.Enviar(1) : componente.nfe.WebServices().Envia(1);
            };
            if (tratado) EXPECT_FALSE(enviar());
            else EXPECT_EQ(Mensagem([&] { enviar(); }), caso.mensagem);
            // The message already begins with "ERRO: " and the log puts its own in front, so the
            // entry looked for has the prefix twice.
            EXPECT_NE(std::find(componente.Log.begin(), componente.Log.end(), "ERRO: " + caso.mensagem),
                      componente.Log.end());
            EXPECT_EQ(componente.nfe.NotasFiscais().Items(0).NFe().signature.DigestValue, digestDoArquivo)
                << "not signed again";
        }
    }
    EXPECT_TRUE(servidor.Requests().empty());
}

}  // namespace
}  // namespace quorlen::test
