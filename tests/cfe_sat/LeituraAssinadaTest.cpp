// The SAT documents' readers read only what the signature covers: groups
// written in the CFe or the CFeCanc beside infCFe, a signature block inside a
// sibling group, markup canonical XML does not see (blanks inside tags,
// quotes, references, CDATA sections), and an unsigned copy of infCFe, which
// is refused. xmlsec1 verifies every variant, so each case shows what it
// claims: a valid signature stands beside the forged values or the changed
// markup, and the document reads as the one that was signed. A signature
// whose reference names infCFe by another attribute than the Id its key is
// read from is refused by the check.
#include "fiscal/cfe_sat/LeituraAssinada.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "fiscal/cfe_sat/canc/CFeCanc.h"
#include "fiscal/cfe_sat/cfe/CFe.h"
#include "platform/DateTime.h"
#include "platform/Text.h"
#include "tests/cfe_sat/support/CFeComparacao.h"
#include "tests/cfe_sat/support/VariantesAssinadas.h"
#include "tests/nfe_component/ssl/SSLTestSupport.h"
#include "tests/support/TestSupport.h"

namespace quorlen::test {
namespace {

// The text with `marca` put before the first `antes`.
std::string Inserir(const std::string& xml, const std::string& antes, const std::string& marca) {
    // A missing anchor is recorded as a failure without stopping the test, and the text comes back
    // unchanged; without the expectation, the caller would go on with a document that carries no
    // insertion and the case would prove nothing.
    const size_t p = xml.find(antes);
    EXPECT_NE(p, std::string::npos) << antes;
    return p == std::string::npos ? xml : xml.substr(0, p) + marca + xml.substr(p);
}

std::string Trocar(const std::string& xml, const std::string& de, const std::string& por) {
    // The expectation guards the variants: were `de` absent, the replacement would do nothing, the
    // variant would equal the signed document, and comparing the two would pass without testing
    // the markup.
    EXPECT_NE(xml.find(de), std::string::npos) << de;
    // Replaces each occurrence, not just the first as Inserir does; the variants that change
    // `</det>` count on this to reach both items.
    return platform::ReplaceAll(xml, de, por);
}

// Where forged groups go in a signed document whose root is `raiz`: before
// infCFe, after the signature, and inside a group of the root's own.
std::vector<TVariante> Forjadas(const std::string& assinado, const std::string& raiz, const std::string& forjados) {
    // Each variant starts again from the signed text, so it holds one insertion. The anchors
    // cannot hit the wrong tag: `<infCFe` does not match `</infCFe>`, which has a slash after the
    // bracket, and `</CFe>` is not found inside `</infCFe>`.
    return {
        {"before infCFe", Inserir(assinado, "<infCFe", forjados)},
        {"after the signature", Inserir(assinado, "</" + raiz + ">", forjados)},
        {"in a group of the root's own", Inserir(assinado, "<infCFe", "<x>" + forjados + "</x>")},
    };
}

// A signature block no check looks at: outside the dsig namespace, in a
// group of the root's own.
const std::string kAssinaturaForjada =
    "<x><Signature><SignedInfo><Reference URI=\"#CFe1\"><DigestValue>Rk9SSkFETw==</DigestValue></Reference>"
    "</SignedInfo><SignatureValue>Rk9SSkFETw==</SignatureValue><KeyInfo><X509Data>"
    "<X509Certificate>Rk9SSkFETw==</X509Certificate></X509Data></KeyInfo></Signature></x>";

// Holds the signer the tests share. googletest builds a new object for each test, so no state of
// `ssl_` passes from one test to the next, and SetUp has configured it before a test body calls
// Assinado or the check.
class LeituraAssinada : public ::testing::Test {
protected:
    void SetUp() override { ConfigurarA1(ssl_); }

    // The fixture signed with the test A1, its made-up signature replaced.
    std::string Assinado(const std::string& fixture, const std::string& raiz) {
        // The signature is made while the test runs, over infCFe alone, so what a test puts beside
        // that element afterwards leaves the digest as it was. `raiz` has to be the fixture's own
        // root: CFe for a coupon, CFeCanc for a cancellation.
        return ssl_.Assinar(ReadFile(FixturePath("cfe/" + fixture)), raiz, "infCFe");
    }

    nfecomp::TDFeSSL ssl_;
};

// A signature block of the layout's shape, whose reference names CFe1.
const std::string kAssinatura =
    "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo><CanonicalizationMethod/>"
    "<SignatureMethod/><Reference URI=\"#CFe1\"><DigestMethod/><DigestValue>d</DigestValue></Reference>"
    "</SignedInfo><SignatureValue>s</SignatureValue></Signature>";

// Feeds small hand-written documents straight to PartesAssinadas, with no cryptography: the digest
// and signature values are single letters, since only the position of the elements decides the
// result.
TEST_F(LeituraAssinada, TheSignatureIsTheChildOfTheRootThatHoldsTheOneInfCFe) {
    // The last two fields are the exact text expected for each part, and an empty one means the
    // part must not be found. The two are independent: under another root, or with infCFe inside a
    // group, infCFe is still returned while the signature is not.
    const struct {
        const char* caso;
        std::string xml;
        const char* raiz;
        std::string infCFe;
        std::string assinatura;
    } casos[] = {
        {"beside infCFe, before one inside it",
         "<CFe><infCFe Id=\"CFe1\">1" + kAssinatura + "</infCFe>" + kAssinatura + "</CFe>", "CFe",
         "<infCFe Id=\"CFe1\">1" + kAssinatura + "</infCFe>", kAssinatura},
        {"a look-alike of no namespace in a sibling, an infCFe in a comment",
         "<CFe><x><Signature>in a sibling</Signature></x><!--<infCFe>0</infCFe>--><infCFe Id=\"CFe1\">1</infCFe>" +
             kAssinatura + "</CFe>",
         "CFe", "<infCFe Id=\"CFe1\">1</infCFe>", kAssinatura},
        {"a batch of one", "<LoteCFe><CFe><infCFe Id=\"CFe1\">1</infCFe>" + kAssinatura + "</CFe></LoteCFe>", "CFe",
         "<infCFe Id=\"CFe1\">1</infCFe>", kAssinatura},
        {"another root", "<CFe><infCFe Id=\"CFe1\">1</infCFe>" + kAssinatura + "</CFe>", "CFeCanc",
         "<infCFe Id=\"CFe1\">1</infCFe>", ""},
        {"infCFe in a group", "<CFe><x><infCFe>1</infCFe></x>" + kAssinatura + "</CFe>", "CFe", "<infCFe>1</infCFe>",
         ""},
        {"no infCFe", "<CFe><ide/>" + kAssinatura + "</CFe>", "CFe", "", ""},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        const sat::TPartesAssinadas partes = sat::PartesAssinadas(common::TTextoLeitor(caso.xml), caso.raiz);
        EXPECT_EQ(partes.infCFe.Texto(), caso.infCFe);
        EXPECT_EQ(partes.assinatura.Texto(), caso.assinatura);
        // The URI has to be empty along with the signature text. Under the root CFeCanc the
        // document does hold a block that names #CFe1, so a URI there would mean its fields were
        // taken from a signature that was not accepted.
        EXPECT_EQ(partes.campos.URI, caso.assinatura.empty() ? "" : "#CFe1");
    }
}

// Two infCFe, signed or not, under any prefix, leave no way to tell which
// one the signature covers; nor do two signatures beside it, and a signature
// block out of its layout is refused as a verifier refuses it.
TEST_F(LeituraAssinada, ADocumentThatDoesNotSayWhichInfCFeIsSignedIsRefused) {
    // A signed pair without a root, so that each case can wrap it and set the extra element before
    // it, after it or in a group.
    const std::string assinado = "<infCFe Id=\"CFe1\">1</infCFe>" + kAssinatura;
    const std::string doisInfCFe =
        "O XML traz mais de um elemento <infCFe>: não há como saber qual deles a assinatura cobre";
    const struct {
        const char* caso;
        std::string xml;
        std::string erro;
    } casos[] = {
        {"an unsigned copy before", "<CFe><infCFe Id=\"CFe2\">2</infCFe>" + assinado + "</CFe>", doisInfCFe},
        {"an unsigned copy in a group after", "<CFe>" + assinado + "<x><infCFe Id=\"CFe2\">2</infCFe></x></CFe>",
         doisInfCFe},
        {"a copy under another prefix",
         "<CFe><p:infCFe xmlns:p=\"urn:p\" Id=\"CFe2\">2</p:infCFe>" + assinado + "</CFe>", doisInfCFe},
        {"sale data with two", "<CFe><infCFe>1</infCFe><infCFe>2</infCFe></CFe>", doisInfCFe},
        {"a batch of two", "<LoteCFe><CFe>" + assinado + "</CFe><CFe>" + assinado + "</CFe></LoteCFe>", doisInfCFe},
        {"a certificate where the signature's layout has none",
         "<CFe>" + Trocar(assinado, "</Signature>", "<X509Certificate>x</X509Certificate></Signature>") + "</CFe>",
         "Assinatura inválida: elemento <X509Certificate> inesperado em <Signature>"},
        {"two signatures", "<CFe>" + assinado + kAssinatura + "</CFe>",
         "O XML traz mais de um elemento <Signature> junto ao elemento assinado: não há como saber qual deles é a "
         "assinatura"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        // Comparing the whole message ties each case to its own reason: a document with two
        // signatures must not pass because it was refused for a second infCFe. The sale data case
        // has no signature at all, and two infCFe are still enough to refuse it.
        EXPECT_EQ(Mensagem([&] { sat::PartesAssinadas(common::TTextoLeitor(caso.xml), "CFe"); }), caso.erro);
    }
}

// The forged groups reuse the names of real ones with other values, such as 0.01 against a total
// of 147.48, so a field read from outside infCFe shows up as a difference from the signed
// document.
TEST_F(LeituraAssinada, ACouponReadsOnlyWhatItsSignatureCovers) {
    const std::string assinado = Assinado("cfe-dispositivo-assinado.xml", "CFe");
    std::vector<TVariante> casos = Forjadas(
        assinado, "CFe",
        "<ide><cUF>41</cUF><nserieSAT>111111111</nserieSAT><nCFe>999999</nCFe><CNPJ>99999999000191</CNPJ></ide>"
        "<emit><CNPJ>99999999000191</CNPJ><xNome>FORJADO</xNome><cRegTrib>1</cRegTrib></emit>"
        "<dest><CPF>11111111111</CPF></dest>"
        "<det nItem=\"1\"><prod><xProd>FORJADO</xProd><vProd>0.01</vProd></prod></det>"
        "<total><vCFe>0.01</vCFe></total>"
        "<pgto><MP><cMP>01</cMP><vMP>0.01</vMP></MP></pgto>"
        "<infAdic><infCpl>FORJADO</infCpl></infAdic><obsFisco xCampo=\"x\"><xTexto>FORJADO</xTexto></obsFisco>");
    // The forged block comes before the real one in the text, so a reader that took the first
    // Signature it met would return the forged values.
    casos.push_back({"a signature block in a group before infCFe", Inserir(assinado, "<infCFe", kAssinaturaForjada)});
    // Canonical XML puts a CDATA section's characters in its place, so `<![CDATA[147.48]]>` is
    // digested as 147.48 and the signature made over the plain text still holds.
    casos.push_back(
        {"the total as a CDATA section", Trocar(assinado, "<vCFe>147.48</vCFe>", "<vCFe><![CDATA[147.48]]></vCFe>")});
    // The references stand for one character each: `&#49;` is 1, which gives back 18407251000150,
    // and `&#84;` is T. A reader that kept the raw text would return the reference itself in a
    // code field.
    casos.push_back({"codes and the software house's CNPJ with references and CDATA sections",
                     Trocar(Trocar(Trocar(assinado, "<CNPJ>18407251000150</CNPJ>", "<CNPJ>&#49;8407251000150</CNPJ>"),
                                   "<cRegTrib>3</cRegTrib>", "<cRegTrib><![CDATA[3]]></cRegTrib>"),
                            "<indRegra>T</indRegra>", "<indRegra>&#84;</indRegra>")});

    sat::TCFe original;
    original.SetXMLString(assinado);
    // Literal values pin the baseline. The variants are only compared with `original`, so a reader
    // that left the same fields empty in both would otherwise pass; the count and the signature
    // value are checked for the same reason.
    ASSERT_EQ(original.Total.vCFe.Format(2), "147.48");
    ASSERT_EQ(original.ide.CNPJ, "18407251000150");
    ASSERT_EQ(original.Det.Count(), 2);
    ASSERT_NE(original.signature.SignatureValue, "Rk9SSkFETw==");
    // The URI is compared on top of what ConferirCFe checks: the forged block refers to #CFe1,
    // while the real reference names the coupon's full Id, so the two cannot be confused.
    LidasComoAAssinada(casos, original, [](const sat::TCFe& a, const sat::TCFe& b) {
        ConferirCFe(a, b);
        EXPECT_EQ(a.signature.URI, b.signature.URI);
    });
}

// A coupon signed by a prefixed x:Id written before its Id holds for xmlsec1,
// which takes the first attribute named Id it meets; the coupon's key is read
// from the Id of no namespace, and the check refuses a reference that names
// another attribute.
TEST_F(LeituraAssinada, ASignatureWhoseReferenceNamesAnotherAttributeThanTheIdIsRefused) {
    // The two keys differ in three digits only, 877 against 999, so the error text and the key
    // read at the end show which attribute each value came from.
    const std::string chave = "35240327345678000162599000040190000877304216";
    const std::string outroId = "CFe35240327345678000162599000040190000999304216";
    // x:Id is written before Id, and xmlsec1 signs with `outroId` as the identifier, so the
    // reference names the prefixed attribute. The fixture's own signer is not used here.
    const std::string xml =
        XmlsecAssina(Trocar(ReadFile(FixturePath("cfe/cfe-dispositivo-assinado.xml")),
                            "<infCFe Id=", "<infCFe xmlns:x=\"urn:x\" x:Id=\"" + outroId + "\" Id="),
                     "CFe", "infCFe", outroId);
    // Stops the test at once, because an empty text would make each later check fail for a reason
    // that has nothing to do with the attribute.
    ASSERT_FALSE(xml.empty());
    // Shows first that the signature holds for xmlsec1; the refusal below then comes from the rule
    // on the attribute's name and not from a broken digest.
    const CommandResult xmlsec = XmlsecVerifica(xml, "infCFe");
    EXPECT_EQ(xmlsec.exitCode, 0) << xmlsec.output;

    std::string erro;
    EXPECT_FALSE(ssl_.VerificarAssinatura(xml, erro, "infCFe"));
    EXPECT_EQ(erro, "A referência da assinatura (\"#" + outroId +
                        "\") nomeia o atributo x:Id de <infCFe>, não o seu Id (\"CFe" + chave + "\")");
    // Reading does not refuse this document; the refusal belongs to VerificarAssinatura alone. The
    // key comes from the Id without a prefix, and ID holds it without the leading CFe: CFe3524...
    // is read as 3524...
    sat::TCFe cupom;
    cupom.SetXMLString(xml);
    EXPECT_EQ(cupom.infCFe.ID, chave);
}

// The cancellation has a date and time of its own directly in infCFe, so the forged set also
// carries dEmi and hEmi outside any group, with a moment far from the signed one.
TEST_F(LeituraAssinada, ACancellationReadsOnlyWhatItsSignatureCovers) {
    const std::string assinado = Assinado("CFeCanc-dispositivo.xml", "CFeCanc");
    std::vector<TVariante> casos =
        Forjadas(assinado, "CFeCanc",
                 "<dEmi>20991231</dEmi><hEmi>235959</hEmi>"
                 "<ide><cUF>41</cUF><nCFe>999999</nCFe><CNPJ>99999999000191</CNPJ></ide>"
                 "<emit><CNPJ>99999999000191</CNPJ><xNome>FORJADO</xNome></emit>"
                 "<dest><CPF>11111111111</CPF></dest>"
                 "<total><vCFe>0.01</vCFe></total>"
                 "<infAdic><obsFisco xCampo=\"x\"><xTexto>FORJADO</xTexto></obsFisco></infAdic>");
    casos.push_back({"a signature block in a group before infCFe", Inserir(assinado, "<infCFe", kAssinaturaForjada)});
    casos.push_back(
        {"the total as a CDATA section", Trocar(assinado, "<vCFe>37.90</vCFe>", "<vCFe><![CDATA[37.90]]></vCFe>")});
    // A hexadecimal reference this time: `&#x31;` is 1, so 2904718500017 followed by it reads as
    // 29047185000171.
    casos.push_back({"the software house's CNPJ with a reference",
                     Trocar(assinado, "<CNPJ>29047185000171</CNPJ>", "<CNPJ>2904718500017&#x31;</CNPJ>")});

    sat::TCFeCanc original;
    original.SetXMLString(assinado);
    // These values come from the signed infCFe and differ from each forged counterpart: 37.90
    // against 0.01, and the real name against FORJADO. The last assertion makes sure the real
    // signature value is not the forged constant.
    ASSERT_EQ(original.Total.vCFe.Format(2), "37.90");
    ASSERT_EQ(original.ide.CNPJ, "29047185000171");
    ASSERT_EQ(original.Emit.xNome, "Padaria Estrela do Sul Ltda");
    ASSERT_NE(original.signature.SignatureValue, "Rk9SSkFETw==");
    LidasComoAAssinada(casos, original, ConferirCancelamento);
}

// Markup canonical XML does not see: blanks inside tags, either quote and
// blanks around "=" in attributes, decimal references and split CDATA
// sections. Each variant reads as the signed document.
TEST_F(LeituraAssinada, ACouponReadsTheSameWhateverMarkupItsSignatureDoesNotSee) {
    const std::string assinado = Assinado("cfe-dispositivo-assinado.xml", "CFe");
    // Kept whole because two variants search for it: one puts blanks around it, the other writes
    // its first letter as a reference.
    const std::string id = "Id=\"CFe35240327345678000162599000040190000877304216\"";
    // Nested calls run from the inside out, so each search must match what the inner replacements
    // left. Canonical XML writes attributes with one space and double quotes and resolves
    // references, so `versao = '0&#46;08'` is digested as `versao="0.08"`. Likewise `&#67;` is C,
    // `&#x2E;` is a dot, and `&#48;9012100` gives 09012100 with its leading zero.
    const std::vector<TVariante> casos = {
        {"blanks inside the items' start and end tags",
         Trocar(Trocar(Trocar(assinado, "<det nItem=\"1\">", "<det  nItem=\"1\"\r\n>"), "<det nItem=\"2\">",
                       "<det\tnItem = \"2\" >"),
                "</det>", "</det >")},
        {"blanks inside the root's and infCFe's tags",
         Trocar(Trocar(Trocar(Trocar(assinado, "<CFe>", "<CFe >"), "</CFe>", "</CFe\n>"), "<infCFe " + id,
                       "<infCFe\n  " + id + " "),
                "</infCFe>", "</infCFe\t>")},
        {"blanks inside a leaf's tags", Trocar(Trocar(assinado, "<vCFe>147.48</vCFe>", "<vCFe >147.48</vCFe\n>"),
                                               "<nCFe>000087</nCFe>", "<nCFe\t>000087</nCFe >")},
        {"versao in single quotes with blanks around =, references in the key, an item number and an attribute",
         Trocar(Trocar(Trocar(Trocar(assinado, "versao=\"0.08\"", "versao = '0&#46;08'"), id,
                              "Id=\"&#67;Fe35240327345678000162599000040190000877304216\""),
                       "nItem=\"1\"", "nItem=\"&#49;\""),
                "xCampoDet=\"Cod.Bico\"", "xCampoDet=\"Cod&#x2E;Bico\"")},
        {"a decimal reference and split CDATA in a text field",
         Trocar(assinado, "<xFant>Bom Preço</xFant>", "<xFant>&#66;om <![CDATA[Pre]]><![CDATA[ço]]></xFant>")},
        {"decimal references and split CDATA in codes",
         Trocar(Trocar(Trocar(assinado, "<IE>111222333444</IE>", "<IE>&#49;11222<![CDATA[333]]><![CDATA[444]]></IE>"),
                       "<NCM>09012100</NCM>", "<NCM>&#48;9012100</NCM>"),
                "<CEST>1709600</CEST>", "<CEST>&#49;709600</CEST>")},
    };

    sat::TCFe original;
    original.SetXMLString(assinado);
    // Checked before the items are indexed below; being an assertion, it ends the test if the list
    // is shorter than the two positions used.
    ASSERT_EQ(original.Det.Count(), 2);
    ASSERT_EQ(original.Det[0].nItem, 1);
    ASSERT_EQ(original.Det[0].Prod.NCM, "09012100");
    ASSERT_EQ(original.Det[0].Prod.CEST, "1709600");
    ASSERT_EQ(original.Det[1].Prod.obsFiscoDet[0].xCampoDet, "Cod.Bico");
    // The number is read as an integer, so 000087 gives 87, while NCM is text and has to keep its
    // leading zero.
    ASSERT_EQ(original.ide.nCFe, 87);
    ASSERT_EQ(original.infCFe.versao.Format(2), "0.08");
    ASSERT_EQ(original.infCFe.ID, "35240327345678000162599000040190000877304216");
    ASSERT_EQ(original.Emit.IE, "111222333444");
    ASSERT_EQ(original.Emit.xFant, "Bom Preço");
    ASSERT_EQ(original.Total.vCFe.Format(2), "147.48");
    LidasComoAAssinada(casos, original, [](const sat::TCFe& a, const sat::TCFe& b) {
        ConferirCFe(a, b);
        EXPECT_EQ(a.signature.URI, b.signature.URI);
    });
}

// Works as the coupon's test does, with the parts a cancellation adds: its own date and time, and
// the key of the coupon it cancels, held in an attribute.
TEST_F(LeituraAssinada, ACancellationReadsTheSameWhateverMarkupItsSignatureDoesNotSee) {
    const std::string assinado = Assinado("CFeCanc-dispositivo.xml", "CFeCanc");
    const std::string chave = "35240347382916000117590001234560001231234561";
    const std::string chCanc = "chCanc=\"CFe35240347382916000117590001234560001226543217\"";
    // The key's first digit becomes a reference: `&#51;` is 3, and `chave.substr(1)` supplies the
    // other digits, so the value is unchanged. `&#32;` is a blank inside an attribute and must be
    // read as one. In the first case dEmi and hEmi are matched together with their values, which
    // singles out the cancellation's own pair.
    const std::vector<TVariante> casos = {
        {"blanks inside the tags of its own dEmi and hEmi", Trocar(assinado, "<dEmi>20240305</dEmi><hEmi>153012</hEmi>",
                                                                   "<dEmi >20240305</dEmi\n><hEmi\t>153012</hEmi >")},
        {"blanks inside the root's and infCFe's tags",
         Trocar(Trocar(Trocar(Trocar(assinado, "<CFeCanc>", "<CFeCanc >"), "</CFeCanc>", "</CFeCanc\n>"),
                       "<infCFe Id=", "<infCFe\n  Id ="),
                "</infCFe>", "</infCFe\t>")},
        {"blanks inside a leaf's tags", Trocar(assinado, "<vCFe>37.90</vCFe>", "<vCFe >37.90</vCFe\n>")},
        {"single quotes, blanks around = and references in its key, version, cancelled key and an attribute",
         Trocar(Trocar(Trocar(Trocar(assinado, "Id=\"CFe" + chave + "\"", "Id = \"CFe&#51;" + chave.substr(1) + "\""),
                              "versao=\"0.08\"", "versao='0&#46;08'"),
                       chCanc, "chCanc='&#67;Fe35240347382916000117590001234560001226543217'"),
                "xCampo=\"Lei 12741\"", "xCampo=\"Lei&#32;12741\"")},
        {"a decimal reference and split CDATA in a text field and a code",
         Trocar(Trocar(assinado, "<xNome>Padaria Estrela do Sul Ltda</xNome>",
                       "<xNome>&#80;adaria <![CDATA[Estrela]]><![CDATA[ do Sul]]> Ltda</xNome>"),
                "<IE>111222333444</IE>", "<IE>&#49;11222<![CDATA[333]]><![CDATA[444]]></IE>")},
    };

    sat::TCFeCanc original;
    original.SetXMLString(assinado);
    // The two keys are kept in different forms: ID drops the leading CFe, while chCanc keeps it as
    // written in the attribute.
    ASSERT_EQ(original.infCFe.ID, chave);
    ASSERT_EQ(original.infCFe.chCanc, "CFe35240347382916000117590001234560001226543217");
    ASSERT_EQ(original.infCFe.versao.Format(2), "0.08");
    // Its own moment, not the cancelled coupon's in ide (15:29:59).
    ASSERT_EQ(platform::FormatDateTime("dd/mm/yyyy hh:nn:ss", original.infCFe.dEmi() + original.infCFe.hEmi()),
              "05/03/2024 15:30:12");
    ASSERT_EQ(original.Emit.IE, "111222333444");
    ASSERT_EQ(original.Emit.xNome, "Padaria Estrela do Sul Ltda");
    ASSERT_EQ(original.InfAdic.obsFisco[1].xCampo, "Lei 12741");
    ASSERT_EQ(original.Total.vCFe.Format(2), "37.90");
    LidasComoAAssinada(casos, original, ConferirCancelamento);
}

// An unsigned copy of infCFe with another key, number and value (for a
// cancellation, naming another coupon) beside the signed one: the signature
// still holds, and the document is refused before the reader changes the
// document it reads into.
std::vector<TVariante> ComCopia(const std::string& assinado, const std::string& raiz,
                                const std::vector<std::pair<std::string, std::string>>& trocas) {
    // Cuts the whole element out of the signed text. `assinado` must hold an infCFe, since neither
    // position is tested, and the closing tag's nine characters are added so that the copy is
    // complete.
    const size_t inicio = assinado.find("<infCFe");
    const size_t fim = assinado.find("</infCFe>") + std::string("</infCFe>").size();
    std::string copia = assinado.substr(inicio, fim - inicio);
    // Applied in order, each on the result of the one before. The callers' lists change the key,
    // so the copy's Id differs from the signed one and the signature's reference still points to a
    // single element.
    for (const auto& [de, por] : trocas) copia = Trocar(copia, de, por);
    // Only the element's name gets the prefix, and the attributes that follow are left alone. The
    // first replacement cannot touch the closing tag, which therefore needs its own.
    const std::string prefixada =
        Trocar(Trocar(copia, "<infCFe", "<p:infCFe xmlns:p=\"urn:p\""), "</infCFe>", "</p:infCFe>");
    return {
        {"before the signed one", Inserir(assinado, "<infCFe", copia)},
        {"in a group before the signed one", Inserir(assinado, "<infCFe", "<x>" + copia + "</x>")},
        {"after the signature", Inserir(assinado, "</" + raiz + ">", copia)},
        {"under another prefix", Inserir(assinado, "<infCFe", prefixada)},
    };
}

// Checks that a refused document leaves the object as it was. `Documento` appears in no parameter,
// so callers must name it, and `conferir` has to accept two objects of that type.
template <typename Documento, typename Conferir>
void Recusadas(const std::vector<TVariante>& casos, const std::string& assinado, Conferir conferir) {
    Documento original;
    original.SetXMLString(assinado);
    for (const TVariante& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const CommandResult xmlsec = XmlsecVerifica(caso.xml, "infCFe");
        // A copy that broke the signature would prove nothing. A failure here leaves this function
        // and skips its remaining cases, but the calling test carries on.
        ASSERT_EQ(xmlsec.exitCode, 0) << xmlsec.output;
        Documento lida;
        // Loads the signed document first, so that there are fields and a text to lose. On an
        // empty object, a reader that cleared its fields before refusing would go unnoticed.
        lida.SetXMLString(assinado);
        EXPECT_EQ(Mensagem([&] { lida.SetXMLString(caso.xml); }),
                  "O XML traz mais de um elemento <infCFe>: não há como saber qual deles a assinatura cobre");
        // Both halves of the state are compared: the fields against an untouched object, and below
        // them the stored text against the signed one.
        conferir(original, lida);
        EXPECT_EQ(lida.XMLOriginal(), assinado);
    }
}

TEST_F(LeituraAssinada, AnUnsignedCopyOfInfCFeBesideTheSignedOneIsRefused) {
    const std::string cupom = Assinado("cfe-dispositivo-assinado.xml", "CFe");
    // The replacements keep the copy consistent: the number goes from 87 to 99 in the key as well
    // as in nCFe, so the copy reads like another coupon and the refusal rests on there being two
    // infCFe.
    Recusadas<sat::TCFe>(ComCopia(cupom, "CFe",
                                  {{"000087730421", "000099730421"},
                                   {"<nCFe>000087</nCFe>", "<nCFe>000099</nCFe>"},
                                   {"<vCFe>147.48</vCFe>", "<vCFe>1.00</vCFe>"}}),
                         cupom, ConferirCFe);

    const std::string cancelamento = Assinado("CFeCanc-dispositivo.xml", "CFeCanc");
    // Two keys change here: the cancellation's own, where 000123 becomes 000999 as in nCFe, and
    // that of the coupon it cancels, where 000122 becomes 000777.
    Recusadas<sat::TCFeCanc>(ComCopia(cancelamento, "CFeCanc",
                                      {{"0001231234561", "0009991234561"},
                                       {"0001226543217", "0007776543217"},
                                       {"<nCFe>000123</nCFe>", "<nCFe>000999</nCFe>"},
                                       {"<vCFe>37.90</vCFe>", "<vCFe>1.00</vCFe>"}}),
                             cancelamento, ConferirCancelamento);
}

}  // namespace
}  // namespace quorlen::test
