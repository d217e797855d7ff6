#pragma once
// Helpers of the NF-e component's tests: a component that signs with the test
// A1, finds its schemas in the official package and keeps its files in a
// folder of its own, and the fixtures as texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "fiscal/nfe/eventos/EventoNFe.h"
#include "fiscal/nfe_component/componente/DAZoNFe.h"
#include "tests/nfe_component/ssl/SSLTestSupport.h"
#include "tests/support/TestCertificates.h"
#include "tests/support/TestSupport.h"

namespace quorlen::test {

inline constexpr const char* kCSC = "0123456789ABCDEF0123456789ABCDEF";

class ComponenteNFe {
public:
    ComponenteNFe() {
        ConfigurarA1(nfe.SSL());
        auto& conf = nfe.Configuracoes();
        conf.Arquivos().SetPathSchemas(SchemaPath("nfe_PL_009_V4").string());
        conf.Arquivos().SetPathSalvar(pasta.string());
        conf.Arquivos().PathNFe = pasta.string();
        conf.Arquivos().Salvar = false;
        conf.Geral().SetIdCSC("000001");
        conf.Geral().SetCSC(kCSC);
    }
    ~ComponenteNFe() { std::filesystem::remove_all(pasta); }
    ComponenteNFe(const ComponenteNFe&) = delete;
    ComponenteNFe& operator=(const ComponenteNFe&) = delete;

    // The set's only document after loading the text, issued under the test
    // A1's CNPJ so that the certificate check lets it be signed.
    nfecomp::NotaFiscal& Carregar(const std::string& xml) {
        nfe.NotasFiscais().Clear();
        nfe.NotasFiscais().LoadFromString(xml);
        nfecomp::NotaFiscal& nota = nfe.NotasFiscais().Items(0);
        nota.NFe().Emit.CNPJCPF = kCnpjA1;
        return nota;
    }

    std::filesystem::path pasta = MakeTempDir("quorlen-nfe");
    nfecomp::TDAZoNFe nfe;
};

inline std::string Fixture(const std::string& nome) { return ReadFile(FixturePath("nfe/" + nome)); }

// The stored correction letter signed with the test A1 in place of the
// fixture's placeholder signature.
inline std::string CCeAssinada(nfecomp::TDFeSSL& ssl) {
    std::string guardado = Fixture("eventos/procEventoNFe-cce.xml");
    const size_t inicio = guardado.find("<Signature");
    guardado.erase(inicio, guardado.find("</Signature>") + 12 - inicio);
    return ssl.Assinar(guardado, "evento", "infEvento");
}

// A signed event's variant judged first by xmlsec1, which accepts it or not
// as xmlsecAceita says, and by the component's check, whose message is
// conferencia ("" when the signature holds); then read into eventos, where
// it is the one event.
inline void ConfereELeEvento(nfecomp::TDFeSSL& ssl, const std::string& xml, bool xmlsecAceita,
                             const std::string& conferencia, nfe::TEventoNFe& eventos) {
    const CommandResult xmlsec = XmlsecVerifica(xml, "infEvento");
    EXPECT_EQ(xmlsec.exitCode == 0, xmlsecAceita) << xmlsec.output;
    std::string erro;
    EXPECT_EQ(ssl.VerificarAssinatura(xml, erro, "infEvento"), conferencia.empty());
    EXPECT_EQ(erro, conferencia);
    EXPECT_TRUE(eventos.LerXMLFromString(xml));
    ASSERT_EQ(eventos.Evento.Count(), 1);
}

// The NFe element of a signed text, a note or an nfeProc, from its start tag
// through its end tag as written (fim).
inline std::string ElementoNFe(const std::string& xml, const std::string& fim = "</NFe>") {
    const size_t de = xml.find("<NFe");
    return xml.substr(de, xml.find(fim, de) + fim.size() - de);
}

// A batch request holding the documents given, as they stand.
inline std::string LoteEnviNFe(const std::string& documentos) {
    return "<enviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><idLote>1</idLote>"
           "<indSinc>1</indSinc>" +
           documentos + "</enviNFe>";
}

}  // namespace quorlen::test
