// Documents shaped as the tax authorities and the usual emitter programs
// write them (one line, signature, protocol, CDATA in the QR code, the tax
// forms of every regime) survive read -> write -> read: the written text
// passes the official schema, reads back into the model read from the
// original (save the writer's own changes), and writing again gives the same
// bytes. Each document's key fields are checked as read from the original.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

#include "fiscal/nfe/modelo/NFe.h"
#include "platform/Text.h"
#include "platform/TimeZone.h"
#include "tests/nfe/support/NFeIdaEVolta.h"
#include "tests/support/ProcessGuards.h"
#include "tests/support/TestSupport.h"

namespace quorlen::nfe {
namespace {

using namespace test;

// Gives an amount as text with two decimals, so an expected value stands in a test as the digits a
// person reads, such as "1.15", and a failure prints both texts.
std::string Valor(Currency v) { return v.Format(2); }

// What one document must give when read, beyond surviving the round trip.
struct CasoReal {
    // Name of the file under nfe/reais/. The part before its first dot must be unique in kCasos,
    // because NomeDoCaso makes the test name from it and GoogleTest refuses duplicates.
    const char* arquivo;
    // The bare 44 digits. The reading test puts "NFe" before them to get the Id expected in
    // infNFe.
    const char* chave;
    int itens;
    const char* vNF;
    int pagamentos;
    // Compared with the output of Valor, so no change is given as "0.00" and not as an empty text.
    const char* vTroco;
    // Called without a null check, so a new case has to supply one; only the field below may be
    // null.
    void (*conferir)(const TNFe&);
    // What the writer deliberately leaves out or changes in this document
    // (accents taken out of every text, groups whose values are all zero),
    // done to the model read from the original; or null.
    void (*mudancasDoEscritor)(TNFe&) = nullptr;
};

// Works in place and brings a text of the original to the form the writer gives it:
// "Florianópolis" becomes "Florianopolis".
void SemAcento(std::string& texto) { texto = platform::RemoveAccents(texto); }

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CasoReal. Without it a failure would show the struct as raw bytes, mostly pointers.
void PrintTo(const CasoReal& caso, std::ostream* os) { *os << caso.arquivo; }

void ConferirNFCePDV(const TNFe& nfe) {
    EXPECT_EQ(nfe.Ide.modelo, 65);
    EXPECT_EQ(nfe.Dest.CNPJCPF, "41738452000");
    // An ampersand in XML text has to be escaped or stand in CDATA, so the plain character here
    // shows that the reader decodes it.
    EXPECT_EQ(nfe.Emit.xNome, "MERCADINHO BOA VISTA & CIA LTDA");
    const TICMS& st = nfe.Det.Items(0).Imposto.ICMS;
    EXPECT_EQ(st.CSOSN, common::TpcnCSOSNIcms::csosn500);
    EXPECT_EQ(Valor(st.vICMSSTRet), "1.15");
    EXPECT_EQ(Valor(st.vFCPSTRet), "0.18");
    EXPECT_EQ(Valor(nfe.Total.ICMSTot.vFCPSTRet), "0.18");
    EXPECT_EQ(nfe.pag.Items(1).tPag, TpcnFormaPagamento::fpCartaoCredito);
    EXPECT_EQ(nfe.pag.Items(1).cAut, "063512");
    // Searching backwards from position 0 can match only at the start, so 0 means "begins with".
    // The digits after p= are the first 14 of this case's key.
    EXPECT_EQ(nfe.infNFeSupl.qrCode.rfind("http://www4.fazenda.rj.gov.br/consultaNFCe/QRCode?p=33240527865757", 0), 0u);
    EXPECT_EQ(nfe.procNFe.nProt, "333240087612345");
}

void ConferirNFCeContingencia(const TNFe& nfe) {
    EXPECT_EQ(nfe.Ide.tpEmis, common::TpcnTipoEmissao::teOffLine);
    EXPECT_EQ(nfe.Ide.xJust, "SEM CONEXAO COM A INTERNET NO ESTABELECIMENTO");
    EXPECT_TRUE(nfe.Dest.CNPJCPF.empty());
    // Still accented here, since this model comes straight from the original. The accent goes only
    // when the writer has been at work, which MudancasNFCeContingencia allows for.
    EXPECT_EQ(nfe.Emit.EnderEmit.xMun, "Florianópolis");
    EXPECT_EQ(nfe.Det.Items(1).Imposto.ICMS.CSOSN, common::TpcnCSOSNIcms::csosn500);
    EXPECT_EQ(nfe.pag.Items(0).tPag, TpcnFormaPagamento::fpPagamentoInstantaneo);
    EXPECT_EQ(nfe.pag.Items(0).tpIntegra, common::TtpIntegra::tiPagNaoIntegrado);
    EXPECT_EQ(nfe.pag.Items(1).xPag, "VALE PRESENTE DA LOJA");
    // Issued offline and not yet authorised, so there is no protocol to read and the field must
    // stay empty.
    EXPECT_TRUE(nfe.procNFe.nProt.empty());
}

void ConferirVendaInterestadual(const TNFe& nfe) {
    const TICMSTot& t = nfe.Total.ICMSTot;
    EXPECT_EQ(Valor(t.vICMSUFDest), "79.32");
    EXPECT_EQ(Valor(t.vFCPUFDest), "26.44");
    EXPECT_EQ(Valor(t.vST), "75.23");
    EXPECT_EQ(Valor(t.vIPI), "122.00");
    // Differs from the 79.32 of the total above, so a reader that mixed the item's group with the
    // group of the totals would be noticed.
    EXPECT_EQ(Valor(nfe.Det.Items(0).Imposto.ICMSUFDest.vICMSUFDest), "67.32");
    EXPECT_EQ(nfe.Det.Items(4).Imposto.ICMS.CST, common::TpcnCSTIcms::cst51);
    EXPECT_EQ(Valor(nfe.Det.Items(4).Imposto.ICMS.vICMSDif), "24.00");
    EXPECT_EQ(nfe.Cobr.Dup.Count(), 3);
    EXPECT_EQ(Valor(nfe.Cobr.Dup.Items(2).vDup), "902.07");
    // Fatal because the next line indexes the list. An ASSERT leaves only this function and not
    // the test that called it, which is why conferir is the last call there.
    ASSERT_EQ(nfe.Transp.Vol.Count(), 2);
    EXPECT_EQ(nfe.Transp.Vol.Items(0).Lacres.Count(), 2);
    EXPECT_EQ(Valor(nfe.Transp.retTransp.vICMSRet), "18.00");
    EXPECT_EQ(nfe.InfAdic.obsCont.Count(), 2);
    EXPECT_EQ(nfe.InfAdic.procRef.Count(), 2);
    EXPECT_EQ(nfe.autXML->Count(), 2);
    EXPECT_EQ(nfe.infIntermed.idCadIntTran, "LOJA-MOTOPAULI-OFICIAL");
    EXPECT_EQ(nfe.compra.xNEmp, "2024NE000123");
    EXPECT_EQ(nfe.exporta.xLocExporta, "PORTO DE SANTOS");
}

void ConferirDevolucao(const TNFe& nfe) {
    EXPECT_EQ(nfe.Ide.finNFe, TpcnFinalidadeNFe::fnDevolucao);
    ASSERT_EQ(nfe.Ide.NFref.Count(), 1);
    EXPECT_EQ(nfe.Ide.NFref.Items(0).refNFe, "35240445987612000158550010000471021551029380");
    EXPECT_EQ(Valor(nfe.Det.Items(0).pDevol), "20.00");
    // An amount, whereas the 20.00 of the line above is a percentage that happens to have the same
    // digits.
    EXPECT_EQ(Valor(nfe.Det.Items(1).vIPIDevol), "20.00");
    EXPECT_EQ(Valor(nfe.Total.ICMSTot.vIPIDevol), "40.00");
    // The returned tax has a total of its own, 40.00 above, and must not be counted in the
    // ordinary IPI total as well.
    EXPECT_EQ(Valor(nfe.Total.ICMSTot.vIPI), "0.00");
    EXPECT_EQ(nfe.pag.Items(0).tPag, TpcnFormaPagamento::fpSemPagamento);
    EXPECT_EQ(nfe.Transp.Transporta.CNPJCPF, "52691783030");
}

void ConferirPartilhaERepasse(const TNFe& nfe) {
    const TICMS& part = nfe.Det.Items(0).Imposto.ICMS;
    // The sharing and transfer groups have enumerators of their own, apart from the ordinary ones,
    // so the reader has to go by the group's element as well as by the code inside it.
    EXPECT_EQ(part.CST, common::TpcnCSTIcms::cstPart90);
    EXPECT_EQ(Valor(part.pBCOp), "45.08");
    EXPECT_EQ(part.UFST, "SC");
    const TICMS& repasse = nfe.Det.Items(1).Imposto.ICMS;
    EXPECT_EQ(repasse.CST, common::TpcnCSTIcms::cstRep60);
    EXPECT_EQ(Valor(repasse.vBCSTDest), "290.00");
    EXPECT_EQ(Valor(repasse.vICMSSTDest), "49.30");
    EXPECT_EQ(nfe.Det.Items(0).Prod.veicProd.chassi, "9BWZZZ377VT004251");
    EXPECT_EQ(nfe.Dest.xNome, "ANA PAULA D'AVILA SCHMIDT");
    EXPECT_EQ(nfe.Entrega.xNome, "CONCESSIONARIA NORTE CATARINENSE LTDA");
    EXPECT_EQ(nfe.pag.Items(1).UFPag, "SC");
    EXPECT_EQ(Valor(nfe.Total.ICMSTot.vST), "10017.41");
}

void ConferirSimplesNacional(const TNFe& nfe) {
    EXPECT_EQ(nfe.Emit.CRT, TpcnCRT::crtSimplesNacional);
    EXPECT_EQ(nfe.Emit.xNome, "PAPELARIA SOUZA & FILHOS LTDA ME");
    // In the order of the document's items: the list is compared by position, so index 3 is the
    // CSOSN 900 item that MudancasSimplesNacional changes.
    const common::TpcnCSOSNIcms esperados[] = {common::TpcnCSOSNIcms::csosn101, common::TpcnCSOSNIcms::csosn201,
                                               common::TpcnCSOSNIcms::csosn202, common::TpcnCSOSNIcms::csosn900};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(nfe.Det.Items(i).Imposto.ICMS.CSOSN, esperados[i]) << "item " << i + 1;
    EXPECT_EQ(Valor(nfe.Det.Items(0).Imposto.ICMS.vCredICMSSN), "37.33");
    EXPECT_EQ(Valor(nfe.Det.Items(3).Imposto.ICMS.pCredSN), "3.95");
    EXPECT_EQ(Valor(nfe.Total.ICMSTot.vST), "107.93");
    EXPECT_EQ(nfe.Det.Items(0).Prod.xProd, "CADERNO UNIVERSITÁRIO 10 MATÉRIAS 200 FLS");
    EXPECT_EQ(nfe.Cobr.Dup.Count(), 2);
}

void MudancasNFCeContingencia(TNFe& nfe) { SemAcento(nfe.Emit.EnderEmit.xMun); }

// The CSOSN 900 item carries an ST group of zeros, which the writer leaves
// out, so its modBCST comes back as the base not given.
void MudancasSimplesNacional(TNFe& nfe) {
    // Product names and the additional information are the texts that need the change in this
    // document. An accented text left out here would show up as a difference between the two
    // models.
    for (int i = 0; i < nfe.Det.Count(); ++i) SemAcento(nfe.Det.Items(i).Prod.xProd);
    SemAcento(nfe.InfAdic.infCpl);
    nfe.Det.Items(3).Imposto.ICMS.modBCST = TpcnDeterminacaoBaseIcmsST::dbisNenhum;
}

// A case that leaves out the last member gets a null mudancasDoEscritor. The keys agree with the
// checks: digits 21 and 22 are the model, 65 or 55, and digit 35 is the kind of issue, 9 in the
// offline document and 1 in the others.
const CasoReal kCasos[] = {
    {"nfeProc-65-nfce-simples-pdv.xml", "33240527865757000102650030000182371409182738", 3, "37.15", 2, "2.85",
     ConferirNFCePDV},
    {"NFe-65-nfce-contingencia-offline.xml", "42240634028316000103659010000005129771209344", 2, "35.50", 2, "0.00",
     ConferirNFCeContingencia, MudancasNFCeContingencia},
    {"nfeProc-55-venda-interestadual-difal.xml", "35240545987612000158550010000482131628391051", 8, "2706.23", 1,
     "0.00", ConferirVendaInterestadual},
    {"nfeProc-55-devolucao.xml", "41240579342156000100550020000091271102938471", 2, "640.00", 1, "0.00",
     ConferirDevolucao},
    {"nfeProc-55-icmspart-icmsst.xml", "41240661490561000100550030000007711314159263", 2, "173707.41", 2, "0.00",
     ConferirPartilhaERepasse},
    {"nfeProc-55-simples-nacional.xml", "31240728456197000197550010000033051880012347", 4, "1854.01", 1, "0.00",
     ConferirSimplesNacional, MudancasSimplesNacional},
};

// GoogleTest builds a new fixture object for each test and case, so the zone is set before the
// body runs and the guard is destroyed after it.
class NFeReaisIdaEVoltaTest : public ::testing::TestWithParam<CasoReal> {
protected:
    // The documents are dated in the offsets their states use; the states'
    // own zones give them.
    test::TimeZoneGuard fuso_{{platform::TTimeZoneModoDeteccao::tzPCN, ""}};
};

TEST_P(NFeReaisIdaEVoltaTest, TheOriginalReadsWithItsKeyItemsTotalsAndPayments) {
    const CasoReal& caso = GetParam();
    TNFe nfe;
    Ler(nfe, test::ReadFile(test::FixturePath(std::string("nfe/reais/") + caso.arquivo)));
    EXPECT_EQ(nfe.infNFe.ID, std::string("NFe") + caso.chave);
    EXPECT_EQ(nfe.Det.Count(), caso.itens);
    EXPECT_EQ(Valor(nfe.Total.ICMSTot.vNF), caso.vNF);
    EXPECT_EQ(nfe.pag.Count(), caso.pagamentos);
    EXPECT_EQ(Valor(nfe.pag.vTroco), caso.vTroco);
    caso.conferir(nfe);
}

// The model read from the original serves twice: first as the writer's input, then, with the
// writer's changes applied, as the expected result of reading that output.
TEST_P(NFeReaisIdaEVoltaTest, TheDocumentIsWrittenValidAndReadsAndWritesBackTheSame) {
    const CasoReal& caso = GetParam();
    TNFe original;
    Ler(original, test::ReadFile(test::FixturePath(std::string("nfe/reais/") + caso.arquivo)));
    // Must come before the changes below. Written from a model already changed, the text would no
    // longer show that the writer makes those changes itself.
    const std::string primeira = Escrever(original);
    AplicarMudancasDoEscritor(original);
    if (caso.mudancasDoEscritor != nullptr) caso.mudancasDoEscritor(original);
    // An empty text means that the schema found no errors. Otherwise the failure message shows
    // them.
    EXPECT_EQ(ErrosDeEsquemaDoDocumento(primeira), "");

    TNFe relido;
    Ler(relido, primeira);
    ConferirModelos(original, relido);

    const std::string segunda = Escrever(relido);
    TNFe terceiroModelo;
    Ler(terceiroModelo, segunda);
    const std::string terceira = Escrever(terceiroModelo);
    // The changes were made in the first writing, so a second one has nothing left to alter.
    // Should this fail, the next comparison tells whether the text settles after one round or goes
    // on changing.
    EXPECT_EQ(segunda, primeira);
    EXPECT_EQ(terceira, segunda);
}

// GoogleTest accepts only letters, digits and underscores in these names, so
// "nfeProc-55-devolucao.xml" becomes "nfeProc_55_devolucao".
std::string NomeDoCaso(const ::testing::TestParamInfo<CasoReal>& info) {
    std::string nome;
    // Stops at the first dot and so drops the extension. The cast below is needed because isalnum
    // is undefined for negative values, which a plain char may hold.
    for (const char* c = info.param.arquivo; *c != '\0' && *c != '.'; ++c)
        nome += (std::isalnum(static_cast<unsigned char>(*c)) != 0) ? *c : '_';
    return nome;
}

INSTANTIATE_TEST_SUITE_P(Reais, NFeReaisIdaEVoltaTest, ::testing::ValuesIn(kCasos), NomeDoCaso);

}  // namespace
}  // namespace quorlen::nfe
