// An event's signature check and its reader take the same characters from
// the same bytes, as the declaration says: an event in UTF-8 bytes declared
// ISO-8859-1 reads as a parser reads it, and its signature, made over the
// UTF-8 characters, fails for the check as for xmlsec1; the same event in
// ISO-8859-1 or UTF-16 bytes passes both and reads the signed text. An
// encoding the program does not read is refused by name.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "fiscal/nfe/eventos/EventoNFe.h"
#include "fiscal/nfe/eventos/RetEventoNFe.h"
#include "tests/nfe_component/componente/DAZoNFeTestSupport.h"
#include "tests/support/Reencoded.h"

namespace quorlen::test {
namespace {

constexpr const char* kCorrecao = "Correção do endereço & do número";

TEST(EventoNFeCodificacao, TheCheckAndTheReaderTakeTheCharactersTheDeclarationGives) {
    ComponenteNFe componente;
    const std::string assinado = CCeAssinada(componente.nfe.SSL());
    const std::optional<std::string> latin1 = InLatin1(DeclaringEncoding(assinado, "ISO-8859-1"));
    ASSERT_TRUE(latin1);
    const struct {
        const char* nome;
        std::string xml;
        // What the check says, "" when the signature holds, and what the
        // reader shows.
        std::string conferencia;
        std::string xCorrecao;
    } casos[] = {
        {"UTF-8 bytes declared ISO-8859-1", DeclaringEncoding(assinado, "ISO-8859-1"),
         "DigestValue não confere: o conteúdo assinado foi alterado", "CorreÃ§Ã£o do endereÃ§o & do nÃºmero"},
        {"ISO-8859-1 bytes declared ISO-8859-1", *latin1, "", kCorrecao},
        {"UTF-16 after its mark", InUtf16(DeclaringEncoding(assinado, "UTF-16"), false), "", kCorrecao},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        nfe::TEventoNFe eventos;
        ASSERT_NO_FATAL_FAILURE(
            ConfereELeEvento(componente.nfe.SSL(), caso.xml, caso.conferencia.empty(), caso.conferencia, eventos));
        EXPECT_EQ(eventos.Evento.Items(0).InfEvento.detEvento.xCorrecao, caso.xCorrecao);
    }
}

TEST(EventoNFeCodificacao, AnEncodingTheProgramDoesNotReadIsRefusedByName) {
    ComponenteNFe componente;
    const std::string xml = DeclaringEncoding(CCeAssinada(componente.nfe.SSL()), "Shift_JIS");
    const std::string motivo = "XML em codificação não suportada: \"Shift_JIS\"";
    std::string erro;
    EXPECT_FALSE(componente.nfe.SSL().VerificarAssinatura(xml, erro, "infEvento"));
    EXPECT_EQ(erro, motivo);
    nfe::TRetEventoNFe leitor;
    leitor.XmlRetorno = xml;
    EXPECT_FALSE(leitor.LerXml());
    EXPECT_EQ(leitor.xMotivo, motivo);
}

}  // namespace
}  // namespace quorlen::test
