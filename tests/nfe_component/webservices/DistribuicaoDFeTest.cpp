// The distribution service against the loopback authority, driven through
// the component's operations: the request, and the documents of the reply
// named, listed and written by kind.
#include "fiscal/nfe_component/webservices/DistribuicaoDFe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "fiscal/common/DFeException.h"
#include "fiscal/common/xml/XmlTexto.h"
#include "fiscal/nfe_component/webservices/WebServices.h"
#include "platform/Base64.h"
#include "platform/Compression.h"
#include "platform/Text.h"
#include "tests/nfe_component/webservices/AutoridadeEventos.h"
#include "tests/support/CompressedPayloads.h"
#include "tests/support/SchemaCheck.h"

namespace quorlen::test {
namespace {

namespace fs = std::filesystem;

// This key embeds kCnpj as its issuer. The fixtures must carry this exact key, because the
// expected file names are built from it and one test finds it in resNFe.xml by text replacement.
const std::string kChave = "35240111222333000181550010000001231123456780";
const std::string kCnpj = "11222333000181";

std::string Distribuido(const std::string& nome) { return ReadFile(FixturePath("nfe_component/distribuicao/" + nome)); }

// The bytes must already be compressed: only base64 is applied here. The NSU goes in exactly as
// given, so "301" stays three digits and is found again in that form in the log lines.
std::string DocZip(const std::string& nsu, const std::string& schema, const std::string& bytes) {
    return "<docZip NSU=\"" + nsu + "\" schema=\"" + schema + "\">" + platform::EncodeBase64(bytes) + "</docZip>";
}

// escapado: the result sent as escaped text, as some servers do.
std::string RespostaDistribuicao(const std::vector<std::string>& docZips, int cStat = 138, bool escapado = false) {
    // The items are joined in the order given, which fixes the index each one has later in docZip.
    std::string lote;
    for (const std::string& d : docZips) lote += d;
    // Every code other than 137 and 138 gets the rejection text, so 656 yields "Rejeição: Consumo
    // Indevido".
    const std::string motivo = cStat == 137   ? "Nenhum documento localizado"
                               : cStat == 138 ? "Documento localizado"
                                              : "Rejeição: Consumo Indevido";
    // The last and highest NSU are fixed at 204 and 210 whatever items are passed. With no items
    // the loteDistDFeInt element is left out entirely rather than sent empty.
    const std::string retorno =
        "<retDistDFeInt xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.01\"><tpAmb>2</tpAmb>"
        "<verAplic>1.5.11</verAplic><cStat>" +
        std::to_string(cStat) + "</cStat><xMotivo>" + motivo +
        "</xMotivo><dhResp>2024-01-18T10:00:00-03:00</dhResp><ultNSU>000000000000204</ultNSU>"
        "<maxNSU>000000000000210</maxNSU>" +
        (lote.empty() ? "" : "<loteDistDFeInt>" + lote + "</loteDistDFeInt>") + "</retDistDFeInt>";
    // When escapado is set, only the inner result is escaped. The envelope around it stays markup,
    // so the reader meets the whole retDistDFeInt as the text of one element.
    return "<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body>"
           "<nfeDistDFeInteresseResponse xmlns=\"" +
           kWsdl + "NFeDistribuicaoDFe\"><nfeDistDFeInteresseResult>" +
           (escapado ? common::ConverterEntidadesXml(retorno) : retorno) +
           "</nfeDistDFeInteresseResult></nfeDistDFeInteresseResponse></soap:Body></soap:Envelope>";
}

// The four kinds of document, one per compression.
std::vector<std::string> QuatroDocumentos() {
    return {
        DocZip("000000000000201", "resNFe_v1.01.xsd", GzipStream(Distribuido("resNFe.xml"))),
        DocZip("000000000000202", "resEvento_v1.01.xsd", ZlibStream(Distribuido("resEvento.xml"))),
        DocZip("000000000000203", "procNFe_v4.00.xsd", ZipArchive({{"nfe.xml", Distribuido("nfeProc.xml")}})),
        DocZip("000000000000204", "procEventoNFe_v1.00.xsd", GzipStream(Distribuido("procEventoNFe.xml"))),
    };
}

// The server's handler reads resposta at each request, so a test chooses the reply by assigning
// that member before it calls an operation, and may change it between calls. The component is
// built from the server and distribuicao refers into the component, so those three must stay
// declared in this order. Left alone, the reply is 137 with no documents.
class TDistribuicaoDFeTest : public ::testing::Test {
protected:
    // The documents of the lot are to be filed, and nothing else: the test of bad items counts the
    // files under the component's folder and expects exactly one.
    TDistribuicaoDFeTest() {
        componente.nfe.Configuracoes().Arquivos().Salvar = true;
        componente.nfe.Configuracoes().Geral().Salvar = false;
    }

    LoopbackHttpsServer servidor{[this](const RecordedRequest&, size_t) { return ScriptedReply(200, resposta); }};
    ComponenteEventos componente{servidor};
    nfecomp::TDistribuicaoDFe& distribuicao = componente.nfe.WebServices().DistribuicaoDFe();
    std::string resposta = RespostaDistribuicao({}, 137);
};

// Each case runs one operation and compares the whole message it built. An NSU is trimmed and
// filled with zeros to fifteen digits: " 2147483648 " becomes 000002147483648 and "205" becomes
// 000000000000205. The first value is one more than a signed 32-bit integer holds, so a narrower
// conversion would show. The key is only trimmed. A reply of 137 counts as success, hence the
// assertion that each operation returns true.
TEST_F(TDistribuicaoDFeTest, EachFormSendsTheGoldenRequestToTheNationalService) {
    struct Caso {
        const char* nome;
        std::function<bool(nfecomp::TDAZoNFe&)> operacao;
        std::string selecao;
    };
    const Caso casos[] = {
        {"from the last NSU, above 32 bits",
         [](nfecomp::TDAZoNFe& c) { return c.DistribuicaoDFePorUltNSU(35, kCnpj, " 2147483648 "); },
         "<distNSU><ultNSU>000002147483648</ultNSU></distNSU>"},
        {"one NSU", [](nfecomp::TDAZoNFe& c) { return c.DistribuicaoDFePorNSU(35, kCnpj, "205"); },
         "<consNSU><NSU>000000000000205</NSU></consNSU>"},
        {"one key", [](nfecomp::TDAZoNFe& c) { return c.DistribuicaoDFePorChaveNFe(35, kCnpj, " " + kChave); },
         "<consChNFe><chNFe>" + kChave + "</chNFe></consChNFe>"},
    };
    const std::string servico = kWsdl + "NFeDistribuicaoDFe";
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        ASSERT_TRUE(caso.operacao(componente.nfe));
        // Built without the nfeDadosMsg wrapper so that the same text serves twice: wrapped for
        // the comparison with DadosMsg, and bare for the schema, whose root is distDFeInt.
        const std::string distDFeInt =
            "<distDFeInt xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.01\"><tpAmb>2</tpAmb>"
            "<cUFAutor>35</cUFAutor><CNPJ>11222333000181</CNPJ>" +
            caso.selecao + "</distDFeInt>";
        EXPECT_EQ(distribuicao.DadosMsg, "<nfeDadosMsg>" + distDFeInt + "</nfeDadosMsg>");
        EXPECT_EQ(SchemaErrors(distDFeInt, "distDFeInt_v1.01.xsd"), "");
        // The server keeps the requests of the earlier cases too, so the last one belongs to this
        // case.
        const RecordedRequest pedido = servidor.Requests().back();
        EXPECT_EQ(pedido.target, "/AN-dist");
        EXPECT_EQ(pedido.Header("Content-Type"),
                  "application/soap+xml; charset=utf-8; action=\"" + servico + "/nfeDistDFeInteresse\"");
        // The operation element sits between the SOAP body and nfeDadosMsg and carries the service
        // namespace. The next check rules out a SOAP header by looking for the word anywhere in
        // the request.
        EXPECT_NE(pedido.body.find("<soap12:Body><nfeDistDFeInteresse xmlns=\"" + servico + "\"><nfeDadosMsg>"),
                  std::string::npos);
        EXPECT_EQ(pedido.body.find("Header"), std::string::npos);
        EXPECT_TRUE(distribuicao.ListaArqs().empty()) << "no docZip, nothing listed";
        EXPECT_EQ(distribuicao.Msg, "Nenhum documento localizado");
    }
}

// Runs the same reply twice, with event saving on and then off. The names, the list and the parsed
// items must be the same in both passes; only the presence of the two event files on disk may
// change.
TEST_F(TDistribuicaoDFeTest, TheFourKindsAreNamedFromGzipZlibAndZipAndEventsAreWrittenOnlyWithSalvarEvento) {
    resposta = RespostaDistribuicao(QuatroDocumentos());
    // In the order of QuatroDocumentos. A document is named by its key; an event by its type, the
    // key and a two-digit sequence, so type 110110 with sequence 02 gives 110110, the key, then
    // 02.
    const std::string nomes[] = {
        kChave + "-resNFe.xml",
        "110111" + kChave + "01-resEventoNFe.xml",
        kChave + "-nfe.xml",
        "110110" + kChave + "02-procEventoNFe.xml",
    };
    // Parallel to nomes: true marks the items whose file depends on SalvarEvento.
    const bool evento[] = {false, true, false, true};
    for (const bool salvarEvento : {true, false}) {
        SCOPED_TRACE(salvarEvento ? "SalvarEvento on" : "SalvarEvento off");
        // Without this, the event files written in the first pass would still be there in the
        // second, and the check that they are absent would fail.
        fs::remove_all(componente.pasta);
        componente.nfe.Configuracoes().Arquivos().SalvarEvento = salvarEvento;
        ASSERT_TRUE(componente.nfe.DistribuicaoDFePorUltNSU(35, kCnpj, "200"));

        // Fetched again in each pass, after the call that fills it.
        const auto& itens = *distribuicao.retDistDFeInt().docZip;
        ASSERT_EQ(itens.Count(), 4);
        // Four in the second pass as well, which shows that a call starts the list afresh instead
        // of adding to the previous one.
        ASSERT_EQ(distribuicao.ListaArqs().size(), 4u);
        for (int i = 0; i < 4; ++i) {
            const fs::path arquivo = distribuicao.ListaArqs()[static_cast<size_t>(i)];
            EXPECT_EQ(arquivo.filename().string(), nomes[i]);
            EXPECT_EQ(itens.Items(i).NomeArq, arquivo.string());
            // An event not saved still has its path listed and in NomeArq, so a listed path is no
            // proof of a file. For item 1 with SalvarEvento off the expected value is false; for
            // item 0 it is true in both passes.
            EXPECT_EQ(fs::exists(arquivo), !evento[i] || salvarEvento) << arquivo;
            if (fs::exists(arquivo)) {
                EXPECT_EQ(ReadFile(arquivo), itens.Items(i).XML);
            }
        }
        // After a call NomeArq holds the path of the last document of the lot, here an event, even
        // when that event was not written.
        EXPECT_EQ(distribuicao.NomeArq(), distribuicao.ListaArqs().back());
        // Accented names arrive as UTF-8 in one document and as references in the other.
        EXPECT_EQ(itens.Items(0).resDFe.xNome, "Padaria São João Ltda");
        EXPECT_EQ(itens.Items(2).resDFe.xNome, "Padaria São João Ltda");
    }
}

// Three items that cannot be filed come before a good one, so the test also shows that a failing
// item does not stop the loop over the lot. The operation still returns true, and each bad item
// stays in docZip at its own index.
TEST_F(TDistribuicaoDFeTest, BadItemsAreKeptAndWarnedWithoutAFileAndTheRestIsFiled) {
    const std::string resumo = Distribuido("resNFe.xml");
    // The key becomes a relative path that climbs out of the folder. As file names are built from
    // the key, the item must end with no name and no file.
    const std::string chaveComPasta = platform::ReplaceAll(resumo, kChave, "../../../etc/x");
    resposta = RespostaDistribuicao({
        DocZip("301", "resFuturo_v9.00.xsd", GzipStream(resumo)),
        DocZip("302", "resNFe_v1.01.xsd", GzipStream(chaveComPasta)),
        DocZip("303", "resNFe_v1.01.xsd", ZlibStream(std::string(platform::kMaxDecompressedSize + 1, ' '))),
        DocZip("304", "resNFe_v1.01.xsd", GzipStream(resumo)),
    });
    ASSERT_TRUE(componente.nfe.DistribuicaoDFePorUltNSU(35, kCnpj, "300"));

    const auto& itens = *distribuicao.retDistDFeInt().docZip;
    ASSERT_EQ(itens.Count(), 4);
    EXPECT_FALSE(itens.Items(0).schema.has_value());
    EXPECT_FALSE(itens.Items(0).XML.empty()) << "an unknown schema is still read";
    EXPECT_EQ(itens.Items(2).XML, "") << "over the cap";
    for (int i = 0; i < 3; ++i) EXPECT_EQ(itens.Items(i).NomeArq, "") << i;
    ASSERT_EQ(distribuicao.ListaArqs().size(), 1u);
    EXPECT_EQ(fs::path(distribuicao.ListaArqs()[0]).filename().string(), kChave + "-resNFe.xml");

    // Looks at the disk and not just at ListaArqs, so a file written without being listed would be
    // noticed, in whatever subfolder it landed.
    std::vector<fs::path> escritos;
    for (const auto& entrada : fs::recursive_directory_iterator(componente.pasta))
        if (entrada.is_regular_file()) escritos.push_back(entrada.path());
    ASSERT_EQ(escritos.size(), 1u);
    EXPECT_EQ(escritos[0].string(), distribuicao.ListaArqs()[0]);
    // Only the start of the warning is compared, since the reason differs from item to item. The
    // colon after the number keeps 301 from matching a longer NSU.
    for (const char* nsu : {"301", "302", "303"}) {
        const std::string marca = std::string("docZip NSU=") + nsu + ": ";
        EXPECT_TRUE(std::any_of(componente.Log.begin(), componente.Log.end(), [&](const std::string& linha) {
            return linha.rfind(marca, 0) == 0;
        })) << nsu;
    }
}

TEST_F(TDistribuicaoDFeTest, AReplySentAsEscapedTextIsReadLikeMarkup) {
    resposta =
        RespostaDistribuicao({DocZip("201", "resNFe_v1.01.xsd", GzipStream(Distribuido("resNFe.xml")))}, 138, true);
    ASSERT_TRUE(componente.nfe.DistribuicaoDFePorUltNSU(35, kCnpj, "200"));
    // Read from the envelope's inner result, so it holds a value only if the escaped text was
    // parsed as XML.
    EXPECT_EQ(distribuicao.retDistDFeInt().ultNSU, "000000000000204");
    ASSERT_EQ(distribuicao.ListaArqs().size(), 1u);
    EXPECT_EQ(distribuicao.retDistDFeInt().docZip->Items(0).resDFe.xNome, "Padaria São João Ltda");
}

// A reply declaring a document type is refused with the reason; a document
// of the lot declaring one is an item read no further, with its warning.
TEST_F(TDistribuicaoDFeTest, ADocumentTypeInTheReplyOrInADocumentIsRefusedWithItsReason) {
    const std::string recusado =
        "XML recusado: o documento traz uma declaração DOCTYPE, que nenhum documento fiscal usa";
    // The declaration is inserted in the escaped form, where it is plain text to the parser of the
    // envelope and appears only once the result is unescaped. The closing tag starts with "&lt;/",
    // so the replacement touches the opening tag alone.
    resposta =
        platform::ReplaceAll(RespostaDistribuicao({}, 137, true), "&lt;retDistDFeInt",
                             "&lt;!DOCTYPE retDistDFeInt [&lt;!ENTITY x &quot;y&quot;&gt;]&gt;&lt;retDistDFeInt");
    try {
        componente.nfe.DistribuicaoDFePorNSU(35, kCnpj, "1");
        ADD_FAILURE() << "no exception";
    } catch (const common::EDAZoDFeException& e) {
        // Only the end of the message is compared: the reason must stand last, on a line of its
        // own.
        EXPECT_TRUE(std::string(e.what()).ends_with("\r\n" + recusado)) << e.what();
    }

    // The same declaration inside one document costs only that document: item 401 stays in the
    // count of two, while 402 is the one listed.
    resposta =
        RespostaDistribuicao({DocZip("401", "resNFe_v1.01.xsd",
                                     GzipStream("<!DOCTYPE resNFe [<!ENTITY x \"y\">]>" + Distribuido("resNFe.xml"))),
                              DocZip("402", "resNFe_v1.01.xsd", GzipStream(Distribuido("resNFe.xml")))});
    ASSERT_TRUE(componente.nfe.DistribuicaoDFePorUltNSU(35, kCnpj, "400"));
    EXPECT_EQ(distribuicao.retDistDFeInt().docZip->Count(), 2);
    EXPECT_EQ(distribuicao.ListaArqs().size(), 1u);
    EXPECT_TRUE(std::any_of(componente.Log.begin(), componente.Log.end(),
                            [&](const std::string& linha) { return linha == "docZip NSU=401: " + recusado; }));
}

// The same refusal is met in two ways. Unhandled, it raises an exception whose whole message is
// the reply's xMotivo; with TratarErros set, the operation returns false and the reason is the
// last log line, after "ERRO: ".
TEST_F(TDistribuicaoDFeTest, ARefusalRaisesTheReplysReasonOrIsFalseWhenHandled) {
    resposta = RespostaDistribuicao({}, 656);
    try {
        componente.nfe.DistribuicaoDFePorNSU(35, kCnpj, "1");
        ADD_FAILURE() << "no exception";
    } catch (const common::EDAZoDFeException& e) {
        EXPECT_STREQ(e.what(), "Rejeição: Consumo Indevido");
    }
    componente.TratarErros = true;
    EXPECT_FALSE(componente.nfe.DistribuicaoDFePorNSU(35, kCnpj, "1"));
    EXPECT_EQ(componente.Log.back(), "ERRO: Rejeição: Consumo Indevido");
}

}  // namespace
}  // namespace quorlen::test
