// A note written to the INI form and read back through the document set holds
// the XML generated from what was read, and that XML signs and validates
// against the official schema package.
#include <gtest/gtest.h>

#include <string>

#include "fiscal/nfe_component/componente/NotasFiscais.h"
#include "tests/nfe_component/componente/DAZoNFeTestSupport.h"

namespace quorlen::test {
namespace {

class NotaFiscalIni : public ::testing::TestWithParam<const char*> {
protected:
    ComponenteNFe componente_;
};

TEST_P(NotaFiscalIni, TheNoteReadFromItsIniHoldsTheGeneratedXmlWhichSignsAndValidates) {
    const std::string ini = componente_.Carregar(Fixture(GetParam())).GerarNFeIni();
    nfecomp::TNotasFiscais& notas = componente_.nfe.NotasFiscais();
    notas.Clear();
    ASSERT_TRUE(notas.LoadFromIni(ini));
    ASSERT_EQ(notas.Count(), 1);

    nfecomp::NotaFiscal& lida = notas.Items(0);
    const std::string guardado = lida.XML();
    EXPECT_FALSE(guardado.empty());
    EXPECT_EQ(lida.GerarXML(), guardado);

    lida.Assinar();
    EXPECT_NO_THROW(lida.Validar()) << lida.ErroValidacaoCompleto();
    EXPECT_TRUE(lida.VerificarAssinatura()) << lida.ErroValidacao();
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, NotaFiscalIni,
    ::testing::Values("NFe-65-v400-escritor.xml", "NFe-65-v400-itens.xml", "nfeProc-55-v400-completo.xml",
                      "nfeProc-55-v400-escritor.xml", "nfeProc-55-v400-itens.xml", "nfeProc-55-v400.xml",
                      "reais/NFe-65-nfce-contingencia-offline.xml", "reais/nfeProc-55-devolucao.xml",
                      "reais/nfeProc-55-icmspart-icmsst.xml", "reais/nfeProc-55-simples-nacional.xml",
                      "reais/nfeProc-55-venda-interestadual-difal.xml", "reais/nfeProc-65-nfce-simples-pdv.xml"));

}  // namespace
}  // namespace quorlen::test
