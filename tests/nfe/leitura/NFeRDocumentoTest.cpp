/*
 * Reads a complete authorised NFe fixture into a TNFe and checks the values that come out, group
 * by group, from identification to protocol. The same fixture text feeds each test: as it stands,
 * cut down to the NFe element alone, with its line ends changed, or read twice by one reader. The
 * first test pins literal values; the two after it compare one model with another, so they show
 * that the form of the text makes no difference rather than what the values are. Most reads go
 * through the Ler helper, while the last test drives TNFeR directly because it needs the reader's
 * own text afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/DateTime.h"
#include "platform/Exception.h"
#include "platform/Text.h"
#include "tests/nfe/support/NFeRDocumentos.h"
#include "tests/support/TestSupport.h"

using namespace quorlen::nfe;
using namespace quorlen::test;
using quorlen::common::TpcnindIEDest;
using quorlen::common::TpcnTipoAmbiente;
using quorlen::common::TpcnTipoNFe;
using quorlen::platform::EncodeDateTime;

namespace {

std::string DocumentoComProtocolo() {
    return quorlen::test::ReadFile(quorlen::test::FixturePath("nfe/nfeProc-55-v400.xml"));
}

// The NFe element alone, as a file without nfeProc holds it.
std::string DocumentoSemProtocolo() {
    const std::string texto = DocumentoComProtocolo();
    // The space after the name asks for an NFe element with attributes. If either tag were missing
    // from the fixture, find would give npos and the slice would be wrong or substr would throw.
    const auto inicio = texto.find("<NFe ");
    // The 6 is the length of "</NFe>", so the slice ends just past the closing tag and leaves out
    // the protocol that follows it.
    const auto fim = texto.find("</NFe>") + 6;
    return texto.substr(inicio, fim - inicio);
}

}  // namespace

TEST(NFeRDocumento, ReadsTheWholeAuthorisedDocument) {
    TNFe nfe;
    Ler(nfe, DocumentoComProtocolo());

    // The same access key must turn up in three more places below: behind "#NFe" in the
    // signature's URI, bare in the protocol's chNFe, and here behind "NFe".
    EXPECT_EQ(nfe.infNFe.ID, "NFe" + std::string(kChave));
    EXPECT_EQ(nfe.infNFe.Versao, 4);
    EXPECT_EQ(nfe.Ide.modelo, 55);
    EXPECT_EQ(nfe.Ide.serie, 1);
    EXPECT_EQ(nfe.Ide.nNF, 123);
    EXPECT_EQ(nfe.Ide.cNF, 12345678);
    EXPECT_EQ(nfe.Ide.dEmi, EncodeDateTime(2024, 1, 15, 10, 20, 30));
    EXPECT_EQ(nfe.Ide.tpNF, TpcnTipoNFe::tnSaida);
    EXPECT_EQ(nfe.Ide.idDest, TpcnDestinoOperacao::doInterestadual);
    EXPECT_EQ(nfe.Ide.tpAmb, TpcnTipoAmbiente::taHomologacao);
    EXPECT_EQ(nfe.Ide.indPres, TpcnPresencaComprador::pcOutros);
    EXPECT_EQ(nfe.Ide.verProc, "Quorlen 1.22");
    // A wrong count ends the test here, before the next line indexes the second entry. The other
    // ASSERT_EQ checks on counts guard the indexing after them in the same way.
    ASSERT_EQ(nfe.Ide.NFref.Count(), 2);
    EXPECT_EQ(nfe.Ide.NFref[1].RefNF.nNF, 4567);

    EXPECT_EQ(nfe.Emit.CNPJCPF, "11222333000181");
    EXPECT_EQ(nfe.Emit.CRT, TpcnCRT::crtRegimeNormal);
    EXPECT_EQ(nfe.Emit.EnderEmit.cPais, 1058);
    EXPECT_EQ(nfe.Emit.EnderEmit.xPais, "BRASIL");
    EXPECT_EQ(nfe.Dest.CNPJCPF, "12345678909");
    EXPECT_EQ(nfe.Dest.indIEDest, TpcnindIEDest::inNaoContribuinte);
    EXPECT_EQ(nfe.Dest.EnderDest.xCpl, "APTO 12");
    EXPECT_EQ(nfe.Entrega.xNome, "DEPOSITO");
    EXPECT_EQ(nfe.Entrega.cPais, 0);
    ASSERT_EQ(nfe.autXML->Count(), 2);
    EXPECT_EQ(nfe.autXML->GetItem(1).CNPJCPF, "12345678909");

    ASSERT_EQ(nfe.Det.Count(), 2);
    const auto& caneta = nfe.Det[0];
    EXPECT_EQ(caneta.Prod.nItem, 1);
    EXPECT_EQ(caneta.Prod.xProd, "CANETA AZUL & VERMELHA");
    EXPECT_EQ(caneta.Prod.CFOP, "6102");
    EXPECT_EQ(caneta.Prod.qCom, Currency(10));
    // The unit price is compared as a double because it carries ten decimals, while Currency
    // values here are scaled to four.
    EXPECT_DOUBLE_EQ(caneta.Prod.vUnCom, 1.2345678901);
    // FromScaled takes ten-thousandths, so 123500 is 12.35, which is what 10 units at 1.2345678901
    // come to when rounded to two places.
    EXPECT_EQ(caneta.Prod.vProd, Currency::FromScaled(123500));
    EXPECT_EQ(caneta.Prod.indEscala, TpcnIndEscala::ieRelevante);
    ASSERT_EQ(caneta.Prod.rastro.Count(), 1);
    EXPECT_EQ(caneta.Prod.rastro[0].dVal, quorlen::platform::EncodeDate(2025, 12, 1));
    EXPECT_EQ(caneta.Imposto.vTotTrib, Currency::FromScaled(32100));
    EXPECT_EQ(caneta.Imposto.ICMS.vICMS, Currency::FromScaled(14400));
    EXPECT_EQ(caneta.Imposto.IPI.CST, TpcnCstIpi::ipi50);
    EXPECT_EQ(caneta.infAdProd, "ITEM DE TESTE");
    EXPECT_EQ(nfe.Det[1].Prod.nItem, 2);
    EXPECT_EQ(nfe.Det[1].Imposto.ICMS.CST, quorlen::common::TpcnCSTIcms::cst60);
    EXPECT_EQ(nfe.Det[1].Imposto.PIS.CST, quorlen::common::TpcnCstPis::pis07);

    EXPECT_EQ(nfe.Total.ICMSTot.vNF, Currency::FromScaled(286000));
    ASSERT_EQ(nfe.Transp.Vol.Count(), 1);
    EXPECT_EQ(nfe.Transp.Vol[0].Lacres.Count(), 2);
    EXPECT_EQ(nfe.Transp.Vol[0].pesoB, Currency::FromScaled(17500));
    EXPECT_EQ(nfe.Transp.Transporta.xNome, "TRANSPORTES TESTE");
    EXPECT_EQ(nfe.Cobr.Dup.Count(), 2);
    ASSERT_EQ(nfe.pag.Count(), 1);
    EXPECT_EQ(nfe.pag[0].tPag, TpcnFormaPagamento::fpBoletoBancario);
    EXPECT_EQ(nfe.pag[0].tBand, TpcnBandeiraCartao::bcNenhum);
    EXPECT_EQ(nfe.InfAdic.infCpl, "PEDIDO 77; ENTREGA COMERCIAL");
    ASSERT_EQ(nfe.InfAdic.obsCont.Count(), 1);
    EXPECT_EQ(nfe.InfAdic.obsCont[0].xCampo, "Vendedor");
    EXPECT_EQ(nfe.infRespTec.xContato, "SUPORTE");

    EXPECT_EQ(nfe.signature.URI, "#NFe" + std::string(kChave));
    EXPECT_EQ(nfe.signature.DigestValue, "q1w2e3r4t5y6u7i8o9p0a1s2d3g=");
    EXPECT_EQ(nfe.signature.X509Certificate, "ZmFrZS1jZXJ0aWZpY2F0ZQ==");
    EXPECT_EQ(nfe.procNFe.cStat, 100);
    EXPECT_EQ(nfe.procNFe.nProt, "135240000012345");
    EXPECT_EQ(nfe.procNFe.chNFe, kChave);
    EXPECT_EQ(nfe.procNFe.dhRecbto, EncodeDateTime(2024, 1, 15, 10, 21, 5));
}

TEST(NFeRDocumento, AloneOrInsideNfeProcTheDocumentReadsTheSame) {
    TNFe comProtocolo;
    TNFe semProtocolo;
    Ler(comProtocolo, DocumentoComProtocolo());
    Ler(semProtocolo, DocumentoSemProtocolo());
    // Whole groups are compared with their own equality, so a field that differs anywhere inside
    // one fails the line for that group.
    EXPECT_EQ(semProtocolo.infNFe, comProtocolo.infNFe);
    EXPECT_EQ(semProtocolo.Ide, comProtocolo.Ide);
    EXPECT_EQ(semProtocolo.Emit, comProtocolo.Emit);
    EXPECT_EQ(semProtocolo.Dest, comProtocolo.Dest);
    EXPECT_EQ(semProtocolo.Det, comProtocolo.Det);
    EXPECT_EQ(semProtocolo.Total, comProtocolo.Total);
    EXPECT_EQ(semProtocolo.pag, comProtocolo.pag);
    // Without nfeProc the protocol keeps what it had.
    EXPECT_EQ(semProtocolo.procNFe.cStat, 0);
    EXPECT_EQ(semProtocolo.procNFe.nProt, "");
}

TEST(NFeRDocumento, LinesEndedWithCarriageReturnReadTheSame) {
    TNFe lf;
    TNFe crlf;
    Ler(lf, DocumentoComProtocolo());
    // The fixture has to use bare "\n" for this to give proper "\r\n" pairs; existing pairs would
    // turn into "\r\r\n".
    Ler(crlf, quorlen::platform::ReplaceAll(DocumentoComProtocolo(), "\n", "\r\n"));
    EXPECT_EQ(crlf.Det, lf.Det);
    EXPECT_EQ(crlf.Ide, lf.Ide);
}

TEST(NFeRDocumento, ReadingAgainRebuildsTheListsAndTheTextStaysAsGiven) {
    TNFe nfe;
    TNFeR leitor(nfe);
    const std::string texto = DocumentoComProtocolo();
    // The text is set once and read twice. A list that were appended to instead of rebuilt would
    // double on the second pass, giving 4 items where 2 are expected.
    leitor.Leitor.SetArquivo(texto);
    ASSERT_TRUE(leitor.LerXml());
    ASSERT_TRUE(leitor.LerXml());
    // Reading must not consume or rewrite the reader's text, since the second LerXml works from
    // what the first one left there.
    EXPECT_EQ(leitor.Leitor.Arquivo(), texto);
    EXPECT_EQ(nfe.Det.Count(), 2);
    EXPECT_EQ(nfe.autXML->Count(), 2);
    EXPECT_EQ(nfe.Cobr.Dup.Count(), 2);
    EXPECT_EQ(nfe.Ide.NFref.Count(), 2);
}
