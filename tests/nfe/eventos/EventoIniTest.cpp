/*
 * Feeds INI text, and paths to INI files, to LerFromIni of a TEventoNFe and checks the batch it
 * leaves behind. A load clears what the batch held, takes idLote, then reads the numbered EVENTO
 * sections in order, each kind of event pulling in its own groups. The tests fix where each of
 * these sequences stops, which absent or unreadable values fall back to a default, and which ones
 * raise. The later tests cover reading by file name and a batch file mixing several kinds.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "fiscal/nfe/eventos/EventoNFe.h"
#include "platform/Exception.h"
#include "platform/Text.h"
#include "tests/nfe/support/EventoLotes.h"
#include "tests/support/ProcessGuards.h"
#include "tests/support/TestSupport.h"

using namespace quorlen::nfe;
using namespace quorlen::test;
using quorlen::common::TpcnTpEvento;

TEST(EventoIni, EventsAreReadUntilTheFirstMissingSection) {
    struct Caso {
        const char* ini;
        int eventos;
        int64_t idLote;
    };
    // Numbering must have no gap: EVENTO001 and EVENTO003 give one event, because EVENTO002 is
    // absent. A chNFe of FIM ends the reading there, so the good EVENTO002 behind it is not read
    // either. The batch number comes from CCE only where there is no EVENTO section: with both
    // present, the unreadable EVENTO value gives 0, not the 7 of CCE.
    const Caso casos[] = {
        {"[EVENTO]\nidLote=5\n", 0, 5},
        {"[EVENTO001]\nchNFe=A\n[EVENTO003]\nchNFe=C\n", 1, 0},
        {"[EVENTO001]\nchNFe=FIM\n[EVENTO002]\nchNFe=B\n", 0, 0},
        {"[evento001]\nchNFe=\n", 0, 0},
        {"[CCE]\nidLote=7\n[EVENTO001]\nchNFe=A\n[EVENTO002]\nchNFe=B\n", 2, 7},
        {"[EVENTO]\nidLote=x\n[CCE]\nidLote=7\n", 0, 0},
    };
    for (const Caso& c : casos) {
        TEventoNFe lote;
        // An item is put in beforehand so that the expected counts, some of them 0, also prove
        // that the load empties the list first.
        lote.Evento.New();
        EXPECT_TRUE(lote.LerFromIni(c.ini));
        EXPECT_EQ(lote.Evento.Count(), c.eventos) << c.ini;
        EXPECT_EQ(lote.idLote, c.idLote) << c.ini;
    }
}

TEST(EventoIni, ACorrectionLetterTakesItsDefaultsAndReadsDatesWhateverTheLocale) {
    TEventoNFe lote;
    {
        // Under this locale a date could be taken as month first; 05/03/2024 has to stay 5 March.
        // The inner block limits the guard to the load, so the checks run outside it.
        LocaleGuard local("en_US.UTF-8");
        // The second argument, true, makes the event a correction letter even though the text says
        // tpEvento=110111. The load further down leaves it out, and there the same code gives a
        // cancellation.
        lote.LerFromIni("[EVENTO001]\nchNFe=" + kChave55 +
                            "\ncOrgao=35\ntpEvento=110111\n"
                            "dhEvento=05/03/2024 14:07:09\nxCorrecao=Trocar o endereco\n",
                        true);
    }
    const TInfEvento& ev = lote.Evento.Items(0).InfEvento;
    EXPECT_EQ(ev.tpEvento, TpcnTpEvento::teCCe);
    EXPECT_EQ(ev.chNFe, kChave55);
    EXPECT_EQ(ev.cOrgao, 35);
    EXPECT_DOUBLE_EQ(ev.dhEvento, Quando());
    // From here the sequence, the two versions and the conditions of use are defaults: the text
    // gives none of them.
    EXPECT_EQ(ev.nSeqEvento, 1);
    EXPECT_EQ(ev.versaoEvento, "1.00");
    EXPECT_EQ(ev.detEvento.verAplic, "1.0");
    EXPECT_EQ(ev.detEvento.xCorrecao, "Trocar o endereco");
    EXPECT_EQ(quorlen::platform::LengthCP(ev.detEvento.xCondUso()), 525);

    TEventoNFe semCCe;
    semCCe.LerFromIni("[EVENTO001]\nchNFe=X\ntpEvento=110111\ndhEvento=0\n");
    EXPECT_EQ(semCCe.Evento.Items(0).InfEvento.tpEvento, TpcnTpEvento::teCancelamento);
    EXPECT_EQ(semCCe.Evento.Items(0).InfEvento.dhEvento, 0);
}

TEST(EventoIni, EachKindReadsItsRepeatedGroupsUntilTheFirstMissingOne) {
    TEventoNFe lote;
    // Each group ends its list in its own way: itemPedido002 has no qtdeItem and detPag002 has
    // vPag=FIM, so both lists keep one entry, while autXML keeps two. The autXML sections are
    // numbered with two digits, the others with three.
    lote.LerFromIni(
        "[EVENTO001]\nchNFe=A\ntpEvento=111500\n"
        "[itemPedido001]\nnumItem=3\nqtdeItem=1.5\n[itemPedido002]\nnumItem=4\n"
        "[EVENTO002]\nchNFe=B\ntpEvento=110750\n"
        "[detPag001]\nvPag=150.00\ndPag=05/03/2024\n[detPag002]\nvPag=FIM\n"
        "[EVENTO003]\nchNFe=C\ntpEvento=110150\ntpAutorizacao=1\n"
        "[autXML01]\nCNPJCPF=123.456.789-09\n[autXML02]\nCNPJCPF=98765432000198\n"
        "[EVENTO004]\nchNFe=D\ntpEvento=110192\ntpMotivo=4\nnTentativa=x\nUF=AM\n");
    ASSERT_EQ(lote.Evento.Count(), 4);
    const TDetEvento& prorrogacao = lote.Evento.Items(0).InfEvento.detEvento;
    ASSERT_EQ(prorrogacao.itemPedido->Count(), 1);
    EXPECT_EQ(prorrogacao.itemPedido->Items(0).numItem, 3);
    EXPECT_EQ(prorrogacao.itemPedido->Items(0).qtdeItem, Currency::FromDouble(1.5));

    const TDetEvento& conciliacao = lote.Evento.Items(1).InfEvento.detEvento;
    ASSERT_EQ(conciliacao.detPag->Count(), 1);
    EXPECT_EQ(conciliacao.detPag->Items(0).vPag, Currency::FromDouble(150));
    // The section has no tPag, so the payment form is the default one.
    EXPECT_EQ(conciliacao.detPag->Items(0).tPag, TpcnFormaPagamento::fpDinheiro);
    EXPECT_DOUBLE_EQ(conciliacao.detPag->Items(0).dPag, quorlen::platform::EncodeDate(2024, 3, 5));

    const TDetEvento& ator = lote.Evento.Items(2).InfEvento.detEvento;
    EXPECT_EQ(ator.tpAutorizacao, TAutorizacao::taPermite);
    EXPECT_EQ(ator.tpAutor, TpcnTipoAutor::taEmpresaEmitente);
    ASSERT_EQ(ator.autXML->Count(), 2);
    // The punctuation of 123.456.789-09 is dropped on reading.
    EXPECT_EQ(ator.autXML->Items(0).CNPJCPF, "12345678909");

    const TDetEvento& insucesso = lote.Evento.Items(3).InfEvento.detEvento;
    // The text has no cOrgaoAutor for this event, and nTentativa=x falls back to 1 instead of
    // raising.
    EXPECT_EQ(insucesso.cOrgaoAutor, 92);
    EXPECT_EQ(insucesso.nTentativa, 1);
    EXPECT_EQ(insucesso.tpMotivo, TtpMotivo::tmOutro);
    EXPECT_EQ(insucesso.UF, "AM");
}

TEST(EventoIni, EPECEventsShareTheRecipient) {
    TEventoNFe lote;
    // DEST stands once and is copied into each event. In vNF=1.500,50 the dot groups thousands and
    // the comma is the decimal mark, while an unreadable vICMS gives zero. Without tpNF, as in the
    // second event, the default is an outgoing note, and xCorrecao is not read for this kind.
    lote.LerFromIni(
        "[DEST]\nDestUF=SP\nDestCNPJCPF=98765432000198\nDestIE=111\n"
        "[EVENTO001]\nchNFe=A\ntpEvento=110140\ntpNF=0\nvNF=1.500,50\nvICMS=x\n"
        "[EVENTO002]\nchNFe=B\ntpEvento=110140\nxCorrecao=nao lido\n");
    ASSERT_EQ(lote.Evento.Count(), 2);
    for (const TInfEventoCollectionItem& item : lote.Evento) {
        EXPECT_EQ(item.InfEvento.detEvento.dest.UF, "SP");
        EXPECT_EQ(item.InfEvento.detEvento.dest.CNPJCPF, "98765432000198");
        EXPECT_EQ(item.InfEvento.detEvento.dest.IE, "111");
        EXPECT_EQ(item.InfEvento.detEvento.xCondUso(), "");
    }
    const TDetEvento& primeiro = lote.Evento.Items(0).InfEvento.detEvento;
    EXPECT_EQ(primeiro.tpNF, quorlen::common::TpcnTipoNFe::tnEntrada);
    EXPECT_EQ(primeiro.vNF, Currency::FromDouble(1500.5));
    EXPECT_EQ(primeiro.vICMS, Currency());
    EXPECT_EQ(lote.Evento.Items(1).InfEvento.detEvento.tpNF, quorlen::common::TpcnTipoNFe::tnSaida);
    EXPECT_EQ(lote.Evento.Items(1).InfEvento.detEvento.xCorrecao, "");
}

TEST(EventoIni, AFileIsReadByNameAndAMissingFileOrABadValueRaises) {
    const auto pasta = quorlen::test::MakeTempDir("evento-ini");
    const auto arquivo = pasta / "eventos.ini";
    std::ofstream(arquivo) << "[EVENTO001]\r\nchNFe=" << kChave55 << "\r\n";
    TEventoNFe lote;
    EXPECT_TRUE(lote.LerFromIni(arquivo.string()));
    EXPECT_EQ(lote.Evento.Count(), 1);

    // The batch held one event before this call, so the count of 0 shows that it is emptied even
    // when the file cannot be found.
    EXPECT_THROW(lote.LerFromIni((pasta / "falta.ini").string()), quorlen::platform::EDAZoException);
    EXPECT_EQ(lote.Evento.Count(), 0);

    lote.Evento.New();
    // The bad quantity 1x is in the second event. One item remains after the exception, so the
    // event that failed is not left in the batch half read.
    EXPECT_THROW(lote.LerFromIni("[EVENTO001]\nchNFe=A\nqtdeItem=1\ntpEvento=111500\n"
                                 "[EVENTO002]\nchNFe=B\ntpEvento=111500\n[itemPedido001]\nqtdeItem=1x\n"),
                 quorlen::platform::EConvertError);
    EXPECT_EQ(lote.Evento.Count(), 1);
    EXPECT_THROW(lote.LerFromIni("[EVENTO001]\nchNFe=A\ndhEvento=2024-13-45\n"), quorlen::platform::EConvertError);
    std::filesystem::remove_all(pasta);
}

TEST(EventoIni, ABatchFileOfSeveralKindsReads) {
    TEventoNFe lote;
    // LerFromIni takes either INI text or a path through the same string parameter, hence the
    // conversion of the path.
    EXPECT_TRUE(lote.LerFromIni(quorlen::test::FixturePath("nfe/eventos/eventos-lote.ini").string()));
    EXPECT_EQ(lote.idLote, 42);
    ASSERT_EQ(lote.Evento.Count(), 4);
    const TInfEvento& cce = lote.Evento.Items(0).InfEvento;
    EXPECT_EQ(cce.tpEvento, TpcnTpEvento::teCCe);
    EXPECT_EQ(cce.nSeqEvento, 2);
    EXPECT_DOUBLE_EQ(cce.dhEvento, Quando());
    EXPECT_EQ(cce.detEvento.xCorrecao, "Endereco de entrega: Rua B, 200");
    const TInfEvento& cancelamento = lote.Evento.Items(1).InfEvento;
    EXPECT_EQ(cancelamento.tpEvento, TpcnTpEvento::teCancelamento);
    EXPECT_EQ(cancelamento.detEvento.nProt, "135240000000123");
    EXPECT_EQ(cancelamento.detEvento.xJust, "Pedido cancelado pelo cliente");
    const TInfEvento& epec = lote.Evento.Items(2).InfEvento;
    EXPECT_EQ(epec.cOrgao, 91);
    EXPECT_EQ(epec.detEvento.vNF, Currency::FromDouble(1500.5));
    EXPECT_EQ(epec.detEvento.dest.IE, "111222333444");
    const TDetEvento& conciliacao = lote.Evento.Items(3).InfEvento.detEvento;
    ASSERT_EQ(conciliacao.detPag->Count(), 2);
    EXPECT_EQ(conciliacao.detPag->Items(0).vPag, Currency::FromDouble(80));
    EXPECT_EQ(conciliacao.detPag->Items(1).tPag, TpcnFormaPagamento::fpDinheiro);
}
