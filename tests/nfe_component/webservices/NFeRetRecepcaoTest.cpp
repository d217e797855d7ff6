// The receipt query after an asynchronous batch, in virtual time: the waits,
// the number of requests, the protocols applied to the documents, the
// documents left unconfirmed, and the files named after the receipt.
#include "fiscal/nfe_component/webservices/NFeRetRecepcao.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <set>

#include "fiscal/common/xml/XmlTexto.h"
#include "fiscal/nfe_component/webservices/NFeRecepcao.h"
#include "fiscal/nfe_component/webservices/WebServices.h"
#include "platform/Clock.h"
#include "platform/Text.h"
#include "tests/nfe_component/ssl/SSLTestSupport.h"
#include "tests/nfe_component/webservices/LoteTeste.h"
#include "tests/support/VirtualTime.h"

namespace quorlen::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using nfe::TStatusDAZoNFe;

// Queries the receipt of a batch until the authority has processed it, with the waits recorded by
// a virtual clock instead of being slept through. The server handler tells a batch from a query by
// its SOAP action and takes its answers from members that each test fills first. Some tests run
// the whole path with Envia, others give the return service a receipt and call Executar on it
// alone. Afterwards they compare the recorded waits, the number of requests, the state of the
// three notes, the log or the files written.
const std::string kRecibo = "351000000012345";

// Three signed NF-e; the authority takes the batch (103) and then answers
// the receipt queries from the list, the last answer repeating.
class NFeRetRecepcao : public ::testing::Test {
protected:
    NFeRetRecepcao() {
        componente_.AdicionarNotas(3);
        componente_.nfe.NotasFiscais().Assinar();
        // Hooked up once the notes are signed, so estados_ records the changes of the sends that
        // follow.
        componente_.nfe.OnStatusChange = [this](nfecomp::TDAZoDFe&) { estados_.push_back(componente_.nfe.Status()); };
    }
    nfecomp::NotaFiscal& Nota(int i) { return componente_.nfe.NotasFiscais().Items(i); }
    // Processed, with one protocol per document of the given status.
    std::string Processado(std::initializer_list<int> situacoes) {
        // The position in the list picks the note: {100, 100, 539} authorises the first two and
        // rejects the third. The list can't be longer than the three notes loaded.
        std::string protocolos;
        int i = 0;
        for (int cStat : situacoes) protocolos += ProtNFe(Nota(i++), cStat);
        return RetConsReciNFe(104, kRecibo, protocolos);
    }

    // Begins at the present time; the waits of the service are then read back from Sleeps() in the
    // order they were asked for.
    VirtualTime tempo_{platform::Now()};
    // Shared between the handler and the tests, which take it when they change the answers between
    // two runs.
    std::mutex mutex_;
    int cStatDoLote_ = 103;
    std::string reciboDoLote_ = kRecibo;
    std::vector<std::string> respostas_;
    // Both kinds of request arrive at the same URL, so the action decides: one without
    // "RetAutorizacao" is the batch and gets cStatDoLote_ with reciboDoLote_.
    LoopbackHttpsServer servidor_{[this](const RecordedRequest& pedido, size_t) {
        std::lock_guard<std::mutex> trava(mutex_);
        if (AcaoDoPedido(pedido).find("RetAutorizacao") == std::string::npos)
            return ScriptedReply(200, RespostaSoap("nfeResultMsg", RetEnviNFe(cStatDoLote_, reciboDoLote_)));
        // A test that gets as far as a query must have put at least one answer in the list, as
        // front() needs one.
        const std::string resposta = respostas_.front();
        // The last answer is kept, so a list with a single 105 stands for a batch that stays in
        // processing however often it is queried.
        if (respostas_.size() > 1) respostas_.erase(respostas_.begin());
        return ScriptedReply(200, RespostaSoap("nfeResultMsg", resposta));
    }};
    ComponenteLote componente_{servidor_.Url("/ws")};
    std::vector<TStatusDAZoNFe> estados_;
};

TEST_F(NFeRetRecepcao, TwoRepliesInProcessingThenThreeProtocolsMakeThreeNfeProc) {
    respostas_ = {RetConsReciNFe(105, kRecibo), RetConsReciNFe(105, kRecibo), Processado({100, 100, 100})};
    componente_.nfe.Configuracoes().WebServices().AguardarConsultaRet = 2500;

    ASSERT_TRUE(componente_.nfe.WebServices().Envia(1));

    // One batch and three queries.
    EXPECT_EQ(servidor_.Requests().size(), 4u);
    // Each query has a wait before it: AguardarConsultaRet before the first, the interval between
    // attempts before the second and the third.
    EXPECT_EQ(tempo_.Sleeps(), (std::vector<std::chrono::milliseconds>{2500ms, 1000ms, 1000ms}));
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(Nota(i).Confirmada());
        EXPECT_EQ(Nota(i).NFe().procNFe.nProt, "13524000000000" + std::to_string(i + 1));
        EXPECT_NE(Nota(i).XMLOriginal().find("<nfeProc"), std::string::npos);
        EXPECT_NE(Nota(i).XMLOriginal().find("<chNFe>" + Nota(i).NumID() + "</chNFe>"), std::string::npos);
    }
    const nfecomp::TNFeRetRecepcao& retorno = componente_.nfe.WebServices().Retorno();
    EXPECT_EQ(retorno.Msg, "Autorizado o uso da NF-e");
    // With several documents confirmed, the service shows the protocol and the key of the first.
    EXPECT_EQ(retorno.Protocolo, "135240000000001");
    EXPECT_EQ(retorno.ChaveNFe, Nota(0).NumID());
    // Three queries give a single stNFeRetRecepcao, so the status doesn't drop to idle between
    // attempts.
    EXPECT_EQ(estados_, (std::vector<TStatusDAZoNFe>{TStatusDAZoNFe::stNFeRecepcao, TStatusDAZoNFe::stIdle,
                                                     TStatusDAZoNFe::stNFeRetRecepcao, TStatusDAZoNFe::stIdle}))
        << "one status from before the first wait to the last reply";
}

TEST_F(NFeRetRecepcao, TentativasBoundTheRequestsAndTheIntervalIsAtLeastOneSecond) {
    respostas_ = {RetConsReciNFe(105, kRecibo)};
    struct Caso {
        int tentativas;
        uint32_t intervalo;
        std::vector<std::chrono::milliseconds> esperas;
    };
    // Tentativas counts the repeats after the first query: 1 gives two requests and 2 gives three.
    // The first wait is AguardarConsultaRet, 500 ms, and is not raised to a second, whereas an
    // interval of 200 ms becomes 1000 ms and one of 1500 ms stays as it is.
    const Caso casos[] = {
        // The configuration reads 0 as its default, 5.
        {0, 1000, {500ms, 1000ms, 1000ms, 1000ms, 1000ms, 1000ms}},
        {1, 200, {500ms, 1000ms}},
        {2, 1500, {500ms, 1500ms, 1500ms}},
    };
    nfecomp::TNFeRetRecepcao& retorno = componente_.nfe.WebServices().Retorno();
    auto& webServices = componente_.nfe.Configuracoes().WebServices();
    webServices.AguardarConsultaRet = 500;
    // Requests and waits pile up over the cases, so these two mark where the current case begins.
    size_t pedidos = 0;
    size_t esperas = 0;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.tentativas);
        webServices.SetTentativas(caso.tentativas);
        webServices.SetIntervaloTentativas(caso.intervalo);
        retorno.SetRecibo(" " + kRecibo + " ");
        // Running out of attempts is a false result and not an exception, even with TratarErros
        // off.
        EXPECT_FALSE(retorno.Executar());
        // One request for each wait, so the length of the list also gives the expected number of
        // queries.
        EXPECT_EQ(servidor_.Requests().size() - pedidos, caso.esperas.size());
        EXPECT_EQ(std::vector<std::chrono::milliseconds>(tempo_.Sleeps().begin() + esperas, tempo_.Sleeps().end()),
                  caso.esperas);
        EXPECT_EQ(retorno.Msg, "Lote em processamento");
        EXPECT_EQ(componente_.nfe.Status(), TStatusDAZoNFe::stIdle);
        pedidos = servidor_.Requests().size();
        esperas = tempo_.Sleeps().size();
    }
}

TEST_F(NFeRetRecepcao, AnUnconfirmedDocumentIsListedInMsgAndTheOthersAreStillApplied) {
    respostas_ = {Processado({100, 100, 539})};
    nfecomp::TNFeRetRecepcao& retorno = componente_.nfe.WebServices().Retorno();
    retorno.SetRecibo(kRecibo);
    // A copy of the text, to show that a rejected note is not rewritten.
    const std::string terceira = Nota(2).XMLOriginal();

    EXPECT_TRUE(retorno.Executar()) << "at least one document is confirmed";
    // A heading, then one line for each note left out, made of its number, the status and the
    // reason: "3->539-...".
    EXPECT_EQ(retorno.Msg, "Nota(s) não confirmadas:\r\n3->539-Rejeição: Duplicidade de NF-e\r\n");
    EXPECT_NE(Nota(1).XMLOriginal().find("<nfeProc"), std::string::npos);
    EXPECT_EQ(Nota(2).XMLOriginal(), terceira);
    // The rejection does reach the note as a status, although its XML is left alone.
    EXPECT_EQ(Nota(2).cStat(), 539);
}

// Only the root's own protocols are the batch's, each applied to the note of
// its key alone: one beside the root, inside another element or of another
// namespace is applied to no note, and one of a key no note has says so in
// the log.
TEST_F(NFeRetRecepcao, OnlyTheRootsProtocolsApplyAndEachToTheNoteOfItsKey) {
    const std::string outra = "35240312345678000195550010000009991123456780";
    // Two valid authorisations go into each answer, so Executar is true in each case and the third
    // protocol alone makes the difference.
    const std::string dois = ProtNFe(Nota(0), 100) + ProtNFe(Nota(1), 100);
    const std::string terceiro = ProtNFe(Nota(2), 100);
    struct Caso {
        const char* onde;
        std::string resposta;
        int lidos;
        std::string linha;
    };
    // lidos is the number of protocols the reader takes from the answer. The first three misplaced
    // ones aren't read at all, which leaves 2 and no message. The one with a foreign key is read
    // as the third and turned down when no note matches, and that is what the log reports.
    const Caso casos[] = {
        {"beside the root", RetConsReciNFe(104, kRecibo, dois) + terceiro, 2, ""},
        {"inside another element", RetConsReciNFe(104, kRecibo, dois + "<outro>" + terceiro + "</outro>"), 2, ""},
        {"of another namespace",
         RetConsReciNFe(104, kRecibo,
                        dois + platform::ReplaceAll(terceiro, "<protNFe", "<protNFe xmlns=\"urn:outro\"")),
         2, ""},
        {"of another key", RetConsReciNFe(104, kRecibo, dois + platform::ReplaceAll(terceiro, Nota(2).NumID(), outra)),
         3,
         "O protocolo de autorização (protNFe) da chave \"" + outra +
             "\" não é de nenhuma nota do lote: não foi aplicado"},
    };
    nfecomp::TNFeRetRecepcao& retorno = componente_.nfe.WebServices().Retorno();
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.onde);
        {
            std::lock_guard<std::mutex> trava(mutex_);
            respostas_ = {caso.resposta};
        }
        componente_.Log.clear();
        retorno.SetRecibo(kRecibo);
        EXPECT_TRUE(retorno.Executar());
        EXPECT_EQ(retorno.NFeRetorno().ProtDFe().Count(), caso.lidos);
        EXPECT_TRUE(Nota(0).Confirmada());
        EXPECT_TRUE(Nota(1).Confirmada());
        EXPECT_FALSE(Nota(2).Confirmada());
        EXPECT_EQ(Nota(2).NFe().procNFe.nProt, "");
        // Where no message is expected, linha is empty and this checks that the log has no empty
        // entry.
        EXPECT_EQ(std::count(componente_.Log.begin(), componente_.Log.end(), caso.linha), caso.linha.empty() ? 0 : 1);
    }
}

TEST_F(NFeRetRecepcao, EnviaIsFalseAfterAFailureTheLogHandlerTookAsHandled) {
    componente_.TratarErros = true;
    struct Caso {
        int lote;
        std::vector<std::string> respostas;
        std::string erro;
    };
    // Two ways to fail: the batch is refused with 225, or it is received and each of its documents
    // is then rejected.
    const Caso casos[] = {
        {225, {RetConsReciNFe(105, kRecibo)}, "ERRO: Rejeição: Falha no Schema XML do lote de NFe"},
        {103, {Processado({539, 539, 539})}, "ERRO: Nota(s) não confirmadas:"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.erro);
        {
            std::lock_guard<std::mutex> trava(mutex_);
            cStatDoLote_ = caso.lote;
            respostas_ = caso.respostas;
        }
        componente_.Log.clear();
        EXPECT_FALSE(componente_.nfe.WebServices().Envia(1));
        // Compared by its start, because the second message goes on with a line for each note.
        EXPECT_EQ(componente_.Log.back().rfind(caso.erro, 0), 0u) << componente_.Log.back();
    }
}

TEST_F(NFeRetRecepcao, AReplyDeclaringADocumentTypeIsRefusedWithItsReasonAndNoProtocolApplied) {
    // The declaration stands before the root of an answer that would otherwise authorise all three
    // notes, so it alone explains the refusal.
    respostas_ = {"<!DOCTYPE retConsReciNFe [<!ENTITY x \"y\">]>" + Processado({100, 100, 100})};
    nfecomp::TNFeRetRecepcao& retorno = componente_.nfe.WebServices().Retorno();
    retorno.SetRecibo(kRecibo);
    try {
        retorno.Executar();
        // Records the failure without leaving the test, so the notes below are still checked.
        ADD_FAILURE() << "no exception";
    } catch (const std::exception& e) {
        // Compared by its end, which leaves room for text that the service puts in front of the
        // reason.
        EXPECT_TRUE(std::string(e.what()).ends_with(
            "XML recusado: o documento traz uma declaração DOCTYPE, que nenhum documento fiscal usa"))
            << e.what();
    }
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Nota(i).Confirmada()) << i;
}

// A result sent as escaped text is looked at as markup once decoded: a
// DOCTYPE it declares then is refused, one in a comment is no declaration.
TEST_F(NFeRetRecepcao, AnEscapedReplyIsRefusedForTheDoctypeItDeclaresOnceDecoded) {
    const std::string doctype = "<!DOCTYPE retConsReciNFe [<!ENTITY x \"y\">]>";
    struct Caso {
        const char* onde;
        std::string prologo;
        bool recusada;
    };
    // The refused case runs first, while no note has been confirmed yet; the notes are shared, and
    // the accepted case confirms all three.
    const Caso casos[] = {{"declared", doctype, true}, {"in a comment", "<!--" + doctype + "-->", false}};
    nfecomp::TNFeRetRecepcao& retorno = componente_.nfe.WebServices().Retorno();
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.onde);
        {
            std::lock_guard<std::mutex> trava(mutex_);
            // Escaping turns the markup into plain text for the parser of the envelope, so the
            // DOCTYPE appears only after the result has been decoded.
            respostas_ = {common::ConverterEntidadesXml(caso.prologo + Processado({100, 100, 100}))};
        }
        retorno.SetRecibo(kRecibo);
        // The inner check is reached only when Executar doesn't raise, that is, in the case with
        // the comment.
        const std::string mensagem = Mensagem([&] { EXPECT_TRUE(retorno.Executar()); });
        EXPECT_EQ(mensagem.ends_with(
                      "\r\nXML recusado: o documento traz uma declaração DOCTYPE, que nenhum documento fiscal usa"),
                  caso.recusada)
            << mensagem;
        for (int i = 0; i < 3; ++i) EXPECT_EQ(Nota(i).Confirmada(), !caso.recusada) << i;
    }
}

TEST_F(NFeRetRecepcao, TheReceiptNamesFilesByItsDigitsOnly) {
    respostas_ = {Processado({100, 100, 100})};
    componente_.nfe.Configuracoes().Geral().Salvar = true;
    struct Caso {
        std::string recibo;
        std::set<std::string> arquivos;
    };
    // The receipt comes from the authority's answer and goes into file names. "../351000000012345"
    // is cut down to its digits, and "../lote" has none, so no query file is expected for it. The
    // files of the batch itself are named after the batch number, 1.
    const Caso casos[] = {
        {"../" + kRecibo, {"1-env-lot.xml", "1-rec.xml", kRecibo + "-ped-rec.xml", kRecibo + "-pro-rec.xml"}},
        {"../lote", {"1-env-lot.xml", "1-rec.xml"}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.recibo);
        {
            std::lock_guard<std::mutex> trava(mutex_);
            reciboDoLote_ = caso.recibo;
        }
        // Emptied for each case, or the files of the first would be counted in the second.
        fs::remove_all(componente_.pasta);
        fs::create_directories(componente_.pasta);
        // The result of Envia is ignored here; with failures handled, a receipt that leads nowhere
        // still lets the test reach the files.
        componente_.TratarErros = true;
        componente_.nfe.WebServices().Envia(1);
        // Names are gathered from all the subfolders without their paths, so the test fixes what
        // is written and not in which subfolder.
        std::set<std::string> arquivos;
        for (const auto& entrada : fs::recursive_directory_iterator(componente_.pasta))
            if (entrada.is_regular_file()) arquivos.insert(entrada.path().filename().string());
        EXPECT_EQ(arquivos, caso.arquivos);
        // Taken literally, the "../" would have put the query file one level above the folder.
        EXPECT_FALSE(fs::exists(componente_.pasta.parent_path() / (kRecibo + "-ped-rec.xml")));
    }
}

}  // namespace
}  // namespace quorlen::test
