/*
 * Checks how the form splits a SAT batch file into one file per coupon, written to the current
 * folder as "AD", the key and ".xml". Cupom, CupomCom and Lote build the input, Separar saves it
 * and presses the button, and Gravados, Log and CorDaUltimaLinha read the outcome. The batch lies
 * in raiz_ while the current folder is saida_ below it, so outputs never mix with the input.
 * Refused coupons are told apart by what they leave behind: a red log line, a message box or
 * nothing.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>

#include "app/janela/TfrNfeUtil.h"
#include "fiscal/cfe_sat/cfe/CFe.h"
#include "platform/Clock.h"
#include "platform/Xml.h"
#include "tests/app/support/ScriptedDialogs.h"
#include "tests/support/ProcessGuards.h"
#include "tests/support/Reencoded.h"
#include "tests/support/TestSupport.h"

namespace quorlen::app {
namespace {

namespace fs = std::filesystem;

const std::string kChave1 = "35240311222333000181590001234560000010123458";
const std::string kChave2 = "35240311222333000181590001234560000020234561";
const std::string kChave3 = "35240311222333000181590001234560000030345674";

// A signed coupon as a batch holds it: the signature points at the coupon by
// "#CFe" and its key.
std::string Cupom(const std::string& chave, const std::string& nome = "Cliente") {
    // The key goes into both the Id and the signature's reference. The reference is the one that
    // names the output file, so a bad key passed here is bad in both places.
    return "<CFe><infCFe versaoDadosEnt=\"0.08\" Id=\"CFe" + chave + "\"><dest><xNome>" + nome +
           "</xNome></dest></infCFe><Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo>"
           "<Reference URI=\"#CFe" +
           chave + "\"/></SignedInfo></Signature></CFe>";
}

// The coupon with `antes` written before its infCFe and `assinatura` in place
// of its Signature element.
std::string CupomCom(const std::string& antes, const std::string& assinatura) {
    // The Id is fixed to kChave1, so a case can give a valid Id with a missing or misplaced
    // reference and show that the Id alone names no file.
    return "<CFe>" + antes + "<infCFe Id=\"CFe" + kChave1 + "\"></infCFe>" + assinatura + "</CFe>";
}

// Everything is on one line without a line end, because the split takes coupons from the first
// line of the file only. Tests append their own line ends.
std::string Lote(const std::string& cupons) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><LoteCFe>" + cupons + "</LoteCFe>";
}

class TfrNfeUtilLoteSATTest : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared, so saida_ exists on disk before
    // pasta_ makes it the current folder.
    TfrNfeUtilLoteSATTest()
        : raiz_(test::MakeTempDir("quorlen-lote-sat")), saida_(Criada(raiz_ / "saida")), pasta_(saida_) {}
    ~TfrNfeUtilLoteSATTest() override {
        // The error code overload reports a failed removal through this variable instead of
        // throwing out of a destructor.
        std::error_code erro;
        fs::remove_all(raiz_, erro);
    }

    // Returns the path it was given so that the folder can be created inside the constructor's
    // initialiser list.
    static fs::path Criada(const fs::path& pasta) {
        fs::create_directory(pasta);
        return pasta;
    }

    template <class W>
    W* Componente(const char* nome) {
        W* w = janela_.findChild<W*>(QString::fromLatin1(nome));
        // A misspelt name ends the test with that name in the message instead of a null pointer
        // crash.
        if (w == nullptr) throw std::runtime_error(std::string("no component ") + nome);
        return w;
    }

    // Writes the batch beside the output folder and splits it.
    void Separar(const std::string& conteudo) {
        // Written in raiz_, not in saida_, so that Gravados sees nothing but what the split
        // produced.
        const fs::path lote = raiz_ / "lote.xml";
        std::ofstream(lote, std::ios::binary) << conteudo;
        Componente<QLineEdit>("edSAT_XMLLote")->setText(QString::fromStdString(lote.string()));
        Componente<QPushButton>("btSepararLote")->click();
    }

    // Every file of the current folder with its bytes.
    std::map<std::string, std::string> Gravados() const {
        std::map<std::string, std::string> arquivos;
        for (const auto& entrada : fs::directory_iterator(saida_))
            arquivos[entrada.path().filename().string()] = test::ReadFile(entrada.path());
        return arquivos;
    }

    std::string Log() { return Componente<QTextEdit>("memLOG")->toPlainText().toStdString(); }
    std::string CorDaUltimaLinha() {
        // With the cursor at the end of the last block, charFormat gives the format of the
        // character before it, which is the colour of the newest log line.
        QTextCursor cursor(Componente<QTextEdit>("memLOG")->document()->lastBlock());
        cursor.movePosition(QTextCursor::EndOfBlock);
        return cursor.charFormat().foreground().color().name().toStdString();
    }

    // The order of these members matters. The form comes last: it is built after the clock is
    // fixed and the current folder is set, and it is destroyed before the dialogs object it was
    // given.
    fs::path raiz_;
    fs::path saida_;
    test::CurrentFolderGuard pasta_;
    test::FixedClock relogio_{platform::EncodeDateTime(2024, 3, 10, 10, 20, 30)};
    test::ScriptedDialogs dialogs_;
    TfrNfeUtil janela_{dialogs_};
};

TEST_F(TfrNfeUtilLoteSATTest, TheOpenDialogFillsTheBatchNameAndCancelLeavesIt) {
    // One answer is used per click: a path first, then a cancel, which must leave the first path
    // in the field.
    dialogs_.files = {std::string("/dados/lote 1.xml"), std::nullopt};
    Componente<QPushButton>("btXMLLote")->click();
    EXPECT_EQ(Componente<QLineEdit>("edSAT_XMLLote")->text().toStdString(), "/dados/lote 1.xml");
    Componente<QPushButton>("btXMLLote")->click();
    EXPECT_EQ(Componente<QLineEdit>("edSAT_XMLLote")->text().toStdString(), "/dados/lote 1.xml");
    EXPECT_TRUE(dialogs_.shown.empty());
}

// Each file holds the bare coupon and a final CR LF. The batch's XML declaration and its LoteCFe
// wrapper are not copied.
TEST_F(TfrNfeUtilLoteSATTest, EachCouponOfTheFirstLineGoesToItsOwnFileInTheCurrentFolder) {
    // The second coupon's name keeps its UTF-8 bytes; the coupon on the next
    // line is never read.
    Separar(Lote(Cupom(kChave1) + Cupom(kChave2, "José da Conceição") + Cupom(kChave3)) + "\r\n" +
            Lote(Cupom("35240311222333000181590001234560000040456787")));
    const std::map<std::string, std::string> esperados = {
        {"AD" + kChave1 + ".xml", Cupom(kChave1) + "\r\n"},
        {"AD" + kChave2 + ".xml", Cupom(kChave2, "José da Conceição") + "\r\n"},
        {"AD" + kChave3 + ".xml", Cupom(kChave3) + "\r\n"},
    };
    EXPECT_EQ(Gravados(), esperados);
    EXPECT_EQ(Log(), "");
    EXPECT_TRUE(dialogs_.shown.empty());
}

TEST_F(TfrNfeUtilLoteSATTest, ARepeatedKeyReplacesItsFile) {
    // The old file is far longer than the coupon, so a write that did not truncate it would leave
    // a tail of x characters behind.
    std::ofstream(saida_ / ("AD" + kChave1 + ".xml"), std::ios::binary)
        << "um texto bem mais longo que o cupom" + std::string(2000, 'x');
    // Both coupons carry the same key, so the later one in the line also replaces the earlier one.
    Separar(Lote(Cupom(kChave1, "Primeiro") + Cupom(kChave1, "Segundo")) + "\n");
    EXPECT_EQ(Gravados(),
              (std::map<std::string, std::string>{{"AD" + kChave1 + ".xml", Cupom(kChave1, "Segundo") + "\r\n"}}));
}

// One input that must produce no file. linhaVermelha tells whether the coupon is reported by a red
// log line or passed over silently.
struct CasoSemArquivo {
    const char* descricao;
    std::string lote;
    bool linhaVermelha;
};

// A red line is expected when the signature does give a key but the key is unusable. Where no
// complete coupon with a signature reference is found on the first line, the log stays empty.
TEST_F(TfrNfeUtilLoteSATTest, CouponsWithoutAUsableKeyWriteNothing) {
    const std::string semReferencia = "<CFe><infCFe Id=\"CFe" + kChave1 + "\"></infCFe></CFe>";
    // The climbing key is "../../" plus 38 zeros and the lettered one has 43 digits and an A. Both
    // are 44 characters long, so a check of the length alone would let them through. The
    // unfinished coupon lacks just its last ">".
    const CasoSemArquivo casos[] = {
        {"no signature reference", Lote(semReferencia), false},
        {"a key climbing out of the folder", Lote(Cupom("../../" + std::string(38, '0'))), true},
        {"a key with letters", Lote(Cupom("3524031122233300018159000123456000001012345A")), true},
        {"a key cut short", Lote(Cupom("35240311")), true},
        {"a reference outside the signature",
         Lote(CupomCom("<Reference URI=\"#CFe" + kChave2 + "\"/><!-- #CFe" + kChave3 + " -->", "")), false},
        {"a coupon that never ends", "<LoteCFe>" + Cupom(kChave1).substr(0, Cupom(kChave1).size() - 1), false},
        {"the coupon on the second line only", "<LoteCFe>\r\n" + Cupom(kChave1), false},
        {"an empty file", "", false},
    };
    for (const CasoSemArquivo& caso : casos) {
        // The cases share one form, so the previous case's red line has to go before the next one
        // is judged.
        Componente<QTextEdit>("memLOG")->clear();
        Separar(caso.lote);
        EXPECT_TRUE(Gravados().empty()) << caso.descricao;
        EXPECT_TRUE(dialogs_.shown.empty()) << caso.descricao;
        if (caso.linhaVermelha) {
            // Searching backwards from position 0 can only match at the start, which makes this a
            // test of the line's beginning.
            EXPECT_EQ(Log().rfind("Cupom do lote sem chave de acesso válida, não foi gravado: ", 0), 0u)
                << caso.descricao << ": " << Log();
            EXPECT_EQ(CorDaUltimaLinha(), "#ff0000") << caso.descricao;
        } else {
            EXPECT_EQ(Log(), "") << caso.descricao;
        }
    }
    // Nothing beside the batch and the output folder either.
    EXPECT_EQ(std::distance(fs::recursive_directory_iterator(raiz_), fs::recursive_directory_iterator()), 2);
}

// The coupons are the batch's CFe elements as a parser sees them, each named
// by its own signature's reference: blanks inside its tags, a look-alike in a
// comment, or a signature block out of its layout never name or cut another.
TEST_F(TfrNfeUtilLoteSATTest, CouponsAreTheBatchsElementsNamedByTheirOwnSignature) {
    const std::string assinatura =
        "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo><Reference URI=\"#CFe" + kChave1 +
        "\"/></SignedInfo></Signature>";
    // The tab in the opening tag and the blank in the closing tag are legal XML, and the expected
    // file keeps both exactly as written.
    const std::string comBrancos = "<CFe\t><infCFe Id=\"CFe" + kChave1 + "\"></infCFe>" + assinatura + "</CFe >";
    // The comment holds a whole look-alike coupon with kChave2. Only the real element may give a
    // file, so no file named by kChave2 is expected.
    Separar(Lote("<!--<CFe><Reference URI=\"#CFe" + kChave2 + "\"/></CFe>-->" + comBrancos));
    EXPECT_EQ(Gravados(), (std::map<std::string, std::string>{{"AD" + kChave1 + ".xml", comBrancos + "\r\n"}}));

    // The reference itself is intact and holds a good key, but an X509Certificate element stands
    // before SignedInfo. The coupon is refused for its signature, with a message different from
    // the one for a bad key.
    Separar(Lote(CupomCom("", "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><X509Certificate/>" +
                                  assinatura.substr(assinatura.find("<SignedInfo>")))));
    EXPECT_EQ(Log().rfind("Cupom do lote com assinatura inválida, não foi gravado: ", 0), 0u) << Log();
}

TEST_F(TfrNfeUtilLoteSATTest, ABadCouponLeavesTheOthersOfTheLineWritten) {
    // The middle key is also 44 characters long, 36 digits followed by "../../x1". It lies between
    // two good coupons to show that the split goes on after a refusal.
    Separar(Lote(Cupom(kChave1) + Cupom("352403112223330001815900012345600000../../x1") + Cupom(kChave2)));
    const std::map<std::string, std::string> gravados = Gravados();
    EXPECT_EQ(gravados.size(), 2u);
    EXPECT_EQ(gravados.count("AD" + kChave1 + ".xml"), 1u);
    EXPECT_EQ(gravados.count("AD" + kChave2 + ".xml"), 1u);
    EXPECT_EQ(CorDaUltimaLinha(), "#ff0000");
}

// A batch in any encoding the program reads gives each coupon of its first
// line in a file a parser reads as the coupon's characters in the batch: the
// coupon's text in UTF-8, the bytes a UTF-8 batch holds, needing no
// declaration. A UTF-16 batch's first line is a line of its characters.
TEST_F(TfrNfeUtilLoteSATTest, EachCouponReadsAsTheBatchHadItWhateverTheBatchsEncoding) {
    // The accented letters of both names exist in Latin-1, so the conversion below always has a
    // value to return.
    const std::string nome1 = "José da Conceição", nome2 = "Padaria Pão Quente";
    const std::string lote = Lote(Cupom(kChave1, nome1) + Cupom(kChave2, nome2)) + "\r\n" + Lote(Cupom(kChave3));
    // The Windows-1252 case reuses the Latin-1 bytes because these letters have the same codes in
    // both. The last case cuts two bytes, the byte order mark, leaving the parser to recognise
    // UTF-16 from the text itself.
    const struct {
        const char* caso;
        std::string bytes;
    } casos[] = {
        {"UTF-8", lote},
        {"ISO-8859-1", test::DeclaringEncoding(test::InLatin1(lote).value(), "ISO-8859-1")},
        {"Windows-1252", test::DeclaringEncoding(test::InLatin1(lote).value(), "windows-1252")},
        {"UTF-16 with its mark", test::InUtf16(test::DeclaringEncoding(lote, "UTF-16"), false)},
        {"UTF-16 big endian without a mark", test::InUtf16(test::DeclaringEncoding(lote, "UTF-16"), true).substr(2)},
    };
    // kChave3 is not listed: its coupon is on the second line of the batch and must not be written
    // in any encoding.
    const std::map<std::string, std::string> nomes = {{kChave1, nome1}, {kChave2, nome2}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        // The folder is emptied before each case, otherwise files from the previous encoding could
        // make a failed split look right.
        for (const auto& entrada : fs::directory_iterator(saida_)) fs::remove(entrada.path());
        Separar(caso.bytes);
        EXPECT_TRUE(dialogs_.shown.empty());
        const std::map<std::string, std::string> gravados = Gravados();
        // The bytes the split of a UTF-8 batch has always written.
        EXPECT_EQ(gravados, (std::map<std::string, std::string>{
                                {"AD" + kChave1 + ".xml", Cupom(kChave1, nome1) + "\r\n"},
                                {"AD" + kChave2 + ".xml", Cupom(kChave2, nome2) + "\r\n"},
                            }));
        for (const auto& [chave, nome] : nomes) {
            const std::string& bytes = gravados.at("AD" + chave + ".xml");
            // The written bytes are read twice, by the general XML parser and by the coupon class,
            // to show that the file works without a declaration.
            platform::XmlDocument documento;
            ASSERT_NO_THROW(documento.LoadFromXml(bytes)) << chave;
            EXPECT_EQ(documento.Root().FindAnyNs("infCFe").FindAnyNs("dest").FindAnyNs("xNome").Text(), nome);
            sat::TCFe cfe;
            cfe.SetXMLString(bytes);
            EXPECT_EQ(cfe.Dest.xNome, nome);
            // The Id in the XML starts with "CFe", while the loaded coupon is expected to give the
            // 44 digits alone.
            EXPECT_EQ(cfe.infCFe.ID, chave);
        }
    }
}

// An encoding the program does not read stops the split before any file is
// written, with a message that names it.
TEST_F(TfrNfeUtilLoteSATTest, ABatchInAnEncodingNotReadIsRefusedByNameAndWritesNothing) {
    // The batch text is plain ASCII and only the declared name changes, so it is the name that
    // causes the refusal, not an unreadable byte.
    Separar(test::DeclaringEncoding(Lote(Cupom(kChave1)), "Shift_JIS"));
    EXPECT_TRUE(Gravados().empty());
    ASSERT_EQ(dialogs_.shown.size(), 1u);
    EXPECT_NE(dialogs_.shown[0].find("\"Shift_JIS\""), std::string::npos) << dialogs_.shown[0];
    EXPECT_EQ(Log(), "");
}

TEST_F(TfrNfeUtilLoteSATTest, AnEmptyNameDoesNothingAndAMissingFileEndsWithItsError) {
    // A name of blanks only counts as empty and ends without a message, unlike a path that does
    // not exist.
    Componente<QLineEdit>("edSAT_XMLLote")->setText(QStringLiteral("   "));
    Componente<QPushButton>("btSepararLote")->click();
    EXPECT_TRUE(dialogs_.shown.empty());

    const std::string ausente = (raiz_ / "nao-existe.xml").string();
    Componente<QLineEdit>("edSAT_XMLLote")->setText(QString::fromStdString(ausente));
    Componente<QPushButton>("btSepararLote")->click();
    // The box quotes the full path, and the log stays untouched because the failure comes before
    // any coupon is looked at.
    EXPECT_EQ(dialogs_.shown, (std::vector<std::string>{"Não foi possível abrir o arquivo \"" + ausente + "\""}));
    EXPECT_TRUE(Gravados().empty());
    EXPECT_EQ(Log(), "");
}

}  // namespace
}  // namespace quorlen::app
