/*
 * Attaches the XML of a SAT coupon, and of its cancellation, to one store operation and checks
 * what the tables hold afterwards. A test calls Criar to leave a single operation row; AnexarCFe,
 * AnexarCancelamento and AnexarBytes then put a path in arquivo_ and go through Anexar. That call
 * reopens the operations query and runs the attach, whose results the assertions read from cfe_,
 * cancelamento_, mensagem_ and the rows. A cancellation is accepted only after its coupon is
 * attached, so the order of the two calls matters. The second fixture signs its own pair of
 * documents, so that the same content can be attached in several encodings.
 */
#include "app/loja/AnexoSAT.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <vector>

#include "app/loja/Filtro.h"
#include "app/loja/FiltroOperacoes.h"
#include "app/loja/TorLibXE_Fiscal.h"
#include "fiscal/cfe_sat/canc/CFeCanc.h"
#include "fiscal/cfe_sat/cfe/CFe.h"
#include "platform/CodePage.h"
#include "tests/app/loja/AnexoFixture.h"
#include "tests/cfe_sat/support/CFeComparacao.h"
#include "tests/cfe_sat/support/VariantesAssinadas.h"
#include "tests/nfe_component/ssl/SSLTestSupport.h"
#include "tests/support/Reencoded.h"

namespace quorlen::test {
namespace {

using app::kAnexoAutorizacao;
using app::kAnexoCancelamento;

// The UTF-8 byte order mark, expected in front of the text kept for a file that came in UTF-16.
constexpr const char* kMarcaUtf8 = "\xEF\xBB\xBF";
constexpr const char* kSemAutorizacao =
    "Ainda não foi anexado o XML de autorização do SATCF-e ou as chaves de acesso são diferentes !";

// Operation 5 of store 1 of 15 March 2024, an order or a closing, worth what
// the coupon holds (147.48), on the CF-e page's operations query.
class AnexoSATTest : public AnexoFixture {
protected:
    // A skip or a fatal failure in the base SetUp returns only from that function, so it is tested
    // again here before conexao_ is dereferenced.
    void SetUp() override {
        AnexoFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        query_ = std::make_unique<platform::DbQuery>(*conexao_);
    }
    void TearDown() override {
        // The query was built on the base fixture's connection, so it is released before the base
        // takes that connection down.
        query_.reset();
        AnexoFixture::TearDown();
    }

    // The defaults are an order the fixture coupon fits: no number yet and the coupon's own value.
    // Both numero and valor go into the SQL without quotes, which lets numero be NULL as well as a
    // number.
    struct Operacao {
        std::string origem = "PED";
        std::string tipo;
        std::string status = "Reser";
        std::string numero = "NULL";  // CFINCF, as SQL
        std::string valor = "147.48";
    };
    // The origin is spliced into table and column names: "FCO" gives TQFCOCFI and CFICODFCO. The
    // date column does not follow that pattern alone, hence its own choice between the two names.
    void Criar(const Operacao& op) {
        const std::string o = op.origem;
        const std::string data = o == "PED" ? "CFIDTEPED" : "CFIDATFCO";
        // Emptying the four tables first leaves one operation and no coupon record or trace. The
        // other queries here have no WHERE clause and rely on that, as do the loops that call
        // Criar once per case.
        RunSql(
            "DELETE FROM TQPEDCFI; DELETE FROM TQFCOCFI; DELETE FROM TQNFCCFI; DELETE FROM TQMTCCFI; "
            "INSERT INTO TQ" +
            o + "CFI ( CFICOD" + o + ", CFINLJ" + o + ", " + data + ", CFIVAL" + o + ", CFITPN" + o + ", CFISTA" + o +
            ", CFINCF" + o + " ) VALUES ( 5, 1, '2024-03-15', " + op.valor + ", '" + op.tipo + "', '" + op.status +
            "', " + op.numero + " )");
        // Remembered so that Anexar, Loja and ColunasOperacao look at the table that was just
        // filled.
        origem_ = o;
    }

    // Attaches arquivo_, read into cfe_ or cancelamento_ by the attach.
    bool Anexar(int tipo) {
        // The period is written day first and covers the whole of March 2024, so the operation of
        // the 15th falls inside it. The query is opened anew on each attach and therefore sees the
        // row as the previous attach or RunSql left it.
        app::TFiltro filtro;
        filtro.DataIni = "01/03/2024";
        filtro.DataFim = "31/03/2024";
        query_->Open(app::SQLOperacoesSAT(origem_, filtro));
        return app::AnexarXMLSAT(tipo, *query_, cfe_, cancelamento_, arquivo_, *contexto_, mensagem_);
    }
    bool AnexarCFe(const Trocas& trocas = {}) {
        arquivo_ = Arquivo(kCFeAnexado, trocas, "cfe.xml");
        return Anexar(kAnexoAutorizacao);
    }
    // The cancellation fixture names a key of its own, which is replaced here by the coupon's so
    // that the two belong together. Passing kChaveDoCancelamentoCFe puts the same key back and
    // yields the cancellation of another coupon.
    bool AnexarCancelamento(const std::string& chave = kChaveCFe) {
        arquivo_ = Arquivo(kArquivoCancelamentoCFe, {{kChaveDoCancelamentoCFe, chave}}, "canc.xml");
        return Anexar(kAnexoCancelamento);
    }
    // Attaches the bytes, written as a file of the test.
    bool AnexarBytes(int tipo, const std::string& bytes) {
        arquivo_ = (pasta_ / (tipo == kAnexoAutorizacao ? "cfe.xml" : "canc.xml")).string();
        // The stream is a temporary, closed at the end of this statement, so the bytes are on disk
        // before Anexar reads the file. Binary mode keeps line ends and NUL bytes as given.
        std::ofstream(arquivo_, std::ios::binary) << bytes;
        return Anexar(tipo);
    }
    // Every row of the tables an attach writes.
    std::string Loja() {
        return Linhas("SELECT * FROM TQNFCCFI") + "\n" + Linhas("SELECT * FROM TQ" + origem_ + "CFI") + "\n" +
               Linhas("SELECT * FROM TQMTCCFI");
    }
    std::string ColunasOperacao(const std::string& colunas) {
        // Each "@" stands for the origin: with an order, "CFITPN@, CFISTA@" becomes "CFITPNPED,
        // CFISTAPED".
        return Linhas("SELECT " + platform::ReplaceAll(colunas, "@", origem_) + " FROM TQ" + origem_ + "CFI");
    }

    std::unique_ptr<platform::DbQuery> query_;
    std::string origem_;
    std::string arquivo_;
    sat::TCFe cfe_;
    sat::TCFeCanc cancelamento_;
};

// Walks each case from attach to cancellation. An order in "Reser" goes to "Venda" with the old
// status kept in CFISTO, and the cancellation brings "Reser" back. A DELIVERY order gets "CF" put
// before its type and loses it again, but its status stays "Venda". A closing in "Cupom" goes to
// "CupCF" and returns, while one in "Fechado" never changes status.
TEST_F(AnexoSATTest, TheOperationCarriesTheCouponAndGivesItBackOnTheCancellation) {
    const struct {
        const char* origem;
        const char* tipo;
        const char* status;
        const char* depoisAnexo;         // TPN|STA|STO
        const char* depoisCancelamento;  // TPN|STA
    } casos[] = {
        {"PED", "", "Reser", "CF|Venda|Reser", "|Reser"},
        {"PED", "DELIVERY", "Reser", "CFDELIVERY|Venda|Reser", "DELIVERY|Venda"},
        {"FCO", "", "Cupom", "CF|CupCF|Cupom", "|Cupom"},
        {"FCO", "DELIVERY", "Fechado", "CFDELIVERY|Fechado|Fechado", "DELIVERY|Fechado"},
    };
    for (const auto& c : casos) {
        Operacao op;
        op.origem = c.origem;
        op.tipo = c.tipo;
        op.status = c.status;
        Criar(op);
        // Fatal on failure, because the checks below and the cancellation all depend on the coupon
        // being attached.
        ASSERT_TRUE(AnexarCFe()) << mensagem_;
        EXPECT_EQ(ColunasOperacao("CFITPN@, CFISTA@, CFISTO@"), c.depoisAnexo) << c.origem << " " << c.tipo;
        // A closing's coupon date is its own column, not the NFC-e's.
        EXPECT_EQ(ColunasOperacao("CFITCF@, CFIECF@, CFINCF@, CFINSE@, CFIDTC@"), "SAT|3|87|900004019|15/03/2024");
        // COALESCE makes a NULL visible: CFIPRCNFC and CFISTANFC are expected to come out as
        // "nulo" and -1, since the coupon attach gives them no value.
        EXPECT_EQ(Linhas("SELECT CFITIPNFC, CFIORINFC, CFIOPENFC, CFINLJNFC, CFIECFNFC, CFINCFNFC, CFIDGVNFC, "
                         "CFINUMNFC, CFIDATNFC, CFIHORNFC, CFICHVNFC, CFINSENFC, CFIVALNFC, "
                         "COALESCE( CFIPRCNFC, 'nulo' ), COALESCE( CFISTANFC, -1 ) FROM TQNFCCFI"),
                  std::string("SAT|") + c.origem + "|5|1|3|87|6|730421|15/03/2024|10:15:30|" + kChaveCFe +
                      "|900004019|147.48|nulo|-1");
        // The column holds the XML with its quotes escaped, so they are turned back before the
        // comparison. The file side goes through ComCRLFFinal because the store ends its lines
        // with CR LF.
        EXPECT_EQ(app::TrocarAspasXML(Linhas("SELECT CFIXMLNFC FROM TQNFCCFI"), app::kLerXML),
                  ComCRLFFinal(ReadFile(arquivo_)));

        ASSERT_TRUE(AnexarCancelamento()) << mensagem_;
        EXPECT_EQ(ColunasOperacao("CFITPN@, CFISTA@"), c.depoisCancelamento) << c.origem << " " << c.tipo;
        EXPECT_EQ(ColunasOperacao("CFITCF@, CFIECF@, CFINCF@"), "|0|0");
        // The cancellation fills columns of its own in the record the coupon created; CFICHVNFC
        // still holds the coupon's key.
        EXPECT_EQ(Linhas("SELECT CFINCCNFC, CFIDTCNFC, CFIHRCNFC, CFICHVNFC FROM TQNFCCFI"),
                  std::string("123|05/03/2024|15:29:59|") + kChaveCFe);
        EXPECT_EQ(app::TrocarAspasXML(Linhas("SELECT CFIXMCNFC FROM TQNFCCFI"), app::kLerXML),
                  ComCRLFFinal(ReadFile(arquivo_)));
        // The trace carries the number the operation had and no reason.
        EXPECT_EQ(Linhas("SELECT CFIARQMTC, CFIOPEMTC, CFINLJMTC, CFIDATMTC, COALESCE( CFIDESMTC, '' ) FROM "
                         "TQMTCCFI"),
                  "NFC|87|1|05/03/2024|");
    }
}

// A stored number of 0 or NULL means none is known yet and lets the coupon's 87 through, whereas
// 86 is refused. The value has to agree to the cent: against the coupon's 147.48, both 147.47 and
// 147.49 are refused.
TEST_F(AnexoSATTest, TheCouponMustMatchTheOperationsNumberAndValue) {
    const struct {
        const char* numeroGuardado;
        const char* valor;
        const char* mensagem;  // empty: accepted
    } casos[] = {
        {"0", "147.48", ""},
        {"NULL", "147.48", ""},
        {"87", "147.48", ""},
        {"86", "147.48", "O número do CF-e não confere !"},
        {"NULL", "147.47", "O valor do CF-e não confere !"},
        {"NULL", "147.49", "O valor do CF-e não confere !"},
    };
    for (const auto& c : casos) {
        Operacao op;
        op.numero = c.numeroGuardado;
        op.valor = c.valor;
        Criar(op);
        const bool aceito = std::string(c.mensagem).empty();
        EXPECT_EQ(AnexarCFe(), aceito) << c.numeroGuardado << " " << c.valor;
        EXPECT_EQ(mensagem_, c.mensagem);
        EXPECT_EQ(Linhas("SELECT COUNT(*) FROM TQNFCCFI"), aceito ? "1" : "0");
        // A refusal is reported through mensagem_ alone; the attach opens no dialog, whether it
        // accepts or not.
        EXPECT_TRUE(dialogs_.shown.empty());
    }
}

// Neighbouring numbers of three digits must still be told apart, and the zeros in front must not
// count: 000123 in the file equals the stored 123. The second attach runs on the same row, so it
// also shows that the refusal left the operation usable.
TEST_F(AnexoSATTest, ANumberOf123RefusesACouponNumbered124) {
    Operacao op;
    op.numero = "123";
    Criar(op);
    EXPECT_FALSE(AnexarCFe({{"<nCFe>000087<", "<nCFe>000124<"}}));
    EXPECT_EQ(mensagem_, "O número do CF-e não confere !");
    EXPECT_TRUE(AnexarCFe({{"<nCFe>000087<", "<nCFe>000123<"}})) << mensagem_;
}

TEST_F(AnexoSATTest, ASecondAttachUpdatesTheRecordAndKeepsTheFirstStatus) {
    Criar(Operacao{});
    ASSERT_TRUE(AnexarCFe()) << mensagem_;
    // The status is changed between the attaches so that a second snapshot would show: CFISTO
    // would become "Outro" instead of staying "Reser". CFISTA also stays "Outro", as only "Reser"
    // is expected to move to "Venda".
    RunSql("UPDATE TQPEDCFI SET CFISTAPED = 'Outro'");
    ASSERT_TRUE(AnexarCFe()) << mensagem_;
    EXPECT_EQ(Linhas("SELECT COUNT(*) FROM TQNFCCFI"), "1");
    EXPECT_EQ(ColunasOperacao("CFISTA@, CFISTO@"), "Outro|Reser");
}

// Covers three refusals in turn: no coupon attached yet, a coupon attached under another key, and
// a document that names no cancelled key.
TEST_F(AnexoSATTest, ACancellationMustNameTheAttachedCoupon) {
    Criar(Operacao{});
    EXPECT_FALSE(AnexarCancelamento());
    EXPECT_EQ(mensagem_, kSemAutorizacao);
    ASSERT_TRUE(AnexarCFe()) << mensagem_;
    EXPECT_FALSE(AnexarCancelamento(kChaveDoCancelamentoCFe));
    EXPECT_EQ(mensagem_, kSemAutorizacao);
    // The refused cancellation must leave no trace row, and the operation must still carry coupon
    // number 87.
    EXPECT_EQ(Linhas("SELECT COUNT(*) FROM TQMTCCFI"), "0");
    EXPECT_EQ(ColunasOperacao("CFINCF@"), "87");

    // A document without a cancelled key is no cancellation.
    arquivo_ = Arquivo(kArquivoCancelamentoCFe, {{" chCanc=\"CFe" + std::string(kChaveDoCancelamentoCFe) + "\"", ""}},
                       "canc.xml");
    // Anexar is called directly because AnexarCancelamento would write its own file and replace
    // the one prepared above.
    EXPECT_FALSE(Anexar(kAnexoCancelamento));
    EXPECT_EQ(mensagem_, "O tipo do evento não se refere a um cancelamento !");
}

// The store's escapes standing in a file for its quotes are characters of
// the file: kept as they are, they read back as themselves, and a document
// quoted with them is no coupon.
TEST_F(AnexoSATTest, AFileWhoseQuotesStandAsTheStoresEscapesIsNoCoupon) {
    for (const char* escape : {"\xBD", "\xBE", "\xA2", "\xA5"}) {
        // The cast through unsigned char keeps the number positive where char is signed: the byte
        // BD is reported as 189.
        SCOPED_TRACE(static_cast<unsigned>(static_cast<unsigned char>(escape[0])));
        Criar(Operacao{});
        EXPECT_FALSE(AnexarCFe({{"\"", escape}}));
        EXPECT_EQ(Linhas("SELECT COUNT(*) FROM TQNFCCFI"), "0");
    }
}

// The fixture coupon with a capital "Â" in its trade name, and its
// cancellation naming it with an accent of its own, signed with the test A1,
// so that each file of another encoding is the same signed document as
// xmlsec1 reads it.
class AnexoSATCodificacaoTest : public AnexoSATTest {
protected:
    // Builds the signed pair once per test and reads both back as the reference the other
    // encodings are compared with.
    void SetUp() override {
        AnexoSATTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ConfigurarA1(ssl_);
        // The trade name is changed before signing because the signature covers infCFe; a change
        // made afterwards would invalidate it.
        cfeAssinado_ = ssl_.Assinar(platform::ReplaceAll(ReadFile(FixturePath(kCFeAnexado)), "<xFant>Bom Preço</xFant>",
                                                         "<xFant>Bom Preço da CÂMARA</xFant>"),
                                    "CFe", "infCFe");
        // The key is replaced as well as the name, so that this cancellation refers to the signed
        // coupon above and can be attached to it.
        cancelamentoAssinado_ =
            ssl_.Assinar(platform::ReplaceAll(platform::ReplaceAll(ReadFile(FixturePath(kArquivoCancelamentoCFe)),
                                                                   kChaveDoCancelamentoCFe, kChaveCFe),
                                              "<xFant>Padaria Estrela</xFant>", "<xFant>Padaria Estrela Ação</xFant>"),
                         "CFeCanc", "infCFe");
        cfeOriginal_.SetXMLString(cfeAssinado_);
        cancelamentoOriginal_.SetXMLString(cancelamentoAssinado_);
        // ReplaceAll leaves a text without a match as it was, so these checks prove that the
        // accented names really went into the documents. Without the accents the encodings would
        // hardly differ.
        ASSERT_EQ(cfeOriginal_.Emit.xNome, "Mercearia Bom Preço Ltda");
        ASSERT_EQ(cfeOriginal_.Emit.xFant, "Bom Preço da CÂMARA");
        ASSERT_EQ(cancelamentoOriginal_.Emit.xFant, "Padaria Estrela Ação");
    }

    // The text the store gives back for a column of the CF-e record.
    std::string Guardado(const char* coluna) { return Linhas(std::string("SELECT ") + coluna + " FROM TQNFCCFI"); }

    nfecomp::TDFeSSL ssl_;
    std::string cfeAssinado_;
    std::string cancelamentoAssinado_;
    sat::TCFe cfeOriginal_;
    sat::TCFeCanc cancelamentoOriginal_;
};

// What the store keeps for a file it keeps byte for byte: each byte one
// Windows-1252 character, every line ended CR LF, the quotes escaped.
std::string BytesGuardados(const std::string& bytes) {
    // The line ends are settled on the raw bytes, then every byte becomes a character, and only
    // then are the quotes escaped. A "ç" in a UTF-8 file is the bytes C3 A7 and is therefore
    // expected in the column as the two characters "Ã§".
    return app::TrocarAspasXML(platform::Windows1252ToUtf8(ComCRLFFinal(bytes)), app::kGravarXML);
}

// Attaches coupon and cancellation once per encoding and checks three things for each: the object
// filled by the attach, the exact text in the column, and the object read back from that text.
TEST_F(AnexoSATCodificacaoTest, ACouponAndItsCancellationInEveryEncodingTheProgramReadsAttachAsInUtf8) {
    std::vector<TVariante> cupons = {{"in UTF-8", cfeAssinado_}};
    std::vector<TVariante> cancelamentos = {{"in UTF-8", cancelamentoAssinado_}};
    for (TVariante& v : EmOutrasCodificacoes(cfeAssinado_)) cupons.push_back(std::move(v));
    for (TVariante& v : EmOutrasCodificacoes(cancelamentoAssinado_)) cancelamentos.push_back(std::move(v));
    // The lists are walked with one index, and both are built in the same way, so position i holds
    // the same encoding in each. Equal sizes keep the second list from being read past its end.
    ASSERT_EQ(cupons.size(), cancelamentos.size());
    for (size_t i = 0; i < cupons.size(); ++i) {
        SCOPED_TRACE(cupons[i].nome);
        // An independent tool confirms each variant first, so a later failure points to the attach
        // and not to the test document.
        ASSERT_EQ(XmlsecVerifica(cupons[i].xml, "infCFe").exitCode, 0);
        ASSERT_EQ(XmlsecVerifica(cancelamentos[i].xml, "infCFe").exitCode, 0);
        // A UTF-16 file, whose markup holds NUL bytes, is kept as its UTF-8
        // characters behind the UTF-8 mark, under a UTF-8 declaration: the
        // signed text itself.
        const bool utf16 = cupons[i].xml.find('\0') != std::string::npos;
        Criar(Operacao{});

        // A failure is recorded and the loop goes on, so that one bad encoding does not hide the
        // others. The cancellation is skipped then, as it needs its coupon.
        if (!AnexarBytes(kAnexoAutorizacao, cupons[i].xml)) {
            ADD_FAILURE() << mensagem_;
            continue;
        }
        ConferirCFe(cfeOriginal_, cfe_);
        EXPECT_EQ(Linhas("SELECT CFINCFNFC, CFICHVNFC, CFIVALNFC FROM TQNFCCFI"),
                  std::string("87|") + kChaveCFe + "|147.48");
        const std::string cupomGuardado = Guardado("CFIXMLNFC");
        EXPECT_EQ(cupomGuardado, BytesGuardados(utf16 ? kMarcaUtf8 + cfeAssinado_ : cupons[i].xml));
        sat::TCFe cupomLido;
        // The stored text must be enough on its own: with the quotes put back it has to give the
        // same coupon as the signed original, whatever encoding the file had.
        cupomLido.SetXMLString(app::TrocarAspasXML(cupomGuardado, app::kLerXML));
        ConferirCFe(cfeOriginal_, cupomLido);

        if (!AnexarBytes(kAnexoCancelamento, cancelamentos[i].xml)) {
            ADD_FAILURE() << mensagem_;
            continue;
        }
        ConferirCancelamento(cancelamentoOriginal_, cancelamento_);
        EXPECT_EQ(Linhas("SELECT CFINCCNFC, CFICHVNFC FROM TQNFCCFI"), std::string("123|") + kChaveCFe);
        const std::string cancelamentoGuardado = Guardado("CFIXMCNFC");
        EXPECT_EQ(cancelamentoGuardado,
                  BytesGuardados(utf16 ? kMarcaUtf8 + cancelamentoAssinado_ : cancelamentos[i].xml));
        // The same round trip for the cancellation, read from its own column.
        sat::TCFeCanc cancelamentoLido;
        cancelamentoLido.SetXMLString(app::TrocarAspasXML(cancelamentoGuardado, app::kLerXML));
        ConferirCancelamento(cancelamentoOriginal_, cancelamentoLido);
    }
}

TEST_F(AnexoSATCodificacaoTest, AFileThatIsNoCouponIsRefusedAndNothingIsStored) {
    // Checks that the text to be replaced is there. Otherwise ReplaceAll would return an
    // unchanged, valid document and the case would no longer test a refusal.
    const auto trocado = [](const std::string& texto, const std::string& de, const std::string& para) {
        EXPECT_NE(texto.find(de), std::string::npos) << de;
        return platform::ReplaceAll(texto, de, para);
    };
    const std::optional<std::string> latin9 = InLatin1(DeclaringEncoding(cfeAssinado_, "ISO-8859-15"));
    const std::optional<std::string> cancelamentoLatin9 =
        InLatin1(DeclaringEncoding(cancelamentoAssinado_, "ISO-8859-15"));
    // Both optionals are dereferenced in the table below, so the test stops here if either
    // conversion gave nothing.
    ASSERT_TRUE(latin9 && cancelamentoLatin9);
    // Only the value is taken out; the SignatureValue element stays in place, empty, and the
    // document is still well-formed XML.
    const std::string cfeSemAssinatura =
        trocado(cfeAssinado_, "<SignatureValue>" + cfeOriginal_.signature.SignatureValue + "</SignatureValue>",
                "<SignatureValue></SignatureValue>");
    const std::string cancelamentoSemChave =
        trocado(cancelamentoAssinado_, " chCanc=\"CFe" + std::string(kChaveCFe) + "\"", "");
    const struct {
        const char* nome;
        int tipo;
        std::string bytes;
        std::string mensagem;
    } casos[] = {
        {"a coupon in Shift_JIS", kAnexoAutorizacao, DeclaringEncoding(cfeAssinado_, "Shift_JIS"),
         "XML em codificação não suportada: \"Shift_JIS\""},
        {"a coupon in ISO-8859-15", kAnexoAutorizacao, *latin9, "XML em codificação não suportada: \"ISO-8859-15\""},
        {"a coupon without its signature", kAnexoAutorizacao, cfeSemAssinatura, app::kCFeNaoCarregado},
        {"an empty file", kAnexoAutorizacao, "", app::kCFeNaoCarregado},
        {"a cancellation in ISO-8859-15", kAnexoCancelamento, *cancelamentoLatin9,
         "XML em codificação não suportada: \"ISO-8859-15\""},
        {"a cancellation without chCanc", kAnexoCancelamento, cancelamentoSemChave,
         "O tipo do evento não se refere a um cancelamento !"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Criar(Operacao{});
        if (c.tipo == kAnexoCancelamento) {
            // A cancellation case gets its coupon first, so that the refusal concerns the file
            // itself and not a missing authorisation.
            ASSERT_TRUE(AnexarBytes(kAnexoAutorizacao, cfeAssinado_)) << mensagem_;
        }
        // Taken after the coupon is in place, so the comparison covers the record, the operation
        // and the trace exactly as the refused attach found them.
        const std::string antes = Loja();
        EXPECT_FALSE(AnexarBytes(c.tipo, c.bytes));
        EXPECT_EQ(mensagem_, c.mensagem);
        EXPECT_EQ(Loja(), antes);
    }
}

}  // namespace
}  // namespace quorlen::test
