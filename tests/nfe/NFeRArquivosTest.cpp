// The reader over whole documents as emitters and tax authorities write them:
// the consumer note of layout 3.10 in single quotes and CR LF, the bare 2.00
// note on one line, the agricultural groups, the same document written in
// every common way, a second document read into the same model, and broken
// copies of the complete document.
#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>
#include <typeinfo>

#include "NFeRTestSupport.h"
#include "fiscal/common/DFeException.h"
#include "platform/DateTime.h"
#include "platform/Exception.h"
#include "platform/Text.h"

using namespace quorlen::nfe;
using namespace quorlen::nfe::teste;
using quorlen::common::TpcnCSOSNIcms;
using quorlen::common::TpcnCSTIcms;
using quorlen::common::TpcnindIEDest;
using quorlen::platform::EncodeDate;
using quorlen::platform::EncodeDateTime;
using quorlen::platform::EncodeTime;
using quorlen::platform::ReplaceAll;

namespace {

// The tests below cut and patch this fixture by literal search strings, such as "<NFe " or
// "<CST>20</CST>", so a change to its spacing, attribute order or values must be carried into
// those strings as well.
constexpr const char* kCompleto = "nfeProc-55-v400-completo.xml";
constexpr const char* kConsumidor310 = "NFCe-65-v310-aspas-simples.xml";
constexpr const char* kMinima200 = "NFe-55-v200-minima.xml";

// Every group the text carries, compared one by one so that a difference
// names its group.
void ConferirIguais(const TNFe& a, const TNFe& b) {
    // The checks are EXPECT and not ASSERT, so one run reports every group that differs instead of
    // stopping at the first.
    EXPECT_EQ(a.infNFe, b.infNFe);
    EXPECT_EQ(a.Ide, b.Ide);
    EXPECT_EQ(a.Emit, b.Emit);
    EXPECT_EQ(a.Avulsa, b.Avulsa);
    EXPECT_EQ(a.Dest, b.Dest);
    EXPECT_EQ(a.Retirada, b.Retirada);
    EXPECT_EQ(a.Entrega, b.Entrega);
    // autXML is reached through a pointer, so both sides are dereferenced to compare the lists
    // themselves; comparing the pointers would only ask whether the two models share one object.
    EXPECT_TRUE(*a.autXML == *b.autXML);
    EXPECT_EQ(a.Det, b.Det);
    EXPECT_EQ(a.Total, b.Total);
    EXPECT_EQ(a.Transp, b.Transp);
    EXPECT_EQ(a.Cobr, b.Cobr);
    EXPECT_EQ(a.pag, b.pag);
    // Checked beside the list so that a difference in the change is reported under its own name.
    EXPECT_EQ(a.pag.vTroco, b.pag.vTroco);
    EXPECT_EQ(a.infIntermed, b.infIntermed);
    EXPECT_EQ(a.InfAdic, b.InfAdic);
    EXPECT_EQ(a.exporta, b.exporta);
    EXPECT_EQ(a.compra, b.compra);
    EXPECT_EQ(a.cana, b.cana);
    EXPECT_EQ(a.infRespTec, b.infRespTec);
    EXPECT_EQ(a.infNFeSupl, b.infNFeSupl);
    EXPECT_EQ(a.agropecuario, b.agropecuario);
    // The signature and the protocol are compared by chosen fields, not as whole objects. Protocol
    // fields outside this list, such as tpAmb and verAplic, take no part in the comparison, so a
    // test that cares about them must check them itself.
    EXPECT_EQ(a.signature.URI, b.signature.URI);
    EXPECT_EQ(a.signature.DigestValue, b.signature.DigestValue);
    EXPECT_EQ(a.signature.SignatureValue, b.signature.SignatureValue);
    EXPECT_EQ(a.signature.X509Certificate, b.signature.X509Certificate);
    EXPECT_EQ(a.procNFe.chNFe, b.procNFe.chNFe);
    EXPECT_EQ(a.procNFe.nProt, b.procNFe.nProt);
    EXPECT_EQ(a.procNFe.dhRecbto, b.procNFe.dhRecbto);
    EXPECT_EQ(a.procNFe.cStat, b.procNFe.cStat);
    EXPECT_EQ(a.procNFe.digVal, b.procNFe.digVal);
}

// What the NF-e component hands the reader: the text without the default
// declarations of the NF-e namespace.
std::string SemNamespace(const std::string& texto) {
    // The leading space belongs to the pattern, so a root tag carrying only the declaration ends
    // up as "<NFe>" and not "<NFe >". Declarations of other namespaces, the signature's among
    // them, stay. Since "<NFe " may no longer occur afterwards, SoONFe and NFeEmAspasSimples have
    // to work on text that still has its namespace.
    return ReplaceAll(ReplaceAll(texto, " xmlns=\"http://www.portalfiscal.inf.br/nfe\"", ""),
                      " xmlns='http://www.portalfiscal.inf.br/nfe'", "");
}

// Only white space that fills the whole gap between two tags goes; spaces inside a text such as
// "PRATO EXECUTIVO" stay. An element holding nothing but blanks would be emptied too, as the
// pattern cannot tell it from indentation.
std::string SemIndentacao(const std::string& texto) { return std::regex_replace(texto, std::regex(">\\s+<"), "><"); }

// The text must have a declaration: find would otherwise give npos, and npos + 2 wraps round to 1,
// which drops just the first character. A line break after the declaration is kept, so the result
// may begin with one.
std::string SemDeclaracao(const std::string& texto) { return texto.substr(texto.find("?>") + 2); }

// Replaces every double quote, those of the declaration and of element texts included, not just
// the ones around attributes. An attribute value with an apostrophe in it would end too early
// after this.
std::string AspasSimples(const std::string& texto) { return ReplaceAll(texto, "\"", "'"); }

// The NFe element in single quotes inside an nfeProc in double quotes.
std::string NFeEmAspasSimples(const std::string& texto) {
    // The text is split in three: what precedes the NFe element, the element up to its closing
    // tag, and the rest from "</NFe>" on. Only the middle part changes, so the reader meets both
    // kinds of quote in one document.
    const auto inicio = texto.find("<NFe ");
    const auto fim = texto.find("</NFe>");
    return texto.substr(0, inicio) + AspasSimples(texto.substr(inicio, fim - inicio)) + texto.substr(fim);
}

// The space in "<NFe " requires an attribute on the tag.
std::string SoONFe(const std::string& texto) {
    const auto inicio = texto.find("<NFe ");
    // The 6 is the length of "</NFe>", so the closing tag is part of the result.
    const auto fim = texto.find("</NFe>") + 6;
    return texto.substr(inicio, fim - inicio);
}

}  // namespace

TEST(LeituraArquivos, TheCompleteDocumentReadsTheSameHoweverItIsWritten) {
    const std::string original = Fixture(kCompleto);
    TNFe referencia;
    Ler(referencia, original);
    // Guards the reference itself: if it were read as empty, every form that also read as empty
    // would compare equal and the loop would prove nothing.
    ASSERT_EQ(referencia.Det.Count(), 5);

    // Each form pairs a name for the trace with a function that rewrites the text. In the combined
    // form the functions run from the inside out: the declaration goes first, then the namespace,
    // then the indentation.
    struct Forma {
        const char* nome;
        std::function<std::string(const std::string&)> escrever;
    } formas[] = {
        {"sem namespace", SemNamespace},
        {"CR LF", [](const std::string& t) { return ReplaceAll(t, "\n", "\r\n"); }},
        {"sem indentação", SemIndentacao},
        {"sem declaração", SemDeclaracao},
        {"sem declaração, namespace nem indentação", [](const std::string& t) { return SemIndentacao(SemNamespace(SemDeclaracao(t))); }},
        {"aspas simples", AspasSimples},
        {"aspas simples e CR LF", [](const std::string& t) { return ReplaceAll(AspasSimples(t), "\n", "\r\n"); }},
        {"NFe em aspas simples dentro de nfeProc em aspas duplas", NFeEmAspasSimples},
        {"tabulações", [](const std::string& t) { return ReplaceAll(t, "  ", "\t"); }},
    };
    for (const auto& forma : formas) {
        SCOPED_TRACE(forma.nome);
        // A new model for each form, because the reader leaves fields of absent groups as they
        // were; a reused model could hide a group that this form failed to read.
        TNFe nfe;
        Ler(nfe, forma.escrever(original));
        ConferirIguais(nfe, referencia);
    }

    // The NFe alone reads the same, but for the protocol it does not carry.
    TNFe sozinha;
    Ler(sozinha, SoONFe(original));
    EXPECT_EQ(sozinha.Det, referencia.Det);
    EXPECT_EQ(sozinha.Ide, referencia.Ide);
    EXPECT_EQ(sozinha.cana, referencia.cana);
    // The same document read with its protocol gives 100 here, as the broken copies test checks.
    EXPECT_EQ(sozinha.procNFe.cStat, 0);
}

TEST(LeituraArquivos, ConsumerNoteOfLayout310InSingleQuotesAndCrLf) {
    const std::string texto = Fixture(kConsumidor310);
    // These two assertions protect the fixture: an editor that normalised its quotes or line ends
    // would leave the test passing without testing what its name says.
    ASSERT_NE(texto.find("nItem='1'"), std::string::npos);
    ASSERT_NE(texto.find("\r\n"), std::string::npos);
    TNFe nfe;
    // Both values are set before reading to show what the reader leaves alone. The checks further
    // down expect to find them unchanged.
    nfe.Dest.xNome = "ANTERIOR";
    nfe.Ide.indIntermed = TindIntermed::iiOperacaoComIntermediador;
    Ler(nfe, SemNamespace(texto));

    // The digits after "NFe" are the access key, which repeats fields of ide checked below: 65 is
    // the model, 000000042 the number, 87654320 cNF and the final 9 cDV. A change to one of these
    // in the fixture has to be made in the key too.
    EXPECT_EQ(nfe.infNFe.ID, "NFe35160511222333000181650010000000421876543209");
    // 3.1 has no exact binary form, so the comparison allows for rounding; the 2.0 of the older
    // layout is exact and is compared with EXPECT_EQ.
    EXPECT_DOUBLE_EQ(nfe.infNFe.Versao, 3.1);
    const auto& ide = nfe.Ide;
    EXPECT_EQ(ide.cNF, 87654320);
    EXPECT_EQ(ide.natOp, "VENDA AO CONSUMIDOR");
    EXPECT_EQ(ide.indPag, TpcnIndicadorPagamento::ipVista);
    EXPECT_EQ(ide.modelo, 65);
    EXPECT_EQ(ide.nNF, 42);
    EXPECT_EQ(ide.dEmi, EncodeDateTime(2016, 5, 20, 18, 45, 10));
    EXPECT_EQ(ide.dSaiEnt, 0);
    EXPECT_EQ(ide.idDest, TpcnDestinoOperacao::doInterna);
    EXPECT_EQ(ide.tpImp, quorlen::common::TpcnTipoImpressao::tiNFCe);
    EXPECT_EQ(ide.cDV, 9);
    EXPECT_EQ(ide.tpAmb, quorlen::common::TpcnTipoAmbiente::taProducao);
    EXPECT_EQ(ide.indFinal, TpcnConsumidorFinal::cfConsumidorFinal);
    EXPECT_EQ(ide.indPres, TpcnPresencaComprador::pcPresencial);
    // Not a field of layout 3.10: the model's value stays.
    EXPECT_EQ(ide.indIntermed, TindIntermed::iiOperacaoComIntermediador);
    EXPECT_EQ(ide.verProc, "PDV 3.1");
    EXPECT_EQ(ide.NFref.Count(), 0);

    EXPECT_EQ(nfe.Emit.xNome, "RESTAURANTE TESTE LTDA");
    EXPECT_EQ(nfe.Emit.CRT, TpcnCRT::crtSimplesNacional);
    EXPECT_EQ(nfe.Emit.EnderEmit.cPais, 1058);
    // An unidentified consumer: the recipient stays, but for the indicator.
    EXPECT_EQ(nfe.Dest.xNome, "ANTERIOR");
    // The recipient is read field by field even when unidentified: the indicator is overwritten
    // while the name set above survives in the same object.
    EXPECT_EQ(nfe.Dest.indIEDest, TpcnindIEDest::inNaoContribuinte);

    ASSERT_EQ(nfe.Det.Count(), 2);
    const auto& prato = nfe.Det[0];
    EXPECT_EQ(prato.Prod.nItem, 1);
    EXPECT_EQ(prato.Prod.cEAN, "");
    EXPECT_EQ(prato.Prod.xProd, "PRATO EXECUTIVO");
    EXPECT_EQ(prato.Prod.qCom, 2);
    EXPECT_DOUBLE_EQ(prato.Prod.vUnCom, 25.9);
    // The quantity times the unit price: 2 x 25.9 = 51.8.
    EXPECT_EQ(prato.Prod.vProd, M("51.8"));
    // Layout 3.10 has no scale indicator: it keeps a new item's value.
    EXPECT_EQ(prato.Prod.indEscala, TpcnIndEscala::ieNenhum);
    EXPECT_EQ(prato.Imposto.vTotTrib, M("7.25"));
    EXPECT_EQ(prato.Imposto.ICMS.CSOSN, TpcnCSOSNIcms::csosn102);
    // The expected value is taken from the conversion function and not from a named constant, so
    // the test follows the conversion table if its fallback changes.
    EXPECT_EQ(prato.Imposto.ICMS.CST, Codigo(quorlen::common::TextoParaCSTIcms, ""));
    EXPECT_EQ(prato.Imposto.PIS.CST, quorlen::common::TpcnCstPis::pis99);
    const auto& refrigerante = nfe.Det[1];
    EXPECT_EQ(refrigerante.Prod.nItem, 2);
    EXPECT_EQ(refrigerante.Prod.CEST, "0300700");
    EXPECT_EQ(refrigerante.Prod.vDesc, M("1.5"));
    EXPECT_EQ(refrigerante.Imposto.ICMS.CSOSN, TpcnCSOSNIcms::csosn500);
    EXPECT_EQ(refrigerante.Imposto.ICMS.vBCSTRet, 14);
    EXPECT_EQ(refrigerante.Imposto.ICMS.vICMSSTRet, M("2.52"));
    EXPECT_EQ(refrigerante.Imposto.COFINS.CST, quorlen::common::TpcnCstCofins::cof04);

    EXPECT_EQ(nfe.Total.ICMSTot.vProd, M("68.3"));
    EXPECT_EQ(nfe.Total.ICMSTot.vDesc, M("1.5"));
    // Products less discount: 68.3 - 1.5 = 66.8. The whole discount comes from the second item.
    EXPECT_EQ(nfe.Total.ICMSTot.vNF, M("66.8"));
    EXPECT_EQ(nfe.Total.ICMSTot.vTotTrib, M("11.35"));
    EXPECT_EQ(nfe.Transp.modFrete, TpcnModalidadeFrete::mfSemFrete);

    // Layout 3.10: each payment is a pag element of its own.
    ASSERT_EQ(nfe.pag.Count(), 2);
    EXPECT_EQ(nfe.pag[0].tPag, TpcnFormaPagamento::fpCartaoCredito);
    EXPECT_EQ(nfe.pag[0].vPag, 50);
    EXPECT_EQ(nfe.pag[0].CNPJ, "01989235000110");
    EXPECT_EQ(nfe.pag[0].tBand, TpcnBandeiraCartao::bcVisa);
    EXPECT_EQ(nfe.pag[0].cAut, "123456");
    EXPECT_EQ(nfe.pag[1].tPag, TpcnFormaPagamento::fpDinheiro);
    EXPECT_EQ(nfe.pag[1].vPag, 20);
    // The cash payment has no card data, and the brand of the payment before it must not carry
    // over.
    EXPECT_EQ(nfe.pag[1].tBand, TpcnBandeiraCartao::bcNenhum);
    // The payments add up to 50 + 20 = 70 for a note of 66.8, and the 3.20 of change appears only
    // in the free text below. The reader does not work the difference out, so vTroco stays at
    // zero.
    EXPECT_EQ(nfe.pag.vTroco, Currency());

    EXPECT_EQ(nfe.InfAdic.infCpl, "MESA 12; TROCO R$ 3,20");
    // The address of the QR code keeps its ampersands; the CDATA markers go.
    EXPECT_EQ(nfe.infNFeSupl.qrCode,
              "https://www.homologacao.nfce.fazenda.sp.gov.br/NFCeConsultaPublica/Paginas/ConsultaQRCode.aspx?"
              "chNFe=35160511222333000181650010000000421876543209&nVersao=100&tpAmb=1&dhEmi="
              "323031362d30352d32305431383a34353a31302d30333a3030&vNF=66.80&vICMS=0.00&digVal="
              "4141454341775146426763494351634c4441304f4478415245684d3d&cIdToken=000001&cHashQRCode="
              "0123456789ABCDEF0123456789ABCDEF01234567");
    EXPECT_EQ(nfe.infNFeSupl.urlChave, "");
    EXPECT_EQ(nfe.signature.URI, "#NFe35160511222333000181650010000000421876543209");
    EXPECT_EQ(nfe.signature.SignatureValue, "c2lnbmF0dXJlLW9mLWEtY29uc3VtZXItbm90ZQ==");
    EXPECT_EQ(nfe.procNFe.tpAmb, quorlen::common::TpcnTipoAmbiente::taProducao);
    EXPECT_EQ(nfe.procNFe.nProt, "135160000000042");
    EXPECT_EQ(nfe.procNFe.dhRecbto, EncodeDateTime(2016, 5, 20, 18, 45, 12));
    EXPECT_EQ(nfe.procNFe.verAplic, "SP_NFCE_PL_008i2");

    // The component's removal of the namespace changes nothing.
    TNFe comNamespace;
    // The same starting values as in the first model are needed: neither field is read from this
    // note, so without them ConferirIguais would report differences that have nothing to do with
    // the namespace.
    comNamespace.Dest.xNome = "ANTERIOR";
    comNamespace.Ide.indIntermed = TindIntermed::iiOperacaoComIntermediador;
    Ler(comNamespace, texto);
    ConferirIguais(comNamespace, nfe);
}

TEST(LeituraArquivos, BareNoteOfLayout200OnOneLine) {
    const std::string texto = Fixture(kMinima200);
    // The absence of line breaks is what this fixture is for; if someone reformats it, the test
    // stops here.
    ASSERT_EQ(texto.find('\n'), std::string::npos);
    TNFe nfe;
    // This value, the indicator and the payment below stand for fields that the reader must not
    // touch in a 2.00 note. Each is checked after the reading, so a reader that reset them to
    // defaults would be caught.
    nfe.Ide.idDest = TpcnDestinoOperacao::doExterior;
    nfe.Dest.indIEDest = TpcnindIEDest::inIsento;
    nfe.pag.New().vPag = 9;
    Ler(nfe, texto);

    EXPECT_EQ(nfe.infNFe.Versao, 2.0);
    const auto& ide = nfe.Ide;
    EXPECT_EQ(ide.cNF, 777);
    EXPECT_EQ(ide.indPag, TpcnIndicadorPagamento::ipPrazo);
    EXPECT_EQ(ide.nNF, 777);
    // Layout 2.00 dates have no time; the exit time is a field of its own.
    EXPECT_EQ(ide.dEmi, EncodeDate(2011, 2, 14));
    EXPECT_EQ(ide.dSaiEnt, EncodeDate(2011, 2, 15));
    EXPECT_EQ(ide.hSaiEnt, EncodeTime(8, 30, 15));
    EXPECT_EQ(ide.idDest, TpcnDestinoOperacao::doExterior);
    EXPECT_EQ(ide.cDV, 9);
    EXPECT_EQ(ide.verProc, "EMISSOR 2.0");

    EXPECT_EQ(nfe.Dest.CNPJCPF, "11444777000161");
    EXPECT_EQ(nfe.Dest.IE, "244555666777");
    EXPECT_EQ(nfe.Dest.Email, "compras@example.com");
    EXPECT_EQ(nfe.Dest.indIEDest, TpcnindIEDest::inIsento);
    EXPECT_EQ(nfe.Dest.EnderDest.xMun, "CAMPINAS");
    EXPECT_EQ(nfe.Dest.EnderDest.CEP, 0);
    EXPECT_EQ(nfe.Dest.EnderDest.xPais, "BRASIL");

    ASSERT_EQ(nfe.Det.Count(), 1);
    EXPECT_EQ(nfe.Det[0].Prod.xProd, "PARAFUSO");
    EXPECT_EQ(nfe.Det[0].Imposto.ICMS.CST, TpcnCSTIcms::cst00);
    EXPECT_EQ(nfe.Det[0].Imposto.ICMS.vICMS, M("5.4"));
    EXPECT_EQ(nfe.Det[0].Imposto.COFINS.vCOFINS, M("2.28"));
    EXPECT_EQ(nfe.Total.ICMSTot.vNF, 30);
    EXPECT_EQ(nfe.Transp.modFrete, TpcnModalidadeFrete::mfContaDestinatario);
    // Layout 2.00 has no payment group: the list is not touched.
    ASSERT_EQ(nfe.pag.Count(), 1);
    // The payment put in before the reading is still the only one. A 3.10 note would have rebuilt
    // the list, as the test of a second document shows.
    EXPECT_EQ(nfe.pag[0].vPag, 9);
    EXPECT_EQ(nfe.signature.DigestValue, "");
}

TEST(LeituraArquivos, AgriculturalGroups) {
    TNFe defensivo;
    Ler(defensivo, Fixture("NFe-55-v400-agropecuario-defensivo.xml"));
    // The extra parentheses are needed because the preprocessor does not treat braces as grouping:
    // the comma inside them would otherwise split the macro's arguments.
    EXPECT_EQ(defensivo.agropecuario.defensivo, (Tdefensivo{"RECEITA-2024-0042", "52998224725"}));
    EXPECT_EQ(defensivo.agropecuario.guiaTransito, TguiaTransito{});

    // A second model, since a reused one would still hold the first document's defensivo, which
    // this document does not bring.
    TNFe guia;
    Ler(guia, Fixture("NFe-55-v400-agropecuario-guia.xml"));
    EXPECT_EQ(guia.agropecuario.defensivo, Tdefensivo{});
    EXPECT_EQ(guia.agropecuario.guiaTransito, (TguiaTransito{"MT", TtpGuia::tpgGTA, "A1", "000012345"}));
}

TEST(LeituraArquivos, ASecondDocumentRefillsTheSameModel) {
    TNFe nfe;
    Ler(nfe, Fixture(kCompleto));
    // A separate copy of the first document, because nfe is about to be overwritten. It is what
    // the later checks compare against to tell a kept value from a newly read one.
    TNFe primeiro;
    Ler(primeiro, Fixture(kCompleto));
    Ler(nfe, Fixture(kConsumidor310));

    // Groups the consumer note carries are overwritten.
    EXPECT_EQ(nfe.infNFe.ID, "NFe35160511222333000181650010000000421876543209");
    EXPECT_EQ(nfe.Ide.nNF, 42);
    EXPECT_EQ(nfe.Emit.xNome, "RESTAURANTE TESTE LTDA");
    // This and the other empty or zero values in this block show that reading a group clears what
    // an earlier document may have left in its fields, in contrast with the groups further down
    // that are kept.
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
    // The recipient ends up mixed: the identification and address are still the first document's,
    // while the indicator two lines below is the consumer note's.
    EXPECT_EQ(nfe.Dest.CNPJCPF, primeiro.Dest.CNPJCPF);
    EXPECT_EQ(nfe.Dest.EnderDest, primeiro.Dest.EnderDest);
    EXPECT_EQ(nfe.Dest.indIEDest, TpcnindIEDest::inNaoContribuinte);
    EXPECT_EQ(nfe.Retirada, primeiro.Retirada);
    EXPECT_EQ(nfe.Entrega, primeiro.Entrega);
    EXPECT_EQ(nfe.Total.ISSQNtot, primeiro.Total.ISSQNtot);
    EXPECT_EQ(nfe.Total.retTrib, primeiro.Total.retTrib);
    EXPECT_EQ(nfe.Transp.Transporta, primeiro.Transp.Transporta);
    EXPECT_EQ(nfe.Transp.retTransp, primeiro.Transp.retTransp);
    EXPECT_EQ(nfe.Transp.veicTransp, primeiro.Transp.veicTransp);
    EXPECT_EQ(nfe.Cobr, primeiro.Cobr);
    // The list of payments was rebuilt from the consumer note, but its change is still the first
    // document's. Whoever reuses a model across layouts has to reckon with the two coming from
    // different notes.
    EXPECT_EQ(nfe.pag.vTroco, primeiro.pag.vTroco);
    EXPECT_EQ(nfe.infIntermed, primeiro.infIntermed);
    EXPECT_EQ(nfe.exporta, primeiro.exporta);
    EXPECT_EQ(nfe.compra, primeiro.compra);
    EXPECT_EQ(nfe.cana, primeiro.cana);
    EXPECT_EQ(nfe.infRespTec, primeiro.infRespTec);

    // A 2.00 note after it leaves the payments alone.
    Ler(nfe, Fixture(kMinima200));
    // Three documents now show in one model: these two payments are the 3.10 note's, while the
    // single item is the 2.00 note's.
    EXPECT_EQ(nfe.pag.Count(), 2);
    EXPECT_EQ(nfe.Det.Count(), 1);
    // The QR code address also survives from the consumer note; its first 8 characters are enough
    // to show that it was not cleared.
    EXPECT_EQ(nfe.infNFeSupl.qrCode.substr(0, 8), "https://");
}

namespace {

enum class Falha { nenhuma, geral, conversao, dazo };

const char* NomeDaFalha(Falha falha) {
    switch (falha) {
        case Falha::nenhuma: return "nenhuma";
        case Falha::geral: return "platform::Exception";
        case Falha::conversao: return "EConvertError";
        case Falha::dazo: return "EDAZoException";
    }
    // Reached only by a value outside the enumerators. The switch has no default, so that
    // compilers which warn about unhandled enumerators can point at a newly added one.
    return "?";
}

// One broken copy: de is replaced by para in the complete document, and falha is the class of
// failure expected. Where falha is nenhuma the reader has to tolerate the change.
struct Mutacao {
    const char* nome;
    const char* de;
    // A string and not a pointer like its neighbours, because some replacements are put together
    // at run time from guia.
    std::string para;
    Falha falha;
    const char* mensagem;  // exact; empty when any message will do
    // Runs after a failed reading as well, to check how far the model was filled before the
    // exception. It may be null when there is nothing to check.
    std::function<void(const TNFe&)> conferir;
};

// Reads the text; the class of what it raised and the message. The general
// class counts only when it is exactly that class (not the fiscal layer's).
Falha LerComFalha(TNFe& nfe, const std::string& texto, std::string& mensagem) {
    // Handlers are tried in the order written, so a class derived from another must stay above it.
    // The model is the caller's, so whatever was read before the exception remains there to be
    // examined.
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
        return typeid(e) == typeid(quorlen::platform::Exception) ? Falha::geral : Falha::nenhuma;
    }
}

// The leading space lets the attribute be removed whole, and the full key keeps the search from
// stopping at the Id of the protocol.
constexpr const char* kIdCompleto = " Id=\"NFe35240311222333000181550010000043211876543216\"";
// Marks the place where the agricultural group is inserted. The replacements begin with this same
// tag, so nothing of the original is lost.
constexpr const char* kFimRespTec = "</infRespTec>";

}  // namespace

TEST(LeituraArquivos, BrokenCopiesOfTheCompleteDocument) {
    // Deliberately left open after <tpGuia>: each case adds its own value and the closing tags.
    // With "9" the reading fails, with no value it goes on.
    const std::string guia = std::string(kFimRespTec) + "<agropecuario><guiaTransito><UFGuia>MT</UFGuia><tpGuia>";
    // The cases show how the reader treats bad input. A version that is empty, negative or not a
    // number is reported as if the attribute were absent, yet "4,00" is read as 4.0. Unknown or
    // empty codes are mostly tolerated, while malformed numbers and dates raise a conversion error
    // and leave what was read so far: an empty nItem on the third item leaves two items in the
    // list.
    const Mutacao mutacoes[] = {
        {"Id ausente", kIdCompleto, "", Falha::geral, "Não encontrei o atributo: Id",
         [](const TNFe& nfe) {
             // The protocol's infProt Id does not stand in for it.
             EXPECT_EQ(nfe.infNFe.ID, "");
             // Nothing of ide was read, so the reader stops at the identifier before it goes into
             // the groups.
             EXPECT_EQ(nfe.Ide.nNF, 0);
         }},
        {"Id sem dígitos", kIdCompleto, " Id=\"NFe\"", Falha::geral, "Não encontrei o atributo: Id",
         [](const TNFe& nfe) { EXPECT_EQ(nfe.infNFe.ID, "NFe"); }},
        {"versao ausente", "<infNFe versao=\"4.00\"", "<infNFe", Falha::geral, "Não encontrei o atributo: versao",
         [](const TNFe& nfe) {
             // Neither nfeProc's nor protNFe's versao is taken for it.
             EXPECT_EQ(nfe.infNFe.ID, "NFe35240311222333000181550010000043211876543216");
             // The identifier is already in the model at this point and the version is still zero,
             // which shows that the identifier is stored before the version is rejected.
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
        {"tipo de guia desconhecido", kFimRespTec, guia + "9</tpGuia></guiaTransito></agropecuario>", Falha::dazo, "Valor string inválido para TtpGuia: 9",
         [](const TNFe& nfe) {
             // What came before the guide is in the model; the protocol after it is not.
             EXPECT_EQ(nfe.agropecuario.guiaTransito.UFGuia, "MT");
             // The signature is there although the guide failed, so the reader takes it before the
             // agricultural groups, whatever their order in the text.
             EXPECT_EQ(nfe.signature.DigestValue, "AAECAwQFBgcICQoLDA0ODxAREhM=");
             EXPECT_EQ(nfe.procNFe.cStat, 0);
         }},
        {"tipo de guia vazio", kFimRespTec, guia + "</tpGuia></guiaTransito></agropecuario>", Falha::nenhuma, "",
         [](const TNFe& nfe) { EXPECT_EQ(nfe.agropecuario.guiaTransito.tpGuia, TtpGuia::tpgNenhum); }},
        {"códigos vazios", "<tpNF>1</tpNF>", "<tpNF></tpNF>", Falha::nenhuma, "",
         [](const TNFe& nfe) {
             EXPECT_EQ(nfe.Ide.tpNF, Codigo(quorlen::common::TextoParaTipoNFe, ""));
             // The protocol is read last, so its status shows that the empty code did not cut the
             // reading short.
             EXPECT_EQ(nfe.procNFe.cStat, 100);
         }},
        {"CST vazio", "<CST>20</CST>", "<CST></CST>", Falha::nenhuma, "",
         [](const TNFe& nfe) { EXPECT_EQ(nfe.Det[2].Imposto.ICMS.CST, Codigo(quorlen::common::TextoParaCSTIcms, "")); }},
        {"bandeira desconhecida", "<tBand>02</tBand>", "<tBand>77</tBand>", Falha::nenhuma, "",
         [](const TNFe& nfe) {
             EXPECT_EQ(nfe.pag[0].tBand, Codigo(TextoParaBandeiraCartao, "77"));
             // The authorisation code belongs to the same payment, so finding it shows that the
             // reader went on after the unknown brand.
             EXPECT_EQ(nfe.pag[0].cAut, "AUT123456");
         }},
        {"modalidade de frete vazia", "<modFrete>0</modFrete>", "<modFrete></modFrete>", Falha::nenhuma, "",
         [](const TNFe& nfe) { EXPECT_EQ(nfe.Transp.modFrete, Codigo(TextoParaModalidadeFrete, "")); }},
        {"município do transporte vazio", "<cMunFG>3548500</cMunFG>", "<cMunFG></cMunFG>", Falha::conversao, "",
         [](const TNFe& nfe) {
             EXPECT_EQ(nfe.Transp.retTransp.CFOP, "5353");
             // Billing is read after transport, so no instalment was reached, while the CFOP of
             // the same transport group was already stored.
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
        // Stops the test when the fixture no longer has the passage; replace would otherwise throw
        // out_of_range on npos.
        ASSERT_NE(onde, std::string::npos);
        // Only the first occurrence changes, and texto is a new copy of the original each time, so
        // the breakages never add up.
        texto.replace(onde, std::string(m.de).size(), m.para);

        // The checks for zeros and empty fields depend on a model that nothing has filled before.
        TNFe nfe;
        std::string mensagem;
        const Falha falha = LerComFalha(nfe, texto, mensagem);
        // Names are compared so that a mismatch can be read in the report, and the message tells
        // which exception came instead.
        EXPECT_EQ(NomeDaFalha(falha), NomeDaFalha(m.falha)) << mensagem;
        // The pointer is dereferenced, so a case without a fixed message must give an empty text
        // and never null.
        if (*m.mensagem) {
            EXPECT_EQ(mensagem, m.mensagem);
        }
        // An empty std::function would throw bad_function_call if it were called, hence the test
        // for the cases that pass nullptr.
        if (m.conferir) m.conferir(nfe);
    }
}
