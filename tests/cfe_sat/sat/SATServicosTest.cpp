// The SAT component's services around its documents: batch files, the sale's
// schema check, the receipt printer and the mail.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "fiscal/cfe_sat/sat/SAT.h"
#include "platform/Exception.h"
#include "platform/Text.h"
#include "tests/cfe_sat/sat/SatNoEmulador.h"
#include "tests/cfe_sat/support/ExtratoGravador.h"
#include "tests/support/MimeMessage.h"
#include "tests/support/Reencoded.h"
#include "tests/support/SmtpRecorder.h"
#include "tests/support/TestCertificates.h"
#include "tests/support/TestSupport.h"

namespace quorlen::test {
namespace {

namespace fs = std::filesystem;
using sat::TDAZoSAT;

// The trim matters because the tests compare this text byte for byte with the pieces cut from a
// batch; a line break at the end of the fixture file would make them differ.
std::string Fixture(const char* nome) { return platform::Trim(ReadFile(FixturePath(std::string("cfe/") + nome))); }

// A coupon of the fixture under another key.
std::string ComChave(std::string xml, const std::string& de, const std::string& para) {
    // Only the quoted Id attribute changes, so other places that hold the same digits keep them.
    // If the old key is not found, the text comes back unchanged.
    return platform::ReplaceAll(xml, "Id=\"" + de + "\"", "Id=\"" + para + "\"");
}

const std::string kChaveSimples = "35240330291465000100599000040190000457316509";
const std::string kChaveNormal = "35240327345678000162599000040190001234829136";
const std::string kChaveTerceira = "35240330291465000100599000040190000467316500";

// Each test gets its own component and its own temporary folder, which the destructor removes even
// when an ASSERT ends the test early.
class LerLoteCFe : public ::testing::Test {
protected:
    ~LerLoteCFe() override { fs::remove_all(pasta_); }

    fs::path Lote(const std::string& texto) {
        const fs::path arquivo = pasta_ / "lote.xml";
        // Binary mode keeps CR LF and UTF-16 bytes as given. The stream is a temporary that closes
        // at the end of the statement, so the file is complete before it is read; a second call
        // replaces the first batch.
        std::ofstream(arquivo, std::ios::binary) << texto;
        return arquivo;
    }
    // Every file written under the folder, with its bytes, by name.
    std::vector<std::pair<std::string, std::string>> Gravados(const fs::path& raiz) const {
        std::vector<std::pair<std::string, std::string>> arquivos;
        for (const auto& entrada : fs::recursive_directory_iterator(raiz))
            if (entrada.is_regular_file())
                arquivos.emplace_back(fs::relative(entrada.path(), raiz).string(), ReadFile(entrada.path()));
        // A directory is walked in no set order, so the list is sorted by relative path to compare
        // with a fixed expectation.
        std::sort(arquivos.begin(), arquivos.end());
        return arquivos;
    }

    TDAZoSAT sat_;
    fs::path pasta_ = MakeTempDir("quorlen-lote");
    const std::string simples_ = Fixture("cfe-simples-completo.xml");
    const std::string normal_ = Fixture("cfe-normal-completo.xml");
    // Built from simples_, so it has to be declared after it: members are initialised in the order
    // they are declared.
    const std::string terceira_ = ComChave(simples_, kChaveSimples, kChaveTerceira);
    const std::string canc_ = Fixture("CFeCanc-completo.xml");
};

TEST_F(LerLoteCFe, SplitsEachBatchKindIntoItsDocuments) {
    // The result says that a batch tag was found, not that documents were: the row without a
    // closing tag returns true and leaves both lists empty.
    const struct {
        const char* caso;
        std::string texto;
        bool resultado;
        std::vector<std::string> cupons, cancelamentos;
    } casos[] = {
        {"neither tag", "<Lote><CFe/></Lote>", false, {}, {}},
        {"no closing batch tag", "<LoteCFe>" + simples_, true, {}, {}},
        {"three coupons between line breaks",
         "<LoteCFe>\r\n" + simples_ + "\r\n\r\n" + normal_ + "\n  " + terceira_ + "\r\n</LoteCFe>\r\n",
         true,
         {kChaveSimples, kChaveNormal, kChaveTerceira},
         {}},
        {"cancellations",
         "<LoteCFeCanc>" + canc_ + "\r\n" + "</LoteCFeCanc>",
         true,
         {},
         {"35240347382916000117590001234560001231234561"}},
    };
    for (const auto& caso : casos) {
        // One component serves all the rows, and the cancellations row expects no coupon after the
        // row that loaded three. The cancellation list is not reset here, which is enough because
        // only the last row fills it.
        sat_.LoteCFe().New();
        EXPECT_EQ(sat_.LerLoteCFe(Lote(caso.texto)), caso.resultado) << caso.caso;
        std::vector<std::string> cupons, cancelamentos;
        for (int i = 0; i < sat_.LoteCFe().Count(); ++i) cupons.push_back(sat_.LoteCFe().Items(i).infCFe.ID);
        for (int i = 0; i < sat_.LoteCFeCanc().Count(); ++i)
            cancelamentos.push_back(sat_.LoteCFeCanc().Items(i).infCFe.ID);
        EXPECT_EQ(cupons, caso.cupons) << caso.caso;
        EXPECT_EQ(cancelamentos, caso.cancelamentos) << caso.caso;
        if (!cupons.empty()) {
            EXPECT_EQ(sat_.LoteCFe().Items(0).XMLOriginal(), simples_) << "read as it stands";
        }
    }
    EXPECT_FALSE(fs::exists(sat_.ConfigArquivos().PastaCFeVenda())) << "nothing is written unless asked";
}

// The documents are the batch's children as a parser sees them: blanks
// inside their tags, or an end tag in a comment, cut nothing apart.
TEST_F(LerLoteCFe, EachDocumentIsAChildOfTheBatchWhateverItsTagsHold) {
    // The comment holds both end tags. A plain text search would cut the first coupon at the first
    // one and end the batch at the second, losing normal_.
    const std::string comComentario = platform::ReplaceAll(simples_, "<ide>", "<!--</CFe></LoteCFe>--><ide>");
    const struct {
        const char* caso;
        std::string texto;
        std::vector<std::string> cupons;
        // The first coupon's text exactly as the batch held it, with the blank in its end tag or
        // its comment. In the last row the coupon left open is dropped without an error and the
        // one before it is kept.
        std::string primeira;
    } casos[] = {
        {"blanks inside the end tags",
         "<LoteCFe >" + platform::ReplaceAll(simples_, "</CFe>", "</CFe >") + normal_ + "</LoteCFe\n>",
         {kChaveSimples, kChaveNormal},
         platform::ReplaceAll(simples_, "</CFe>", "</CFe >")},
        {"end tags in a comment",
         "<LoteCFe>" + comComentario + normal_ + "</LoteCFe>",
         {kChaveSimples, kChaveNormal},
         comComentario},
        {"a coupon left open", "<LoteCFe>" + simples_ + "<CFe><infCFe></LoteCFe>", {kChaveSimples}, simples_},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        // Nothing empties the batch between rows, so each read has to replace what the last one
        // loaded; otherwise the second row would find four coupons.
        ASSERT_TRUE(sat_.LerLoteCFe(Lote(caso.texto)));
        std::vector<std::string> cupons;
        for (int i = 0; i < sat_.LoteCFe().Count(); ++i) cupons.push_back(sat_.LoteCFe().Items(i).infCFe.ID);
        EXPECT_EQ(cupons, caso.cupons);
        if (!cupons.empty()) {
            EXPECT_EQ(sat_.LoteCFe().Items(0).XMLOriginal(), caso.primeira);
        }
    }
}

// A batch in another encoding is read as its declaration or its mark says,
// as each coupon cut from it is then checked and read: never its raw bytes.
TEST_F(LerLoteCFe, ABatchReadsInTheEncodingItDeclares) {
    // The "ã" is one byte in ISO-8859-1 and two in UTF-8, so a batch read in the wrong encoding
    // shows in the issuer's name.
    const std::string lote =
        "<?xml version=\"1.0\"?><LoteCFe>" + platform::ReplaceAll(simples_, "Pao", "Pão") + "</LoteCFe>";
    // In the second row substr(2) drops the two bytes of the byte order mark, leaving the reader
    // only the declaration and the byte pattern to go by.
    const struct {
        const char* caso;
        std::string bytes;
    } casos[] = {
        {"ISO-8859-1", DeclaringEncoding(InLatin1(lote).value(), "ISO-8859-1")},
        {"UTF-16 without a mark", InUtf16(DeclaringEncoding(lote, "UTF-16"), false).substr(2)},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        ASSERT_TRUE(sat_.LerLoteCFe(Lote(caso.bytes)));
        ASSERT_EQ(sat_.LoteCFe().Count(), 1);
        EXPECT_EQ(sat_.LoteCFe().Items(0).Emit.xNome, "Padaria Pão Quente ME");
    }
}

// A coupon of the batch, read with the structure the batch's scan made, reads
// as the same text read alone: the same model written back, and a coupon
// refused alone (a second infCFe) refused in the batch too.
TEST_F(LerLoteCFe, ACouponReadsInTheBatchAsItReadsAlone) {
    // The comment stands before the coupon and holds an opening tag. It must not start a coupon of
    // its own, yet it belongs to the piece: XMLOriginal gives it back, without the blank that
    // separated the two coupons.
    const std::string comentado = "<!-- <CFe> -->" + normal_;
    ASSERT_TRUE(sat_.LerLoteCFe(Lote("<LoteCFe>" + simples_ + " " + comentado + "</LoteCFe>")));
    ASSERT_EQ(sat_.LoteCFe().Count(), 2);
    // Each text is read twice, alone and in the batch. XMLOriginal compares the text, while
    // GerarXML writes both models out again, so a field read differently would show.
    for (const auto& [i, texto] : {std::pair{0, simples_}, std::pair{1, comentado}}) {
        sat::TCFe sozinho;
        sozinho.SetXMLString(texto);
        EXPECT_EQ(sat_.LoteCFe().Items(i).XMLOriginal(), texto);
        EXPECT_EQ(sat_.LoteCFe().Items(i).GerarXML(false), sozinho.GerarXML(false)) << i;
    }
    const std::string dois = platform::ReplaceAll(simples_, "</CFe>", "<infCFe/></CFe>");
    EXPECT_THROW(sat::TCFe().SetXMLString(dois), platform::Exception);
    // A complete coupon that is malformed makes the whole read raise, unlike one left open, which
    // is skipped.
    EXPECT_THROW(sat_.LerLoteCFe(Lote("<LoteCFe>" + dois + "</LoteCFe>")), platform::Exception);
}

TEST_F(LerLoteCFe, WritesEachPieceAsItStandsUnderItsKey) {
    sat_.ConfigArquivos().SetPastaCFeVenda((pasta_ / "vendas").string());
    sat_.ConfigArquivos().SetPastaCFeCancelamento((pasta_ / "cancelamentos").string());
    sat_.ConfigArquivos().SepararPorCNPJ = true;

    ASSERT_TRUE(sat_.LerLoteCFe(Lote("<LoteCFe>" + simples_ + "\r\n" + normal_ + "</LoteCFe>"), true));
    // The folder matches digits 7 to 20 of the key: 35240330291465000100... goes under
    // 30291465000100. The file is "AD" plus the key, or "ADC" for a cancellation. normal_ comes
    // first only because Gravados sorts by path.
    EXPECT_EQ(Gravados(pasta_ / "vendas"), (std::vector<std::pair<std::string, std::string>>{
                                               {"27345678000162/AD" + kChaveNormal + ".xml", normal_},
                                               {"30291465000100/AD" + kChaveSimples + ".xml", simples_},
                                           }));
    EXPECT_EQ(sat_.CFe().infCFe.ID, kChaveNormal) << "the component's coupon names the last file";
    // The component's own coupon takes the key without the items, so the documents themselves are
    // to be read from LoteCFe().
    EXPECT_EQ(sat_.CFe().Det.Count(), 0);

    ASSERT_TRUE(sat_.LerLoteCFe(Lote("<LoteCFeCanc>" + canc_ + "</LoteCFeCanc>"), true));
    const auto cancelamentos = Gravados(pasta_ / "cancelamentos");
    ASSERT_EQ(cancelamentos.size(), 1u);
    EXPECT_EQ(cancelamentos[0].first, "47382916000117/ADC35240347382916000117590001234560001231234561.xml");
    EXPECT_EQ(cancelamentos[0].second, canc_);
}

// Each piece is read and written as a text read line by line has it, with
// CR LF line breaks, whatever breaks the file used.
TEST_F(LerLoteCFe, EachPieceTakesCrLfLineBreaksWhateverTheFileUsed) {
    sat_.ConfigArquivos().SetPastaCFeVenda((pasta_ / "vendas").string());
    sat_.ConfigArquivos().SetPastaCFeCancelamento((pasta_ / "cancelamentos").string());
    // Puts a CR LF between adjoining tags, which is the form every pass must end in. comQuebra
    // then turns those into the break under test for the input only.
    const std::string cupom = platform::ReplaceAll(simples_, "><", ">\r\n<");
    for (const std::string quebra : {"\n", "\r", "\r\n"}) {
        // Spells the break out, since it would be invisible in a failure message: "\r\n" shows as
        // CRLF.
        SCOPED_TRACE(platform::ReplaceAll(platform::ReplaceAll(quebra, "\r", "CR"), "\n", "LF"));
        const auto comQuebra = [&](const std::string& texto) { return platform::ReplaceAll(texto, "\r\n", quebra); };
        ASSERT_TRUE(sat_.LerLoteCFe(Lote("<LoteCFe>" + quebra + comQuebra(cupom) + quebra + "</LoteCFe>"), true));
        ASSERT_EQ(sat_.LoteCFe().Count(), 1);
        EXPECT_EQ(sat_.LoteCFe().Items(0).infCFe.ID, kChaveSimples);
        EXPECT_EQ(sat_.LoteCFe().Items(0).XMLOriginal(), cupom);
        EXPECT_EQ(ReadFile(pasta_ / "vendas" / ("AD" + kChaveSimples + ".xml")), cupom);

        ASSERT_TRUE(sat_.LerLoteCFe(Lote("<LoteCFeCanc>" + comQuebra(canc_) + "</LoteCFeCanc>"), true));
        ASSERT_EQ(sat_.LoteCFeCanc().Count(), 1);
        const auto cancelamentos = Gravados(pasta_ / "cancelamentos");
        // All three passes write the same key to the same name, so the file is replaced and the
        // count stays at one.
        ASSERT_EQ(cancelamentos.size(), 1u);
        EXPECT_EQ(cancelamentos[0].second, canc_);
    }
}

TEST_F(LerLoteCFe, AKeyFromTheBatchCannotNameAFileOutsideTheFolder) {
    sat_.ConfigArquivos().SetPastaCFeVenda((pasta_ / "vendas").string());
    // This Id holds no key at all, and the read raises an EDAZoSATErro instead of writing. Erro
    // catches only that type, so another exception would fail the test.
    const std::string fora = ComChave(simples_, kChaveSimples, "../../fora");
    EXPECT_NE(Erro([&] { sat_.LerLoteCFe(Lote("<LoteCFe>" + fora + "</LoteCFe>"), true); }), "");
    EXPECT_FALSE(fs::exists(pasta_ / "fora.xml"));
    EXPECT_FALSE(fs::exists(pasta_.parent_path() / "fora.xml"));

    // With a real key behind the climbing path, the coupon is accepted and the file is named by
    // the key alone, inside the configured folder.
    const std::string subindo = ComChave(simples_, kChaveSimples, "../../" + kChaveSimples);
    ASSERT_TRUE(sat_.LerLoteCFe(Lote("<LoteCFe>" + subindo + "</LoteCFe>"), true));
    EXPECT_TRUE(fs::exists(pasta_ / "vendas" / ("AD" + kChaveSimples + ".xml")));
}

TEST(TDAZoSATServicos, ValidarDadosVendaChecksTheSaleAgainstTheConfiguredSchema) {
    TDAZoSAT sat;
    sat.Config().SetXmlSignLib(nfecomp::TSSLXmlSignLib::xsLibXml2);
    // Starts with a text so that the empty one expected below proves the message is cleared even
    // when the call raises.
    std::string msgErro = "antes";
    EXPECT_EQ(Erro([&] { sat.ValidarDadosVenda("<CFe/>", msgErro); }), "Config.ArqSchema não informado");
    EXPECT_EQ(msgErro, "");

    sat.Config().ArqSchema = FixturePath("cfe/dadosvenda-teste.xsd").string();
    // The schema setting is checked before the data, which is why the call above complained of the
    // schema. Data made only of blanks counts as missing.
    EXPECT_EQ(Erro([&] { sat.ValidarDadosVenda(" \r\n", msgErro); }), "Parâmetro: \"dadosVenda\" não informado");

    const std::string venda = Fixture("cfe-simples-dadosvenda.xml");
    EXPECT_TRUE(sat.ValidarDadosVenda(venda, msgErro));
    EXPECT_EQ(msgErro, "");

    // A sale that breaks the schema does not raise: the call returns false and the message names
    // the element. Exceptions are kept for a missing setting or parameter.
    const std::string semCaixa = platform::ReplaceAll(venda, "<numeroCaixa>012</numeroCaixa>", "");
    EXPECT_FALSE(sat.ValidarDadosVenda(semCaixa, msgErro));
    EXPECT_NE(msgErro.find("numeroCaixa"), std::string::npos) << msgErro;
}

TEST(TDAZoSATServicos, PrintingNeedsAPrinterAndALoadedDocument) {
    TDAZoSAT sat;
    EXPECT_EQ(Erro([&] { sat.ImprimirExtrato(); }), "Nenhum componente \"DAZoSATExtrato\" associado");
    EXPECT_EQ(Erro([&] { sat.ImprimirExtratoCancelamento(); }), "Nenhum componente \"DAZoSATExtrato\" associado");

    ExtratoGravador extrato;
    sat.SetExtrato(&extrato);
    EXPECT_EQ(Erro([&] { sat.ImprimirExtrato(); }), "Nenhum CFe carregado na memória");
    EXPECT_EQ(Erro([&] { sat.ImprimirExtratoResumido(); }), "Nenhum CFe carregado na memória");
    EXPECT_EQ(Erro([&] { sat.ImprimirExtratoCancelamento(); }), "Nenhum CFeCanc ou CFe carregado na memória");
    // The refused calls stopped before the printer, so the three requests counted further down are
    // the three accepted ones.
    EXPECT_TRUE(extrato.pedidos.empty());

    // A key alone makes a document count as loaded. The cancellation receipt accepts either the
    // coupon or the cancellation, so it prints here with CFeCanc still empty.
    sat.CFe().infCFe.ID = kChaveSimples;
    sat.ImprimirExtratoCancelamento();
    sat.ImprimirExtratoResumido();
    // Clearing the coupon's key leaves the cancellation as the only document that can let the last
    // print through.
    sat.CFe().infCFe.ID.clear();
    sat.CFeCanc().infCFe.ID = "35240347382916000117590001234560001231234561";
    sat.ImprimirExtratoCancelamento();

    ASSERT_EQ(extrato.pedidos.size(), 3u);
    EXPECT_EQ(extrato.pedidos[0].operacao, "ImprimirExtratoCancelamento");
    // Addresses are compared: the printer is handed the component's own documents, not copies.
    EXPECT_EQ(extrato.pedidos[0].cfe, &sat.CFe());
    EXPECT_EQ(extrato.pedidos[0].cfeCanc, &sat.CFeCanc());
    EXPECT_EQ(extrato.pedidos[1].operacao, "ImprimirExtratoResumido");
    EXPECT_EQ(extrato.pedidos[2].operacao, "ImprimirExtratoCancelamento");
}

class SATEnviarEmail : public ::testing::Test {
protected:
    // The mail goes to a recorder on this machine, whose port is asked for at run time, and the
    // test authority's file is what its certificate is checked against.
    SATEnviarEmail() {
        mail_.Host = "127.0.0.1";
        mail_.Port = smtp_.Port();
        mail_.CaFile = TestCertificates().caFile.string();
        mail_.From = "sat@loja.com.br";
        sat_.SetMAIL(&mail_);
    }
    ~SATEnviarEmail() override { fs::remove_all(pasta_); }

    // Each leaf of the message as "name:bytes" for attachments, "type:text" for bodies.
    static std::vector<std::string> Partes(const MimePart& mensagem) {
        std::vector<std::string> partes;
        for (const MimePart* parte : mensagem.Leaves()) {
            const std::string nome = parte->Parameter("Content-Disposition", "filename");
            partes.push_back((nome.empty() ? parte->ContentType() : nome) + ":" + parte->body);
        }
        return partes;
    }

    // Members are destroyed in reverse order, so sat_ goes before the mail_ it points to, and
    // mail_ before the server it talks to.
    SmtpRecorder smtp_;
    platform::TDAZoMail mail_;
    TDAZoSAT sat_;
    fs::path pasta_ = MakeTempDir("quorlen-sat-email");
};

TEST_F(SATEnviarEmail, TheCouponTravelsAsItsOwnXmlWithTheMessage) {
    const fs::path extrato = pasta_ / "extrato.pdf";
    std::ofstream(extrato, std::ios::binary) << "%PDF-1.4 extrato";
    sat_.CFe().SetXMLString(Fixture("cfe-simples-completo.xml"));

    // The blank copy address is skipped, so the message has two recipients. The two HTML lines are
    // joined with CR LF and also sent as plain text without their tags.
    sat_.EnviarEmail("cliente@exemplo.com.br", "Seu cupom — Padaria São José",
                     {"<p>Olá,</p>", "<p>segue o <b>CF-e</b></p>"}, {"contador@escritorio.com.br", " "},
                     {extrato.string()});

    ASSERT_EQ(smtp_.Mails().size(), 1u);
    const RecordedMail enviado = smtp_.Mails()[0];
    EXPECT_EQ(enviado.recipients, (std::vector<std::string>{"cliente@exemplo.com.br", "contador@escritorio.com.br"}));
    const MimePart mensagem = enviado.Message();
    EXPECT_EQ(DecodeHeaderWords(mensagem.Header("Subject")), "Seu cupom — Padaria São José");
    EXPECT_EQ(Partes(mensagem), (std::vector<std::string>{
                                    "text/plain:Olá,\r\nsegue o CF-e\r\n",
                                    "text/html:<p>Olá,</p>\r\n<p>segue o <b>CF-e</b></p>\r\n",
                                    "AD" + kChaveSimples + ".xml:" + sat_.CFe().XMLOriginal(),
                                    "extrato.pdf:%PDF-1.4 extrato",
                                }));
}

TEST_F(SATEnviarEmail, ACouponWithoutTextIsGeneratedAndTheLongFormTakesAnyStream) {
    // Only the key and one CNPJ are set and no XML was loaded, so EnviarEmail has to generate the
    // text; it stays in XMLOriginal, where the attachment can be compared with it.
    sat_.CFe().infCFe.ID = kChaveNormal;
    sat_.CFe().ide.CNPJ = "18407251000150";
    sat_.EnviarEmail("cliente@exemplo.com.br", "Cupom");
    ASSERT_FALSE(sat_.CFe().XMLOriginal().empty());

    std::istringstream outro("<CFeCanc/>");
    // The long form attaches the given stream under the given name in place of the coupon. The
    // stream is passed by address, so it has to live until the call returns.
    sat_.EnviarEmail("fiscal@exemplo.com.br", "Cancelamento", "cancelamento.xml", {}, {}, {}, &outro);

    ASSERT_EQ(smtp_.Mails().size(), 2u);
    const auto primeiro = Partes(smtp_.Mails()[0].Message());
    ASSERT_EQ(primeiro.size(), 2u);
    EXPECT_EQ(primeiro[1], "AD" + kChaveNormal + ".xml:" + sat_.CFe().XMLOriginal());
    EXPECT_EQ(Partes(smtp_.Mails()[1].Message()).back(), "cancelamento.xml:<CFeCanc/>");
}

TEST(TDAZoSATServicos, MailNeedsAMailComponentAndForgetsOneThatIsGone) {
    TDAZoSAT sat;
    EXPECT_EQ(Erro([&] { sat.EnviarEmail("cliente@exemplo.com.br", "Cupom"); }), "Componente DAZoMail não associado");
    auto mail = std::make_unique<platform::TDAZoMail>();
    sat.SetMAIL(mail.get());
    // The component holds a plain pointer it does not own. Destroying the mail object has to reset
    // it, or MAIL() would return a dangling address.
    mail.reset();
    EXPECT_EQ(sat.MAIL(), nullptr);
}

}  // namespace
}  // namespace quorlen::test
