/*
 * Reads small documents built around one fragment at a time and checks the groups that close an
 * NFe: totals, transport, payments, additional information, sugar cane, the agricultural group and
 * the QR code supplement. Documento wraps the fragment in a document of the given layout and Ler
 * fills a TNFe from it. Several tests put values into the model beforehand, so that a group the
 * reader skips can be told from one it reads as empty. The tables of cases cover what depends on
 * the layout and which codes raise an exception.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/DateTime.h"
#include "platform/Exception.h"
#include "tests/nfe/support/NFeRDocumentos.h"

using namespace quorlen::nfe;
using namespace quorlen::test;
using quorlen::common::TpcnRegTribISSQN;

namespace {

// Layout 4.00 form: one pag holds several detPag entries and a single vTroco beside them. Only the
// first entry has a card group and an indPag, so the second shows what absent fields become.
constexpr const char* kPagamentos400 =
    "<pag><detPag><indPag>0</indPag><tPag>03</tPag><vPag>10.00</vPag><card><tpIntegra>1</tpIntegra>"
    "<CNPJ>11222333000181</CNPJ><tBand>02</tBand><cAut>A1</cAut></card></detPag>"
    "<detPag><tPag>01</tPag><vPag>25.00</vPag></detPag><vTroco>5.00</vTroco></pag>";
// Earlier form: pag itself is repeated, once for each payment, with no detPag and no change
// amount.
constexpr const char* kPagamentos310 =
    "<pag><tPag>01</tPag><vPag>10.00</vPag></pag><pag><tPag>04</tPag><vPag>20.00</vPag></pag>";

}  // namespace

TEST(NFeRFechamento, PaymentsDependOnTheLayout) {
    struct Caso {
        const char* versao;
        const char* pagamentos;
        int quantos;
        Currency troco;
    } casos[] = {
        {"4.00", kPagamentos400, 2, Currency(5)},
        {"3.10", kPagamentos310, 2, Currency(7)},
        {"2.00", kPagamentos310, 1, Currency(7)},
    };
    for (const auto& c : casos) {
        TNFe nfe;
        nfe.pag.vTroco = 7;
        // The old entry makes appending visible: a list that was not emptied first would hold 3
        // entries for layouts 4.00 and 3.10.
        nfe.pag.New().xPag = "anterior";
        Ler(nfe, Documento(c.versao, c.pagamentos));
        ASSERT_EQ(nfe.pag.Count(), c.quantos) << c.versao;
        EXPECT_EQ(nfe.pag.vTroco, c.troco) << c.versao;
    }

    TNFe nfe;
    Ler(nfe, Documento("4.00", kPagamentos400));
    const auto& cartao = nfe.pag[0];
    EXPECT_EQ(cartao.indPag, TpcnIndicadorPagamento::ipVista);
    EXPECT_EQ(cartao.tPag, TpcnFormaPagamento::fpCartaoCredito);
    EXPECT_EQ(cartao.tpIntegra, quorlen::common::TtpIntegra::tiPagIntegrado);
    EXPECT_EQ(cartao.tBand, TpcnBandeiraCartao::bcMasterCard);
    EXPECT_EQ(cartao.cAut, "A1");
    const auto& dinheiro = nfe.pag[1];
    // With no indPag and no card group in the text, the cash entry must take the "none" values and
    // inherit nothing from the card entry read before it.
    EXPECT_EQ(dinheiro.indPag, TpcnIndicadorPagamento::ipNenhum);
    EXPECT_EQ(dinheiro.tBand, TpcnBandeiraCartao::bcNenhum);
    EXPECT_EQ(dinheiro.tpIntegra, quorlen::common::TtpIntegra::tiNaoInformado);
    EXPECT_EQ(dinheiro.vPag, Currency(25));
}

// The regime is preset to RTISSCooperativa to separate reading from skipping. Under 4.00 the tag
// is absent, yet the field is read and becomes RTISSNenhum; under 3.10 the code 5 becomes
// RTISSMEI; under 2.00 the same code is ignored and the preset stays.
TEST(NFeRFechamento, TheServiceTotalsReadTheirRegimeAndDateOnlyAfterLayout200) {
    struct Caso {
        const char* versao;
        const char* regime;
        TpcnRegTribISSQN esperado;
    } casos[] = {
        {"4.00", "", TpcnRegTribISSQN::RTISSNenhum},
        {"3.10", "<cRegTrib>5</cRegTrib>", TpcnRegTribISSQN::RTISSMEI},
        {"2.00", "<cRegTrib>5</cRegTrib>", TpcnRegTribISSQN::RTISSCooperativa},
    };
    for (const auto& c : casos) {
        TNFe nfe;
        nfe.Total.ISSQNtot.cRegTrib = TpcnRegTribISSQN::RTISSCooperativa;
        Ler(nfe, Documento(c.versao, std::string("<total><ISSQNtot><vServ>30.00</vServ><dCompet>2024-01-31</dCompet>") +
                                         c.regime + "</ISSQNtot></total>"));
        EXPECT_EQ(nfe.Total.ISSQNtot.cRegTrib, c.esperado) << c.versao;
        EXPECT_EQ(nfe.Total.ISSQNtot.vServ, Currency(30)) << c.versao;
        // The first character of the version picks out layout 2.00, where the date is not read and
        // stays 0 even though dCompet is in the text. The service value above is read in all three
        // layouts.
        EXPECT_EQ(nfe.Total.ISSQNtot.dCompet, c.versao[0] == '2' ? 0 : quorlen::platform::EncodeDate(2024, 1, 31));
    }
}

// A group missing from the text leaves the model as it was, so reading into a used TNFe can mix
// old and new data. The preset total, volume and protocol number all survive here. A caller who
// wants only the new document must start from a fresh model.
TEST(NFeRFechamento, AbsentGroupsKeepTheModelsValues) {
    TNFe nfe;
    nfe.Total.ICMSTot.vNF = 99;
    nfe.Transp.Vol.New().qVol = 4;
    nfe.procNFe.nProt = "anterior";
    Ler(nfe, Documento("4.00", "<infAdic><infCpl>SO ISTO</infCpl></infAdic>"));
    EXPECT_EQ(nfe.InfAdic.infCpl, "SO ISTO");
    EXPECT_EQ(nfe.Total.ICMSTot.vNF, Currency(99));
    EXPECT_EQ(nfe.Transp.Vol.Count(), 1);
    EXPECT_EQ(nfe.procNFe.nProt, "anterior");
    // Read from the whole text: an unsigned document has empty signature fields.
    EXPECT_EQ(nfe.signature.URI, "");
    EXPECT_EQ(nfe.signature.SignatureValue, "");
}

TEST(NFeRFechamento, ATransportWithoutFreightModalityTakesTheEmptyOneAndReadsItsLists) {
    TNFe nfe;
    // The preset differs from what an absent modFrete should give only if the reader assigns the
    // field, so the check below shows whether a transport group without the tag overwrites it.
    nfe.Transp.modFrete = TpcnModalidadeFrete::mfSemFrete;
    Ler(nfe, Documento("4.00",
                       "<transp><retTransp><vServ>10.00</vServ><CFOP>5353</CFOP><cMunFG>3550308</cMunFG>"
                       "</retTransp><veicTransp><placa>ABC1D23</placa><UF>SP</UF></veicTransp>"
                       "<reboque><placa>XYZ9A87</placa></reboque><reboque><placa>QWE1R23</placa></reboque>"
                       "<vol><qVol>1</qVol><lacres><nLacre>L1</nLacre></lacres></vol><vol><qVol>2</qVol></vol>"
                       "</transp>"));
    bool ok = false;
    // The expected value comes from the converter itself, so the test holds whatever modality it
    // returns for empty text. The ok flag is needed only for the call and is not looked at.
    EXPECT_EQ(nfe.Transp.modFrete, TextoParaModalidadeFrete(ok, ""));
    EXPECT_EQ(nfe.Transp.retTransp.cMunFG, 3550308);
    EXPECT_EQ(nfe.Transp.retTransp.CFOP, "5353");
    EXPECT_EQ(nfe.Transp.veicTransp.placa, "ABC1D23");
    ASSERT_EQ(nfe.Transp.Reboque.Count(), 2);
    EXPECT_EQ(nfe.Transp.Reboque[1].placa, "QWE1R23");
    ASSERT_EQ(nfe.Transp.Vol.Count(), 2);
    EXPECT_EQ(nfe.Transp.Vol[0].Lacres.Count(), 1);
    // Seals belong to their own volume: the single seal of the first must not appear in the
    // second, which has none in the text.
    EXPECT_EQ(nfe.Transp.Vol[1].Lacres.Count(), 0);
}

// The four bodies fail on an empty municipality code, a municipality code that is not a number, a
// forDia without its dia attribute, and a guide type outside the known codes. Each follows an ide
// with number 5, so the test also shows that a failed read leaves the model partly filled and does
// not roll it back.
TEST(NFeRFechamento, MalformedCodesRaiseAfterWhatWasReadBefore) {
    struct Caso {
        const char* corpo;
        const char* mensagemContem;
    } casos[] = {
        {"<transp><retTransp><vServ>1.00</vServ><cMunFG></cMunFG></retTransp></transp>", ""},
        {"<transp><retTransp><cMunFG>SP</cMunFG></retTransp></transp>", ""},
        {"<cana><safra>2024</safra><forDia><qtde>1.0</qtde></forDia></cana>", ""},
        {"<agropecuario><guiaTransito><UFGuia>MT</UFGuia><tpGuia>8</tpGuia></guiaTransito></agropecuario>",
         "Valor string inválido para TtpGuia: 8"},
    };
    for (const auto& c : casos) {
        // The model is declared outside the try block so that it can still be examined after the
        // exception.
        TNFe nfe;
        try {
            Ler(nfe, Documento("4.00", std::string("<ide><nNF>5</nNF></ide>") + c.corpo));
            ADD_FAILURE() << "sem erro: " << c.corpo;
        } catch (const quorlen::platform::Exception& e) {
            // An empty expected text is found at position 0 of whatever message there is, so the
            // first three cases require only that a platform Exception is raised. The last one
            // also fixes part of its wording.
            EXPECT_NE(std::string(e.what()).find(c.mensagemContem), std::string::npos) << e.what();
        }
        EXPECT_EQ(nfe.Ide.nNF, 5) << c.corpo;
    }
}

// Fragments of several groups share one document, which also shows that reading one does not
// disturb the next. The attributes of obsCont come once in single quotes and once in double
// quotes, and both forms must be accepted.
TEST(NFeRFechamento, TheAdditionalInformationExportPurchaseAndSugarCaneGroupsAreRead) {
    TNFe nfe;
    Ler(nfe,
        Documento("4.00",
                  "<infIntermed><CNPJ>11222333000181</CNPJ><idCadIntTran>loja-1</idCadIntTran></infIntermed>"
                  "<infAdic><infAdFisco>FISCO</infAdFisco><obsCont xCampo='A'><xTexto>1</xTexto></obsCont>"
                  "<obsCont xCampo=\"B\"><xTexto>2</xTexto></obsCont><obsFisco xCampo=\"C\"><xTexto>3</xTexto>"
                  "</obsFisco><procRef><nProc>P1</nProc><indProc>1</indProc><tpAto>08</tpAto></procRef></infAdic>"
                  "<exporta><UFEmbarq>SP</UFEmbarq><UFSaidaPais>PR</UFSaidaPais><xLocExporta>PARANAGUA"
                  "</xLocExporta></exporta><compra><xPed>PED-9</xPed></compra>"
                  "<cana><safra>2023/2024</safra><ref>01/2024</ref><forDia dia=\"1\"><qtde>10.5</qtde></forDia>"
                  "<forDia dia=\"2\"><qtde>11.25</qtde></forDia><qTotMes>21.75</qTotMes>"
                  "<deduc><xDed>TAXA</xDed><vDed>1.50</vDed></deduc><vFor>100.00</vFor></cana>"
                  "<infRespTec><CNPJ>11222333000181</CNPJ><idCSRT>2</idCSRT><hashCSRT>abc=</hashCSRT></infRespTec>"));
    EXPECT_EQ(nfe.infIntermed.idCadIntTran, "loja-1");
    ASSERT_EQ(nfe.InfAdic.obsCont.Count(), 2);
    EXPECT_EQ(nfe.InfAdic.obsCont[0].xCampo, "A");
    EXPECT_EQ(nfe.InfAdic.obsCont[1].xTexto, "2");
    ASSERT_EQ(nfe.InfAdic.obsFisco.Count(), 1);
    EXPECT_EQ(nfe.InfAdic.obsFisco[0].xCampo, "C");
    ASSERT_EQ(nfe.InfAdic.procRef.Count(), 1);
    EXPECT_EQ(nfe.InfAdic.procRef[0].indProc, TpcnIndicadorProcesso::ipJusticaFederal);
    EXPECT_EQ(nfe.exporta.UFembarq, "SP");
    EXPECT_EQ(nfe.exporta.xLocExporta, "PARANAGUA");
    EXPECT_EQ(nfe.compra.xPed, "PED-9");
    ASSERT_EQ(nfe.cana.fordia.Count(), 2);
    // The day number comes from the dia attribute of forDia, while its quantity comes from the
    // child element.
    EXPECT_EQ(nfe.cana.fordia[1].dia, 2);
    // Quantities are Currency in ten-thousandths, so 112500 is 11.25. The month's total below is a
    // double and is compared as one.
    EXPECT_EQ(nfe.cana.fordia[1].qtde, Currency::FromScaled(112500));
    EXPECT_DOUBLE_EQ(nfe.cana.qTotMes, 21.75);
    EXPECT_EQ(nfe.cana.deduc[0].vDed, Currency::FromScaled(15000));
    EXPECT_EQ(nfe.infRespTec.idCSRT, 2);
    EXPECT_EQ(nfe.infRespTec.hashCSRT, "abc=");
}

// The address must come out the same with or without a CDATA wrapper, with its "|" separators
// untouched. Only the delimiters go; the content between them is not altered.
TEST(NFeRFechamento, QrCodeLosesItsCdataDelimiters) {
    struct Caso {
        const char* conteudo;
        const char* esperado;
    } casos[] = {
        {"<![CDATA[https://www.example.com/qrcode?p=1|2|3]]>", "https://www.example.com/qrcode?p=1|2|3"},
        {"https://www.example.com/qrcode?p=1|2|3", "https://www.example.com/qrcode?p=1|2|3"},
    };
    for (const auto& c : casos) {
        TNFe nfe;
        // The supplement follows infNFe in the NFe, outside the signed element.
        std::string xml = Documento("4.00", "");
        // rfind takes the last closing tag, so the supplement lands just before the end of the NFe
        // element, after everything Documento put there. If the tag were missing, insert would
        // throw out_of_range.
        xml.insert(xml.rfind("</NFe>"),
                   std::string("<infNFeSupl><qrCode>") + c.conteudo +
                       "</qrCode><urlChave>https://www.example.com/consulta</urlChave></infNFeSupl>");
        Ler(nfe, xml);
        EXPECT_EQ(nfe.infNFeSupl.qrCode, c.esperado);
        EXPECT_EQ(nfe.infNFeSupl.urlChave, "https://www.example.com/consulta");
    }
}

// The group holds one of two things, and the prescription wins. When both are in the text, the
// guide is left at its default, even though its type 1 and state MT are there to be read. The
// guide is read only when there is no defensivo, as the second document shows.
TEST(NFeRFechamento, AgriculturalGroupReadsThePrescriptionBeforeTheGuide) {
    TNFe ambos;
    Ler(ambos, Documento("4.00",
                         "<agropecuario><defensivo><nReceituario>R-1</nReceituario>"
                         "<CPFRespTec>12345678909</CPFRespTec></defensivo><guiaTransito><UFGuia>MT</UFGuia>"
                         "<tpGuia>1</tpGuia></guiaTransito></agropecuario>"));
    EXPECT_EQ(ambos.agropecuario.defensivo.nReceituario, "R-1");
    EXPECT_EQ(ambos.agropecuario.guiaTransito, TguiaTransito{});

    TNFe guia;
    Ler(guia, Documento("4.00",
                        "<agropecuario><guiaTransito><UFGuia>MT</UFGuia><tpGuia>7</tpGuia>"
                        "<serieGuia>A</serieGuia><nGuia>000123</nGuia></guiaTransito></agropecuario>"));
    // Code 7 is the forest guide. A code 8 raises instead, as the test of malformed codes shows.
    EXPECT_EQ(guia.agropecuario.guiaTransito.tpGuia, TtpGuia::tpgGuiaFlorestal);
    // A guide number is text: its leading zeros stay.
    EXPECT_EQ(guia.agropecuario.guiaTransito.nGuia, "000123");
    EXPECT_EQ(guia.agropecuario.guiaTransito.UFGuia, "MT");
}
