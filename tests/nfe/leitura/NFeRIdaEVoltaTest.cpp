// What the writer writes, the reader reads back: a document written by TNFeW
// and read by TNFeR gives the same model, whole.
#include <gtest/gtest.h>

#include <string>

#include "platform/DateTime.h"
#include "platform/TimeZone.h"
#include "tests/nfe/support/NFeIdaEVolta.h"

using namespace quorlen::nfe;
using namespace quorlen::test;
using quorlen::common::TpcnCSTIcms;
using quorlen::platform::EncodeDate;
using quorlen::platform::EncodeDateTime;

namespace {

// Needs an empty TNFe, because it adds the item, volume, payment and observation with New() and a
// second call would add them again. It sets values the writer puts in the text for the given
// layout; one that is not written would be lost on the way and show up as a difference when the
// models are compared.
void Preencher(TNFe& nfe, double versao) {
    nfe.infNFe.Versao = versao;
    auto& ide = nfe.Ide;
    ide.cUF = 35;
    ide.cNF = 12345678;
    ide.natOp = "VENDA";
    ide.modelo = 55;
    ide.serie = 1;
    ide.nNF = 321;
    ide.dEmi = EncodeDateTime(2024, 1, 15, 10, 20, 30);
    ide.dSaiEnt = EncodeDateTime(2024, 1, 15, 11, 0, 0);
    ide.tpNF = quorlen::common::TpcnTipoNFe::tnSaida;
    ide.idDest = TpcnDestinoOperacao::doInterna;
    ide.cMunFG = 3550308;
    ide.tpImp = quorlen::common::TpcnTipoImpressao::tiRetrato;
    ide.tpAmb = quorlen::common::TpcnTipoAmbiente::taProducao;
    ide.finNFe = TpcnFinalidadeNFe::fnNormal;
    ide.indFinal = TpcnConsumidorFinal::cfConsumidorFinal;
    ide.indPres = TpcnPresencaComprador::pcPresencial;
    ide.verProc = "Quorlen 1.22";

    auto& emit = nfe.Emit;
    emit.CNPJCPF = "11222333000181";
    emit.xNome = "COMERCIO DE TESTE LTDA";
    emit.IE = "111222333444";
    emit.CRT = TpcnCRT::crtRegimeNormal;
    emit.EnderEmit.xLgr = "RUA DAS FLORES";
    emit.EnderEmit.nro = "100";
    emit.EnderEmit.xBairro = "CENTRO";
    emit.EnderEmit.cMun = 3550308;
    emit.EnderEmit.xMun = "SAO PAULO";
    emit.EnderEmit.UF = "SP";
    // The postal code is a number, so the leading zero of 01001000 is not part of the value held
    // here.
    emit.EnderEmit.CEP = 1001000;

    auto& dest = nfe.Dest;
    dest.CNPJCPF = "12345678909";
    dest.xNome = "FULANO DE TAL";
    dest.indIEDest = quorlen::common::TpcnindIEDest::inNaoContribuinte;
    dest.EnderDest.xLgr = "AVENIDA BRASIL";
    dest.EnderDest.nro = "2000";
    dest.EnderDest.xBairro = "JARDIM";
    dest.EnderDest.cMun = 3550308;
    dest.EnderDest.xMun = "SAO PAULO";
    dest.EnderDest.UF = "SP";
    dest.EnderDest.CEP = 1002000;

    auto& item = nfe.Det.New();
    auto& prod = item.Prod;
    prod.nItem = 1;
    prod.cProd = "0001";
    prod.cEAN = "SEM GTIN";
    prod.xProd = "OLEO DIESEL";
    prod.NCM = "27101921";
    prod.DefinirCFOP("5656");
    prod.uCom = "L";
    prod.qCom = 50;
    prod.vUnCom = 5.9876;
    // 50 litres at 5.9876 make 299.38, stored as 2993800 ten-thousandths. The tax base, the totals
    // and the payment below reuse this amount.
    prod.vProd = Currency::FromScaled(2993800);
    prod.cEANTrib = "SEM GTIN";
    prod.uTrib = "L";
    prod.qTrib = 50;
    prod.vUnTrib = 5.9876;
    prod.IndTot = TpcnIndicadorTotal::itSomaTotalNFe;
    auto& comb = prod.comb;
    comb.cProdANP = 820101012;
    // Each layout has its own description field of the fuel.
    if (versao < 4) comb.pMixGN = Currency::FromScaled(125000);
    else comb.descANP = "OLEO DIESEL B S10";
    comb.UFcons = "SP";
    comb.ICMSCons.UFcons = "SP";
    auto& icms = item.Imposto.ICMS;
    icms.orig = quorlen::common::TpcnOrigemMercadoria::oeNacional;
    icms.CST = TpcnCSTIcms::cst00;
    icms.modBC = TpcnDeterminacaoBaseIcms::dbiValorOperacao;
    icms.vBC = prod.vProd;
    icms.pICMS = 12;
    icms.vICMS = Currency::FromScaled(35900);
    // Written without a code, which reads back as not given.
    icms.modBCST = TpcnDeterminacaoBaseIcmsST::dbisNenhum;
    icms.motDesICMS = TpcnMotivoDesoneracaoICMS::mdiNenhum;
    icms.motDesICMSST = TpcnMotivoDesoneracaoICMS::mdiNenhum;
    item.Imposto.PIS.CST = quorlen::common::TpcnCstPis::pis04;
    item.Imposto.COFINS.CST = quorlen::common::TpcnCstCofins::cof04;

    nfe.Total.ICMSTot.vBC = prod.vProd;
    nfe.Total.ICMSTot.vICMS = icms.vICMS;
    nfe.Total.ICMSTot.vProd = prod.vProd;
    nfe.Total.ICMSTot.vNF = prod.vProd;
    nfe.Transp.modFrete = TpcnModalidadeFrete::mfSemFrete;
    auto& volume = nfe.Transp.Vol.New();
    volume.qVol = 1;
    volume.esp = "TAMBOR";
    volume.Lacres.New().nLacre = "LC-1";
    auto& pagamento = nfe.pag.New();
    pagamento.tPag = TpcnFormaPagamento::fpDinheiro;
    pagamento.vPag = prod.vProd;
    // The "&", "<" and ">" must be escaped when written and restored when read, so this text
    // checks both directions at once.
    nfe.InfAdic.infCpl = "TEXTO & MAIS <COMPLEMENTAR>";
    nfe.InfAdic.obsCont.New() = TobsItem{{}, "Vendedor", "MARIA"};
}

}  // namespace

TEST(NFeRIdaEVolta, WhatTheWriterWritesTheReaderReadsBack) {
    // One layout on each side of the 4.00 boundary. The value 4.0 is exact in a double, so the
    // comparisons with 4 below are reliable.
    for (double versao : {3.1, 4.0}) {
        TNFe original;
        Preencher(original, versao);
        TNFeW escritor(original);
        escritor.GerarXml();
        const std::string xml = escritor.Gerador.ArquivoFormatoXML;
        // Without text there is nothing to read back, so the test stops here instead of reporting
        // every field as different.
        ASSERT_FALSE(xml.empty());

        TNFe lido;
        Ler(lido, xml);
        // Puts the written document into the message of any failure that follows, which is the
        // quickest way to see whether the writer or the reader lost a value.
        SCOPED_TRACE(xml);
        // A model 55 note of layout 3.10 carries no payment group; from layout
        // 4.00 the payment indicator is no longer in ide, and reads as absent.
        if (versao < 4) original.pag.Clear();
        if (versao >= 4) original.Ide.indPag = TpcnIndicadorPagamento::ipNenhum;
        // Each date-time the program set comes back with the offset it was
        // written with.
        const auto fuso = [&xml](const std::string& tag) {
            const size_t inicio = xml.find("<" + tag + ">");
            return inicio == std::string::npos
                       ? std::string()
                       : quorlen::platform::OffsetOfDateTime(xml.substr(inicio + tag.size() + 2, 25));
        };
        original.Ide.FusoDhEmi = fuso("dhEmi");
        original.Ide.FusoDhSaiEnt = fuso("dhSaiEnt");
        original.Ide.FusoDhCont = fuso("dhCont");
        original.procNFe.FusoDhRecbto = fuso("dhRecbto");
        ConferirModelos(original, lido);
    }
}
