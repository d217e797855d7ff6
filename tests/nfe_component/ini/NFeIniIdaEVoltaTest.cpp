// Notes read from XML fixtures (layout 4.00, NF-e and NFC-e, hand-made and
// shaped like real emitters' output) survive model -> INI -> model, and
// writing the model read back gives the same text again.
#include <gtest/gtest.h>

#include <string>

#include "fiscal/nfe_component/ini/NFeIni.h"
#include "tests/nfe/NFeComparacao.h"
#include "tests/nfe_component/ini/NFeIniTeste.h"

namespace quorlen::nfecomp {
namespace {

using namespace nfe;

class NFeIniIdaEVolta : public testing::TestWithParam<const char*> {};

TEST_P(NFeIniIdaEVolta, TheNoteComesBackAndTheTextIsWrittenAgainTheSame) {
    auto original = test::LerXmlDeExemplo(GetParam());
    const std::string escrito = test::GerarIni(*original);
    const auto relida = test::LerIni(escrito);

    test::SemOQueOFormularioNaoLeva(*original);
    test::SemGruposDeImpostosEFechamento(*original);
    nfe::teste::ConferirDocumento(*original, *relida);

    relida->infNFe.ID = test::LerXmlDeExemplo(GetParam())->infNFe.ID;
    EXPECT_EQ(test::GerarIni(*relida), escrito);
}

INSTANTIATE_TEST_SUITE_P(Exemplos, NFeIniIdaEVolta,
                         testing::Values("nfeProc-55-v400-completo.xml", "nfeProc-55-v400.xml",
                                         "nfeProc-55-v400-escritor.xml", "nfeProc-55-v400-itens.xml",
                                         "NFe-65-v400-escritor.xml", "NFe-65-v400-itens.xml",
                                         "reais/NFe-65-nfce-contingencia-offline.xml", "reais/nfeProc-55-devolucao.xml",
                                         "reais/nfeProc-55-icmspart-icmsst.xml", "reais/nfeProc-55-simples-nacional.xml",
                                         "reais/nfeProc-55-venda-interestadual-difal.xml",
                                         "reais/nfeProc-65-nfce-simples-pdv.xml"));

}  // namespace
}  // namespace quorlen::nfecomp
