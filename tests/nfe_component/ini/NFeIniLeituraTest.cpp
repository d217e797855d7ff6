// Reading the INI form: the defaults, the names the reader takes beside the
// tag names, the precedence of several keys for one field, the families and
// where they end, and the failures that stop the reading.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

#include "fiscal/nfe_component/ini/NFeIni.h"
#include "platform/DateTime.h"
#include "platform/Exception.h"
#include "platform/Numbers.h"
#include "tests/nfe_component/ini/NFeIniTeste.h"

namespace quorlen::nfecomp {
namespace {

using namespace nfe;
using test::LerIni;

using test::ConferirCasos;
using test::Data;
using test::Dinheiro;
using test::Numero;

// The reference points into the note, so the note must outlive it. Index 0 is the default because
// most callers build a single item; callers that may have none check Det.Count() first.
const TProd& Produto(const TNFe& nfe, int i = 0) { return nfe.Det.Items(i).Prod; }

// An empty text is refused as invalid, so a section the reader does not know stands in for a text
// with nothing to read.
TEST(NFeIniLeitura, ATextWithoutKnownSectionsGivesTheDefaultsAndTheConfiguredValues) {
    TConfiguracoesNFeIni configuracoes;
    // The three values set here must come back in the note: ve310 as 3.1, emission code 9 as
    // teOffLine and the production environment in tpAmb.
    configuracoes.VersaoDF = TpcnVersaoDF::ve310;
    configuracoes.FormaEmissaoCodigo = 9;
    configuracoes.Ambiente = common::TpcnTipoAmbiente::taProducao;
    const auto nfe = LerIni("[Qualquer]\nchave=1\n", configuracoes);

    // The version is a floating-point number and 3.1 has no exact binary form, hence the
    // comparison with tolerance.
    EXPECT_DOUBLE_EQ(nfe->infNFe.Versao, 3.1);
    const TIde& ide = nfe->Ide;
    EXPECT_EQ(ide.modelo, 65);
    EXPECT_EQ(ide.serie, 1);
    EXPECT_EQ(ide.nNF, 0);
    EXPECT_EQ(ide.tpNF, common::TpcnTipoNFe::tnSaida);
    EXPECT_EQ(ide.tpEmis, common::TpcnTipoEmissao::teOffLine);
    EXPECT_EQ(ide.tpAmb, common::TpcnTipoAmbiente::taProducao);
    EXPECT_EQ(ide.tpImp, common::TpcnTipoImpressao::tiRetrato);
    EXPECT_EQ(ide.idDest, TpcnDestinoOperacao::doInterna);
    EXPECT_EQ(ide.finNFe, TpcnFinalidadeNFe::fnNormal);
    EXPECT_EQ(ide.indIntermed, TindIntermed::iiSemOperacao);
    EXPECT_EQ(ide.verProc, "DAZoNFe");
    // Zero is the date value for "not given"; the reader does not fill in the current time.
    EXPECT_EQ(ide.dEmi, 0);
    EXPECT_EQ(ide.cUF, 0);
    EXPECT_EQ(nfe->Emit.CRT, TpcnCRT::crtRegimeNormal);
    EXPECT_EQ(nfe->Emit.EnderEmit.cPais, 1058);
    EXPECT_EQ(nfe->Emit.EnderEmit.xPais, "BRASIL");
    EXPECT_EQ(nfe->Dest.indIEDest, common::TpcnindIEDest::inContribuinte);
    // Lists start empty: without their numbered sections no reference, item or authorised party is
    // made up.
    EXPECT_EQ(nfe->Ide.NFref.Count(), 0);
    EXPECT_EQ(nfe->Det.Count(), 0);
    EXPECT_EQ(nfe->autXML->Count(), 0);
    EXPECT_TRUE(nfe->Retirada.xLgr.empty());
    EXPECT_TRUE(nfe->Avulsa.CNPJ.empty());
}

// Each case goes into a fresh note, so no value carries over from the case before. The lambdas
// capture nothing because Caso holds a plain function pointer.
TEST(NFeIniLeitura, TheHeadsSectionsAndKeysAreReadInTheirOrderOfPrecedence) {
    // In the first case both heads are present and [Identificacao] is taken as a whole. The number
    // is 5, and the series is the default 1 rather than the 3 that stands in [ide], so the two
    // sections are not merged key by key.
    ConferirCasos({
        // the descriptive name wins over the tag alias, whatever the alias holds
        {"[Identificacao]\nnNF=5\n[ide]\nnNF=7\nSerie=3\n",
         [](const TNFe& n) { return Numero(n.Ide.nNF) + "/" + Numero(n.Ide.serie); }, "5/1"},
        {"[IDE]\nNumero=7\n", [](const TNFe& n) { return Numero(n.Ide.nNF); }, "7"},
        // a whole-number key that holds no whole number counts as absent
        {"[Identificacao]\nnNF=x\nNumero=8\n", [](const TNFe& n) { return Numero(n.Ide.nNF); }, "8"},
        {"[Identificacao]\nmod=\n", [](const TNFe& n) { return Numero(n.Ide.modelo); }, "65"},
        {"[Identificacao]\nSerie=1a\n", [](const TNFe& n) { return Numero(n.Ide.serie); }, "1"},
        // a present but empty text is the empty text, an absent one the default
        {"[Identificacao]\nverProc=\n", [](const TNFe& n) { return n.Ide.verProc; }, ""},
        {"[Identificacao]\nNaturezaOperacao=Venda\n", [](const TNFe& n) { return n.Ide.natOp; }, "Venda"},
        {"[Identificacao]\ntpEmis=4\ntpAmb=1\ntpNF=0\nfinNFe=4\n",
         [](const TNFe& n) {
             // Turning the enumerations back into their codes checks four fields in one string:
             // emission 4, environment 1, type 0 and purpose 4 give "4104".
             return common::TipoEmissaoParaTexto(n.Ide.tpEmis) + common::TipoAmbienteParaTexto(n.Ide.tpAmb) +
                    common::TipoNFeParaTexto(n.Ide.tpNF) + FinalidadeNFeParaTexto(n.Ide.finNFe);
         },
         "4104"},
        {"[Identificacao]\ndhEmi=05/03/2024 14:07:09\nSaida=06-03-2024\ndhCont=07.03.2024 08:00\n",
         [](const TNFe& n) { return Data(n.Ide.dEmi) + "|" + Data(n.Ide.dSaiEnt) + "|" + Data(n.Ide.dhCont); },
         "05/03/2024 14:07:09|06/03/2024 00:00:00|07/03/2024 08:00:00"},
        {"[Identificacao]\ndEmi=0\nEmissao=05/03/2024\n", [](const TNFe& n) { return Numero(n.Ide.dEmi == 0); }, "1"},
        {"[infNFe]\nversao=3,10\n", [](const TNFe& n) { return platform::FloatToStr(n.infNFe.Versao); }, "3.1"},
        // the emitter: CNPJ before CPF; the state code from its UF unless given
        {"[Emitente]\nCNPJ=11\nCPF=22\n", [](const TNFe& n) { return n.Emit.CNPJCPF; }, "11"},
        {"[emit]\nCPF=22\nRazao=Fulano\n", [](const TNFe& n) { return n.Emit.CNPJCPF + "/" + n.Emit.xNome; },
         "22/Fulano"},
        {"[Emitente]\nUF=SP\n", [](const TNFe& n) { return Numero(n.Ide.cUF); }, "35"},
        {"[Emitente]\nUF=SP\ncUF=41\n", [](const TNFe& n) { return Numero(n.Ide.cUF); }, "41"},
        {"[Emitente]\nUF=XX\n", [](const TNFe& n) { return Numero(n.Ide.cUF); }, "0"},
        {"[Identificacao]\ncUF=41\n", [](const TNFe& n) { return Numero(n.Ide.cUF); }, "0"},
        // the taxable event's municipality falls back on the emitter's
        {"[Emitente]\nCidadeCod=3550308\n",
         [](const TNFe& n) { return Numero(n.Ide.cMunFG) + "/" + Numero(n.Emit.EnderEmit.cMun); }, "3550308/3550308"},
        {"[Identificacao]\ncMunFG=4106902\n[Emitente]\ncMun=3550308\n",
         [](const TNFe& n) { return Numero(n.Ide.cMunFG); }, "4106902"},
        {"[Emitente]\ncMun=3550308\ncMunFG=4106902\n", [](const TNFe& n) { return Numero(n.Ide.cMunFG); }, "4106902"},
        {"[Emitente]\nNumero=12\nComplemento=Fundos\n",
         [](const TNFe& n) { return n.Emit.EnderEmit.nro + "/" + n.Emit.EnderEmit.xCpl; }, "12/Fundos"},
        {"[Destinatario]\nCNPJCPF=33\nNomeRazao=Cliente\nindIEDest=9\nPais=ARGENTINA\nPaisCod=63\n",
         [](const TNFe& n) {
             // The keys here are the descriptive ones, such as NomeRazao for xNome and PaisCod for
             // cPais. The given country must replace the defaults, and the indicator is compared
             // by its code, 9.
             return n.Dest.CNPJCPF + "/" + n.Dest.xNome + "/" + common::IndIEDestParaTexto(n.Dest.indIEDest) + "/" +
                    n.Dest.EnderDest.xPais + "/" + Numero(n.Dest.EnderDest.cPais);
         },
         "33/Cliente/9/ARGENTINA/63"},
        // pick-up and delivery: CPF before CNPJCPF, read only with a street
        {"[Retirada]\nxLgr=Rua A\nCPF=12345678909\nCNPJCPF=1\n", [](const TNFe& n) { return n.Retirada.CNPJCPF; },
         "12345678909"},
        {"[Entrega]\nxLgr=\nCNPJ=1\n", [](const TNFe& n) { return n.Entrega.CNPJCPF; }, ""},
        {"[Avulsa]\nCNPJ=\nxOrgao=Sefaz\n", [](const TNFe& n) { return n.Avulsa.xOrgao; }, ""},
        {"[Avulsa]\nCNPJ=1\nvDAR=1,5\ndEmi=01-02-2024\n",
         [](const TNFe& n) { return Dinheiro(n.Avulsa.vDAR) + "|" + Data(n.Avulsa.dEmi); }, "1.5|01/02/2024 00:00:00"},
    });
}

// Prints the fields of every kind of reference for each entry, not just those of the kind
// expected, so a value stored under the wrong kind shows up. The order is refNFe, refNFeSig,
// refCTe, RefNF, RefNFP and RefECF; an untouched reference prints as "[,,,:0:0,::,:]".
std::string Referencias(const TNFe& nfe) {
    std::string lidas;
    for (int i = 0; i < nfe.Ide.NFref.Count(); ++i) {
        const TNFrefCollectionItem& r = nfe.Ide.NFref.Items(i);
        // The model and series of RefNF are numbers and print 0 when unset. The model of RefNFP is
        // text, so "04" keeps its leading zero.
        lidas += "[" + r.refNFe + "," + r.refNFeSig + "," + r.refCTe + "," + r.RefNF.CNPJ + ":" +
                 Numero(r.RefNF.modelo) + ":" + Numero(r.RefNF.serie) + "," + r.RefNFP.CNPJCPF + ":" + r.RefNFP.IE +
                 ":" + r.RefNFP.modelo + "," + ECFModRefParaTexto(r.RefECF.modelo) + ":" + r.RefECF.nCOO + "]";
    }
    // An empty string means no reference at all, which differs from a reference whose fields are
    // all empty.
    return lidas;
}

std::string Autorizados(const TNFe& nfe) {
    std::string lidos;
    // The brackets keep neighbours apart and would show an entry with an empty document as "[]".
    for (int i = 0; i < nfe.autXML->Count(); ++i) lidos += "[" + nfe.autXML->Items(i).CNPJCPF + "]";
    return lidos;
}

// A known Tipo decides the kind whatever other keys are there: "nf", in lower case too, takes
// CNPJ, model and series and leaves refNFe=K unread. Without Tipo, the keys present decide.
TEST(NFeIniLeitura, ReferencesTakeTheirKindFromTipoOrFromTheirKeys) {
    // FIM in Tipo does not end the list here, since refNFe=K1 is still read. A gap does: with
    // sections 001 and 003, only A is kept. A section whose Tipo and refNFe are both empty makes
    // no reference.
    ConferirCasos({
        {"[NFref001]\nTipo=FIM\nrefNFe=K1\n", Referencias, "[K1,,,:0:0,::,:]"},
        {"[NFref001]\nTipo=SAT\nrefNFe=K1\nrefNFeSig=S1\n", Referencias, "[K1,S1,,:0:0,::,:]"},
        {"[NFref001]\nrefNFeSig=S1\n", Referencias, "[,S1,,:0:0,::,:]"},
        {"[NFref001]\nrefNFe=A\n[NFref003]\nrefNFe=C\n", Referencias, "[A,,,:0:0,::,:]"},
        {"[NFref001]\nTipo=nf\nCNPJ=11\nModelo=1\nSerie=2\nrefNFe=K\n", Referencias, "[,,,11:1:2,::,:]"},
        {"[NFref001]\nIE=ISENTO\nCPF=22\nmod=04\n", Referencias, "[,,,:0:0,22:ISENTO:04,:]"},
        {"[NFref001]\nrefCTe=C1\n", Referencias, "[,,C1,:0:0,::,:]"},
        // the coupon's model is read from "modelo" too, the key the writer uses
        {"[NFref001]\nnECF=1\nnCOO=7\nmodelo=2C\n", Referencias, "[,,,:0:0,::,2C:7]"},
        {"[NFref001]\nTipo=ECF\nnCOO=7\nmod=2B\nmodelo=2C\n", Referencias, "[,,,:0:0,::,2B:7]"},
        // a kind the reader does not know still makes an (empty) reference
        {"[NFref001]\nTipo=XYZ\nrefNFe=K\n", Referencias, "[,,,:0:0,::,:]"},
        {"[NFref001]\nTipo=\nrefNFe=\n", Referencias, ""},
    });
}

// The number in the section name needs two or three digits, so [autXML1] is not read. Punctuation
// is dropped from the document: 12.345.678/0001-95 becomes 12345678000195.
TEST(NFeIniLeitura, AuthorisedPartiesAreDigitsFromThreeDigitOrTwoDigitSections) {
    // "abc" leaves no digits, so the reader goes on to the two-digit section of the same number.
    // In the last case entry 1 comes from [autXML01], entry 2 takes CNPJ=3 before CPF=2, and the
    // missing entry 3 ends the list before [autXML04].
    ConferirCasos({
        {"[autXML001]\nCNPJ=12.345.678/0001-95\n", Autorizados, "[12345678000195]"},
        {"[autXML1]\nCNPJ=11\n", Autorizados, ""},
        {"[autXML001]\nCNPJ=abc\n[autXML01]\nCPF=123.456.789-09\n", Autorizados, "[12345678909]"},
        {"[autXML01]\nCNPJCPF=1\n[autXML002]\nCPF=2\nCNPJ=3\n[autXML04]\nCNPJ=4\n", Autorizados, "[1][3]"},
    });
}

// The item number is printed beside the code, so a wrong numbering fails as well as a wrong
// product.
std::string Itens(const TNFe& nfe) {
    std::string lidos;
    for (int i = 0; i < nfe.Det.Count(); ++i)
        lidos += "[" + Numero(Produto(nfe, i).nItem) + ":" + Produto(nfe, i).cProd + "]";
    return lidos;
}

// Codigo is looked at before cProd, so Codigo=FIM ends the items although cProd=A follows.
// [Produto001] hides [det001], yet the two names may alternate from one item to the next.
TEST(NFeIniLeitura, ItemsAreReadUntilAMissingCodeWithTheirProductDetails) {
    // In the first case the empty cProd still makes item 1, while the second section has only
    // xProd and so ends the list.
    ConferirCasos({
        // an empty code is an item; only a missing one, or "FIM", ends them
        {"[Produto001]\ncProd=\n[Produto002]\nxProd=B\n", Itens, "[1:]"},
        {"[Produto001]\nCodigo=FIM\ncProd=A\n", Itens, ""},
        {"[det001]\ncProd=A\n[Produto002]\nCodigo=B\n[det003]\ncProd=FIM\n", Itens, "[1:A][2:B]"},
        {"[Produto001]\ncProd=A\n[det001]\ncProd=Z\n", Itens, "[1:A]"},
        {"[Produto001]\ncProd=A\nuCom=UN\nqCom=2,5\nvUnCom=3.25\n",
         [](const TNFe& n) {
             // Without taxable values of their own, unit, quantity and price are copied from the
             // commercial ones. Both decimal signs are accepted: "2,5" and "3.25".
             const TProd& p = Produto(n);
             return p.uTrib + "|" + Dinheiro(p.qTrib) + "|" + platform::FloatToStr(p.vUnTrib);
         },
         "UN|2.5|3.25"},
        {"[Produto001]\ncProd=A\nqCom=2\nqTrib=x\nvUnCom=3\nvUnTrib=\nuTrib=\n",
         [](const TNFe& n) {
             // The fallback differs by type. An empty uTrib is kept as empty text, while the
             // unreadable qTrib and the empty vUnTrib take the commercial 2 and 3.
             const TProd& p = Produto(n);
             return p.uTrib + "|" + Dinheiro(p.qTrib) + "|" + platform::FloatToStr(p.vUnTrib);
         },
         "|2|3"},
        {"[Produto001]\ncProd=A\nqCom=1x\nQuantidade=5\nvProd=1.234,5\nEAN=789\n",
         [](const TNFe& n) {
             // An unreadable qCom gives 0 and the Quantidade beside it is not used, unlike the
             // whole-number keys of the head, where nNF=x lets Numero=8 through. In "1.234,5" the
             // point separates thousands and the comma decimals.
             return Dinheiro(Produto(n).qCom) + "|" + Dinheiro(Produto(n).vProd) + "|" + Produto(n).cEAN;
         },
         "0|1234.5|789"},
        {"[Produto001]\ncProd=A\nqCom=0.123456\n", [](const TNFe& n) { return Dinheiro(Produto(n).qCom); }, "0.1235"},
        {"[Produto001]\ncProd=A\n", [](const TNFe& n) { return IndicadorTotalParaTexto(Produto(n).IndTot); }, "1"},
        {"[Produto001]\ncProd=A\nindTot=x\n", [](const TNFe& n) { return IndicadorTotalParaTexto(Produto(n).IndTot); },
         "0"},
        // presumed credits have a one-digit number
        {"[Produto001]\ncProd=A\n[gCred0011]\ncCredPresumido=C1\npCredPresumido=1.5\n[gCred0012]\ncCredPresumido=C2\n"
         "[gCred0013]\ncCredPresumido=\n[gCred0014]\ncCredPresumido=C4\n",
         [](const TNFe& n) {
             // The section name is the item's three digits and then the credit's one, so 0011 is
             // credit 1 of item 001. The empty code in 0013 ends the list, and C4 in 0014 is not
             // reached: two credits remain.
             const auto& c = *Produto(n).CredPresumido;
             return Numero(c.Count()) + "|" + c.Items(0).cCredPresumido + "|" +
                    platform::FloatToStr(c.Items(0).pCredPresumido);
         },
         "2|C1|1.5"},
        {"[Produto001]\ncProd=A\n[gCred001001]\ncCredPresumido=C1\n",
         [](const TNFe& n) { return Numero(Produto(n).CredPresumido->Count()); }, "0"},
        {"[Produto001]\ncProd=A\n[NVE001001]\nNVE=AA0001\n[NVE001002]\nNVE=\n[NVE001003]\nNVE=AA0003\n",
         [](const TNFe& n) { return Numero(Produto(n).NVE.Count()); }, "1"},
        {"[Produto001]\ncProd=A\n[rastro001001]\nnLote=L1\nqLote=2\ndFab=01/01/2024\n[Rastro001002]\nnLote=FIM\n",
         [](const TNFe& n) { return Numero(Produto(n).rastro.Count()) + "|" + Produto(n).rastro.Items(1).nLote; },
         "2|FIM"},
        // import declarations: the descriptive key first; additions numbered by default
        {"[Produto001]\ncProd=A\n[DI001001]\nNumeroDI=111\nnDi=222\n[LADI001001001]\nnAdicao=1\n"
         "[adi001001002]\nNumeroAdicao=2\nnSeqAdi=9\n[LADI001001003]\nnAdicao=FIM\n",
         [](const TNFe& n) {
             // NumeroDI=111 wins over nDi=222. The two addition section names may be mixed, and
             // FIM in the third ends them. The first addition has no nSeqAdi and gets 1, the
             // second keeps its 9; the transport route and the intermediation fall back on code 1.
             const TDICollectionItem& di = Produto(n).DI.Items(0);
             return di.nDi + "|" + Numero(di.adi.Count()) + "|" + Numero(di.adi.Items(0).nSeqAdi) + "|" +
                    Numero(di.adi.Items(1).nAdicao) + ":" + Numero(di.adi.Items(1).nSeqAdi) + "|" +
                    TipoViaTranspParaTexto(di.tpViaTransp) + "|" + TipoIntermedioParaTexto(di.tpIntermedio);
         },
         "111|2|1|2:9|1|1"},
        {"[Produto001]\ncProd=A\n[detExport001001]\nnDraw=D1\n[detExport001002]\nnRE=\nchNFe=K2\n"
         "[detExport001003]\nnRE=\nchNFe=FIM\nnDraw=\n",
         [](const TNFe& n) {
             // One filled key among the three is enough for an entry: nDraw alone in the first,
             // chNFe after an empty nRE in the second. In the third the first filled key holds
             // FIM, which ends the list at two.
             const auto& e = *Produto(n).detExport;
             return Numero(e.Count()) + "|" + e.Items(0).nDraw + "|" + e.Items(1).chNFe;
         },
         "2|D1|K2"},
        {"[Produto001]\ncProd=A\npDevol=1\nvIPIDevol=2\n[impostoDevol001]\npDevol=50\n",
         [](const TNFe& n) { return Dinheiro(n.Det.Items(0).pDevol) + "|" + Dinheiro(n.Det.Items(0).vIPIDevol); },
         "50|0"},
        {"[Produto001]\ncProd=A\npDevol=1\n[impostoDevol001]\npDevol=FIM\n",
         [](const TNFe& n) { return Dinheiro(n.Det.Items(0).pDevol); }, "1"},
        {"[Produto001]\ncProd=A\n[veicProd001]\nChassi=9BW\nCM3=1000\nCMKG=2\nanoMod=2024\ncondVeic=2\n",
         [](const TNFe& n) {
             // CM3 and CMKG are other names for Cilin and CMT. The operation type is not given and
             // falls back on code 0.
             const TveicProd& v = Produto(n).veicProd;
             return v.chassi + "|" + v.Cilin + "|" + v.CMT + "|" + Numero(v.anoMod) + "|" +
                    CondicaoVeiculoParaTexto(v.condVeic) + "|" + TipoOperacaoParaTexto(v.tpOP);
         },
         "9BW|1000|2|2024|2|0"},
        {"[Produto001]\ncProd=A\n[med001001]\ncProdANVISA=123\nvPMC=10\n[Medicamento001002]\nnLote=L\n",
         [](const TNFe& n) { return Numero(Produto(n).med.Count()) + "|" + Dinheiro(Produto(n).med.Items(0).vPMC); },
         "1|10"},
        {"[Produto001]\ncProd=A\n[Arma001001]\nnSerie=S1\ntpArma=1\n[Arma001002]\nnSerie=FIM\n",
         [](const TNFe& n) {
             // FIM as the serial number ends the weapons, whereas FIM as nLote in a rastro section
             // above is read as an ordinary lot.
             return Numero(Produto(n).arma.Count()) + "|" + TipoArmaParaTexto(Produto(n).arma.Items(0).tpArma);
         },
         "1|1"},
        // fuel: its own sections are read only with it
        {"[Produto001]\ncProd=A\n[Combustivel001]\ncProdANP=210203001\n[ICMSInter001]\nvICMSSTDest=3\n"
         "[origComb00101]\ncUFOrig=35\npOrig=100\n[origComb00102]\ncUFOrig=x\n[origComb00103]\ncUFOrig=\n",
         [](const TNFe& n) {
             // An ICMSInter section holding just vICMSSTDest leaves that group at zero. Among the
             // origins, cUFOrig=x still makes an entry, with state 0, while the empty one ends the
             // list: two entries, the second with 0.
             const TComb& c = Produto(n).comb;
             return Numero(c.cProdANP) + "|" + Dinheiro(c.CIDE.vCIDE) + "|" + Dinheiro(c.ICMSInter.vICMSSTDest) + "|" +
                    Numero(c.origComb->Count()) + "|" + Numero(c.origComb->Items(1).cUFOrig);
         },
         "210203001|0|0|2|0"},
        {"[Produto001]\ncProd=A\n[comb001]\ncProdANP=1\n[CIDE001]\nqBCprod=5\n[encerrante001]\nnBico=3\n"
         "[ICMSCons001]\nvBCICMSSTCons=7\nUFCons=PR\n",
         [](const TNFe& n) {
             // With cProdANP present, the sections numbered like the item are read into the fuel.
             // The next case has an ICMSComb section but no fuel section, and its vICMS=9 is not
             // taken.
             const TComb& c = Produto(n).comb;
             return Dinheiro(c.CIDE.qBCProd) + "|" + Numero(c.encerrante.nBico) + "|" +
                    Dinheiro(c.ICMSCons.vBCICMSSTCons) + "|" + c.ICMSCons.UFcons;
         },
         "5|3|7|PR"},
        {"[Produto001]\ncProd=A\n[ICMSComb001]\nvICMS=9\n",
         [](const TNFe& n) { return Dinheiro(Produto(n).comb.ICMS.vICMS); }, "0"},
        {"[Produto001]\ncProd=A\n[obsContItem001]\nxCampo=C\nxTexto=T\n[obsFiscoItem001]\nxTexto=F\n",
         [](const TNFe& n) {
             // Each field holds a different letter, so "CTF" also proves that the taxpayer's and
             // the tax authority's remarks are not swapped.
             return n.Det.Items(0).obsCont.xCampo + n.Det.Items(0).obsCont.xTexto + n.Det.Items(0).obsFisco.xTexto;
         },
         "CTF"},
    });
}

// The note is filled beforehand and passed to LerNFeIni directly, because LerIni starts from a
// fresh note and could not show what survives.
TEST(NFeIniLeitura, GroupsTheTextLeavesOutKeepWhatTheyHold) {
    TNFe nfe;
    nfe.Emit.EnderEmit.nro = "S/N";
    nfe.Emit.EnderEmit.xCpl = "Loja 1";
    nfe.Avulsa.xOrgao = "Sefaz";
    // This item is left without a number, so it prints as 0 and can be told from the one read.
    nfe.Det.New().Prod.cProd = "velho";
    // The empty nro hides Numero=12 and, having no text, leaves the old "S/N" in place. The
    // complement has no key and there is no [Avulsa] section, so both keep what they held.
    LerNFeIni("[Emitente]\nnro=\nNumero=12\n[Produto001]\ncProd=novo\n", nfe, test::ConfiguracaoIni());
    EXPECT_EQ(nfe.Emit.EnderEmit.nro, "S/N");
    EXPECT_EQ(nfe.Emit.EnderEmit.xCpl, "Loja 1");
    EXPECT_EQ(nfe.Avulsa.xOrgao, "Sefaz");
    // Items read are added behind those already there. The new one is numbered 1 from its section,
    // not 2 from its place in the list, so a caller reusing a note must empty it first.
    EXPECT_EQ(Itens(nfe), "[0:velho][1:novo]");
}

// Dates and some numbers, such as nAdicao, raise EConvertError when unreadable, whereas an
// unreadable nNF merely counts as absent. What was read before the failure stays in the note;
// nothing is rolled back.
TEST(NFeIniLeitura, StrictNumbersAndDatesStopTheReadingWhereTheyFail) {
    // The expected text is natOp, the first product's code and its count of import declarations.
    // "Venda|A|1" shows the declaration already in the list when its addition fails; "Venda||0"
    // shows a bad issue date stopping the reading before any item.
    const struct {
        const char* ini;
        const char* lido;
    } casos[] = {
        {"[Identificacao]\nnatOp=Venda\ndhEmi=31/02/2024\n", "Venda||0"},
        {"[Identificacao]\nnatOp=Venda\n[Produto001]\ncProd=A\n[DI001001]\nnDi=1\n[LADI001001001]\nnAdicao=x\n",
         "Venda|A|1"},
        {"[Identificacao]\nnatOp=Venda\n[Produto001]\ncProd=A\n[rastro001001]\nnLote=L\ndVal=amanha\n", "Venda|A|0"},
    };
    for (const auto& caso : casos) {
        // Declared outside the call that throws, so the partly filled note can still be examined;
        // LerIni would destroy its note along with the exception.
        TNFe nfe;
        EXPECT_THROW(LerNFeIni(caso.ini, nfe, test::ConfiguracaoIni()), platform::EConvertError) << caso.ini;
        // A failure in the head leaves no items, so the count is checked before item 0 is asked
        // for.
        const std::string lido = nfe.Ide.natOp + "|" + (nfe.Det.Count() > 0 ? Produto(nfe).cProd : "") + "|" +
                                 Numero(nfe.Det.Count() > 0 ? Produto(nfe).DI.Count() : 0);
        EXPECT_EQ(lido, caso.lido) << caso.ini;
    }
}

TEST(NFeIniLeitura, TheTextComesFromItselfOrFromTheFileItNames) {
    const auto pasta = test::MakeTempDir("nfeini");
    const auto arquivo = pasta / "nota.ini";
    // Binary mode writes the line ends as given. The stream is a temporary, closed at the end of
    // this statement, so the file is complete when the next line reads it. The leading byte order
    // mark must not keep the first section from being recognised.
    std::ofstream(arquivo, std::ios::binary) << "\xEF\xBB\xBF[Identificacao]\r\nnNF=42\r\n";
    EXPECT_EQ(LerIni(arquivo.string())->Ide.nNF, 42);

    // The fields are std::string, not const char*, because one path and its message are built at
    // run time from the temporary folder.
    const struct {
        std::string texto;
        std::string mensagem;
    } falhas[] = {
        {"", "String INI informada não é válida."},
        {(pasta / "ausente.ini").string(), "Arquivo: " + (pasta / "ausente.ini").string() + " não encontrado."},
    };
    for (const auto& falha : falhas) {
        // The exception is caught by hand because its message is compared too, which EXPECT_THROW
        // alone does not do.
        try {
            LerIni(falha.texto);
            // Reached when nothing was thrown. It records the failure without leaving the test, so
            // the remaining case still runs.
            ADD_FAILURE() << falha.texto;
        } catch (const platform::EDAZoException& e) {
            EXPECT_EQ(std::string(e.what()), falha.mensagem);
        }
    }
    // The checks above do not abort the test on a mismatch, so the folder is removed even after a
    // failed comparison.
    std::filesystem::remove_all(pasta);
}

}  // namespace
}  // namespace quorlen::nfecomp
