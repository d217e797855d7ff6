// Writing the INI form: the refusal without a valid key, the golden text of a
// hand-made note, the sections written only under their conditions, lists too
// long for their numbers, and texts whose line breaks must not open sections.
#include <gtest/gtest.h>

#include <string>

#include "fiscal/common/DFeException.h"
#include "fiscal/nfe_component/componente/NFeException.h"
#include "fiscal/nfe_component/ini/NFeIni.h"
#include "platform/DateTime.h"
#include "tests/nfe/support/NFeComparacao.h"
#include "tests/nfe/support/NFeWModelos.h"
#include "tests/nfe_component/ini/NFeIniTeste.h"

namespace quorlen::nfecomp {
namespace {

using namespace nfe;
using platform::EncodeDateTime;
using test::GerarIni;
using test::LerIni;

using test::SecaoDoTexto;

// The writer tests' NF-e with a line break in a text, a coupon among its
// references, a pick-up place with every field, and two items: fuel bought
// abroad (batch, import declaration, export details, fuel groups, presumed
// credit, observation) and a medicine.
void PreencherNota(TNFe& nfe) {
    // The shared model supplies the issuer, recipient, totals and first references; what follows
    // adds groups and overwrites a few fields, so the order of the calls matters.
    test::PreencherNFe55(nfe);
    // The writer refuses a note without a valid key, so the ID is built from the key in the note's
    // protocol.
    nfe.infNFe.ID = "NFe" + nfe.procNFe.chNFe;
    // The INI store keeps no blanks around a value.
    nfe.InfAdic.obsFisco.Items(0).xCampo = "Regime";
    TIde& ide = nfe.Ide;
    // The break tests how a text is kept on one INI line; reading back gives a bar in its place.
    ide.natOp = "Venda de\r\nmercadoria";
    // 1899-12-30 is day zero of this date type, so the value carries a time of day and no date.
    ide.hSaiEnt = EncodeDateTime(1899, 12, 30, 8, 30, 0);
    ide.cDV = 9;
    // Joins the two references of the model as the third one, which is why its section is NFRef003
    // further down.
    TNFrefCollectionItem& cupom = ide.NFref.New();
    cupom.RefECF.modelo = TpcnECFModRef::ECFModRef2D;
    cupom.RefECF.nECF = "001";
    cupom.RefECF.nCOO = "000777";

    TRetirada& retirada = nfe.Retirada;
    retirada.CNPJCPF = "45612378000184";
    retirada.xNome = "Deposito Central";
    retirada.xLgr = "Rua do Porto";
    retirada.nro = "5";
    retirada.xCpl = "Galpao 3";
    retirada.xBairro = "Industrial";
    retirada.cMun = 3518800;
    retirada.xMun = "Guarulhos";
    retirada.UF = "SP";
    retirada.CEP = 7010000;
    retirada.cPais = 1058;
    retirada.xPais = "BRASIL";
    retirada.fone = "1144445555";
    retirada.Email = "deposito@quorlen.example";
    retirada.IE = "336544778110";
    nfe.autXML->New().CNPJCPF = "12345678909";

    TDetCollectionItem& item = nfe.Det.New();
    item.infAdProd = "Lote de teste";
    TProd& p = item.Prod;
    p.nItem = 1;
    p.cProd = "OLEO-01";
    p.cEAN = "SEM GTIN";
    p.xProd = "Oleo diesel S10";
    p.NCM = "27101921";
    p.CEST = "0600600";
    p.indEscala = TpcnIndEscala::ieRelevante;
    p.CFOP = "6102";
    p.uCom = "L";
    p.qCom = Currency::FromDouble(1500.5);
    p.vUnCom = 6.125;
    // The exact product, 1500.5 x 6.125 = 9190.5625, uses four decimals, the most a Currency
    // holds.
    p.vProd = Currency::FromDouble(9190.5625);
    p.cEANTrib = "SEM GTIN";
    p.uTrib = "L";
    p.qTrib = Currency::FromDouble(1500.5);
    p.vUnTrib = 6.125;
    p.vFrete = Currency::FromDouble(100);
    p.IndTot = TpcnIndicadorTotal::itSomaTotalNFe;
    p.xPed = "PED-77";
    p.nItemPed = "1";
    p.NVE.New().NVE = "AA0001";
    TRastroCollectionItem& lote = p.rastro.New();
    lote.nLote = "L-2024-03";
    lote.qLote = Currency::FromDouble(1500.5);
    lote.dFab = EncodeDateTime(2024, 3, 1, 0, 0, 0);
    lote.dVal = EncodeDateTime(2025, 3, 1, 0, 0, 0);
    TDICollectionItem& di = p.DI.New();
    di.nDi = "2401234567";
    di.dDi = EncodeDateTime(2024, 2, 20, 0, 0, 0);
    di.xLocDesemb = "Porto de Santos";
    di.UFDesemb = "SP";
    di.dDesemb = EncodeDateTime(2024, 2, 22, 0, 0, 0);
    di.tpViaTransp = TpcnTipoViaTransp::tvMaritima;
    di.vAFRMM = Currency::FromDouble(250.75);
    di.tpIntermedio = TpcnTipoIntermedio::tiContaPropria;
    di.cExportador = "EXP-9";
    TAdiCollectionItem& adicao = di.adi.New();
    adicao.nAdicao = 1;
    adicao.nSeqAdi = 1;
    adicao.cFabricante = "FAB-1";
    // The two export details are filled differently, one with a drawback number alone and one with
    // an export registration, so both forms of the section appear.
    TdetExportCollectionItem& direta = p.detExport->New();
    direta.nDraw = "20249876543";
    TdetExportCollectionItem& indireta = p.detExport->New();
    indireta.nRE = "240000000001";
    indireta.chNFe = "35240398765432000198550010000000991000000990";
    indireta.qExport = Currency::FromDouble(10);
    TComb& comb = p.comb;
    comb.cProdANP = 820101034;
    comb.descANP = "OLEO DIESEL B S10 - COMUM";
    comb.UFcons = "PR";
    comb.pBio = Currency::FromDouble(14);
    comb.CIDE.qBCProd = Currency::FromDouble(1500.5);
    comb.encerrante.nBico = 3;
    comb.encerrante.nBomba = 1;
    comb.encerrante.nTanque = 2;
    comb.encerrante.vEncIni = 1000;
    // The pump readings differ by 1500.5, the quantity sold.
    comb.encerrante.vEncFin = Currency::FromDouble(2500.5);
    comb.ICMSInter.vBCICMSSTDest = Currency::FromDouble(9190.56);
    // 12% of 9190.56 is 1102.8672, rounded to 1102.87.
    comb.ICMSInter.vICMSSTDest = Currency::FromDouble(1102.87);
    TorigCombCollectionItem& origem = comb.origComb->New();
    origem.indImport = TindImport::iiImportado;
    origem.cUFOrig = 35;
    origem.pOrig = Currency::FromDouble(100);
    TCredPresumidoCollectionItem& credito = p.CredPresumido->New();
    credito.cCredPresumido = "SP123456";
    credito.pCredPresumido = 2.5;
    // 2.5% of 9190.56 is 229.764, rounded to 229.76.
    credito.vCredPresumido = 229.76;
    item.Imposto.vTotTrib = Currency::FromDouble(1234.56);
    item.obsCont.xCampo = "Bomba";
    item.obsCont.xTexto = "Bico 3";

    // The second item leaves most fields at their defaults, so the golden text also shows how a
    // sparse item is written, and its sections must be numbered 002.
    TDetCollectionItem& segundo = nfe.Det.New();
    segundo.Prod.nItem = 2;
    segundo.Prod.cProd = "MED-02";
    segundo.Prod.xProd = "Analgesico 500 mg";
    segundo.Prod.qCom = 2;
    segundo.Prod.qTrib = 2;
    segundo.Prod.vUnCom = 12.9;
    segundo.Prod.vUnTrib = 12.9;
    segundo.Prod.vProd = Currency::FromDouble(25.8);
    segundo.Prod.IndTot = TpcnIndicadorTotal::itSomaTotalNFe;
    TmedCollectionItem& medicamento = segundo.Prod.med.New();
    medicamento.cProdANVISA = "1234567890123";
    medicamento.vPMC = Currency::FromDouble(15.5);
}

TEST(NFeIniEscrita, TheHandMadeNoteGivesTheGoldenTextAndReadsBack) {
    TNFe nota;
    PreencherNota(nota);
    const std::string escrito = GerarIni(nota);
    EXPECT_EQ(escrito, test::ReadFile(test::FixturePath("nfe/ini/nota-feita-a-mao.ini")));
    // Two line ends in a row would mean a blank line, and the form puts none between its sections.
    EXPECT_EQ(escrito.find("\r\n\r\n"), std::string::npos);
    // The exit time was filled above, so this shows that it is left out of this note's text, not
    // that it was empty.
    EXPECT_EQ(escrito.find("\nhSaiEnt="), std::string::npos);
    // Searching backwards from position 0 can match only at the start, so this is a test for how
    // the section begins.
    EXPECT_EQ(SecaoDoTexto(escrito, "Identificacao").rfind("[Identificacao]\r\ncUF=35\r\n", 0), 0u);

    // The key and the protocol are what the form does not bring back.
    const auto relida = LerIni(escrito);
    // Both are put back before writing again: without the ID the writer would refuse the note that
    // was read.
    relida->infNFe.ID = nota.infNFe.ID;
    relida->procNFe.Assign(nota.procNFe);
    EXPECT_EQ(GerarIni(*relida), escrito);

    // The texts are already equal; this compares the objects. Fields the form does not carry are
    // first taken out of both notes, so they do not count as differences.
    test::SemOQueOFormularioNaoLeva(nota);
    test::SemOQueOFormularioNaoLeva(*relida);
    // The CRLF was written as one bar, and reading does not turn it back into a break, so the
    // expected note is adjusted to match.
    nota.Ide.natOp = "Venda de|mercadoria";
    test::ConferirDocumento(nota, *relida);
}

TEST(NFeIniEscrita, WithoutAValidKeyNothingIsWritten) {
    // The document name in the message follows the model in the configuration, which is why the
    // empty ID is tried with both. The third ID has 44 digits but a wrong check digit: its
    // weighted sum is 629, which leaves 2 modulo 11, so the last digit would have to be 9, not 8.
    const struct {
        std::string id;
        TpcnModeloDF modelo;
        const char* mensagem;
    } casos[] = {
        {"", TpcnModeloDF::moNFe, "NFe Inconsistente para gerar INI. Chave Inválida."},
        {"", TpcnModeloDF::moNFCe, "NFCe Inconsistente para gerar INI. Chave Inválida."},
        {"NFe35240312345678000195550010000001231123456788", TpcnModeloDF::moNFe,
         "NFe Inconsistente para gerar INI. Chave Inválida."},
    };
    for (const auto& caso : casos) {
        TNFe nfe;
        nfe.infNFe.ID = caso.id;
        TConfiguracoesNFeIni configuracoes;
        configuracoes.ModeloDF = caso.modelo;
        try {
            GerarIni(nfe, configuracoes);
            ADD_FAILURE() << caso.id;
        } catch (const EDAZoNFeException& e) {
            EXPECT_EQ(std::string(e.what()), caso.mensagem);
        }
    }
}

TEST(NFeIniEscrita, LineBreaksInATextCannotOpenSectionsOrSetKeys) {
    TNFe nfe;
    PreencherNota(nfe);
    // Mixes a lone LF, a lone CR and a CRLF, since a writer that replaced just one kind would let
    // the rest start a new line.
    nfe.Ide.xJust = "linha 1\n[Emitente]\rCNPJCPF=66600000000000\r\nfim";
    TConfiguracoesNFeIni configuracoes;
    // A separator other than the bar shows that the replacement comes from the configuration.
    configuracoes.QuebradeLinha = ";";
    const std::string escrito = GerarIni(nfe, configuracoes);
    // Each break, the CRLF pair included, becomes a single separator, so the bracketed name stays
    // in the middle of a value.
    EXPECT_NE(escrito.find("xJust=linha 1;[Emitente];CNPJCPF=66600000000000;fim\r\n"), std::string::npos);
    const auto relida = LerIni(escrito);
    EXPECT_EQ(relida->Ide.xJust, "linha 1;[Emitente];CNPJCPF=66600000000000;fim");
    // The issuer keeps the number from the note itself; the one embedded in the text was not taken
    // as a key.
    EXPECT_EQ(relida->Emit.CNPJCPF, "12345678000195");
}

TEST(NFeIniEscrita, SectionsAndKeysWrittenOnlyUnderTheirConditions) {
    TNFe nfe;
    PreencherNota(nfe);
    TProd& p = nfe.Det.Items(0).Prod;
    // The list now holds AA0001, an empty code and AA0003, which puts a gap before a filled entry.
    p.NVE.New().NVE = "";
    p.NVE.New().NVE = "AA0003";
    // vAFRMM still holds 250.75, but the transport is no longer by sea, so the section expected
    // below has no such key.
    p.DI.Items(0).tpViaTransp = TpcnTipoViaTransp::tvRodoviaria;
    p.DI.Items(0).tpIntermedio = TpcnTipoIntermedio::tiEncomenda;
    p.DI.Items(0).CNPJ = "45612378000184";
    p.DI.Items(0).UFTerceiro = "RJ";
    // The first detail is left with neither a drawback nor a registration number, while the second
    // still has its nRE and the new third one has a drawback number.
    p.detExport->Items(0).nDraw.clear();
    p.detExport->New().nDraw = "X";
    // The first reference now has both a key and a signature key; the section expected below
    // carries refNFe alone.
    nfe.Ide.NFref.Items(0).refNFeSig = "assinatura";
    // A CNPJ made of blanks counts as empty, so this reference gets no section, yet it still uses
    // up number 002.
    nfe.Ide.NFref.Items(1).RefNF.CNPJ = "  ";
    nfe.Ide.NFref.New().refCTe = "35240398765432000198570010000000011000000010";
    nfe.Dest.idEstrangeiro = "";
    const std::string escrito = GerarIni(nfe);

    EXPECT_EQ(SecaoDoTexto(escrito, "NFRef001"),
              "[NFRef001]\r\nTipo=NFe\r\nrefNFe=" + nfe.Ide.NFref.Items(0).refNFe + "\r\n");
    EXPECT_EQ(SecaoDoTexto(escrito, "NFRef002"), "");
    EXPECT_EQ(SecaoDoTexto(escrito, "NFRef003"), "[NFRef003]\r\nTipo=ECF\r\nmodelo=2D\r\nnECF=001\r\nnCOO=000777\r\n");
    EXPECT_EQ(SecaoDoTexto(escrito, "NFRef004"),
              "[NFRef004]\r\nTipo=CTe\r\nrefCTe=35240398765432000198570010000000011000000010\r\n");
    EXPECT_EQ(escrito.find("idEstrangeiro"), std::string::npos);
    EXPECT_EQ(SecaoDoTexto(escrito, "NVE001002"), "");
    // The codes stop at the first empty one, so AA0003 is not written either. The export details
    // behave differently: the empty first one is skipped and 002 and 003 are still written.
    EXPECT_EQ(SecaoDoTexto(escrito, "NVE001003"), "");
    EXPECT_EQ(SecaoDoTexto(escrito, "DI001001"),
              "[DI001001]\r\nnDi=2401234567\r\ndDi=20/02/2024\r\nxLocDesemb=Porto de Santos\r\nUFDesemb=SP\r\n"
              "dDesemb=22/02/2024\r\ncExportador=EXP-9\r\ntpViaTransp=7\r\ntpIntermedio=3\r\nCNPJ=45612378000184\r\n"
              "UFTerceiro=RJ\r\n");
    EXPECT_EQ(SecaoDoTexto(escrito, "detExport001001"), "");
    EXPECT_NE(SecaoDoTexto(escrito, "detExport001002"), "");
    EXPECT_NE(SecaoDoTexto(escrito, "detExport001003"), "");
    // read back, a missing number ends the family
    const auto relida = LerIni(escrito);
    // NFRef002 is missing, so the reader stops after the first reference although 003 and 004 are
    // in the text. For the same reason the export details, whose 001 is missing, come back as an
    // empty list.
    EXPECT_EQ(relida->Ide.NFref.Count(), 1);
    EXPECT_EQ(relida->Det.Items(0).Prod.NVE.Count(), 1);
    EXPECT_EQ(relida->Det.Items(0).Prod.detExport->Count(), 0);

    // A note with nothing but its key passes the writer's check, so the absence of these sections
    // is due to their empty groups and not to a refusal.
    TNFe vazia;
    vazia.infNFe.ID = test::kIdNFe;
    const std::string semGrupos = GerarIni(vazia);
    for (const char* secao : {"Avulsa", "Retirada", "Entrega", "Veiculo001", "Combustivel001", "impostoDevol001"})
        EXPECT_EQ(SecaoDoTexto(semGrupos, secao), "") << secao;
}

TEST(NFeIniEscrita, MedicinesOfOlderLayoutsAreWrittenByTheirBatchAndDoNotReadBack) {
    TNFe nfe;
    PreencherNota(nfe);
    // The layout version decides the fields of the medicine section: at 3.1 it carries the batch,
    // quantity and dates, and cProdANVISA is left out although the note has one.
    nfe.infNFe.Versao = 3.1;
    TmedCollectionItem& m = nfe.Det.Items(1).Prod.med.Items(0);
    m.nLote = "L9";
    m.qLote = 3;
    m.dFab = EncodeDateTime(2024, 1, 2, 0, 0, 0);
    m.dVal = EncodeDateTime(2026, 1, 2, 0, 0, 0);
    const std::string escrito = GerarIni(nfe);
    EXPECT_EQ(SecaoDoTexto(escrito, "Medicamento002001"),
              "[Medicamento002001]\r\nnLote=L9\r\nqLote=3\r\ndFab=02/01/2024\r\ndVal=02/01/2026\r\nvPMC=15.5\r\n");
    // The section was written, but the reader makes no medicine from it, so this layout does not
    // survive a round trip.
    EXPECT_EQ(LerIni(escrito)->Det.Items(1).Prod.med.Count(), 0);
}

TEST(NFeIniEscrita, AListLongerThanItsNumbersIsRefusedByName) {
    const struct {
        const char* familia;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*encher)(TNFe&);
    } casos[] = {
        {"gCred",
         [](TNFe& n) {
             // The note already has one credit, so this makes 11, more than a single digit can
             // number.
             for (int i = 0; i < 10; ++i) n.Det.Items(0).Prod.CredPresumido->New().cCredPresumido = "C";
         }},
        {"origComb",
         [](TNFe& n) {
             // With the origin already in the note there are 101, more than two digits can number;
             // the authorised list below passes the same limit.
             for (int i = 0; i < 100; ++i) n.Det.Items(0).Prod.comb.origComb->New().cUFOrig = 35;
         }},
        {"autXML",
         [](TNFe& n) {
             for (int i = 0; i < 100; ++i) n.autXML->New().CNPJCPF = "12345678909";
         }},
    };
    for (const auto& caso : casos) {
        // A new note for each case keeps the list overfilled by one case from causing the refusal
        // in the next.
        TNFe nfe;
        PreencherNota(nfe);
        caso.encher(nfe);
        try {
            GerarIni(nfe);
            ADD_FAILURE() << caso.familia;
        } catch (const common::EDAZoDFeException& e) {
            // The blanks on both sides make the family name match as a whole word, so a longer
            // name containing it would not do.
            EXPECT_NE(std::string(e.what()).find(std::string(" ") + caso.familia + " "), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace quorlen::nfecomp
