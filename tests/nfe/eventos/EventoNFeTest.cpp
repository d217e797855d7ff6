/*
 * Checks the XML request and the alerts that a batch of invoice events produces. A test fills the
 * batch held by the fixture, runs GerarXml and then looks at XmlEnvio, ListaDeAlertas or the
 * identifiers that the run stored in the events. Some tests compare the whole text with a golden
 * file, while others look for fragments or validate against a schema once placeholder signatures
 * are filled in. The fixture sets the program-wide time zone before the batch exists, so the
 * offsets written do not depend on the machine. File names and copying are tested without
 * generating any XML.
 */
#include "fiscal/nfe/eventos/EventoNFe.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/Text.h"
#include "tests/nfe/support/EventoLotes.h"
#include "tests/support/SchemaCheck.h"
#include "tests/support/ProcessGuards.h"
#include "tests/support/TestSupport.h"

using namespace quorlen::nfe;
using namespace quorlen::test;
using quorlen::common::TpcnTpEvento;

namespace {

// Trimmed so that a line break at the end of the stored file does not count as a difference;
// everything between the ends must match byte for byte.
std::string Golden(const std::string& nome) {
    return quorlen::platform::Trim(quorlen::test::ReadFile(quorlen::test::FixturePath("nfe/eventos/" + nome)));
}

// Base64 placeholders: the writer then emits the signature block itself.
void AssinarComValoresFicticios(TInfEventoCollectionItem& item) {
    // Rebuilds the reference from the event's current kind and key, so both must be set before the
    // call. The sequence is fixed at "01", which fits events that keep the sequence they were
    // created with.
    item.signature.URI = "#ID" + item.InfEvento.ObterTipoEvento() + item.InfEvento.chNFe + "01";
    item.signature.DigestValue = "ZGlnZXN0ZGVwbGFjZWhvbGRlcg==";
    item.signature.SignatureValue = "YXNzaW5hdHVyYWRlcGxhY2Vob2xkZXI=";
    item.signature.X509Certificate = "Y2VydGlmaWNhZG9kZXBsYWNlaG9sZGVy";
}

class EventoNFe : public ::testing::Test {
protected:
    // The offsets written follow the state, not the test machine.
    quorlen::test::TimeZoneGuard fuso{{quorlen::platform::TTimeZoneModoDeteccao::tzPCN, ""}};
    // Declared after the guard: members are built in order and destroyed in reverse, so the time
    // zone setting covers the whole life of the batch.
    TEventoNFe lote;

    void SetUp() override { lote.Versao = "1.00"; }
};

}  // namespace

TEST_F(EventoNFe, CorrectionLetterMatchesGolden) {
    lote.idLote = 1;
    NovaCCe(lote);
    EXPECT_TRUE(lote.GerarXml());
    EXPECT_EQ(lote.XmlEnvio, Golden("envEvento-cce.xml"));
    // The streamed front() is evaluated only when the expectation fails, that is, when the list
    // holds at least one alert to show.
    EXPECT_TRUE(lote.ListaDeAlertas.empty()) << lote.ListaDeAlertas.front();
    const std::string& id = lote.Evento.Items(0).InfEvento.id;
    EXPECT_EQ(id, "ID110110" + kChave55 + "01");
    // 2 for "ID", 6 for the event type, 44 for the key and 2 for the sequence make 54.
    EXPECT_EQ(id.size(), 54u);
}

TEST_F(EventoNFe, CancellationMatchesGoldenAndItsSchema) {
    lote.idLote = 2;
    TInfEvento& ev = NovoEvento(lote, TpcnTpEvento::teCancelamento);
    ev.detEvento.nProt = "135240000012345";
    ev.detEvento.xJust = "Cancelamento por erro na emissão";
    lote.GerarXml();
    EXPECT_EQ(lote.XmlEnvio, Golden("envEvento-canc.xml"));
    EXPECT_TRUE(lote.ListaDeAlertas.empty());
    // The signature values are filled in after the golden comparison, which is about the unsigned
    // batch. The second GerarXml must build the request afresh, because text appended to the first
    // result would not validate.
    AssinarComValoresFicticios(lote.Evento.Items(0));
    lote.GerarXml();
    EXPECT_EQ(quorlen::test::SchemaErrors(lote.XmlEnvio, "envEventoCancNFe_v1.00.xsd"), "");
}

TEST_F(EventoNFe, EPECOfModel55WritesTheRecipientWithTheValues) {
    lote.idLote = 3;
    TInfEvento& ev = NovoEvento(lote, TpcnTpEvento::teEPECNFe);
    // An authority set by hand is written as it stands instead of being taken from the first two
    // digits of the key.
    ev.cOrgao = 91;
    TDetEvento& d = ev.detEvento;
    d.cOrgaoAutor = 35;
    d.verAplic = "Quorlen 1.0";
    d.dhEmi = quorlen::platform::EncodeDateTime(2024, 3, 5, 13, 0, 0);
    d.tpNF = quorlen::common::TpcnTipoNFe::tnSaida;
    d.IE = "123456789012";
    d.dest.UF = "SP";
    // Given with punctuation, so the golden file also fixes how the writer renders a formatted
    // document number.
    d.dest.CNPJCPF = "98.765.432/0001-98";
    d.vNF = Currency::FromDouble(1500.5);
    d.vICMS = Currency::FromDouble(180.06);
    lote.GerarXml();
    EXPECT_EQ(lote.XmlEnvio, Golden("envEvento-epec55.xml"));
    EXPECT_TRUE(lote.ListaDeAlertas.empty());
}

TEST_F(EventoNFe, EPECOfModel65WithoutRecipientWritesTheValuesInDetEvento) {
    lote.idLote = 4;
    TInfEvento& ev = NovoEvento(lote, TpcnTpEvento::teEPECNFe, kChave65);
    TDetEvento& d = ev.detEvento;
    d.cOrgaoAutor = 35;
    d.verAplic = "Quorlen 1.0";
    d.dhEmi = quorlen::platform::EncodeDateTime(2024, 3, 5, 13, 0, 0);
    d.tpNF = quorlen::common::TpcnTipoNFe::tnSaida;
    d.IE = "123456789012";
    d.dest.UF = "SP";  // a state alone does not make a recipient
    d.vNF = Currency::FromDouble(99.9);
    lote.GerarXml();
    EXPECT_EQ(lote.XmlEnvio, Golden("envEvento-epec65.xml"));
}

TEST_F(EventoNFe, SignedRequestValidatesAgainstTheSchema) {
    for (TpcnTpEvento tipo : {TpcnTpEvento::teCCe, TpcnTpEvento::teManifDestCiencia}) {
        // The event is created as a correction letter and its kind replaced afterwards. The kind
        // has to be final before the signature is filled in, since the reference URI contains the
        // event type.
        NovaCCe(lote).tpEvento = tipo;
        // Count() - 1 is the event just added: index 0 on the first pass, index 1 on the second.
        AssinarComValoresFicticios(lote.Evento.Items(lote.Evento.Count() - 1));
    }
    // Fifteen digits do not fit in 32 bits, so the batch number has to pass through the writer as
    // a 64-bit value.
    lote.idLote = 123456789012345;
    lote.GerarXml();
    // The signature block must follow infEvento directly and declare its own namespace.
    EXPECT_NE(lote.XmlEnvio.find("</infEvento><Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\">"),
              std::string::npos);
    EXPECT_EQ(quorlen::test::SchemaErrors(lote.XmlEnvio, "envEvento_v1.00.xsd"), "");
}

// Going over the limit is reported but does not cut the batch: all 21 events are in the text, one
// more than the 20 allowed.
TEST_F(EventoNFe, MoreThanTwentyEventsAreWrittenWithAnAlert) {
    for (int i = 0; i < 21; ++i) NovaCCe(lote).nSeqEvento = i + 1;
    lote.GerarXml();
    std::size_t eventos = 0;
    // The trailing space limits the match to the opening tag with its attributes, and restarting
    // at p + 1 keeps the loop from finding the same tag again.
    for (std::size_t p = lote.XmlEnvio.find("<evento "); p != std::string::npos;
         p = lote.XmlEnvio.find("<evento ", p + 1))
        ++eventos;
    EXPECT_EQ(eventos, 21u);
    // Asserted rather than expected, because the next check indexes the first alert.
    ASSERT_EQ(lote.ListaDeAlertas.size(), 1u);
    EXPECT_EQ(lote.ListaDeAlertas[0],
              "TAG:%TAGNIVEL% ID:#1/evento() - Número de ocorrências maior que o máximo permitido - Máximo 20.");
}

TEST_F(EventoNFe, IdentifierRule) {
    // A three-digit sequence is written whole instead of being cut to two digits, so the
    // identifier grows to 2 + 6 + 44 + 3 = 55 characters and the sequence starts at offset 52.
    NovaCCe(lote).nSeqEvento = 100;
    // A ten-digit key gives "ID" + "110110" + "3524031234" + "01". The malformed identifier is
    // still stored in the event, and the problem shows up as an alert.
    NovaCCe(lote).chNFe = "3524031234";
    lote.GerarXml();
    EXPECT_EQ(lote.Evento.Items(0).InfEvento.id.size(), 55u);
    EXPECT_EQ(lote.Evento.Items(0).InfEvento.id.substr(52), "100");
    EXPECT_EQ(lote.Evento.Items(1).InfEvento.id, "ID110110352403123401");
    // Searches the whole list, so the test does not depend on how many other alerts there are or
    // on their order.
    EXPECT_NE(std::find(lote.ListaDeAlertas.begin(), lote.ListaDeAlertas.end(),
                        "TAG:%TAGNIVEL% ID:HP07/ID() - ID de Evento inválido."),
              lote.ListaDeAlertas.end());
}

TEST_F(EventoNFe, AuthorsDocumentFromTheKeyAndSeriesForIndividuals) {
    // With no document given, the author's CNPJ comes out of the access key.
    NovoEvento(lote, TpcnTpEvento::teCancelamento).CNPJ = "";
    // The same key and the same zero-padded document are used for two kinds of event. The
    // cancellation writes a CPF without the three padding zeros, while the recipient's event below
    // keeps all fourteen digits as a CNPJ.
    NovoEvento(lote, TpcnTpEvento::teCancelamento, kChaveSerie920).CNPJ = "00012345678909";
    NovoEvento(lote, TpcnTpEvento::teManifDestCiencia, kChaveSerie920).CNPJ = "00012345678909";
    lote.GerarXml();
    const std::string& x = lote.XmlEnvio;
    // Finds where the second and third events start, so that each check below looks at its own
    // event and cannot be satisfied by a neighbour's document.
    const std::size_t e2 = x.find("<evento ", x.find("<evento ") + 1), e3 = x.find("<evento ", e2 + 1);
    EXPECT_NE(x.substr(0, e2).find("<CNPJ>12345678000195</CNPJ>"), std::string::npos);
    EXPECT_NE(x.substr(e2, e3 - e2).find("<CPF>12345678909</CPF>"), std::string::npos);
    EXPECT_NE(x.substr(e3).find("<CNPJ>00012345678909</CNPJ>"), std::string::npos);
}

TEST_F(EventoNFe, AuthorityAndOffsetOfTheEventDate) {
    // The first two digits of a key are the state code; replacing them with 13 moves the note to
    // another state.
    const std::string chaveAM = "13" + kChave55.substr(2);
    NovaCCe(lote).chNFe = chaveAM;
    TInfEvento& nacional = NovaCCe(lote);
    nacional.chNFe = chaveAM;
    // The key still says 13, yet the date is expected at -03:00, so the offset follows the
    // authority and not the key. The clock time is 14:07:09 in both events: the offset is
    // attached, and the time is not converted.
    nacional.cOrgao = 91;
    lote.GerarXml();
    EXPECT_NE(lote.XmlEnvio.find("<cOrgao>13</cOrgao><tpAmb>2</tpAmb>"), std::string::npos);
    EXPECT_NE(lote.XmlEnvio.find("<dhEvento>2024-03-05T14:07:09-04:00</dhEvento>"), std::string::npos);
    EXPECT_NE(lote.XmlEnvio.find("<cOrgao>91</cOrgao>"), std::string::npos);
    EXPECT_NE(lote.XmlEnvio.find("<dhEvento>2024-03-05T14:07:09-03:00</dhEvento>"), std::string::npos);
}

// The component hands its configured time zone to the writer; the program-wide
// one, which the fixture sets to the states' zones, is neither used nor changed.
TEST_F(EventoNFe, ATimeZoneInTheOptionsDatesTheEventsInsteadOfTheProgramsOwn) {
    // No other test in this suite expects -05:00, so finding it in the text shows that the options
    // were used.
    const quorlen::platform::TTimeZoneConf manual{quorlen::platform::TTimeZoneModoDeteccao::tzManual, "-05:00"};
    lote.ObterOpcoes().TimeZoneConf = manual;
    NovaCCe(lote);
    lote.GerarXml();
    EXPECT_NE(lote.XmlEnvio.find("<dhEvento>2024-03-05T14:07:09-05:00</dhEvento>"), std::string::npos);
    // The program-wide setting must still be the one the fixture made.
    EXPECT_EQ(quorlen::platform::TimeZoneConf().ModoDeteccao, quorlen::platform::TTimeZoneModoDeteccao::tzPCN);
}

TEST_F(EventoNFe, InterestedPartyKeepsItsAccentsFromThenOn) {
    TInfEvento& permite = NovoEvento(lote, TpcnTpEvento::teAtorInteressadoNFe);
    permite.detEvento.cOrgaoAutor = 35;
    permite.detEvento.verAplic = "1.0";
    // Permission given writes tpAutorizacao 1 followed by the conditions of use. The second event
    // leaves the field untouched, which writes 0 and closes detEvento with no conditions.
    permite.detEvento.tpAutorizacao = TAutorizacao::taPermite;
    permite.detEvento.autXML->New().CNPJCPF = "98765432000198";
    TInfEvento& naoPermite = NovoEvento(lote, TpcnTpEvento::teAtorInteressadoNFe);
    naoPermite.detEvento.cOrgaoAutor = 35;
    naoPermite.detEvento.verAplic = "1.0";
    naoPermite.detEvento.autXML->New().CNPJCPF = "123.456.789-09";
    // A second party exceeds the maximum of one: both are written, and the excess raises the
    // single alert expected at the end.
    naoPermite.detEvento.autXML->New().CNPJCPF = "98765432000198";
    // Placed after the interested-party events to show that a later event of another kind keeps
    // its accents too.
    NovaCCe(lote);
    lote.GerarXml();
    const std::string& x = lote.XmlEnvio;
    EXPECT_NE(x.find("<autXML><CNPJ>98765432000198</CNPJ></autXML><tpAutorizacao>1</tpAutorizacao>"
                     "<xCondUso>O emitente ou destinatário da NF-e, declara"),
              std::string::npos);
    EXPECT_NE(x.find("<autXML><CPF>12345678909</CPF></autXML><autXML><CNPJ>98765432000198</CNPJ></autXML>"
                     "<tpAutorizacao>0</tpAutorizacao></detEvento>"),
              std::string::npos);
    EXPECT_NE(x.find("<xCorrecao>Correção do endereço do destinatário"), std::string::npos);
    EXPECT_FALSE(lote.ObterOpcoes().RetirarAcentos);
    // Compares the whole list, so the first event, with one party, must not add an alert.
    EXPECT_EQ(lote.ListaDeAlertas,
              std::vector<std::string>{
                  "TAG:%TAGNIVEL% ID:#1/autXML() - Número de ocorrências maior que o máximo permitido - Máximo 1."});
}

// libxml2 writes a CR inside element text, and a CR or LF inside an attribute,
// as a character reference that no removal of line breaks would catch.
TEST_F(EventoNFe, RequestHasNoLineBreakInAnyForm) {
    lote.ObterOpcoes().QuebraLinha = "\r\n";
    NovaCCe(lote);
    // Breaks are put into the version as well as into the line-break option, so more than one
    // route into the text is tried at once.
    lote.Versao = "1.00\r\n";
    lote.GerarXml();
    // Covers the raw characters and their decimal and hexadecimal references.
    for (const char* quebra : {"\r", "\n", "&#13;", "&#10;", "&#xD;", "&#xA;"}) {
        EXPECT_EQ(lote.XmlEnvio.find(quebra), std::string::npos) << quebra;
    }
    // The break is removed without a space in its place, which joins "100" and "Bairro".
    EXPECT_NE(lote.XmlEnvio.find("Rua das Flores, 100Bairro Centro"), std::string::npos);
}

TEST_F(EventoNFe, KindWithoutDetailsAndRepeatedGroups) {
    // An unmapped kind has no details to write, so infEvento closes right after verEvento.
    NovoEvento(lote, TpcnTpEvento::teNaoMapeado);
    TInfEvento& prorrogacao = NovoEvento(lote, TpcnTpEvento::tePedProrrog1);
    prorrogacao.detEvento.nProt = "135240000012345";
    auto& item = prorrogacao.detEvento.itemPedido->New();
    // The item number becomes an attribute, while the quantity is an element with two decimals:
    // 1.5 gives 1.50.
    item.numItem = 3;
    item.qtdeItem = Currency::FromDouble(1.5);
    TInfEvento& conciliacao = NovoEvento(lote, TpcnTpEvento::teConcFinanceira);
    conciliacao.detEvento.verAplic = "1.0";
    auto& pag = conciliacao.detEvento.detPag->New();
    pag.vPag = Currency::FromDouble(150);
    pag.dPag = quorlen::platform::EncodeDate(2024, 3, 5);
    // With no card brand, detPag ends after the date. The indPag 0 and tPag 01 expected below come
    // from fields this test never sets.
    pag.tBand = TpcnBandeiraCartao::bcNenhum;
    lote.GerarXml();
    const std::string& x = lote.XmlEnvio;
    EXPECT_NE(x.find("<verEvento>1.00</verEvento></infEvento>"), std::string::npos);
    EXPECT_NE(x.find("<nProt>135240000012345</nProt><itemPedido numItem=\"3\"><qtdeItem>1.50</qtdeItem></itemPedido>"),
              std::string::npos);
    EXPECT_NE(x.find("<descEvento>ECONF</descEvento><verAplic>1.0</verAplic><detPag><indPag>0</indPag><tPag>01</tPag>"
                     "<vPag>150.00</vPag><dPag>2024-03-05</dPag></detPag>"),
              std::string::npos);
}

TEST_F(EventoNFe, FileNames) {
    lote.idLote = 12;
    EXPECT_EQ(lote.ObterNomeArquivo(TpcnTpEvento::teCCe), "12-cce.xml");
    EXPECT_EQ(lote.ObterNomeArquivo(TpcnTpEvento::teCancSubst), "12-can-eve.xml");
    EXPECT_EQ(lote.ObterNomeArquivo(TpcnTpEvento::teManifDestCiencia), "12-man-des.xml");
    // This kind takes its name from the key of the first event, so an empty batch raises a range
    // error. The three names above need only the batch number.
    EXPECT_THROW(lote.ObterNomeArquivo(TpcnTpEvento::teEPECNFe), quorlen::platform::ERangeError);
    NovaCCe(lote);
    // The argument chooses the suffix; the event in the batch is a correction letter and that
    // makes no difference.
    EXPECT_EQ(lote.ObterNomeArquivo(TpcnTpEvento::teEPECNFe), kChave55 + "-ped-epec.xml");
    EXPECT_EQ(lote.ObterNomeArquivo(TpcnTpEvento::teAtorInteressadoNFe), kChave55 + "-ator-inter.xml");
    // Written as try and catch because the message is checked as well as the type. FAIL() covers
    // the case where nothing is thrown.
    try {
        lote.ObterNomeArquivo(TpcnTpEvento::teInsucessoEntregaNFe);
        FAIL();
    } catch (const EventoException& e) {
        EXPECT_STREQ(e.what(), "Obter nome do arquivo de Evento não Implementado!");
    }
}

// Assigning a batch or options copies them: nothing is shared, so nothing is
// freed twice or changed behind the owner's back.
TEST_F(EventoNFe, AssigningCopiesEventsAndOptions) {
    TEventoNFe outro;
    NovaCCe(outro);
    outro.Evento.Items(0).signature.URI = "#x";
    lote.Evento = outro.Evento;
    // Changes the source after the copy; a shared event would show "alterada" in the fixture's
    // batch.
    outro.Evento.Items(0).InfEvento.chNFe = "alterada";
    outro.Evento.Items(0).signature.URI = "#y";
    EXPECT_EQ(lote.Evento.Items(0).InfEvento.chNFe, kChave55);
    EXPECT_EQ(lote.Evento.Items(0).signature.URI, "#x");
    // Assigning a list to itself must keep its event; a copy that emptied the target first would
    // lose it.
    lote.Evento = lote.Evento;
    EXPECT_EQ(lote.Evento.Count(), 1);

    quorlen::common::TDAZoXmlWriterOptions opcoes;
    opcoes.QuebraLinha = "|";
    lote.SetOpcoes(opcoes);
    // Changed after being handed over, so the batch must answer with its own copy.
    opcoes.QuebraLinha = "#";
    EXPECT_EQ(lote.ObterOpcoes().QuebraLinha, "|");
}
