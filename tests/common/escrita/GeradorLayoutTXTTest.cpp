/*
 * Checks the text form that the generator builds beside its XML when it has a record layout. Each
 * layout line names a group id in angle brackets, followed by a record whose marked places are
 * filled by the fields written while that group is current. Opening a group again adds another
 * copy of its records, so repeated items get their own lines. The call to gtAjustarRegistros comes
 * last and puts the document id in the place kept for it.
 */
#include <gtest/gtest.h>

#include "fiscal/common/escrita/Gerador.h"

using namespace quorlen::common;
using T = TpcnTipoCampo;

namespace {

// A place to fill is the field name in upper case followed by U+00A8. One id may own several
// records, as B01 does. The empty line gives no record, and the indented CNPJ and CPF records
// appear in the result only if their field was written.
const std::vector<std::string> kLayout = {
    "<B>NOTA FISCAL|1|",
    "<B01>A|4.00|^ID^|",
    "<B01>B|CUF\u00a8|CNF\u00a8|NATOP\u00a8|",
    "",
    "<C01>C|XNOME\u00a8|IE\u00a8|",
    "<C01>  C02|CNPJ\u00a8|",
    "<C01>  C02A|CPF\u00a8|",
    "<H01>H|NITEM\u00a8|INFADPROD\u00a8|",
    "<I01>I|CPROD\u00a8|XPROD\u00a8|",
};

// A small document written through the usual calls, with or without a layout.
void Escrever(TGerador& g) {
    g.wGrupo("NFe", "B");
    g.wGrupo("ide", "B01");
    g.wCampo(T::tcInt, "B02", "cUF", 2, 2, 1, 35);
    g.wCampo(T::tcStr, "B03", "cNF", 8, 8, 1, "00001234");
    g.wCampo(T::tcStr, "B04", "natOp", 1, 60, 0, "");
    g.wGrupo("/ide");
    g.wGrupo("emit", "C01");
    g.wCampo(T::tcStr, "C03", "xNome", 1, 60, 1, "Loja|X");
    g.wCampo(T::tcStr, "C17", "IE", 0, 14, 1, "123");
    g.wCampoCNPJCPF("C02", "C02a", "123.456.789-09");
    g.wGrupo("/emit");
    for (int item = 1; item <= 2; ++item) {
        // The item number in the H record is taken from this nItem attribute, since no field call
        // writes it.
        g.wGrupo("det nItem=\"" + std::to_string(item) + "\"", "H01");
        g.wGrupo("prod", "I01");
        g.wCampo(T::tcStr, "I02", "cProd", 1, 60, 1, "P" + std::to_string(item));
        g.wCampo(T::tcStr, "I04", "xProd", 1, 120, 1, "Produto " + std::to_string(item));
        g.wGrupo("/prod");
        // Makes H01 the current id again. Without this, infAdProd would still be looked up under
        // I01, the last group opened, though its place is in the H record.
        g.DefinirIDNivel("H01");
        g.wCampo(T::tcStr, "V01", "infAdProd", 1, 500, 0, item == 1 ? "obs" : "");
        g.wGrupo("/det");
    }
    g.wGrupo("/NFe");
    // Replaces "^ID^", so "A|4.00|^ID^|" comes out as "A|4.00|NFe1|".
    g.gtAjustarRegistros("NFe1");
}

}  // namespace

TEST(GeradorLayoutTXT, EachGroupFillsItsOwnRecordsAndWithoutALayoutNoTextIsWritten) {
    TGerador g;
    g.LayoutArquivoTXT = kLayout;
    Escrever(g);
    EXPECT_EQ(g.ArquivoFormatoTXT,
              "NOTA FISCAL|1|\r\n"
              "A|4.00|NFe1|\r\n"
              "B|35|00001234||\r\n"
              "C|Loja|X|123|\r\n"
              "C02a|12345678909|\r\n"
              "H|1|obs|\r\n"
              "I|P1|Produto 1|\r\n"
              "H|2||\r\n"
              "I|P2|Produto 2|\r\n");

    TGerador semLayout;
    Escrever(semLayout);
    EXPECT_EQ(semLayout.ArquivoFormatoTXT, "");
    // The layout affects the text form alone; the XML is the same with and without it.
    EXPECT_EQ(semLayout.ArquivoFormatoXML, g.ArquivoFormatoXML);
}

TEST(GeradorLayoutTXT, APrefixedFieldAndATagOutsideTheRecordFillNothing) {
    TGerador g;
    g.LayoutArquivoTXT = {"<C01>C|XNOME\u00a8|IE\u00a8|", "<Z>^ID^|Z|"};
    g.Prefixo = "p:";
    g.wGrupo("emit", "C01");
    // The name becomes "p:xNome", which does not match the XNOME place, so that place ends up
    // empty.
    g.wCampo(T::tcStr, "C03", "xNome", 1, 60, 1, "A");
    g.Prefixo.clear();
    // The record has no place named OUTRO, so the value goes into the XML and leaves the record as
    // it was.
    g.wCampo(T::tcStr, "C99", "outro", 1, 60, 1, "B");
    g.wCampo(T::tcStr, "C17", "IE", 1, 60, 1, "C");
    g.wGrupo("/emit");
    g.wGrupo("z", "Z");
    g.gtAjustarRegistros("NFe1");
    EXPECT_EQ(g.ArquivoFormatoTXT, "C||C|\r\nNFe1|Z|\r\n");
}

// A field the first item never wrote stays empty there: the second item's
// value fills only the second item's copy.
TEST(GeradorLayoutTXT, AValueOfOneItemDoesNotFillThePreviousItem) {
    TGerador g;
    g.LayoutArquivoTXT = {"<I01>I|CPROD\u00a8|CEST\u00a8|"};
    for (int item = 1; item <= 2; ++item) {
        g.wGrupo("prod", "I01");
        g.wCampo(T::tcStr, "I02", "cProd", 1, 60, 1, "P" + std::to_string(item));
        if (item == 2) g.wCampo(T::tcStr, "I05c", "CEST", 7, 7, 1, "0100100");
        g.wGrupo("/prod");
    }
    g.gtAjustarRegistros("NFe1");
    // A place that was not filled leaves nothing between its separators, and its marker is gone
    // from the final text.
    EXPECT_EQ(g.ArquivoFormatoTXT, "I|P1||\r\nI|P2|0100100|\r\n");
}
