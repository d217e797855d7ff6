// The groups after the items in the INI form: totals taken as they stand,
// transport with volumes and seals, billing and payments with the change,
// the closing groups, the strict guide type and day, and the protocol that
// is written but never read.
#include <gtest/gtest.h>

#include <string>

#include "fiscal/nfe_component/ini/NFeIni.h"
#include "platform/Exception.h"
#include "platform/Numbers.h"
#include "tests/nfe_component/ini/NFeIniTeste.h"

namespace quorlen::nfecomp {
namespace {

using namespace nfe;
using test::ConferirCasos;
using test::Dinheiro;
using test::Numero;
using test::SecaoDoTexto;

// Renders each volume as [quantity:brand:gross weight:seals], so a table row can check a whole
// list against one string. A note without volumes gives an empty string. Species is left out: the
// row with qVol=x and esp=CX gives [0::0], which shows that the volume was kept for its species
// although its quantity could not be read.
std::string Volumes(const TNFe& nfe) {
    std::string lidos;
    for (int v = 0; v < nfe.Transp.Vol.Count(); ++v) {
        const TVolCollectionItem& vol = nfe.Transp.Vol.Items(v);
        lidos += "[" + Numero(vol.qVol) + ":" + vol.marca + ":" + Dinheiro(vol.pesoB);
        // Each seal brings its own leading colon, so a volume without seals ends at its weight. In
        // [2::3.5:A:C] the brand is empty, and A stands without B because [lacres001001] and
        // [Lacre001001] name the same seal of the same volume and the first spelling wins.
        for (int l = 0; l < vol.Lacres.Count(); ++l) lidos += ":" + vol.Lacres.Items(l).nLacre;
        lidos += "]";
    }
    return lidos;
}

// Each row holds an INI text, a function that turns the note read into a string, and the string
// expected. Key names match in either case, as tpag=03 shows. In the row about the change, pag001
// gives 5, the 0 of pag002 does not replace it, and the empty tPag of pag003 ends the list before
// its 7 counts, hence 2|5.
TEST(NFeIniFechamento, TheClosingGroupsAreReadByTheirNamesAndTests) {
    ConferirCasos({
        // totals are never computed from the items
        {"[Produto001]\ncProd=A\nvProd=10\n", [](const TNFe& n) { return Numero(n.Total == TTotal()); }, "1"},
        {"[Total]\nValorNota=10,5\nvNF=11\nvICMSUFDest=2\n[ISSQNtot]\nValorCONFINSISS=3\ncRegTrib=9\n",
         [](const TNFe& n) {
             // The tag name vNF wins over the descriptive ValorNota, so 11 is kept and 10,5 is
             // dropped. The unknown cRegTrib=9 does not stop the reading but comes back as 0.
             return Dinheiro(n.Total.ICMSTot.vNF) + "|" + Dinheiro(n.Total.ICMSTot.vICMSUFDest) + "|" +
                    Dinheiro(n.Total.ISSQNtot.vCOFINS) + "|" + common::RegTribISSQNParaTexto(n.Total.ISSQNtot.cRegTrib);
         },
         "11|2|3|0"},
        {"[transp]\nFretePorConta=9\nNomeRazao=Transp\nValorBase=5\nCidadeCod=x\nPlaca=ABC1234\nUFPlaca=SP\n",
         [](const TNFe& n) {
             // CidadeCod=x is no number and becomes 0 without an error, unlike the strict day of
             // [forDia].
             const TTransp& t = n.Transp;
             return ModalidadeFreteParaTexto(t.modFrete) + "|" + t.Transporta.xNome + "|" +
                    Dinheiro(t.retTransp.vBCRet) + "|" + Numero(t.retTransp.cMunFG) + "|" + t.veicTransp.placa +
                    t.veicTransp.UF;
         },
         "9|Transp|5|0|ABC1234SP"},
        {"[Reboque001]\nplaca=A\n[Reboque002]\nplaca=FIM\n",
         [](const TNFe& n) { return Numero(n.Transp.Reboque.Count()); }, "1"},
        // a volume is any of its six values; a volume that has none ends them
        {"[Volume001]\nMarca=X\n", Volumes, "[0:X:0]"},
        {"[Volume001]\nqVol=\nesp=\n[Lacre001001]\nnLacre=L1\n", Volumes, ""},
        {"[vol001]\nQuantidade=2\nPesoBruto=3,5\n[lacres001001]\nnLacre=A\n[Lacre001001]\nnLacre=B\n[Lacre001002]"
         "\nnLacre=C\n",
         Volumes, "[2::3.5:A:C]"},
        {"[Volume001]\nqVol=x\nesp=CX\n", Volumes, "[0::0]"},
        {"[fat]\nNumero=F1\nValorLiquido=9\n[dup001]\nNumero=001\nDataVencimento=05/04/"
         "2024\n[Duplicata002]\nnDup=FIM\n",
         [](const TNFe& n) {
             // FIM as the number of the second section ends the list, so one instalment is left.
             // Dates are read with the day first.
             return n.Cobr.Fat.nFat + "|" + Dinheiro(n.Cobr.Fat.vLiq) + "|" + Numero(n.Cobr.Dup.Count()) + "|" +
                    test::Data(n.Cobr.Dup.Items(0).dVenc);
         },
         "F1|9|1|05/04/2024 00:00:00"},
        // the change: the last payment section above zero gives it
        {"[pag001]\ntPag=01\nvPag=10\nvTroco=5\n[pag002]\ntpag=03\nvTroco=0\n[pag003]\ntPag=\nvTroco=7\n",
         [](const TNFe& n) { return Numero(n.pag.Count()) + "|" + Dinheiro(n.pag.vTroco); }, "2|5"},
        {"[pag001]\ntPag=xx\n",
         [](const TNFe& n) {
             // An unknown payment code still makes a payment and falls back to 01, while the
             // missing card brand and indicator stay at their "none" values.
             const TpagCollectionItem& p = n.pag.Items(0);
             return FormaPagamentoParaTexto(p.tPag) + "|" + Numero(p.tBand == TpcnBandeiraCartao::bcNenhum) + "|" +
                    Numero(p.indPag == TpcnIndicadorPagamento::ipNenhum);
         },
         "01|1|1"},
        {"[infAdic]\nFisco=F\nComplemento=C\n[obsCont001]\nCampo=A\n[InfAdic001]\nxCampo=B\n[InfAdic002]\nxCampo=C\n"
         "[obsFisco001]\nxCampo=D\nTexto=T\n[ObsFisco002]\nxCampo=FIM\n",
         [](const TNFe& n) {
             // The sections [obsCont] and [InfAdic] feed one list by number. Under 001 the first
             // wins, so A is kept and B dropped; under 002 there is just [InfAdic002], which gives
             // C.
             const TInfAdic& a = n.InfAdic;
             return a.infAdFisco + a.infCpl + "|" + a.obsCont.Items(0).xCampo + a.obsCont.Items(1).xCampo + "|" +
                    a.obsFisco.Items(0).xTexto + Numero(a.obsFisco.Count());
         },
         "FC|AC|T1"},
        {"[procRef001]\nnProc=P\n",
         [](const TNFe& n) { return IndicadorProcessoParaTexto(n.InfAdic.procRef.Items(0).indProc); }, "0"},
        {"[exporta]\nUFembarq=FIM\nUFSaidaPais=SP\nxLocExporta=Santos\n",
         [](const TNFe& n) { return n.exporta.xLocExporta; }, ""},
        {"[exporta]\nUFSaidaPais=SP\nxLocExporta=Santos\n", [](const TNFe& n) { return n.exporta.xLocExporta; },
         "Santos"},
        {"[compra]\nxPed=P1\n", [](const TNFe& n) { return n.compra.xPed; }, "P1"},
        {"[compra]\nxNEmp=\nxCont=\nxPed=\n", [](const TNFe& n) { return Numero(n.compra == TCompra()); }, "1"},
        {"[cana]\nqTotMes=1.5\n[forDia001]\ndia=3\nqtde=2\n[forDia002]\ndia=FIM\n[deduc001]\nxDed=D\nvDed=1\n",
         [](const TNFe& n) {
             // The second day holds FIM and ends the list, so one day is counted.
             return platform::FloatToStr(n.cana.qTotMes) + "|" + Numero(n.cana.fordia.Items(0).dia) + "|" +
                    Numero(n.cana.fordia.Count()) + "|" + n.cana.deduc.Items(0).xDed;
         },
         "1.5|3|1|D"},
        {"[guiaTransito]\ntpGuia=\nUFGuia=SP\n",
         [](const TNFe& n) {
             // An empty tpGuia means no guide type and is accepted, and the rest of the section is
             // still read. The absent nGuia comes back as the text 0.
             const TguiaTransito& g = n.agropecuario.guiaTransito;
             return Numero(g.tpGuia == TtpGuia::tpgNenhum) + "|" + g.UFGuia + "|" + g.nGuia;
         },
         "1|SP|0"},
        {"[defensivo]\nnReceituario=R1\n[infRespTec]\nCNPJ=1\n[infNFeSupl]\nurlChave=U\n",
         [](const TNFe& n) {
             return n.agropecuario.defensivo.nReceituario + n.infRespTec.CNPJ + n.infNFeSupl.urlChave;
         },
         "R11U"},
        // the protocol is never read
        {"[procNFe]\nnProt=135240000123456\ncStat=100\n",
         [](const TNFe& n) { return n.procNFe.nProt + Numero(n.procNFe.cStat); }, "0"},
    });
}

// These two keys have no fallback: a value that cannot be converted raises an exception, where
// most unreadable values in the table above turn into a default.
TEST(NFeIniFechamento, AStrictDayOrGuideTypeStopsTheReading) {
    EXPECT_THROW(test::LerIni("[cana]\n[forDia001]\ndia=um\n"), platform::EConvertError);
    // The message is compared too, so the exception is caught by hand. ADD_FAILURE is reached just
    // when the reading returns normally.
    try {
        test::LerIni("[guiaTransito]\ntpGuia=gta\n");
        ADD_FAILURE() << "an unknown guide type was read";
    } catch (const platform::EDAZoException& e) {
        EXPECT_EQ(std::string(e.what()), "Valor string inválido para TtpGuia: gta");
    }
}

TEST(NFeIniFechamento, ClosingSectionsAreWrittenUnderTheirConditionsAndTheProtocolLast) {
    TNFe nfe;
    nfe.infNFe.ID = test::kIdNFe;
    nfe.compra.xPed = "P1";
    // Blanks count as empty here, so this value must not bring out the [defensivo] section.
    nfe.agropecuario.defensivo.nReceituario = "  ";
    // The state alone is not enough while the guide type is unset. The same holds for the export
    // place below, which is given without its state of departure.
    nfe.agropecuario.guiaTransito.UFGuia = "SP";
    nfe.exporta.xLocExporta = "Santos";
    nfe.procNFe.nProt = "135240000123456";
    const std::string semPagamento = test::GerarIni(nfe);
    EXPECT_EQ(SecaoDoTexto(semPagamento, "Compra"), "[Compra]\r\nxNEmp=\r\nxPed=P1\r\nxCont=\r\n");
    // SecaoDoTexto gives an empty string for a section that is not in the text.
    for (const char* secao :
         {"pag001", "defensivo", "guiaTransito", "Exporta", "Reboque001", "Volume001", "Duplicata001"})
        EXPECT_EQ(SecaoDoTexto(semPagamento, secao), "") << secao;
    // The change is written inside a payment section, so a note without payments has no place for
    // it.
    EXPECT_EQ(semPagamento.find("vTroco"), std::string::npos);
    // These sections are written even though the note sets nothing in them.
    for (const char* secao : {"Total", "ISSQNtot", "retTrib", "Transportador", "Fatura", "infIntermed",
                              "DadosAdicionais", "cana", "infNFeSupl", "infRespTec"})
        EXPECT_NE(SecaoDoTexto(semPagamento, secao), "") << secao;
    const auto procNFe = semPagamento.rfind("[procNFe]\r\n");
    ASSERT_NE(procNFe, std::string::npos);
    // The search starts inside the protocol's own header, so a match would be a later section.
    EXPECT_EQ(semPagamento.find("\r\n[", procNFe + 2), std::string::npos);
    EXPECT_EQ(test::LerIni(semPagamento)->compra.xPed, "P1");

    // Two payments are needed to show that the change, which belongs to the whole group, goes into
    // the last section and not into each one.
    nfe.pag.New().tPag = TpcnFormaPagamento::fpDinheiro;
    nfe.pag.New().tPag = TpcnFormaPagamento::fpCartaoCredito;
    nfe.pag.vTroco = Currency::FromDouble(2.5);
    // With the type set, the state given earlier is now written as well.
    nfe.agropecuario.guiaTransito.tpGuia = TtpGuia::tpgPTV;
    const std::string comPagamento = test::GerarIni(nfe);
    EXPECT_EQ(SecaoDoTexto(comPagamento, "pag001").find("vTroco"), std::string::npos);
    // The change must directly follow idTermPag, the last of the payment's own lines.
    EXPECT_NE(SecaoDoTexto(comPagamento, "pag002").find("\r\nidTermPag=\r\nvTroco=2.5\r\n"), std::string::npos);
    EXPECT_EQ(SecaoDoTexto(comPagamento, "guiaTransito"),
              "[guiaTransito]\r\nUFGuia=SP\r\ntpGuia=5\r\nserieGuia=\r\nnGuia=\r\n");
    const auto relida = test::LerIni(comPagamento);
    EXPECT_EQ(relida->pag.vTroco, nfe.pag.vTroco);
    EXPECT_EQ(relida->agropecuario.guiaTransito, nfe.agropecuario.guiaTransito);
}

// The card's fields live in the payment: the form keeps them in the payment's
// section, after the indicator, which it writes after the payment's own keys.
TEST(NFeIniFechamento, APaymentSectionHoldsItsCardAfterTheIndicatorAndReadsBack) {
    TNFe nfe;
    nfe.infNFe.ID = test::kIdNFe;
    // New returns a reference to the item inside the note, so the values set below are what
    // GerarIni writes, and the same reference serves for the comparison at the end.
    TpagCollectionItem& pagamento = nfe.pag.New();
    pagamento.indPag = TpcnIndicadorPagamento::ipPrazo;
    pagamento.tPag = TpcnFormaPagamento::fpCartaoCredito;
    pagamento.vPag = Currency::FromDouble(12.5);
    pagamento.UFPag = "SP";
    pagamento.tpIntegra = common::TtpIntegra::tiPagNaoIntegrado;
    pagamento.tBand = TpcnBandeiraCartao::bcElo;
    pagamento.cAut = "A1";
    const std::string ini = test::GerarIni(nfe);
    // The unset payment date is written as day zero, 30/12/1899, and must read back as the same
    // unset value for the items to be equal. The change appears as 0 because this is the last
    // payment.
    EXPECT_EQ(SecaoDoTexto(ini, "pag001"),
              "[pag001]\r\ntPag=03\r\nxPag=\r\nvPag=12.5\r\ndPag=30/12/1899\r\nCNPJPag=\r\nUFPag=SP\r\nindPag=1\r\n"
              "tpIntegra=2\r\nCNPJ=\r\ntBand=06\r\ncAut=A1\r\nCNPJReceb=\r\nidTermPag=\r\nvTroco=0\r\n");
    EXPECT_EQ(test::LerIni(ini)->pag.Items(0), pagamento);
}

}  // namespace
}  // namespace quorlen::nfecomp
