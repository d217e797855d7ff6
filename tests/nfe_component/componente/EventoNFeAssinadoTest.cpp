// A signed event reads the same whatever its signature does not see: an
// evento or retEvento of another namespace placed first is another
// document's, and the signature read is the one beside the event's infEvento,
// in a stored event as in a bare one, and a reference that names infEvento by
// another attribute than its Id is refused. xmlsec1 verifies every signed
// variant.
#include <gtest/gtest.h>

#include <string>

#include "fiscal/nfe/eventos/EventoNFe.h"
#include "platform/Text.h"
#include "platform/Xml.h"
#include "tests/nfe_component/componente/DAZoNFeTestSupport.h"

namespace quorlen::test {
namespace {

constexpr const char* kChave = "35240312345678000195550010000001231123456789";

// The DigestValue the signer wrote, as a parser reads it.
std::string DigestoAssinado(const std::string& xml) {
    platform::XmlDocument documento;
    documento.LoadFromXml(xml);
    for (const platform::XmlNode& evento : documento.Root().FindAll("evento"))
        if (evento.NamespaceUri() == "http://www.portalfiscal.inf.br/nfe")
            return evento.FindAnyNs("Signature")
                .FindAnyNs("SignedInfo")
                .FindAnyNs("Reference")
                .FindAnyNs("DigestValue")
                .Text();
    return {};
}

TEST(EventoNFeAssinado, AnEventOrAnswerOfAnotherNamespaceFirstIsNotReadAndTheSignatureIsTheEvents) {
    ComponenteNFe componente;
    const std::string assinado = CCeAssinada(componente.nfe.SSL());
    const std::string outraChave = "41240399999999000191550010000009991000000010";
    const std::string forjado = "<evento xmlns=\"urn:outro\" versao=\"1.00\"><infEvento Id=\"ID110111" + outraChave +
                                "99\"><chNFe>" + outraChave +
                                "</chNFe><tpEvento>110111</tpEvento><nSeqEvento>9</nSeqEvento><detEvento><xJust>"
                                "FORJADO</xJust></detEvento></infEvento></evento>";
    const std::string forjadoSemInfEvento = "<evento xmlns=\"urn:outro\" versao=\"1.00\"><chNFe>" + outraChave +
                                            "</chNFe><detEvento><xJust>FORJADO</xJust></detEvento></evento>";
    const std::string retornoForjado =
        "<retEvento xmlns=\"urn:outro\" versao=\"1.00\"><infEvento Id=\"ID999\"><cStat>135</cStat><chNFe>" +
        std::string(kChave) + "</chNFe><nProt>999999999999999</nProt></infEvento></retEvento>";
    // The check counts an infEvento under another evento, of whatever
    // namespace, as a second document: it refuses to say which one it vouches
    // for, while the reader reads the NF-e's.
    const std::string ambiguo =
        "O XML é um lote de 2 documentos, cada um com seu elemento <infEvento>: a assinatura de cada documento é "
        "verificada em separado";
    const struct {
        const char* nome;
        std::string xml;
        std::string conferencia;
    } casos[] = {
        {"as signed", assinado, ""},
        {"an evento of another namespace first", platform::ReplaceAll(assinado, "<evento ", forjado + "<evento "),
         ambiguo},
        {"an evento of another namespace first, without infEvento",
         platform::ReplaceAll(assinado, "<evento ", forjadoSemInfEvento + "<evento "), ""},
        {"a retEvento of another namespace first",
         platform::ReplaceAll(assinado, "<retEvento ", retornoForjado + "<retEvento "), ""},
        {"blanks in the event's tags",
         platform::ReplaceAll(platform::ReplaceAll(assinado, "</evento>", "</evento >"), "</infEvento>\n    <Signature",
                              "</infEvento\r\n>\n    <Signature"),
         ""},
    };
    const std::string digesto = DigestoAssinado(assinado);
    ASSERT_FALSE(digesto.empty());
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        nfe::TEventoNFe eventos;
        ASSERT_NO_FATAL_FAILURE(ConfereELeEvento(componente.nfe.SSL(), caso.xml, true, caso.conferencia, eventos));
        const nfe::TInfEventoCollectionItem& item = eventos.Evento.Items(0);
        EXPECT_EQ(item.InfEvento.chNFe, kChave);
        EXPECT_EQ(item.InfEvento.tpEvento, common::TpcnTpEvento::teCCe);
        EXPECT_EQ(item.InfEvento.nSeqEvento, 1);
        EXPECT_EQ(item.InfEvento.detEvento.xCorrecao, "Correção do endereço & do número");
        EXPECT_EQ(item.RetInfEvento.nProt, "135240000054321");
        EXPECT_EQ(item.signature.URI, "#ID110110" + std::string(kChave) + "01");
        EXPECT_EQ(item.signature.DigestValue, digesto);
        EXPECT_FALSE(item.signature.SignatureValue.empty());
        EXPECT_FALSE(item.signature.X509Certificate.empty());
    }
}

// An event signed by a prefixed x:Id written before its Id holds for xmlsec1,
// which takes the first attribute named Id it meets; the event's Id is read
// from the attribute of no namespace, and the check refuses a reference that
// names another.
TEST(EventoNFeAssinado, ASignatureWhoseReferenceNamesAnotherAttributeThanTheIdIsRefused) {
    ComponenteNFe componente;
    const std::string id = "ID110110" + std::string(kChave) + "01";
    const std::string outroId =
        "ID11011041240399999999000191550010000009991000000010"
        "01";
    const std::string comXId = platform::ReplaceAll(CCeAssinada(componente.nfe.SSL()), "<infEvento Id=\"" + id,
                                                    "<infEvento xmlns:x=\"urn:x\" x:Id=\"" + outroId + "\" Id=\"" + id);
    const std::string xml = XmlsecAssina(comXId, "evento", "infEvento", outroId);
    ASSERT_FALSE(xml.empty());
    nfe::TEventoNFe eventos;
    ASSERT_NO_FATAL_FAILURE(ConfereELeEvento(componente.nfe.SSL(), xml, true,
                                             "A referência da assinatura (\"#" + outroId +
                                                 "\") nomeia o atributo x:Id de <infEvento>, não o seu Id (\"" + id +
                                                 "\")",
                                             eventos));
    EXPECT_EQ(eventos.Evento.Items(0).InfEvento.id, id);
}

// A certificate where the signature's layout has none (inside KeyValue, or
// an X509Certificate before KeyInfo) is never shown as the signer's: the
// one of X509Data is, as xmlsec1 takes it, or the event is refused with the
// reason where xmlsec1 refuses it too.
TEST(EventoNFeAssinado, ACertificateOutOfTheSignaturesLayoutIsNeverTheSigners) {
    ComponenteNFe componente;
    const std::string assinado = CCeAssinada(componente.nfe.SSL());
    nfe::TEventoNFe original;
    ASSERT_TRUE(original.LerXMLFromString(assinado));
    const std::string doAssinante = original.Evento.Items(0).signature.X509Certificate;
    ASSERT_FALSE(doAssinante.empty());
    const std::string certificado = "<X509Certificate>Rk9SSkFETw==</X509Certificate>";
    const struct {
        const char* nome;
        std::string xml;
        std::string motivo;
        bool xmlsecAceita;
    } casos[] = {
        {"a certificate inside KeyValue, before X509Data",
         platform::ReplaceAll(assinado, "<KeyInfo>", "<KeyInfo><KeyValue>" + certificado + "</KeyValue>"), "", true},
        {"an X509Certificate before KeyInfo", platform::ReplaceAll(assinado, "<KeyInfo>", certificado + "<KeyInfo>"),
         "Assinatura inválida: elemento <X509Certificate> inesperado em <Signature>", false},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        ASSERT_NE(caso.xml, assinado);
        const CommandResult xmlsec = XmlsecVerifica(caso.xml, "infEvento");
        EXPECT_EQ(xmlsec.exitCode == 0, caso.xmlsecAceita) << xmlsec.output;
        nfe::TEventoNFe eventos;
        if (caso.motivo.empty()) {
            EXPECT_TRUE(eventos.LerXMLFromString(caso.xml));
            ASSERT_EQ(eventos.Evento.Count(), 1);
            EXPECT_EQ(eventos.Evento.Items(0).signature.X509Certificate, doAssinante);
            continue;
        }
        EXPECT_EQ(Mensagem([&] { eventos.LerXMLFromString(caso.xml); }), caso.motivo);
        EXPECT_EQ(eventos.Evento.Count(), 0);
    }
}

}  // namespace
}  // namespace quorlen::test
