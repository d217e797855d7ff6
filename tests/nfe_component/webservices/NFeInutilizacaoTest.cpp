// Voiding a range of numbers: the signed request, the ProcInutNFe file kept
// for 102 and 563, the checks before anything is sent, and what the
// component's operation returns after a refusal the log handler took.
#include "fiscal/nfe_component/webservices/NFeInutilizacao.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "fiscal/nfe_component/webservices/ConteudoXml.h"
#include "fiscal/nfe_component/webservices/WebServices.h"
#include "platform/Text.h"
#include "tests/nfe_component/configuracao/ConfiguracaoTestSupport.h"
#include "tests/nfe_component/ssl/SSLTestSupport.h"
#include "tests/nfe_component/webservices/AutoridadeTeste.h"
#include "tests/support/SchemaCheck.h"

namespace quorlen::test {
namespace {

namespace fs = std::filesystem;

// Drives the voiding service against a loopback HTTPS server that answers with a canned status. A
// call goes through the component to that server, and between them the tests look at three places:
// the fields of the service object, the files below the component's folder, and the requests the
// server recorded. Two entry points fill the same service object: Inutiliza, which takes the
// model, and Inutilizar, which takes none. TratarErros decides how a refusal by the authority
// surfaces, as an exception while it is off and as a false result once it is on.
const std::string kJustificativa = "Numeração pulada por falha do sistema";
// The key is the joined fields of the request: 35 (state), 24 (year 2024 cut to two digits),
// 11222333000181, 55, 001 (series), 000000010 and 000000020 (first and last number). Changing an
// argument of the calls below changes this name.
const std::string kId = "35241122233300018155001000000010000000020";

// Just the status and its reason vary; the state, year, CNPJ, range and protocol are fixed, so a
// test that voids another range still gets this one in the answer.
std::string RetornoInutilizacao(int cStat, const std::string& xMotivo) {
    return RespostaSoap("nfeResultMsg",
                        "<retInutNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><infInut>"
                        "<tpAmb>2</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic><cStat>" +
                            std::to_string(cStat) + "</cStat><xMotivo>" + xMotivo +
                            "</xMotivo><cUF>35</cUF><ano>24</ano><CNPJ>11222333000181</CNPJ><mod>55</mod>"
                            "<serie>1</serie><nNFIni>10</nNFIni><nNFFin>20</nNFFin>"
                            "<dhRecbto>2024-03-05T14:07:21-03:00</dhRecbto><nProt>135240000000123</nProt>"
                            "</infInut></retInutNFe>");
}

class TNFeInutilizacaoTest : public ::testing::Test {
protected:
    // Lives from before the test body until after it, so it outlasts the components built inside
    // the body.
    PastaDoProgramaTemporaria programa_;
};

TEST_F(TNFeInutilizacaoTest, TheRangeIsVoidedOn102AndTheAnswerIsKeptAlsoOn563) {
    struct Caso {
        int cStat;
        std::string xMotivo;
        bool resultado;
    };
    // 563 gives false yet must leave the same files and protocol as 102, which is why both cases
    // run through one set of checks.
    const Caso casos[] = {
        {102, "Inutilização de número homologado", true},
        {563, "Rejeição: Já existe pedido de Inutilização com a mesma faixa de inutilização", false},
    };
    for (const Caso& caso : casos) {
        // The handler captures caso by reference; that holds because the server is destroyed at
        // the end of the same iteration.
        LoopbackHttpsServer servidor([&](const RecordedRequest&, size_t) {
            return ScriptedReply(200, RetornoInutilizacao(caso.cStat, caso.xMotivo));
        });
        ComponenteAutoridade componente(servidor.Url("/ws"), {"NfeInutilizacao_4.00"});
        // Lets the 563 case come back as a false result to compare, where a refusal would
        // otherwise be raised.
        componente.TratarErros = true;

        EXPECT_EQ(componente.WebServices().Inutiliza("11.222.333/0001-81", kJustificativa, 2024, 55, 1, 10, 20),
                  caso.resultado)
            << caso.cStat;
        const nfecomp::TNFeInutilizacao& servico = componente.WebServices().Inutilizacao();
        EXPECT_EQ(servico.cStat, caso.cStat);
        EXPECT_EQ(servico.Msg, caso.xMotivo);
        EXPECT_EQ(servico.Protocolo, "135240000000123");
        // ID carries the "ID" prefix, while the file names below use the digits alone.
        EXPECT_EQ(servico.ID, "ID" + kId);

        const fs::path arquivo = componente.Pasta() / "inutilizacoes" / (kId + "-procInutNFe.xml");
        EXPECT_EQ(servico.NomeArquivo, arquivo.string());
        ASSERT_TRUE(fs::exists(arquivo)) << caso.cStat;
        EXPECT_EQ(ReadFile(arquivo), servico.XML_ProcInutNFe);
        EXPECT_EQ(SchemaErrors(servico.XML_ProcInutNFe, "procInutNFe_v4.00.xsd"), "");
        // rfind with position 0 can match at the start only, so this is a starts-with check:
        // nothing may precede the XML declaration.
        EXPECT_EQ(
            servico.XML_ProcInutNFe.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?><ProcInutNFe versao=\"4.00\"", 0),
            0u);
        EXPECT_TRUE(fs::exists(componente.Pasta() / "salvos" / (kId + "-ped-inu.xml")));
        EXPECT_TRUE(fs::exists(componente.Pasta() / "salvos" / (kId + "-inu.xml")));
    }
}

TEST_F(TNFeInutilizacaoTest, TheRequestIsASignedInutNFeThatTheSchemaAndXmlsecAccept) {
    LoopbackHttpsServer servidor(
        [](const RecordedRequest&, size_t) { return ScriptedReply(200, RetornoInutilizacao(102, "Homologado")); });
    ComponenteAutoridade componente(servidor.Url("/ws"), {"NfeInutilizacao_4.00"});
    // The two blanks on each side must be gone from xJust in the request.
    ASSERT_TRUE(componente.Inutilizar("11222333000181", "  " + kJustificativa + "  ", 2024, 1, 10, 20));

    ASSERT_EQ(servidor.Requests().size(), 1u);
    const RecordedRequest pedido = servidor.Requests()[0];
    EXPECT_EQ(AcaoDoPedido(pedido), "http://www.portalfiscal.inf.br/nfe/wsdl/NFeInutilizacao4/nfeInutilizacaoNF");
    // The payload is taken out of the SOAP envelope first, because the schema describes inutNFe
    // and not the envelope.
    const std::string inutNFe = nfecomp::ConteudoDoElemento(pedido.body, "nfeDadosMsg");
    EXPECT_EQ(SchemaErrors(inutNFe, "inutNFe_v4.00.xsd"), "");
    EXPECT_NE(inutNFe.find("<xJust>" + kJustificativa + "</xJust>"), std::string::npos) << "trimmed";
    // xmlsec is told which element carries the signed Id; exit code 0 means that the digest and
    // the signature both hold.
    EXPECT_EQ(XmlsecVerifica(inutNFe, "infInut").exitCode, 0) << XmlsecVerifica(inutNFe, "infInut").output;
}

TEST_F(TNFeInutilizacaoTest, ADocumentThatIsNeitherCnpjNorCpfIsRefusedBeforeSendingAndAnElevenDigitCpfPasses) {
    LoopbackHttpsServer servidor(
        [](const RecordedRequest&, size_t) { return ScriptedReply(200, RetornoInutilizacao(102, "Homologado")); });
    ComponenteAutoridade componente(servidor.Url("/ws"), {"NfeInutilizacao_4.00"});
    // In order: a CNPJ whose last check digit should be 1, a CNPJ one digit short, a CPF whose
    // last check digit should be 5, and nothing at all. The message shows the digits alone, so the
    // empty document gives "CNPJ: , inválido.".
    for (const std::string documento : {"11.222.333/0001-80", "1122233300018", "529.982.247-24", ""}) {
        EXPECT_EQ(Mensagem([&] { componente.Inutilizar(documento, kJustificativa, 2024, 1, 10, 20); }),
                  "CNPJ: " + platform::OnlyNumber(documento) + ", inválido.");
    }
    EXPECT_TRUE(servidor.Requests().empty());

    // With MT set, the CPF request is checked against the schema file of that state instead of the
    // general one.
    componente.Configuracoes().WebServices().SetUF("MT");
    ASSERT_TRUE(componente.Inutilizar("529.982.247-25", kJustificativa, 2024, 1, 10, 20));
    ASSERT_EQ(servidor.Requests().size(), 1u);
    const std::string inutNFe = nfecomp::ConteudoDoElemento(servidor.Requests()[0].body, "nfeDadosMsg");
    EXPECT_NE(inutNFe.find("<CPF>52998224725</CPF>"), std::string::npos);
    EXPECT_EQ(SchemaErrors(inutNFe, "MT_inutNFe_v4.00.xsd"), "");
}

TEST_F(TNFeInutilizacaoTest, ARefusedVoidingRaisesItsReasonOrIsFalseWhenTheLogHandlerTookIt) {
    LoopbackHttpsServer servidor([](const RecordedRequest&, size_t) {
        return ScriptedReply(200, RetornoInutilizacao(241, "Rejeição: Um número da faixa já foi utilizado"));
    });
    ComponenteAutoridade componente(servidor.Url("/ws"), {"NfeInutilizacao_4.00"});
    // With TratarErros still off, the reason sent by the authority becomes the exception text,
    // with nothing added.
    EXPECT_EQ(Mensagem([&] { componente.Inutilizar("11222333000181", kJustificativa, 2024, 1, 10, 20); }),
              "Rejeição: Um número da faixa já foi utilizado");

    componente.TratarErros = true;
    // Emptied so that the last entry can only come from the call that follows.
    componente.Log.clear();
    EXPECT_FALSE(componente.Inutilizar("11222333000181", kJustificativa, 2024, 1, 10, 20));
    EXPECT_EQ(componente.Log.back(), "ERRO: Rejeição: Um número da faixa já foi utilizado");
    EXPECT_TRUE(componente.WebServices().Inutilizacao().XML_ProcInutNFe.empty());
    // The folder itself must be absent: unlike 102 and 563, a 241 leaves no ProcInutNFe behind, in
    // memory or on disk.
    EXPECT_FALSE(fs::exists(componente.Pasta() / "inutilizacoes"));
}

TEST_F(TNFeInutilizacaoTest, AJustificationMustHaveFifteenCharactersAndAModelMustBeOne) {
    ComponenteAutoridade componente("https://127.0.0.1:1/ws", {"NfeInutilizacao_4.00"});
    nfecomp::TNFeInutilizacao& servico = componente.WebServices().Inutilizacao();
    struct Caso {
        std::string valor, mensagem;
    };
    // Blanks are trimmed before the length is judged, so three blanks count as no justification.
    // "Numeração 14ca" has 14 characters but 16 bytes, as ç and ã take two each in UTF-8; a check
    // on bytes would let it pass.
    const Caso casos[] = {
        {"   ", "Informar uma Justificativa para Inutilização de numeração da Nota Fiscal Eletronica"},
        {" Numeração 14ca ",
         "A Justificativa para Inutilização de numeração da Nota Fiscal Eletronica deve ter no minimo 15 caracteres"},
    };
    for (const Caso& caso : casos) EXPECT_EQ(Mensagem([&] { servico.SetJustificativa(caso.valor); }), caso.mensagem);
    servico.SetJustificativa(" Numeração 15car ");
    EXPECT_EQ(servico.Justificativa(), "Numeração 15car") << "fifteen characters, seventeen bytes";

    componente.TratarErros = true;
    // Five characters are still too few, but with the refusal handled the setter goes on and
    // assigns the value.
    servico.SetJustificativa("curta");
    EXPECT_EQ(servico.Justificativa(), "curta") << "stored when the refusal was handled";

    // TratarErros is still on here, and the model check raises all the same, unlike the check of
    // the justification.
    servico.Modelo = 57;
    EXPECT_EQ(Mensagem([&] { servico.Executar(); }), "Modelo Inválido: 57");
}

}  // namespace
}  // namespace quorlen::test
