#include <gtest/gtest.h>

#include <set>
#include <string>

#include "fiscal/common/conversao/ConversaoEvento.h"
#include "fiscal/nfe/eventos/ConversaoEventoNFe.h"
#include "tests/nfe/support/EsquemaNFe.h"

namespace quorlen::nfe {
namespace {

using EV = common::TpcnTpEvento;

// The event codes of the official schema package's layouts, each read as the
// kind whose code the general table writes. The package also holds the
// authority's own replies to an extension request (411500 to 411503), which
// the NF-e table leaves to the authority's records and does not read.
TEST(ConversaoNFeEvento, TheSchemaPackagesEventCodesReadAsTheKindsThatWriteThem) {
    const std::set<std::string> naoLidos = {"411500", "411501", "411502", "411503"};
    const std::set<std::string> doPacote = test::CodigosNoPacote("tpEvento");
    for (const std::string& codigo : naoLidos) EXPECT_TRUE(doPacote.count(codigo)) << codigo;
    for (const std::string& codigo : doPacote) {
        SCOPED_TRACE(codigo);
        bool ok = false;
        const EV valor = TextoParaTpEventoNFe(ok, codigo);
        if (naoLidos.count(codigo)) {
            EXPECT_FALSE(ok);
            continue;
        }
        EXPECT_TRUE(ok);
        EXPECT_EQ(common::TpEventoParaCodigo(valor), codigo);
    }
    // The one code of the package that the general table writes for two
    // kinds reads as the NF-e's.
    bool ok = false;
    EXPECT_EQ(TextoParaTpEventoNFe(ok, "110112"), EV::teCancSubst);
}

// Every row of the NF-e table, read directly and written back through the
// general code table: the two tables must agree.
TEST(ConversaoNFeEvento, EveryCodeReadsItsKindAndWritesBack) {
    for (const auto& linha : TabelaTpEventoNFe()) {
        SCOPED_TRACE(std::string(linha.Texto));
        bool ok = false;
        EXPECT_EQ(TextoParaTpEventoNFe(ok, linha.Texto), linha.Valor);
        EXPECT_TRUE(ok);
        EXPECT_EQ(common::TpEventoParaCodigo(linha.Valor), linha.Texto);
    }
}

TEST(ConversaoNFeEvento, ACodeOutsideTheTableIsNotMapped) {
    for (const char* codigo : {"110112 ", "999999", "", "110113", "240140"}) {
        SCOPED_TRACE(codigo);
        bool ok = true;
        EXPECT_EQ(TextoParaTpEventoNFe(ok, codigo), EV::teNaoMapeado);
        EXPECT_FALSE(ok);
    }
}

TEST(ConversaoNFeEvento, TheConverterIsRegisteredUnderNFeInAnyLetterCase) {
    RegistrarConversorTpEventoNFe();
    for (const char* tipo : {"NFe", "nfe", "NFE"}) {
        SCOPED_TRACE(tipo);
        bool ok = false;
        EXPECT_EQ(common::TextoParaTpEventoDFe(ok, "210210", tipo), EV::teManifDestCiencia);
        EXPECT_TRUE(ok);
        ok = true;
        EXPECT_EQ(common::TextoParaTpEventoDFe(ok, "999999", tipo), EV::teNaoMapeado);
        EXPECT_FALSE(ok);
    }
}

EV LerTudoComoCCe(bool& ok, std::string_view) {
    ok = true;
    return EV::teCCe;
}

TEST(ConversaoNFeEvento, SecondRegistrationAddsNothing) {
    RegistrarConversorTpEventoNFe();
    RegistrarConversorTpEventoNFe();
    common::RegistrarConversorTpEvento(&LerTudoComoCCe, "nfe");
    bool ok = false;
    EXPECT_EQ(common::TextoParaTpEventoDFe(ok, "110111", "NFe"), EV::teCancelamento);
    EXPECT_TRUE(ok);
}

}  // namespace
}  // namespace quorlen::nfe
