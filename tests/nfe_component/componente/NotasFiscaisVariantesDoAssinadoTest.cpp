// A signed note reads the same whatever markup its signature does not see.
// Each variant of an nfeProc (or of an NFC-e) signed with the test A1 is
// changed only where the canonical form does not see it: blanks inside tags
// and around "=", single quotes, a wrapper holding an element of its own name
// before the signature or the protocol, a protocol or an NFC-e supplement of
// another namespace before the note's own, or of none, character references
// and CDATA sections in a text, a code and an attribute. xmlsec1 and the
// document set's own check say whether the signature holds, and the set
// loads the note with the values the signature covers: never a valid
// signature beside other values. The protocol is read whichever element of
// the nfeProc declares the namespace. A signature whose reference names the
// signed element by another attribute than the Id its key is read from is
// refused.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "fiscal/nfe_component/componente/NotasFiscais.h"
#include "platform/Text.h"
#include "tests/nfe_component/componente/DAZoNFeTestSupport.h"

namespace quorlen::test {
namespace {

// The key the file's protocol authorises, and its number.
constexpr const char* kChaveDoArquivo = "35240312345678000195550010000012341246813575";
constexpr const char* kProtocoloDoArquivo = "135240000123456";
constexpr const char* kNamespaceNFe = " xmlns=\"http://www.portalfiscal.inf.br/nfe\"";
constexpr const char* kNadaLancado = "(nada lançado)";

// The text with its first `de` (every one, with todas) made `por`.
std::string Trocar(const std::string& xml, const std::string& de, const std::string& por, bool todas = false) {
    EXPECT_NE(xml.find(de), std::string::npos) << de;
    if (todas) return platform::ReplaceAll(xml, de, por);
    const size_t p = xml.find(de);
    return p == std::string::npos ? xml : xml.substr(0, p) + por + xml.substr(p + de.size());
}

// The first element of the tag, from its start tag through its end tag.
std::string Elemento(const std::string& xml, const std::string& tag) {
    const size_t de = xml.find("<" + tag);
    const size_t ate = xml.find("</" + tag + ">", de);
    EXPECT_NE(ate, std::string::npos) << tag;
    return xml.substr(de, ate + tag.size() + 3 - de);
}

// The element `forjado` in a wrapper holding an element of the wrapper's own
// name, put before the first `antes`: a walk that ended the wrapper at the
// first end tag of its name would take the forged element for a child.
std::string ComEnvoltorio(const std::string& xml, const std::string& antes, const std::string& forjado) {
    return Trocar(xml, antes, "<y><y></y>" + forjado + "</y>" + antes);
}

struct Variante {
    const char* nome;
    std::string xml;
    // The text the variant was made from, whose reading it must give.
    const std::string* base;
    bool xmlsecAceita;
    // What the variant changes, read from the note, and its signed value.
    std::function<std::string(const nfe::TNFe&)> lido;
    std::string assinado;
};

// An nfeProc signed here, and the key of its note.
struct ProcAssinado {
    std::string xml;
    std::string chave;
};

class NotasFiscaisVariantesDoAssinado : public ::testing::Test {
protected:
    // Issued under the A1's CNPJ, the note has a key of its own, which the
    // protocol, outside the signature, is then made to authorise.
    ProcAssinado Assinado() {
        nfecomp::NotaFiscal& original = componente_.Carregar(Fixture("nfeProc-55-v400-itens.xml"));
        original.Assinar();
        const std::string chave = platform::OnlyNumber(original.NFe().infNFe.ID);
        return {Trocar(original.XMLAssinado(), std::string("<chNFe>") + kChaveDoArquivo, "<chNFe>" + chave), chave};
    }
    nfecomp::TNotasFiscais& Notas() { return componente_.nfe.NotasFiscais(); }
    // The note the set reads from the text, kept apart from the set.
    std::unique_ptr<nfe::TNFe> Lida(const std::string& xml) {
        Notas().Clear();
        Notas().LoadFromString(xml);
        auto nota = std::make_unique<nfe::TNFe>();
        nota->Assign(Notas().Items(0).NFe());
        return nota;
    }

    ComponenteNFe componente_;
};

TEST_F(NotasFiscaisVariantesDoAssinado, ASignedNoteReadsTheSameWhateverMarkupItsSignatureDoesNotSee) {
    const auto [assinado, chave] = Assinado();
    const std::string id = "NFe" + chave;
    // The protocol says the use was denied, which lies outside the signature.
    const std::string negado = Trocar(assinado, "<cStat>100</cStat>", "<cStat>302</cStat>");
    const std::string assinatura = Elemento(assinado, "Signature");
    const std::string assinaturaForjada =
        Trocar(Trocar(assinatura, Elemento(assinatura, "DigestValue"), "<DigestValue>Rk9SSkFETw==</DigestValue>"),
               Elemento(assinatura, "X509Certificate"), "<X509Certificate>Rk9SSkFETw==</X509Certificate>");
    const std::string protocoloForjado =
        Trocar(Elemento(assinado, "protNFe"), Elemento(assinado, "nProt"), "<nProt>999999999999999</nProt>");
    // A denial of the same key in another namespace, which is another
    // document's protocol.
    const std::string negacaoDeOutroNamespace = Trocar(
        Trocar(Elemento(assinado, "protNFe"), "<protNFe", "<protNFe xmlns=\"urn:outro\""), "<cStat>100", "<cStat>302");
    // An NFC-e signed here carries its QR code in the supplement beside
    // infNFe, outside the signature.
    nfecomp::NotaFiscal& nfce = componente_.Carregar(Fixture("NFe-65-v400-itens.xml"));
    nfce.Assinar();
    const std::string nfceAssinada = nfce.XMLAssinado();
    const std::string qrCode = nfce.NFe().infNFeSupl.qrCode;
    ASSERT_FALSE(qrCode.empty());
    const std::string suplementoDeOutroNamespace =
        "<infNFeSupl xmlns=\"urn:outro\"><qrCode>https://forjado.example/qrcode?p=1</qrCode>"
        "<urlChave>https://forjado.example</urlChave></infNFeSupl>";

    const auto itens = [](const nfe::TNFe& n) { return std::to_string(n.Det.Count()); };
    const auto natOp = [](const nfe::TNFe& n) { return n.Ide.natOp; };
    const auto idLido = [](const nfe::TNFe& n) { return n.infNFe.ID; };
    const Variante variantes[] = {
        // Blanks inside the tags of every item, of the roots, of the signed
        // element and of a leaf.
        {"blanks after an item's name", Trocar(assinado, "<det nItem=", "<det  nItem=", true), &assinado, true, itens,
         "5"},
        {"a blank before an item's end tag's >", Trocar(assinado, "</det>", "</det >", true), &assinado, true, itens,
         "5"},
        {"a line break before an item's >",
         Trocar(Trocar(assinado, "\"><prod>", "\"\n><prod>", true), "</det>", "</det\r\n>", true), &assinado, true,
         itens, "5"},
        {"blanks inside the NFe's tags", Trocar(Trocar(assinado, "<NFe xmlns=", "<NFe \t xmlns="), "</NFe>", "</NFe >"),
         &assinado, true, idLido, id},
        {"blanks inside the nfeProc's tags",
         Trocar(Trocar(assinado, "<nfeProc versao=", "<nfeProc\nversao="), "</nfeProc>", "</nfeProc\n>"), &assinado,
         true, idLido, id},
        {"blanks inside infNFe's tags",
         Trocar(Trocar(assinado, "<infNFe versao=\"4.00\"", "<infNFe  versao=\"4.00\"\n"), "</infNFe>", "</infNFe >"),
         &assinado, true, idLido, id},
        {"blanks inside a leaf's tags",
         Trocar(assinado, "<natOp>Venda de mercadoria</natOp>", "<natOp >Venda de mercadoria</natOp\n>"), &assinado,
         true, natOp, "Venda de mercadoria"},
        {"blanks around infNFe's Id =", Trocar(assinado, " Id=\"NFe", " Id = \"NFe"), &assinado, true, idLido, id},
        {"single quotes on infNFe's versao", Trocar(assinado, "<infNFe versao=\"4.00\"", "<infNFe versao='4.00'"),
         &assinado, true, [](const nfe::TNFe& n) { return std::to_string(n.infNFe.Versao); }, std::to_string(4.0)},
        // Wrappers holding an element of their own name.
        {"a forged signature in a wrapper before the signature",
         ComEnvoltorio(assinado, "<Signature", assinaturaForjada), &assinado, false,
         [](const nfe::TNFe& n) { return n.signature.DigestValue; },
         platform::Trim(platform::ReplaceAll(
             platform::ReplaceAll(Elemento(assinatura, "DigestValue"), "<DigestValue>", ""), "</DigestValue>", ""))},
        {"an authorising protocol in a wrapper before the denial", ComEnvoltorio(negado, "<protNFe", protocoloForjado),
         &negado, true, [](const nfe::TNFe& n) { return std::to_string(n.procNFe.cStat); }, "302"},
        // Unsigned siblings of another namespace: another document's.
        {"a denying protocol of another namespace before the note's own",
         Trocar(assinado, "<protNFe", negacaoDeOutroNamespace + "<protNFe"), &assinado, true,
         [](const nfe::TNFe& n) { return std::to_string(n.procNFe.cStat); }, "100"},
        {"an NFC-e supplement of another namespace before the note's own",
         Trocar(nfceAssinada, "<infNFeSupl>", suplementoDeOutroNamespace + "<infNFeSupl>"), &nfceAssinada, true,
         [](const nfe::TNFe& n) { return n.infNFeSupl.qrCode; }, qrCode},
        {"an NFC-e supplement of no namespace", Trocar(nfceAssinada, "<infNFeSupl>", "<infNFeSupl xmlns=\"\">"),
         &nfceAssinada, true, [](const nfe::TNFe& n) { return n.infNFeSupl.qrCode; }, qrCode},
        // Character references and CDATA sections.
        {"a decimal reference in natOp", Trocar(assinado, "<natOp>Venda", "<natOp>&#86;enda"), &assinado, true, natOp,
         "Venda de mercadoria"},
        {"natOp in split CDATA sections",
         Trocar(assinado, "<natOp>Venda de", "<natOp>Ve<![CDATA[nd]]>a<![CDATA[ de]]>"), &assinado, true, natOp,
         "Venda de mercadoria"},
        {"the recipient's name in split CDATA sections",
         Trocar(assinado, "<xNome>Distribuidora Exemplo", "<xNome>Distri<![CDATA[buid]]>ora Exem<![CDATA[plo]]>"),
         &assinado, true, [](const nfe::TNFe& n) { return n.Dest.xNome; }, "Distribuidora Exemplo S/A & Filhos"},
        {"a decimal reference in the issuer's IE", Trocar(assinado, "<IE>110042490114", "<IE>&#49;10042490114"),
         &assinado, true, [](const nfe::TNFe& n) { return n.Emit.IE; }, "110042490114"},
        {"the issuer's IE in split CDATA sections",
         Trocar(assinado, "<IE>110042490114", "<IE>1100<![CDATA[4249]]>0114"), &assinado, true,
         [](const nfe::TNFe& n) { return n.Emit.IE; }, "110042490114"},
        {"a decimal reference in an item's nItem", Trocar(assinado, "<det nItem=\"3\"", "<det nItem=\"&#51;\""),
         &assinado, true, [](const nfe::TNFe& n) { return std::to_string(n.Det.Items(2).Prod.nItem); }, "3"},
        {"a decimal reference in infNFe's versao",
         Trocar(assinado, "<infNFe versao=\"4.00\"", "<infNFe versao=\"&#52;.00\""), &assinado, true,
         [](const nfe::TNFe& n) { return std::to_string(n.infNFe.Versao); }, std::to_string(4.0)},
        {"a hexadecimal reference in the protocol's key",
         Trocar(assinado, "<chNFe>" + chave, "<chNFe>&#x33;" + chave.substr(1)), &assinado, true,
         [](const nfe::TNFe& n) { return n.procNFe.chNFe; }, chave},
    };

    for (const Variante& variante : variantes) {
        SCOPED_TRACE(variante.nome);
        ASSERT_NE(variante.xml, *variante.base);
        const CommandResult xmlsec = XmlsecVerifica(variante.xml, "infNFe");
        EXPECT_EQ(xmlsec.exitCode == 0, variante.xmlsecAceita) << xmlsec.output;
        const std::unique_ptr<nfe::TNFe> esperada = Lida(*variante.base);
        Notas().Clear();
        const std::string carga = Mensagem([&] { Notas().LoadFromString(variante.xml); });
        EXPECT_EQ(carga, kNadaLancado);
        if (carga != kNadaLancado || Notas().Count() != 1) continue;
        nfecomp::NotaFiscal& nota = Notas().Items(0);
        EXPECT_TRUE(nota.VerificarAssinatura()) << nota.ErroValidacao();
        EXPECT_EQ(variante.lido(nota.NFe()), variante.assinado);
        EXPECT_TRUE(nota.NFe() == *esperada) << "the note reads otherwise than the signed text";
    }
}

// A protocol stands outside the signature, so an nfeProc is read whichever of
// its elements declares the NF-e namespace: stored files assembled by hand
// wrap a note that declares it in an nfeProc that declares none. The protocol
// is read in its note's namespace or in none, the first in document order
// where both stand; one of another namespace is another document's and is
// read for none.
TEST_F(NotasFiscaisVariantesDoAssinado, TheProtocolIsReadInItsNotesNamespaceOrInNone) {
    const std::string comNamespace = Assinado().xml;
    const std::string semNamespace =
        Trocar(comNamespace, std::string("<nfeProc versao=\"4.00\"") + kNamespaceNFe, "<nfeProc versao=\"4.00\"");
    const std::string protocolo = Elemento(semNamespace, "protNFe");
    // A denial of the same key under another number, of the namespace the
    // declaration gives.
    const auto negacao = [&](const std::string& declaracao) {
        return Trocar(Trocar(Trocar(protocolo, "<protNFe", "<protNFe" + declaracao), "<cStat>100", "<cStat>302"),
                      std::string("<nProt>") + kProtocoloDoArquivo, "<nProt>135240000999999");
    };
    const std::string deOutro = " xmlns=\"urn:outro\"";
    const std::string nenhum = " xmlns=\"\"";
    const std::string autorizado = std::string("100 ") + kProtocoloDoArquivo;
    const std::string negado = "302 135240000999999";
    const struct {
        const char* nome;
        std::string xml;
        std::string lido;  // cStat and nProt
        // Whether xmlsec1, which takes the text as it stands, holds the
        // signature: without its declaration the NFe is not the element
        // signed. The set checks an NFe as of the NF-e namespace, as it was
        // signed, and holds it in every case.
        bool xmlsecAceita = true;
    } casos[] = {
        {"the namespace on nfeProc", comNamespace, autorizado},
        {"none on nfeProc, the namespace on NFe and none on protNFe", semNamespace, autorizado},
        {"the namespace on protNFe itself", Trocar(semNamespace, "<protNFe", std::string("<protNFe") + kNamespaceNFe),
         autorizado},
        {"none declared anywhere", Trocar(semNamespace, std::string("<NFe") + kNamespaceNFe, "<NFe"), autorizado,
         false},
        {"protNFe declaring none in an nfeProc of the namespace", Trocar(comNamespace, "<protNFe", "<protNFe" + nenhum),
         autorizado},
        {"a protocol of another namespace placed first",
         Trocar(semNamespace, "<protNFe", negacao(deOutro) + "<protNFe"), autorizado},
        {"a protocol of another namespace alone",
         Trocar(semNamespace, protocolo, Trocar(protocolo, "<protNFe", "<protNFe" + deOutro)), "0 "},
        {"one of no namespace first, then one of the namespace",
         Trocar(semNamespace, "<protNFe", negacao("") + "<protNFe" + kNamespaceNFe), negado},
        {"one of the namespace first, then one of no namespace",
         Trocar(comNamespace, "</nfeProc>", negacao(nenhum) + "</nfeProc>"), autorizado},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const CommandResult xmlsec = XmlsecVerifica(caso.xml, "infNFe");
        EXPECT_EQ(xmlsec.exitCode == 0, caso.xmlsecAceita) << xmlsec.output;
        Notas().Clear();
        ASSERT_EQ(Mensagem([&] { Notas().LoadFromString(caso.xml); }), kNadaLancado);
        nfecomp::NotaFiscal& nota = Notas().Items(0);
        EXPECT_TRUE(nota.VerificarAssinatura()) << nota.ErroValidacao();
        const nfe::TProcNFe& proc = nota.NFe().procNFe;
        EXPECT_EQ(std::to_string(proc.cStat) + " " + proc.nProt, caso.lido);
    }
}

// The key is read from infNFe's Id, the attribute of no namespace. A
// signature whose reference names infNFe by another attribute, a prefixed
// x:Id of another key, is refused by the set's check whatever xmlsec1 says:
// xmlsec1 resolves the reference to the first attribute named Id that it
// meets, prefixed or not. Signed here, the note is signed by its Id.
TEST_F(NotasFiscaisVariantesDoAssinado, ASignatureWhoseReferenceNamesAnotherAttributeThanTheIdIsRefused) {
    nfecomp::NotaFiscal& original = componente_.Carregar(Fixture("NFe-55-v400-valida.xml"));
    original.Assinar();
    const std::string id = original.NFe().infNFe.ID;
    const std::string assinado = original.XMLAssinado();
    const std::string outroId = std::string("NFe") + kChaveDoArquivo;
    const std::string xId = " xmlns:x=\"urn:x\" x:Id=\"" + outroId + "\"";
    const std::string xIdAntes = Trocar(assinado, " Id=\"" + id, xId + " Id=\"" + id);
    const std::string recusa = "A referência da assinatura (\"#" + outroId +
                               "\") nomeia o atributo x:Id de <infNFe>, não o seu Id (\"" + id + "\")";
    const struct {
        const char* nome;
        std::string xml;
        bool xmlsecAceita;
        std::string recusa;
    } casos[] = {
        {"x:Id before Id, signed by x:Id", XmlsecAssina(xIdAntes, "NFe", "infNFe", outroId), true, recusa},
        {"x:Id before Id, signed here", componente_.nfe.SSL().Assinar(xIdAntes, "NFe", "infNFe"), false, ""},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        ASSERT_FALSE(caso.xml.empty());
        const CommandResult xmlsec = XmlsecVerifica(caso.xml, "infNFe");
        EXPECT_EQ(xmlsec.exitCode == 0, caso.xmlsecAceita) << xmlsec.output;
        Notas().Clear();
        ASSERT_EQ(Mensagem([&] { Notas().LoadFromString(caso.xml); }), kNadaLancado);
        nfecomp::NotaFiscal& nota = Notas().Items(0);
        EXPECT_EQ(nota.NFe().infNFe.ID, id);
        EXPECT_EQ(nota.VerificarAssinatura(), caso.recusa.empty());
        const std::string erro = nota.ErroValidacao();
        EXPECT_EQ(erro.substr(erro.find('\n') + 1), caso.recusa);
    }
}

}  // namespace
}  // namespace quorlen::test
