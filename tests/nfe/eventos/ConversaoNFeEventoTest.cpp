#include <gtest/gtest.h>

#include <iterator>

#include "fiscal/common/ConversaoEvento.h"
#include "fiscal/nfe/eventos/ConversaoEventoNFe.h"

namespace quorlen::nfe {
namespace {

using EV = common::TpcnTpEvento;

// Every row of the NF-e table, read directly and written back through the
// general code table: the two tables must agree.
TEST(ConversaoNFeEvento, EveryCodeReadsItsKindAndWritesBack) {
    const struct {
        const char* codigo;
        EV valor;
    } casos[] = {
        {"-99999", EV::teNaoMapeado},
        {"110110", EV::teCCe},
        {"110111", EV::teCancelamento},
        {"110112", EV::teCancSubst},
        {"110140", EV::teEPECNFe},
        {"111500", EV::tePedProrrog1},
        {"111501", EV::tePedProrrog2},
        {"111502", EV::teCanPedProrrog1},
        {"111503", EV::teCanPedProrrog2},
        {"210200", EV::teManifDestConfirmacao},
        {"210210", EV::teManifDestCiencia},
        {"210220", EV::teManifDestDesconhecimento},
        {"210240", EV::teManifDestOperNaoRealizada},
        {"610600", EV::teRegistroCTe},
        {"610614", EV::teMDFeAutorizadoComCTe},
        {"790700", EV::teAverbacaoExportacao},
        {"990900", EV::teVistoriaSuframa},
        {"990910", EV::teConfInternalizacao},
        {"110180", EV::teComprEntrega},
        {"610554", EV::teRegPasAutMDFeComCte},
        {"610510", EV::teRegPasNfeProMDFe},
        {"610615", EV::teCancelamentoMDFeAutComCTe},
        {"610610", EV::teMDFeAutorizado},
        {"110130", EV::teComprEntregaNFe},
        {"110131", EV::teCancComprEntregaNFe},
        {"110150", EV::teAtorInteressadoNFe},
        {"610130", EV::teComprEntregaCTe},
        {"610131", EV::teCancComprEntregaCTe},
        {"610601", EV::teCTeCancelado},
        {"110192", EV::teInsucessoEntregaNFe},
        {"110193", EV::teCancInsucessoEntregaNFe},
        {"610514", EV::teRegPasNfeProMDFeCte},
        {"610500", EV::teRegistroPassagemNFe},
        {"110750", EV::teConcFinanceira},
        {"110751", EV::teCancConcFinanceira},
        {"510630", EV::teRegistroPassagemMDFe},
    };
    static_assert(std::size(casos) == 36);
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.codigo);
        bool ok = false;
        EXPECT_EQ(TextoParaTpEventoNFe(ok, caso.codigo), caso.valor);
        EXPECT_TRUE(ok);
        EXPECT_EQ(common::TpEventoParaCodigo(caso.valor), caso.codigo);
    }
}

TEST(ConversaoNFeEvento, CodeOutsideTheTable) {
    for (const char* codigo : {"110112 ", "999999", "", "110113", "240140"}) {
        SCOPED_TRACE(codigo);
        bool ok = true;
        EXPECT_EQ(TextoParaTpEventoNFe(ok, codigo), EV::teNaoMapeado);
        EXPECT_FALSE(ok);
    }
}

TEST(ConversaoNFeEvento, RegisteredUnderNFeInAnyLetterCase) {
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
