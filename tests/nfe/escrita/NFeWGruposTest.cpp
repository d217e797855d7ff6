// The group writers of the NF-e writer: the rules that decide whether a group
// or a field is written, how, and which alerts it raises.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fiscal/common/Municipios.h"
#include "fiscal/nfe/escrita/NFeW.h"
#include "platform/TimeZone.h"
#include "tests/nfe/support/NFeWModelos.h"
#include "tests/support/ProcessGuards.h"
#include "tests/support/TestSupport.h"

namespace quorlen::nfe {
namespace {

// Fixture for tests that start from one complete NF-e document. Gerar fills that document, lets
// the case change it, writes it and returns the XML, leaving the document and the alerts in
// members for the checks that follow. Most tests feed it rows of a table through Conferir, which
// looks for fragments in the result. The document and the alerts belong to the latest call, so
// they must be read before the next one.
class NFeWGruposTest : public ::testing::Test {
public:
    // The expected date-times end in -03:00, so the offset is fixed by hand here; with the zone of
    // the machine the fragments would match only in some places. As a fixture member it is in
    // force before each test body starts.
    test::TimeZoneGuard fuso_{{platform::TTimeZoneModoDeteccao::tzManual, "-03:00"}};

    // Writes the NF-e base document changed by ajuste; keeps the alerts.
    std::string Gerar(const std::function<void(TNFe&)>& ajuste,
                      const std::function<void(TNFeW&)>& opcoes = [](TNFeW&) {}) {
        // A new document for each call, so no change from one row of a table reaches the next. The
        // previous document is destroyed here, and references into it end with it.
        nfe_ = std::make_unique<TNFe>();
        test::PreencherNFe55(*nfe_);
        // Runs after the base values are filled in, so what the case sets is what the writer sees;
        // in the other order the filling could overwrite it.
        ajuste(*nfe_);
        TNFeW w(*nfe_);
        // The options live in the writer, not in the document, so they can be set only once the
        // writer exists, and must be set before GerarXml.
        opcoes(w);
        w.GerarXml();
        // Without this an alert of an earlier row would satisfy the check of a later one.
        alertas_.clear();
        // One alert per line: the newline keeps a searched fragment from matching across the end
        // of one alert and the start of the next.
        for (const auto& linha : w.Gerador.ListaDeAlertas) alertas_ += linha + "\n";
        return w.Gerador.ArquivoFormatoXML;
    }
    // The same with the municipalities completed from the lists of pasta.
    std::string GerarMunicipios(const std::string& pasta, const std::function<void(TNFe&)>& ajuste) {
        // The folder is captured by reference, which holds because Gerar runs the function before
        // it returns and does not keep it.
        return Gerar(ajuste, [&pasta](TNFeW& w) {
            w.Opcoes.NormatizarMunicipios = true;
            w.Opcoes.PathArquivoMunicipios = pasta;
        });
    }
    // Null until the first Gerar. It outlives the writer, so a test can check what the writing
    // changed in the document itself.
    std::unique_ptr<TNFe> nfe_;
    // The alerts of the latest Gerar, joined into one text.
    std::string alertas_;
};

// A plain substring search, with no parsing of the XML. An empty fragment is found in any text, so
// it would check nothing in presentes and fail in ausentes.
bool Contem(const std::string& texto, const std::string& parte) { return texto.find(parte) != std::string::npos; }

// One rule per row: the change to the base document, the fragments that must
// be present and those that must not.
struct TCaso {
    // Shown in the failure trace; with many rows in one test it is what tells which of them
    // failed.
    const char* regra;
    std::function<void(TNFe&)> ajuste;
    // A fragment that spans several elements also fixes their order and that nothing stands
    // between them: "</natOp>" directly followed by another tag is a stronger check than two
    // separate names.
    std::vector<std::string> presentes;
    // Usually an opening tag, sometimes with its value when the tag may rightly appear elsewhere
    // with other content.
    std::vector<std::string> ausentes;
    // Empty by default, so a row may leave it out. Such a row says nothing about alerts: an
    // unexpected one does not make it fail.
    std::vector<std::string> alertas = {};
};

// Runs each row through gerar and then checks the three lists. The alerts are fetched through a
// function because they change with each generation; a text taken before the loop would be that of
// no row. The checks are EXPECT, so a failing row does not hide those after it.
void Conferir(NFeWGruposTest& teste, const std::vector<TCaso>& casos,
              const std::function<std::string(NFeWGruposTest&, const TCaso&)>& gerar,
              const std::function<const std::string&(NFeWGruposTest&)>& alertas) {
    for (const auto& caso : casos) {
        // The trace lasts for one turn of the loop, so a failure is labelled with its own row
        // alone.
        SCOPED_TRACE(caso.regra);
        const std::string xml = gerar(teste, caso);
        // A missing fragment prints the whole XML, since the cause is usually a neighbour element
        // or a different format.
        for (const auto& parte : caso.presentes) EXPECT_TRUE(Contem(xml, parte)) << parte << "\n" << xml;
        for (const auto& parte : caso.ausentes) EXPECT_FALSE(Contem(xml, parte)) << parte;
        // Read after gerar has run for this row; before that it would still hold the alerts of the
        // previous one.
        for (const auto& alerta : caso.alertas) EXPECT_TRUE(Contem(alertas(teste), alerta)) << alerta;
    }
}

// The same base document goes through layouts 2.00, 3.10 and 4.00, so a difference between rows
// comes from the version or from the one field changed. The rows with an alert also expect the
// fragment: a refused value is reported and still written.
TEST_F(NFeWGruposTest, TheIdeGroupFollowsTheLayoutAndTheModel) {
    const std::vector<TCaso> casos = {
        {"4.00: dhEmi e dhSaiEnt com fuso, sem indPag, com indIntermed",
         [](TNFe&) {},
         {"<dhEmi>2024-03-05T14:07:09-03:00</dhEmi><dhSaiEnt>2024-03-06T08:00:00-03:00</dhSaiEnt>",
          "<indPres>0</indPres><indIntermed>0</indIntermed><procEmi>0</procEmi>"},
         {"</natOp><indPag>", "<dhCont>"}},
        {"NFC-e nunca leva dhSaiEnt", [](TNFe& n) { n.Ide.modelo = 65; }, {}, {"<dhSaiEnt>"}},
        {"3.10: indPag de volta, referências depois de verProc",
         [](TNFe& n) { n.infNFe.Versao = 3.1; },
         {"<natOp>Venda de mercadoria</natOp><indPag>0</indPag>", "<verProc>Quorlen 1.0</verProc><NFref><refNFe>"},
         {"<indIntermed>"}},
        {"2.00: datas sem fuso e referências entre cMunFG e tpImp",
         [](TNFe& n) {
             n.infNFe.Versao = 2.0;
             // Layout 2.00 writes the exit as a date and a time in separate elements, so the time
             // has its own field here: 8, 0, 0 becomes 08:00:00 after dSaiEnt.
             n.Ide.hSaiEnt = platform::EncodeTime(8, 0, 0);
         },
         {"<dEmi>2024-03-05</dEmi><dSaiEnt>2024-03-06</dSaiEnt><hSaiEnt>08:00:00</hSaiEnt><tpNF>1</tpNF>"
          "<cMunFG>3550308</cMunFG><NFref>",
          "</NFref><tpImp>1</tpImp>"},
         {"<idDest>", "<indFinal>"}},
        {"contingência antes de 3.00 sem fuso",
         [](TNFe& n) {
             n.infNFe.Versao = 2.0;
             // At 2.00 this is written as 2024-03-05T10:00:00 with no offset, while the next row,
             // at the base layout, shows dhCont ending in -03:00.
             n.Ide.dhCont = platform::EncodeDateTime(2024, 3, 5, 10, 0, 0);
             n.Ide.xJust = "Sem conexao";
         },
         {"<verProc>Quorlen 1.0</verProc><dhCont>2024-03-05T10:00:00</dhCont><xJust>Sem conexao</xJust></ide>"},
         {}},
        {"justificativa sem hora escreve dhCont da data zero",
         [](TNFe& n) { n.Ide.xJust = "Falha de comunicacao com a SEFAZ"; },
         {"<dhCont>1899-12-30T00:00:00-03:00</dhCont><xJust>Falha de comunicacao com a SEFAZ</xJust>"},
         {}},
        {"refNFe e refNFeSig: só refNFe; refNFeSig sozinha sem conferir a chave",
         [](TNFe& n) {
             // The first reference of the base document already has a refNFe, which wins: the "1"
             // set here must not reach the XML.
             n.Ide.NFref.Items(0).refNFeSig = "1";
             // A new reference with nothing but refNFeSig, so there is no refNFe to take its place
             // and the value is written as given.
             n.Ide.NFref.New().refNFeSig = "35240398765432000198550020000000771135724689";
         },
         {"<NFref><refNFeSig>35240398765432000198550020000000771135724689</refNFeSig></NFref>"},
         {"<refNFeSig>1<"}},
        {"referência vazia dá NFref vazio", [](TNFe& n) { n.Ide.NFref.New(); }, {"<NFref></NFref>"}, {}},
        {"modelo de nota referenciada recusado",
         [](TNFe& n) { n.Ide.NFref.Items(1).RefNF.modelo = 4; },
         {"<refNF><cUF>35</cUF><AAMM>2401</AAMM><CNPJ>98765432000198</CNPJ><mod>04</mod>"},
         {},
         {"ID:B18/mod(Modelo do Documento Fiscal) - Modelo de documento inválido."}},
        {"ECF e CT-e na mesma referência, na ordem das tabelas",
         [](TNFe& n) {
             TNFrefCollectionItem& ref = n.Ide.NFref.New();
             // Too short for an access key, so it raises the B20i alert, yet it is written and
             // does not stop refECF from following it in the same NFref.
             ref.refCTe = "1";
             ref.RefECF.modelo = TpcnECFModRef::ECFModRef2D;
             // Numbers are padded with zeros on the left to the width of their field: nECF "5"
             // becomes 005 and nCOO "123" becomes 000123.
             ref.RefECF.nECF = "5";
             ref.RefECF.nCOO = "123";
         },
         {"<NFref><refCTe>1</refCTe><refECF><mod>2D</mod><nECF>005</nECF><nCOO>000123</nCOO></refECF></NFref>"},
         {},
         {"ID:B20i/refCTe() - Conteúdo inválido."}},
    };
    // The second lambda spells out its return type. Deduced, it would be std::string by value, and
    // the reference Conferir receives would not refer to the fixture's alertas_.
    Conferir(
        *this, casos, [](NFeWGruposTest& t, const TCaso& c) { return t.Gerar(c.ajuste); },
        [](NFeWGruposTest& t) -> const std::string& { return t.alertas_; });
}

// Issuer, recipient, pickup and delivery. Rows with an empty change check how the base document
// itself comes out, such as a state registration reduced to its digits or an escaped ampersand.
TEST_F(NFeWGruposTest, ThePartiesAndPlacesAreWrittenByTheirRules) {
    const std::vector<TCaso> casos = {
        {"IE do emitente só com dígitos; ISENTO inalterado",
         [](TNFe&) {},
         {"<IE>110042490114</IE><CRT>3</CRT>", "<enderEmit><xLgr>Rua das Flores</xLgr>", "<cPais>1058</cPais>",
          "<fone>1133334444</fone>"},
         {}},
        {"ISENTO", [](TNFe& n) { n.Emit.IE = "ISENTO"; }, {"<IE>ISENTO</IE><CRT>"}, {}},
        {"destinatário no exterior",
         [](TNFe& n) {
             // With no document number and a country other than 1058, the recipient gets an empty
             // idEstrangeiro, and the municipality and state of its address give way to 9999999,
             // EXTERIOR and EX.
             n.Dest.CNPJCPF.clear();
             n.Dest.EnderDest.cPais = 249;
             n.Dest.EnderDest.xPais = "ESTADOS UNIDOS";
         },
         {"<dest><idEstrangeiro/><xNome>", "<cMun>9999999</cMun><xMun>EXTERIOR</xMun><UF>EX</UF>",
          "<cPais>249</cPais>"},
         {"<dest><CNPJ>"}},
        {"homologação troca o nome do destinatário",
         [](TNFe& n) { n.Ide.tpAmb = common::TpcnTipoAmbiente::taHomologacao; },
         {"<xNome>NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL</xNome>"},
         {}},
        {"nome com & é escapado", [](TNFe&) {}, {"<xNome>Distribuidora Exemplo S/A &amp; Filhos</xNome>"}, {}},
        {"isento nunca leva IE",
         [](TNFe& n) { n.Dest.indIEDest = common::TpcnindIEDest::inIsento; },
         {"<indIEDest>2</indIEDest><email>"},
         {"<IE>12345678</IE>"}},
        {"IE do destinatário só com dígitos", [](TNFe&) {}, {"<indIEDest>1</indIEDest><IE>12345678</IE>"}, {}},
        {"retirada é ajustada pelo país do emitente",
         [](TNFe& n) {
             // Three digits are no valid document number, and they are written under CPF; the
             // fourteen digits of the delivery place in the next row go under CNPJ.
             n.Retirada.CNPJCPF = "123";
             n.Retirada.xLgr = "Rua Longe";
             n.Retirada.nro = "1";
             n.Retirada.xBairro = "Bairro";
             n.Retirada.cMun = 3550308;
             n.Retirada.xMun = "Sao Paulo";
             n.Retirada.UF = "SP";
             // Country 249 would turn the address into EXTERIOR if the place's own country
             // decided. The issuer's country does, so code, name and state stay as given and 249
             // still appears in cPais.
             n.Retirada.cPais = 249;
             n.Retirada.IE = "ISENTO";
         },
         {"<retirada><CPF>123</CPF><xLgr>Rua Longe</xLgr>",
          "<cMun>3550308</cMun><xMun>Sao Paulo</xMun><UF>SP</UF><cPais>249</cPais><IE>ISENTO</IE></retirada>"},
         {}},
        {"entrega com município inválido",
         [](TNFe& n) { n.Entrega.cMun = 1234567; },
         {"<entrega><CNPJ>98765432000198</CNPJ><xNome>Deposito Exemplo</xNome>"},
         {},
         {"ID:G07/cMun() - Conteúdo inválido."}},
    };
    Conferir(
        *this, casos, [](NFeWGruposTest& t, const TCaso& c) { return t.Gerar(c.ajuste); },
        [](NFeWGruposTest& t) -> const std::string& { return t.alertas_; });
}

// The writer changes the document it is given: after writing, the indicator in nfe_ is no longer
// the one the test set. Code that reuses a document after writing it at 3.00 sees the new value.
TEST_F(NFeWGruposTest, Layout300MarksTheRecipientATaxpayerWithoutWritingTheIndicator) {
    const std::string xml = Gerar([](TNFe& n) {
        n.infNFe.Versao = 3.0;
        n.Dest.indIEDest = common::TpcnindIEDest::inNaoContribuinte;
    });
    EXPECT_FALSE(Contem(xml, "<indIEDest>"));
    // Checked in the document because the XML cannot show it: at 3.00 the element is not written.
    EXPECT_EQ(nfe_->Dest.indIEDest, common::TpcnindIEDest::inContribuinte);
}

TEST_F(NFeWGruposTest, AnNFCeRecipientWithoutAnAddressWritesOnlyItsDocumentAndIndicator) {
    TNFe nfe;
    // Starts from the NFC-e base document, not from Gerar, whose base is the other model; nfe_ and
    // alertas_ therefore stay empty in this test.
    test::PreencherNFCe65(nfe);
    nfe.Dest.CNPJCPF = test::kCPFConsumidor;
    nfe.Dest.indIEDest = common::TpcnindIEDest::inNaoContribuinte;
    TNFeW w(nfe);
    EXPECT_TRUE(w.GerarXml());
    // One fragment from dest to total shows that neither a name nor an address group is written in
    // between, nor anything else before the totals.
    EXPECT_TRUE(
        Contem(w.Gerador.ArquivoFormatoXML, "<dest><CPF>12345678909</CPF><indIEDest>9</indIEDest></dest><total>"));
}

// The emitter's municipality without name nor UF, the recipient's without
// code, named as given: what NormatizarMunicipios completes.
void MunicipiosPorCompletar(TNFe& nfe, const char* destinatario, const char* uf) {
    // The issuer keeps its municipality code, which is the key for finding the name and the state
    // again. Clearing the code as well would leave nothing to search by.
    nfe.Emit.EnderEmit.xMun.clear();
    nfe.Emit.EnderEmit.UF.clear();
    // Zero stands for a missing code, so the search for the recipient goes by name and state.
    nfe.Dest.EnderDest.cMun = 0;
    nfe.Dest.EnderDest.xMun = destinatario;
    nfe.Dest.EnderDest.UF = uf;
}

// NormatizarMunicipios over the hand-made municipality list: a missing name
// (with its UF) comes from the code, a missing code from the name.
TEST_F(NFeWGruposTest, TheMunicipalityListCompletesAMissingNameFromTheCodeAndACodeFromTheName) {
    const std::filesystem::path lista = test::FixturePath("common/municipios.csv");
    // The same folder is given to the table here and to the writer's options below; they must
    // agree for the writer to use this list.
    common::ObterTabelaIBGE(lista.parent_path().string()).SetCacheArquivo(lista.string());
    const std::string xml = GerarMunicipios(lista.parent_path().string(), [](TNFe& nfe) {
        MunicipiosPorCompletar(nfe, "Campinas", "SP");
        // The copy brings a complete pickup place, so just the code and the name changed below can
        // explain what comes out different.
        nfe.Retirada = nfe.Entrega;
        // One less than the code of Sao Paulo, 3550308, and not found in the list: the search
        // fails and leaves name and state empty.
        nfe.Retirada.cMun = 3550307;
        nfe.Retirada.xMun.clear();
    });
    // The postal code at the end ties each fragment to one address: 01001000 is the issuer's and
    // 20040002 the recipient's. Completion leaves it alone, so Campinas appears with the postal
    // code the document already had.
    EXPECT_TRUE(Contem(xml, "<cMun>3550308</cMun><xMun>Sao Paulo</xMun><UF>SP</UF><CEP>01001000</CEP>"));
    EXPECT_TRUE(Contem(xml, "<cMun>3509502</cMun><xMun>Campinas</xMun><UF>SP</UF><CEP>20040002</CEP>"));
    EXPECT_TRUE(Contem(xml,
                       "<retirada><CNPJ>98765432000198</CNPJ><xNome>Deposito Exemplo</xNome><xLgr>Rua do Porto"
                       "</xLgr><nro>5</nro><xBairro>Caju</xBairro><cMun>3550307</cMun><xMun/><UF/></retirada>"))
        << xml;
    // A failed search does not stop the writing; it shows as empty elements and as this alert
    // about the state.
    EXPECT_TRUE(Contem(alertas_, "ID:F09/UF() - Conteúdo inválido.")) << alertas_;
}

// On a fresh checkout no list lies on disk: the built-in one completes the
// municipalities.
TEST_F(NFeWGruposTest, WithoutAListOnDiskTheBuiltInOneCompletesTheMunicipalities) {
    // A new folder with no list in it, so a name or code found below cannot come from a file
    // there.
    const std::filesystem::path vazia = test::MakeTempDir("sem-municipios");
    common::ObterTabelaIBGE(vazia.string()).SetCacheArquivo("");
    // The name is given with its accent and comes out as Brasilia, so the search must match
    // despite the accent.
    const std::string xml =
        GerarMunicipios(vazia.string(), [](TNFe& nfe) { MunicipiosPorCompletar(nfe, "Brasília", "DF"); });
    // The XML is already in hand, so the folder can go before the checks, whose failures do not
    // end the test early.
    std::filesystem::remove_all(vazia);
    EXPECT_TRUE(Contem(xml, "<cMun>3550308</cMun><xMun>Sao Paulo</xMun><UF>SP</UF>")) << xml;
    EXPECT_TRUE(Contem(xml, "<cMun>5300108</cMun><xMun>Brasilia</xMun><UF>DF</UF>")) << xml;
}

// ICMSTot is written in full even when all its values are zero, while the groups after it depend
// on having something to say. The rows compare neighbours, so a total added at the wrong place
// breaks a fragment.
TEST_F(NFeWGruposTest, TheTotalsFollowTheLayout) {
    const std::vector<TCaso> casos = {
        {"zeros: ICMSTot completo, sem ISSQNtot nem retTrib",
         [](TNFe& n) { n.Total = TTotal(); },
         {"<ICMSTot><vBC>0.00</vBC><vICMS>0.00</vICMS><vICMSDeson>0.00</vICMSDeson><vFCP>0.00</vFCP>"
          "<vBCST>0.00</vBCST><vST>0.00</vST><vFCPST>0.00</vFCPST><vFCPSTRet>0.00</vFCPSTRet><vProd>0.00</vProd>"
          "<vFrete>0.00</vFrete><vSeg>0.00</vSeg><vDesc>0.00</vDesc><vII>0.00</vII><vIPI>0.00</vIPI>"
          "<vIPIDevol>0.00</vIPIDevol><vPIS>0.00</vPIS><vCOFINS>0.00</vCOFINS><vOutro>0.00</vOutro>"
          "<vNF>0.00</vNF></ICMSTot></total>"},
         {"<ISSQNtot>", "<retTrib>"}},
        {"3.00 sem vICMSDeson",
         [](TNFe& n) { n.infNFe.Versao = 3.0; },
         {"<vICMS>180.00</vICMS><vBCST>"},
         {"<vICMSDeson>"}},
        {"3.10 com os valores interestaduais não nulos",
         [](TNFe& n) {
             n.infNFe.Versao = 3.1;
             // Just one of the interstate totals is set. It is written as 12.00 between vICMSDeson
             // and vBCST, and vFCPUFDest, left at zero, must stay out.
             n.Total.ICMSTot.vICMSUFDest = 12;
         },
         {"<vICMSDeson>0.00</vICMSDeson><vICMSUFDest>12.00</vICMSUFDest><vBCST>"},
         {"<vFCP>", "<vFCPUFDest>", "<vIPIDevol>"}},
        {"4.00 com monofásico",
         [](TNFe& n) { n.Total.ICMSTot.qBCMono = platform::Currency::FromDouble(10.5); },
         {"<vFCPSTRet>0.00</vFCPSTRet><qBCMono>10.50</qBCMono><vProd>"},
         {"<vICMSMono>"}},
        {"serviço de 3.10 com data zero e sem regime",
         [](TNFe& n) {
             n.infNFe.Versao = 3.1;
             // One value other than zero is enough to open ISSQNtot. The service date is still
             // unset, so dCompet comes out empty with an alert, while the missing regime is simply
             // left out.
             n.Total.ISSQNtot.vServ = 100;
         },
         {"<ISSQNtot><vServ>100.00</vServ><dCompet/></ISSQNtot>"},
         {"<cRegTrib>"},
         {"ID:W22a/dCompet(Data da Prestação do Serviço) - Nenhum valor informado."}},
        {"retTrib só com IRRF",
         [](TNFe& n) { n.Total.retTrib.vIRRF = 15; },
         {"<retTrib><vIRRF>15.00</vIRRF></retTrib></total>"},
         {}},
    };
    Conferir(
        *this, casos, [](NFeWGruposTest& t, const TCaso& c) { return t.Gerar(c.ajuste); },
        [](NFeWGruposTest& t) -> const std::string& { return t.alertas_; });
}

TEST_F(NFeWGruposTest, TransportAndBillingAreWrittenByTheirRules) {
    const std::vector<TCaso> casos = {
        {"sem transportadora, veículo nem volumes: só modFrete e vagão",
         [](TNFe& n) {
             // Resets the whole transport group, then sets the wagon alone: modFrete is written
             // even so, and the carrier, vehicle and volume groups are not.
             n.Transp = TTransp();
             n.Transp.vagao = "V1";
         },
         {"<transp><modFrete>0</modFrete><vagao>V1</vagao></transp>"},
         {}},
        {"transportadora só com UF",
         [](TNFe& n) {
             n.Transp.Transporta = TTransporta();
             // The state by itself opens the carrier group; the empty fields before it are left
             // out rather than written empty.
             n.Transp.Transporta.UF = "MG";
         },
         {"<transporta><UF>MG</UF></transporta>"},
         {}},
        {"IE ISENTO com brancos; IE com pontos",
         [](TNFe& n) { n.Transp.Transporta.IE = "  ISENTO  "; },
         {"<xNome>Transportes Rapidos Ltda</xNome><IE>ISENTO</IE>"},
         {}},
        {"retenção do ICMS do transporte",
         [](TNFe& n) {
             n.Transp.retTransp.vServ = 100;
             // Punctuation is dropped, so "5.352" is written as 5352. The base, rate and tax not
             // set here still appear, as 0.00.
             n.Transp.retTransp.CFOP = "5.352";
             n.Transp.retTransp.cMunFG = 3550308;
         },
         {"<retTransp><vServ>100.00</vServ><vBCRet>0.00</vBCRet><pICMSRet>0.00</pICMSRet>"
          "<vICMSRet>0.00</vICMSRet><CFOP>5352</CFOP><cMunFG>3550308</cMunFG></retTransp>"},
         {}},
        {"volumes e lacres",
         [](TNFe&) {},
         {"<vol><qVol>3</qVol><esp>CAIXA</esp><pesoL>12.500</pesoL><pesoB>13.250</pesoB>"
          "<lacres><nLacre>L-001</nLacre></lacres></vol>"},
         {}},
        {"4.00 com CamposFatObrigatorios e só vLiq",
         [](TNFe& n) {
             n.Cobr.Fat = TFat();
             // The row sets no option, so this is the default behaviour at 4.00: number, original
             // value and discount are written around the 10.00, and the empty number raises an
             // alert. The 3.10 row below has the same data and gets vLiq alone.
             n.Cobr.Fat.vLiq = 10;
         },
         {"<fat><nFat/><vOrig>0.00</vOrig><vDesc>0.00</vDesc><vLiq>10.00</vLiq></fat>"},
         {},
         {"ID:Y03/nFat(Número da fatura) - Nenhum valor informado."}},
        {"3.10 com só vLiq",
         [](TNFe& n) {
             n.infNFe.Versao = 3.1;
             n.Cobr.Fat = TFat();
             n.Cobr.Fat.vLiq = 10;
         },
         {"<fat><vLiq>10.00</vLiq></fat>"},
         {}},
        {"parcelas sem fatura",
         [](TNFe& n) { n.Cobr.Fat = TFat(); },
         {"<cobr><dup><nDup>001</nDup><dVenc>2024-04-05</dVenc><vDup>1050.00</vDup></dup></cobr>"},
         {"<fat>"}},
        {"4.00: parcela só com valor leva número e vencimento vazios",
         [](TNFe& n) {
             n.Cobr.Dup.Clear();
             // The instalment has a value but no number. At 4.00 the number is required, so it is
             // written empty and reported; at 3.10, two rows down, it is left out.
             n.Cobr.Dup.New().vDup = 5;
         },
         {"<dup><nDup/>"},
         {},
         {"ID:Y08/nDup(Número da duplicata) - Nenhum valor informado."}},
        {"3.10: parcela só com valor",
         [](TNFe& n) {
             n.infNFe.Versao = 3.1;
             n.Cobr.Dup.Clear();
             n.Cobr.Dup.New().vDup = 5;
         },
         {"<dup><vDup>5.00</vDup></dup>"},
         {}},
    };
    Conferir(
        *this, casos, [](NFeWGruposTest& t, const TCaso& c) { return t.Gerar(c.ajuste); },
        [](NFeWGruposTest& t) -> const std::string& { return t.alertas_; });
}

// The groups from payment to the end of infNFe. Several rows include the closing or opening tag of
// the neighbouring group, which pins the position of the group as well as its content.
TEST_F(NFeWGruposTest, PaymentAndTheClosingGroupsAreWrittenByTheirRules) {
    const std::vector<TCaso> casos = {
        {"4.00 sem pagamentos: pag só com vTroco",
         [](TNFe& n) {
             n.pag.Clear();
             // Set after Clear, so it belongs to an otherwise empty payment group. The next row
             // clears without it and still gets a pag element, with nothing inside.
             n.pag.vTroco = 5;
         },
         {"<pag><vTroco>5.00</vTroco></pag>"},
         {}},
        {"4.00 sem pagamentos nem troco: pag vazio", [](TNFe& n) { n.pag.Clear(); }, {"<pag></pag>"}, {}},
        {"3.10 com dois pagamentos: dois pag",
         [](TNFe& n) {
             n.infNFe.Versao = 3.1;
             n.Ide.modelo = 65;
             // The second payment has just a value and takes the default means, 01. At 3.10 each
             // payment has its own pag, where 4.00 uses detPag inside a single one.
             n.pag.New().vPag = 2;
         },
         {"<pag><tPag>15</tPag><vPag>1050.00</vPag></pag><pag><tPag>01</tPag><vPag>2.00</vPag></pag>"},
         {"<detPag>", "<indPag>1"}},
        {"cartão sem integração não tem card mesmo com bandeira",
         [](TNFe& n) { n.pag.Items(0).tBand = TpcnBandeiraCartao::bcElo; },
         {"<detPag><indPag>1</indPag><tPag>15</tPag><vPag>1050.00</vPag></detPag>"},
         {"<card>"}},
        {"intermediador",
         [](TNFe& n) {
             n.infIntermed.CNPJ = test::kCNPJTransportadora;
             n.infIntermed.idCadIntTran = "loja-123";
         },
         {"</pag><infIntermed><CNPJ>45612378000184</CNPJ><idCadIntTran>loja-123</idCadIntTran></infIntermed>"},
         {}},
        {"observações escapadas; a do fisco aparada",
         [](TNFe&) {},
         {"<infAdic><infCpl>Pedido 998 &lt;urgente&gt;</infCpl><obsCont xCampo=\"Vendedor &amp; Cia\">"
          "<xTexto>Maria</xTexto></obsCont><obsFisco xCampo=\"Regime\"><xTexto>Especial</xTexto></obsFisco>"
          "<procRef><nProc>PROC-42</nProc><indProc>0</indProc></procRef></infAdic>"},
         {}},
        {"obsCont guarda os brancos; nome longo e vazio alertam",
         [](TNFe& n) {
             // The blanks around the name are kept in obsCont; the row above shows obsFisco, whose
             // name is trimmed.
             n.InfAdic.obsCont.Items(0).xCampo = " Campo ";
             n.InfAdic.obsCont.New() = n.InfAdic.obsCont.Items(0);
             // Twenty-one characters, over the maximum: the name is reported but written whole,
             // not cut.
             n.InfAdic.obsCont.Items(1).xCampo = "123456789012345678901";
             // A text without a name gives an empty xCampo attribute and the second alert.
             n.InfAdic.obsCont.New().xTexto = "x";
         },
         {"<obsCont xCampo=\" Campo \">", "<obsCont xCampo=\"123456789012345678901\">", "<obsCont xCampo=\"\">"},
         {},
         {"ID:Z05/xCampo(Identificação do Campo) - Tamanho maior que o máximo permitido.",
          "ID:Z05/xCampo(Identificação do Campo) - Nenhum valor informado."}},
        {"exportação 3.00",
         [](TNFe& n) {
             n.infNFe.Versao = 3.0;
             n.exporta.UFembarq = "SP";
             n.exporta.xLocEmbarq = "Santos";
             // Belongs to the later form of the group: 3.00 drops it, and the 4.00 row below drops
             // UFembarq instead.
             n.exporta.UFSaidaPais = "RJ";
         },
         {"<exporta><UFEmbarq>SP</UFEmbarq><xLocEmbarq>Santos</xLocEmbarq></exporta>"},
         {"UFSaidaPais"}},
        {"exportação 4.00",
         [](TNFe& n) {
             n.exporta.UFembarq = "SP";
             n.exporta.UFSaidaPais = "RJ";
             n.exporta.xLocExporta = "Porto";
             n.exporta.xLocDespacho = "Recinto";
         },
         {"<exporta><UFSaidaPais>RJ</UFSaidaPais><xLocExporta>Porto</xLocExporta>"
          "<xLocDespacho>Recinto</xLocDespacho></exporta><compra><xPed>998</xPed></compra>"},
         {"UFEmbarq"}},
        {"cana com dia e dedução",
         [](TNFe& n) {
             n.cana.safra = "2023/2024";
             n.cana.ref = "03/2024";
             // The reference is used before another day is added; the deduction further down goes
             // into a collection of its own.
             TForDiaCollectionItem& dia = n.cana.fordia.New();
             dia.dia = 5;
             dia.qtde = platform::Currency::FromDouble(1.5);
             n.cana.qTotMes = 1.5;
             TDeducCollectionItem& deduc = n.cana.deduc.New();
             deduc.xDed = "Taxa";
             // Set apart from the totals: vTotDed stays 0.00 in the result, so the writer does not
             // add up the deductions.
             deduc.vDed = 2;
         },
         {"<cana><safra>2023/2024</safra><ref>03/2024</ref><forDia dia=\"5\"><qtde>1.5000000000</qtde></forDia>"
          "<qTotMes>1.5000000000</qTotMes><qTotAnt>0.0000000000</qTotAnt><qTotGer>0.0000000000</qTotGer>"
          "<deduc><xDed>Taxa</xDed><vDed>2.00</vDed></deduc><vFor>0.00</vFor><vTotDed>0.00</vTotDed>"
          "<vLiqFor>0.00</vLiqFor></cana><infRespTec>"},
         {}},
        {"agropecuário com receituário e guia: só defensivo",
         [](TNFe& n) {
             n.agropecuario.defensivo.nReceituario = "R-1";
             n.agropecuario.defensivo.CPFRespTec = test::kCPFConsumidor;
             // Both kinds are filled in, and the pesticide data win: the transit guide is left out
             // without being written empty.
             n.agropecuario.guiaTransito.tpGuia = TtpGuia::tpgGTA;
         },
         {"</infRespTec><agropecuario><defensivo><nReceituario>R-1</nReceituario>"
          "<CPFRespTec>12345678909</CPFRespTec></defensivo></agropecuario></infNFe>"},
         {"guiaTransito"}},
        {"agropecuário com guia: tpGuia antes de UFGuia",
         [](TNFe& n) {
             n.agropecuario.guiaTransito.tpGuia = TtpGuia::tpgGTA;
             n.agropecuario.guiaTransito.UFGuia = "MT";
             n.agropecuario.guiaTransito.nGuia = "77";
         },
         {"<agropecuario><guiaTransito><tpGuia>1</tpGuia><UFGuia>MT</UFGuia><nGuia>77</nGuia></guiaTransito>"},
         {}},
        {"3.10 sem infRespTec nem infIntermed",
         [](TNFe& n) {
             n.infNFe.Versao = 3.1;
             // Filled in so that its absence is due to the layout; a group with no data would be
             // missing at any version.
             n.infIntermed.CNPJ = test::kCNPJTransportadora;
         },
         {},
         {"<infRespTec>", "<infIntermed>"}},
    };
    Conferir(
        *this, casos, [](NFeWGruposTest& t, const TCaso& c) { return t.Gerar(c.ajuste); },
        [](NFeWGruposTest& t) -> const std::string& { return t.alertas_; });
}

}  // namespace
}  // namespace quorlen::nfe
