// The CF-e writer against golden texts written by hand from the field
// tables: both coupons, full and sale data, plain and indented.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "fiscal/cfe_sat/cfe/CFeW.h"
#include "tests/cfe_sat/support/CFeModelos.h"
#include "tests/support/TestSupport.h"

namespace quorlen::test {
namespace {

struct TCasoGolden {
    const char* arquivo;
    std::function<void(sat::TCFe&)> preencher;
    bool ApenasTagsAplicacao;
    bool IdentarXML;
};

// The application builds its sale data before the device signs anything.
void NormalSemAssinatura(sat::TCFe& cfe) {
    PreencherCFeNormal(cfe);
    cfe.signature.Clear();
}

TEST(CFeW, WritesTheGoldenTextsByteForByteWithoutAlerts) {
    const TCasoGolden casos[] = {
        {"cfe-normal-completo.xml", PreencherCFeNormal, false, false},
        {"cfe-normal-completo-indentado.xml", PreencherCFeNormal, false, true},
        {"cfe-normal-dadosvenda.xml", NormalSemAssinatura, true, false},
        {"cfe-normal-dadosvenda-indentado.xml", NormalSemAssinatura, true, true},
        {"cfe-simples-completo.xml", PreencherCFeSimples, false, false},
        {"cfe-simples-completo-indentado.xml", PreencherCFeSimples, false, true},
        {"cfe-simples-dadosvenda.xml", PreencherCFeSimples, true, false},
        {"cfe-simples-dadosvenda-indentado.xml", PreencherCFeSimples, true, true},
    };
    for (const TCasoGolden& caso : casos) {
        SCOPED_TRACE(caso.arquivo);
        sat::TCFe cfe;
        caso.preencher(cfe);
        sat::TCFeW escritor(cfe);
        escritor.Gerador.Opcoes.IdentarXML = caso.IdentarXML;
        EXPECT_TRUE(escritor.GerarXml(caso.ApenasTagsAplicacao));
        for (const std::string& alerta : escritor.Gerador.ListaDeAlertas) ADD_FAILURE() << alerta;
        EXPECT_EQ(escritor.Gerador.ArquivoFormatoXML, ReadFile(FixturePath(std::string("cfe/") + caso.arquivo)));
    }
}

}  // namespace
}  // namespace quorlen::test
