// The reader over whole documents as emitters and tax authorities write them:
// the same document written in every common way, the agricultural groups, a
// second document read into the same model, and broken copies of the
// complete document.
#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>
#include <typeinfo>

#include "fiscal/common/DFeException.h"
#include "platform/Exception.h"
#include "platform/Text.h"
#include "tests/nfe/support/NFeComparacao.h"
#include "tests/nfe/support/NFeRDocumentos.h"

using namespace quorlen::nfe;
using namespace quorlen::test;
using quorlen::common::TpcnindIEDest;
using quorlen::platform::ReplaceAll;

namespace {

constexpr const char* kCompleto = "nfeProc-55-v400-completo.xml";
constexpr const char* kConsumidor310 = "NFCe-65-v310-aspas-simples.xml";
constexpr const char* kMinima200 = "NFe-55-v200-minima.xml";

// Removes white space only where it fills the whole gap between two tags; spaces inside text next
// to other characters stay.
std::string SemIndentacao(const std::string& texto) { return std::regex_replace(texto, std::regex(">\\s+<"), "><"); }

// Needs a text that has a declaration, since the cut starts just after the "?>" found.
std::string SemDeclaracao(const std::string& texto) { return texto.substr(texto.find("?>") + 2); }

// Changes every double quote in the text, so it suits a document that has no quotes inside its
// values.
std::string AspasSimples(const std::string& texto) { return ReplaceAll(texto, "\"", "'"); }

// The NFe element in single quotes inside an nfeProc in double quotes.
std::string NFeEmAspasSimples(const std::string& texto) {
    const auto inicio = texto.find("<NFe ");
    const auto fim = texto.find("</NFe>");
    // Everything before and after the element is copied unchanged, which leaves the two quoting
    // styles side by side in one document. The closing tag has no quotes, so it can stay in the
    // last piece.
    return texto.substr(0, inicio) + AspasSimples(texto.substr(inicio, fim - inicio)) + texto.substr(fim);
}

std::string SoONFe(const std::string& texto) {
    const auto inicio = texto.find("<NFe ");
    // Six is the length of "</NFe>", so the closing tag is part of the result.
    const auto fim = texto.find("</NFe>") + 6;
    return texto.substr(inicio, fim - inicio);
}

}  // namespace

TEST(NFeRArquivos, TheCompleteDocumentReadsTheSameHoweverItIsWritten) {
    const std::string original = Fixture(kCompleto);
    TNFe referencia;
    Ler(referencia, original);
    // Checked before the reference is used: if nothing had been read, every comparison below would
    // match one empty model with another.
    ASSERT_EQ(referencia.Det.Count(), 5);

    // Each entry rewrites the original text without changing what it says, and the name identifies
    // the failing form in the trace.
    struct Forma {
        const char* nome;
        std::function<std::string(const std::string&)> escrever;
    } formas[] = {
        {"sem namespace", SemNamespace},
        {"CR LF", [](const std::string& t) { return ReplaceAll(t, "\n", "\r\n"); }},
        {"sem indentação", SemIndentacao},
        {"sem declaração", SemDeclaracao},
        {"sem declaração, namespace nem indentação",
         [](const std::string& t) { return SemIndentacao(SemNamespace(SemDeclaracao(t))); }},
        {"aspas simples", AspasSimples},
        {"aspas simples e CR LF", [](const std::string& t) { return ReplaceAll(AspasSimples(t), "\n", "\r\n"); }},
        {"NFe em aspas simples dentro de nfeProc em aspas duplas", NFeEmAspasSimples},
        {"tabulações", [](const std::string& t) { return ReplaceAll(t, "  ", "\t"); }},
    };
    for (const auto& forma : formas) {
        SCOPED_TRACE(forma.nome);
        // A fresh model for each form, because a reading leaves absent groups as they were and
        // could hide a field that was not read.
        TNFe nfe;
        Ler(nfe, forma.escrever(original));
        ConferirDocumento(nfe, referencia);
    }

    // The NFe alone reads the same, but for the protocol it does not carry.
    TNFe sozinha;
    Ler(sozinha, SoONFe(original));
    EXPECT_EQ(sozinha.Det, referencia.Det);
    EXPECT_EQ(sozinha.Ide, referencia.Ide);
    EXPECT_EQ(sozinha.cana, referencia.cana);
    // Zero is the value of a protocol that was never read; the complete document carries status
    // 100.
    EXPECT_EQ(sozinha.procNFe.cStat, 0);
}

TEST(NFeRArquivos, TheAgriculturalGroupsReadEachFromItsOwnFile) {
    TNFe defensivo;
    Ler(defensivo, Fixture("NFe-55-v400-agropecuario-defensivo.xml"));
    // The group in the file is filled and the other one must stay equal to a default-constructed
    // value, which the next line checks.
    EXPECT_EQ(defensivo.agropecuario.defensivo, (Tdefensivo{"RECEITA-2024-0042", "52998224725"}));
    EXPECT_EQ(defensivo.agropecuario.guiaTransito, TguiaTransito{});

    TNFe guia;
    Ler(guia, Fixture("NFe-55-v400-agropecuario-guia.xml"));
    EXPECT_EQ(guia.agropecuario.defensivo, Tdefensivo{});
    // The number is text, so its leading zeros survive.
    EXPECT_EQ(guia.agropecuario.guiaTransito, (TguiaTransito{"MT", TtpGuia::tpgGTA, "A1", "000012345"}));
}

TEST(NFeRArquivos, ASecondDocumentRefillsTheSameModel) {
    TNFe nfe;
    Ler(nfe, Fixture(kCompleto));
    // A second reading of the complete document, kept untouched as the reference for what must
    // survive in the reused model.
    TNFe primeiro;
    Ler(primeiro, Fixture(kCompleto));
    Ler(nfe, Fixture(kConsumidor310));

    // Groups the consumer note carries are overwritten.
    EXPECT_EQ(nfe.infNFe.ID, "NFe35160511222333000181650010000000421876543209");
    EXPECT_EQ(nfe.Ide.nNF, 42);
    EXPECT_EQ(nfe.Emit.xNome, "RESTAURANTE TESTE LTDA");
    // The issuer's group is present but has no trade name, so the first document's value is
    // cleared. Absence inside a group that is read empties the field, while absence of the whole
    // group further down keeps it.
    EXPECT_EQ(nfe.Emit.xFant, "");
    EXPECT_EQ(nfe.Emit.EnderEmit.xCpl, "");
    EXPECT_EQ(nfe.Total.ICMSTot.vNF, M("66.8"));
    EXPECT_EQ(nfe.Total.ICMSTot.vII, Currency());
    EXPECT_EQ(nfe.InfAdic.infAdFisco, "");
    EXPECT_EQ(nfe.procNFe.nProt, "135160000000042");
    EXPECT_EQ(nfe.signature.DigestValue, "AAECAwQFBgcICQoLDA0ODxAREhM=");

    // Lists that are read are rebuilt: the references (ide is there), the
    // authorised parties, the items, the volumes and trailers of a transport
    // group that is there, the payments (layout 3.10) and the observations.
    EXPECT_EQ(nfe.Ide.NFref.Count(), 0);
    EXPECT_EQ(nfe.autXML->Count(), 0);
    EXPECT_EQ(nfe.Det.Count(), 2);
    EXPECT_EQ(nfe.Transp.Vol.Count(), 0);
    EXPECT_EQ(nfe.Transp.Reboque.Count(), 0);
    EXPECT_EQ(nfe.pag.Count(), 2);
    EXPECT_EQ(nfe.InfAdic.obsCont.Count(), 0);
    EXPECT_EQ(nfe.InfAdic.procRef.Count(), 0);

    // What the consumer note does not carry keeps the first document's values,
    // lists of absent groups included; the change of a 3.10 payment group is
    // not read.
    EXPECT_EQ(nfe.Ide.indIntermed, primeiro.Ide.indIntermed);
    EXPECT_EQ(nfe.Avulsa, primeiro.Avulsa);
    EXPECT_EQ(nfe.Dest.CNPJCPF, primeiro.Dest.CNPJCPF);
    EXPECT_EQ(nfe.Dest.EnderDest, primeiro.Dest.EnderDest);
    // The one field of an absent recipient that is still set; the other recipient fields checked
    // here keep the first document's values.
    EXPECT_EQ(nfe.Dest.indIEDest, TpcnindIEDest::inNaoContribuinte);
    EXPECT_EQ(nfe.Retirada, primeiro.Retirada);
    EXPECT_EQ(nfe.Entrega, primeiro.Entrega);
    EXPECT_EQ(nfe.Total.ISSQNtot, primeiro.Total.ISSQNtot);
    EXPECT_EQ(nfe.Total.retTrib, primeiro.Total.retTrib);
    EXPECT_EQ(nfe.Transp.Transporta, primeiro.Transp.Transporta);
    EXPECT_EQ(nfe.Transp.retTransp, primeiro.Transp.retTransp);
    EXPECT_EQ(nfe.Transp.veicTransp, primeiro.Transp.veicTransp);
    EXPECT_EQ(nfe.Cobr, primeiro.Cobr);
    EXPECT_EQ(nfe.pag.vTroco, primeiro.pag.vTroco);
    EXPECT_EQ(nfe.infIntermed, primeiro.infIntermed);
    EXPECT_EQ(nfe.exporta, primeiro.exporta);
    EXPECT_EQ(nfe.compra, primeiro.compra);
    EXPECT_EQ(nfe.cana, primeiro.cana);
    EXPECT_EQ(nfe.infRespTec, primeiro.infRespTec);

    // A 2.00 note after it leaves the payments alone.
    Ler(nfe, Fixture(kMinima200));
    // Still the two payments of the consumer note, while the items were rebuilt to one.
    EXPECT_EQ(nfe.pag.Count(), 2);
    EXPECT_EQ(nfe.Det.Count(), 1);
    EXPECT_EQ(nfe.infNFeSupl.qrCode.substr(0, 8), "https://");
}

namespace {

enum class Falha { nenhuma, geral, conversao, dazo };

// Gives a failed comparison a readable name. One class returns one literal, which matters because
// EXPECT_EQ on two char pointers compares addresses and not text.
const char* NomeDaFalha(Falha falha) {
    switch (falha) {
        case Falha::nenhuma:
            return "nenhuma";
        case Falha::geral:
            return "platform::Exception";
        case Falha::conversao:
            return "EConvertError";
        case Falha::dazo:
            return "EDAZoException";
    }
    // Reached only by a value outside the enumeration; without it the function could end without
    // returning.
    return "?";
}

// One edit of the complete document and its expected outcome. The first occurrence of de is
// replaced by para, and conferir, which may be null, looks at what the model holds afterwards,
// including after a failure.
struct Mutacao {
    const char* nome;
    const char* de;
    std::string para;
    Falha falha;
    const char* mensagem;  // exact; empty when any message will do
    std::function<void(const TNFe&)> conferir;
};

// Reads the text; the class of what it raised and the message. The general
// class counts only when it is exactly that class (not the fiscal layer's).
Falha LerComFalha(TNFe& nfe, const std::string& texto, std::string& mensagem) {
    // Handlers are tried from top to bottom, so the general class stands last; placed earlier it
    // would take whatever derives from it. On success mensagem is left as it was.
    try {
        Ler(nfe, texto);
        return Falha::nenhuma;
    } catch (const quorlen::common::EDAZoDFeException& e) {
        mensagem = e.what();
        return Falha::nenhuma;  // never expected: makes the comparison fail below
    } catch (const quorlen::platform::EDAZoException& e) {
        mensagem = e.what();
        return Falha::dazo;
    } catch (const quorlen::platform::EConvertError& e) {
        mensagem = e.what();
        return Falha::conversao;
    } catch (const quorlen::platform::Exception& e) {
        mensagem = e.what();
        // A catch by reference also accepts derived classes, whereas typeid gives the type
        // actually thrown, so only the general class itself counts as geral.
        return typeid(e) == typeid(quorlen::platform::Exception) ? Falha::geral : Falha::nenhuma;
    }
}

// Starts with a space, so removing it leaves a well-formed tag, and holds the full "NFe"
// identifier, so it cannot match the Id of another element.
constexpr const char* kIdCompleto = " Id=\"NFe35240333400112000199550010000043211876543218\"";
constexpr const char* kFimRespTec = "</infRespTec>";

}  // namespace

TEST(NFeRArquivos, BrokenCopiesOfTheCompleteDocumentFailInTheirOwnWayOrReadOn) {
    // Puts back the tag it replaces and stops inside tpGuia. Each entry that uses it adds a value
    // and the closing tags.
    const std::string guia = std::string(kFimRespTec) + "<agropecuario><guiaTransito><UFGuia>MT</UFGuia><tpGuia>";
    const Mutacao mutacoes[] = {
        {"Id ausente", kIdCompleto, "", Falha::geral, "Não encontrei o atributo: Id",
         [](const TNFe& nfe) {
             // The protocol's infProt Id does not stand in for it.
             EXPECT_EQ(nfe.infNFe.ID, "");
             // The identification is read after the attributes, so nothing of it has arrived when
             // the missing Id stops the reader.
             EXPECT_EQ(nfe.Ide.nNF, 0);
         }},
        {"Id sem dígitos", kIdCompleto, " Id=\"NFe\"", Falha::geral, "Não encontrei o atributo: Id",
         [](const TNFe& nfe) { EXPECT_EQ(nfe.infNFe.ID, "NFe"); }},
        {"versao ausente", "<infNFe versao=\"4.00\"", "<infNFe", Falha::geral, "Não encontrei o atributo: versao",
         [](const TNFe& nfe) {
             // Neither nfeProc's nor protNFe's versao is taken for it.
             EXPECT_EQ(nfe.infNFe.ID, "NFe35240333400112000199550010000043211876543218");
             // The Id above is already stored, which shows the order: the Id is taken first and
             // the version after it.
             EXPECT_EQ(nfe.infNFe.Versao, 0);
         }},
        {"versao inválida", "<infNFe versao=\"4.00\"", "<infNFe versao=\"quatro\"", Falha::geral,
         "Não encontrei o atributo: versao", nullptr},
        {"versao vazia", "<infNFe versao=\"4.00\"", "<infNFe versao=\"\"", Falha::geral,
         "Não encontrei o atributo: versao", nullptr},
        {"versao -1", "<infNFe versao=\"4.00\"", "<infNFe versao=\"-1\"", Falha::geral,
         "Não encontrei o atributo: versao", nullptr},
        {"versao com vírgula", "<infNFe versao=\"4.00\"", "<infNFe versao=\"4,00\"", Falha::nenhuma, "",
         [](const TNFe& nfe) { EXPECT_EQ(nfe.infNFe.Versao, 4.0); }},
        {"tipo de guia desconhecido", kFimRespTec, guia + "9</tpGuia></guiaTransito></agropecuario>", Falha::dazo,
         "Valor string inválido para TtpGuia: 9",
         [](const TNFe& nfe) {
             // What came before the guide is in the model; the protocol after it is not.
             EXPECT_EQ(nfe.agropecuario.guiaTransito.UFGuia, "MT");
             // The signature is already filled when the guide fails although it comes later in the
             // text, so the reader's order is not the document's.
             EXPECT_EQ(nfe.signature.DigestValue, "AAECAwQFBgcICQoLDA0ODxAREhM=");
             EXPECT_EQ(nfe.procNFe.cStat, 0);
         }},
        {"tipo de guia vazio", kFimRespTec, guia + "</tpGuia></guiaTransito></agropecuario>", Falha::nenhuma, "",
         [](const TNFe& nfe) { EXPECT_EQ(nfe.agropecuario.guiaTransito.tpGuia, TtpGuia::tpgNenhum); }},
        {"códigos vazios", "<tpNF>1</tpNF>", "<tpNF></tpNF>", Falha::nenhuma, "",
         [](const TNFe& nfe) {
             // The expected value comes from the converter itself, so the test fixes that the
             // reader uses its answer for an empty text without fixing which value that is.
             EXPECT_EQ(nfe.Ide.tpNF, Codigo(quorlen::common::TextoParaTipoNFe, ""));
             // The status comes from the protocol after the note, so reading went on to the end.
             EXPECT_EQ(nfe.procNFe.cStat, 100);
         }},
        {"CST vazio", "<CST>20</CST>", "<CST></CST>", Falha::nenhuma, "",
         [](const TNFe& nfe) {
             // The first CST of 20 in the document belongs to the third item, hence index 2.
             EXPECT_EQ(nfe.Det[2].Imposto.ICMS.CST, Codigo(quorlen::common::TextoParaCSTIcms, ""));
         }},
        {"bandeira desconhecida", "<tBand>02</tBand>", "<tBand>77</tBand>", Falha::nenhuma, "",
         [](const TNFe& nfe) {
             EXPECT_EQ(nfe.pag[0].tBand, Codigo(TextoParaBandeiraCartao, "77"));
             // An unknown brand does not stop the payment: the authorisation code in the same
             // group is still read.
             EXPECT_EQ(nfe.pag[0].cAut, "AUT123456");
         }},
        {"modalidade de frete vazia", "<modFrete>0</modFrete>", "<modFrete></modFrete>", Falha::nenhuma, "",
         [](const TNFe& nfe) { EXPECT_EQ(nfe.Transp.modFrete, Codigo(TextoParaModalidadeFrete, "")); }},
        {"município do transporte vazio", "<cMunFG>3548500</cMunFG>", "<cMunFG></cMunFG>", Falha::conversao, "",
         [](const TNFe& nfe) {
             // The field was read before the empty municipality raised the error, while the
             // billing that follows the transport was never reached.
             EXPECT_EQ(nfe.Transp.retTransp.CFOP, "5353");
             EXPECT_EQ(nfe.Cobr.Dup.Count(), 0);
         }},
        {"dia da cana ausente", "<forDia dia=\"2\">", "<forDia>", Falha::conversao, "",
         [](const TNFe& nfe) { EXPECT_EQ(nfe.cana.fordia.Count(), 2); }},
        {"número de item vazio", "<det nItem=\"3\">", "<det nItem=\"\">", Falha::conversao, "",
         [](const TNFe& nfe) { EXPECT_EQ(nfe.Det.Count(), 2); }},
        {"data de emissão malformada", "<dhEmi>2024-03-10T", "<dhEmi>2024-3-10T", Falha::conversao, "",
         [](const TNFe& nfe) { EXPECT_EQ(nfe.Ide.natOp, "VENDA DE MERCADORIAS E SERVICOS"); }},
    };
    const std::string original = Fixture(kCompleto);
    for (const auto& m : mutacoes) {
        SCOPED_TRACE(m.nome);
        std::string texto = original;
        const auto onde = texto.find(m.de);
        // An edit whose target is not in the fixture would change nothing and test nothing, so it
        // stops the test here.
        ASSERT_NE(onde, std::string::npos);
        // Replaces the first occurrence only; where a tag repeats, the check must look at the
        // first one.
        texto.replace(onde, std::string(m.de).size(), m.para);

        // Declared outside the reading, so what was filled in before an exception can still be
        // checked.
        TNFe nfe;
        std::string mensagem;
        const Falha falha = LerComFalha(nfe, texto, mensagem);
        EXPECT_EQ(NomeDaFalha(falha), NomeDaFalha(m.falha)) << mensagem;
        // An empty expected message skips this check, as used where the exception class alone
        // matters.
        if (*m.mensagem) {
            EXPECT_EQ(mensagem, m.mensagem);
        }
        // An entry with a null check gives an empty std::function, and calling that would throw.
        if (m.conferir) m.conferir(nfe);
    }
}
