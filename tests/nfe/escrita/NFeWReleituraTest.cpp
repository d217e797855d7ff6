// Read -> write -> read over every complete 4.00 document among the fixtures:
// the written text passes the official schema, reads back into the same model
// (the writer's own changes to the model included), and writing it again gives
// the same bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/TimeZone.h"
#include "tests/nfe/support/NFeIdaEVolta.h"
#include "tests/support/ProcessGuards.h"
#include "tests/support/TestSupport.h"

namespace quorlen::nfe {
namespace {

using namespace test;

// The NF-e fixtures of layout 4.00 that hold a whole document: the schema
// requires at least one item, so the writer's item-less golden files are not
// among them. The documents shaped like real emitters' output (reais/) have a
// test of their own.
std::vector<std::filesystem::path> DocumentosCompletos() {
    std::vector<std::filesystem::path> arquivos;
    for (const auto& entrada : std::filesystem::directory_iterator(test::FixturePath("nfe"))) {
        if (entrada.path().extension() != ".xml") continue;
        const std::string texto = test::ReadFile(entrada.path());
        if (texto.find("<infNFe versao=\"4.00\"") != std::string::npos && texto.find("<det ") != std::string::npos)
            arquivos.push_back(entrada.path());
    }
    return arquivos;
}

class NFeWReleituraTest : public ::testing::Test {
protected:
    // The fixtures are dated in the offset of São Paulo; the state's own zone
    // gives it for every date they hold.
    test::TimeZoneGuard fuso_{{platform::TTimeZoneModoDeteccao::tzPCN, ""}};
};

TEST_F(NFeWReleituraTest, EveryCompleteFixtureIsWrittenValidAndReadsAndWritesBackTheSame) {
    const auto arquivos = DocumentosCompletos();
    ASSERT_FALSE(arquivos.empty());
    for (const auto& arquivo : arquivos) {
        SCOPED_TRACE(arquivo.filename().string());
        TNFe original;
        Ler(original, test::ReadFile(arquivo));
        const std::string primeira = Escrever(original);
        AplicarMudancasDoEscritor(original);

        EXPECT_EQ(ErrosDeEsquemaDoDocumento(primeira), "");

        TNFe relido;
        Ler(relido, primeira);
        ConferirModelos(original, relido);

        const std::string segunda = Escrever(relido);
        TNFe terceiroModelo;
        Ler(terceiroModelo, segunda);
        const std::string terceira = Escrever(terceiroModelo);
        EXPECT_EQ(segunda, primeira);
        EXPECT_EQ(terceira, segunda);
    }
}

}  // namespace
}  // namespace quorlen::nfe
