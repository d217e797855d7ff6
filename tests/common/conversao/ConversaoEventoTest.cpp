/*
 * Checks the code and the name of each event kind, and the registry that turns a code back into a
 * kind. Writing needs only the enum member, but several codes stand for two kinds, so reading goes
 * through a converter registered for the kind of document. The tests register converters under
 * made-up document names, and those registrations are not undone here, so the names must not be
 * reused for other purposes in the same program.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <string_view>

#include "fiscal/common/conversao/ConversaoEvento.h"

namespace quorlen::common {
namespace {

using EV = TpcnTpEvento;

TEST(ConversaoEvento, EveryKindHasItsCodeAndName) {
    // Shared codes are expected: 110112, 110115, 110116, 110117, 240140,
    // 240150 and 240170 stand for two kinds each.
    const struct {
        // Rows follow the declaration order of the enum, because the loop compares each row's
        // position with the member's ordinal.
        EV valor;
        // Kept as text because the value is compared as written: "000000" would lose its zeros as
        // a number.
        const char* codigo;
        // Empty where the kind has no name of its own. Names are not always the member without its
        // prefix: teCancSubst gives "CancelamentoPorSubstituicao", and teautorizadoRedespIntermed
        // gives a capital A. They have to be checked one by one for that reason.
        const char* nome;
    } casos[] = {
        {EV::teNaoMapeado, "-99999", "NaoMapeado"},
        {EV::teCCe, "110110", "CCe"},
        {EV::teCancelamento, "110111", "Cancelamento"},
        {EV::teManifDestConfirmacao, "210200", "ManifDestConfirmacao"},
        {EV::teManifDestCiencia, "210210", "ManifDestCiencia"},
        {EV::teManifDestDesconhecimento, "210220", "ManifDestDesconhecimento"},
        {EV::teManifDestOperNaoRealizada, "210240", "ManifDestOperNaoRealizada"},
        {EV::teEncerramento, "110112", "Encerramento"},
        {EV::teEPEC, "110113", "EPEC"},
        {EV::teInclusaoCondutor, "110114", "InclusaoCondutor"},
        {EV::teMultiModal, "110160", "MultiModal"},
        {EV::teRegistroPassagem, "310620", "RegistroPassagem"},
        {EV::teRegistroPassagemBRId, "510620", "RegistroPassagemBRId"},
        {EV::teEPECNFe, "110140", "EPECNFe"},
        {EV::teRegistroCTe, "610600", "RegistroCTe"},
        {EV::teRegistroPassagemNFeCancelado, "610501", "RegistroPassagemNFeCancelado"},
        {EV::teRegistroPassagemNFeRFID, "610550", "RegistroPassagemNFeRFID"},
        {EV::teCTeCancelado, "610601", "CTeCancelado"},
        {EV::teMDFeCancelado, "610611", "MDFeCancelado"},
        {EV::teVistoriaSuframa, "990900", "VistoriaSuframa"},
        {EV::tePedProrrog1, "111500", "PedProrrog1"},
        {EV::tePedProrrog2, "111501", "PedProrrog2"},
        {EV::teCanPedProrrog1, "111502", "CanPedProrrog1"},
        {EV::teCanPedProrrog2, "111503", "CanPedProrrog2"},
        {EV::teEventoFiscoPP1, "411500", "EventoFiscoPP1"},
        {EV::teEventoFiscoPP2, "411501", "EventoFiscoPP2"},
        {EV::teEventoFiscoCPP1, "411502", "EventoFiscoCPP1"},
        {EV::teEventoFiscoCPP2, "411503", "EventoFiscoCPP2"},
        {EV::teRegistroPassagemNFe, "610500", "RegistroPassagemNFe"},
        {EV::teConfInternalizacao, "990910", "ConfInternalizacao"},
        {EV::teCTeAutorizado, "000000", "CTeAutorizado"},
        {EV::teMDFeAutorizado, "610610", "MDFeAutorizado"},
        {EV::tePrestDesacordo, "610110", "PrestDesacordo"},
        {EV::teGTV, "110170", "GTV"},
        {EV::teMDFeAutorizado2, "310610", "MDFeAutorizado2"},
        {EV::teNaoEmbarque, "110115", "NaoEmbarque"},
        {EV::teMDFeCancelado2, "310611", "MDFeCancelado2"},
        {EV::teMDFeAutorizadoComCTe, "610614", "MDFeAutorizadoComCTe"},
        {EV::teRegPasNfeProMDFe, "610510", "RegPasNfeProMDFe"},
        {EV::teRegPasNfeProMDFeCte, "610514", "RegPasNfeProMDFeCte"},
        {EV::teRegPasAutMDFeComCte, "610554", "RegPasAutMDFeComCte"},
        {EV::teCancelamentoMDFeAutComCTe, "610615", "CancelamentoMDFeAutComCTe"},
        {EV::teAverbacaoExportacao, "790700", "AverbacaoExportacao"},
        {EV::teAutCteComplementar, "240130", "AutCteComplementar"},
        {EV::teCancCteComplementar, "240131", "CancCteComplementar"},
        {EV::teCTeSubstituicao, "240140", "CTeSubstituicao"},
        {EV::teCTeAnulacao, "240150", "CTeAnulacao"},
        {EV::teLiberacaoEPEC, "240160", "LiberacaoEPEC"},
        {EV::teLiberacaoPrazoCanc, "240170", "LiberacaoPrazoCanc"},
        {EV::teAutorizadoRedespacho, "440130", "AutorizadoRedespacho"},
        {EV::teautorizadoRedespIntermed, "440140", "AutorizadoRedespIntermed"},
        {EV::teAutorizadoSubcontratacao, "440150", "AutorizadoSubcontratacao"},
        {EV::teautorizadoServMultimodal, "440160", "AutorizadoServMultimodal"},
        {EV::teCancSubst, "110112", "CancelamentoPorSubstituicao"},
        {EV::teAlteracaoPoltrona, "110116", "AlteracaoPoltrona"},
        {EV::teComprEntrega, "110180", ""},
        {EV::teCancComprEntrega, "110181", ""},
        {EV::teInclusaoDFe, "110115", ""},
        {EV::teAutorizadoSubstituicao, "240140", ""},
        {EV::teAutorizadoAjuste, "240150", ""},
        {EV::teLiberacaoPrazoCancelado, "240170", ""},
        {EV::tePagamentoOperacao, "110116", ""},
        {EV::teExcessoBagagem, "110117", "ExcessoBagagem"},
        {EV::teEncerramentoFisco, "310112", "EncerramentoFisco"},
        {EV::teComprEntregaNFe, "110130", "ComprEntregaNFe"},
        {EV::teCancComprEntregaNFe, "110131", "CancComprEntregaNFe"},
        {EV::teAtorInteressadoNFe, "110150", "AtorInteressadoNFe"},
        {EV::teComprEntregaCTe, "610130", "ComprEntregaCTe"},
        {EV::teCancComprEntregaCTe, "610131", "CancComprEntregaCTe"},
        {EV::teConfirmaServMDFe, "110117", ""},
        {EV::teAlteracaoPagtoServMDFe, "110118", ""},
        {EV::teCancPrestDesacordo, "610111", "CancPrestDesacordo"},
        {EV::teInsucessoEntregaCTe, "110190", "InsucessoEntregaCTe"},
        {EV::teCancInsucessoEntregaCTe, "110191", "CancInsucessoEntregaCTe"},
        {EV::teInsucessoEntregaNFe, "110192", ""},
        {EV::teCancInsucessoEntregaNFe, "110193", ""},
        {EV::teConcFinanceira, "110750", "ConcFinanceira"},
        {EV::teCancConcFinanceira, "110751", "CancConcFinanceira"},
        {EV::teRegistroPassagemMDFe, "510630", "RegistroPassagemMDFe"},
    };
    // A new member needs a row at its own position and this count raised with it.
    static_assert(std::size(casos) == 79);
    for (std::size_t i = 0; i < std::size(casos); ++i) {
        const auto& caso = casos[i];
        SCOPED_TRACE(caso.codigo);
        // Catches a row out of place or a member inserted in the middle of the enum: teCCe must be
        // at 1 and teCancelamento at 2, and one insertion would shift the rows after it. Stored or
        // exchanged ordinals would shift in the same way.
        EXPECT_EQ(static_cast<std::size_t>(caso.valor), i);
        // This direction has one answer per kind even where a code is shared: teEncerramento and
        // teCancSubst both give "110112". Going back from "110112" alone could not tell them
        // apart.
        EXPECT_EQ(TpEventoParaCodigo(caso.valor), caso.codigo);
        EXPECT_EQ(TpEventoParaNome(caso.valor), caso.nome);
    }
}

// Converters of made-up document kinds, so that these tests do not depend on
// (or disturb) the kinds that the program registers.
EV LerComoCCe(bool& ok, std::string_view texto) {
    // Only "1" is accepted, so the test can see both a success and a refusal pass through the
    // registry.
    ok = texto == "1";
    return ok ? EV::teCCe : EV::teNaoMapeado;
}

// Accepts whatever it is given and answers with another kind. If it ever took the place of
// LerComoCCe, "1" would give teCancelamento and "2" would be accepted, so the test would fail on
// both.
EV LerComoCancelamento(bool& ok, std::string_view) {
    ok = true;
    return EV::teCancelamento;
}

TEST(ConversaoEvento, RegistryKeepsTheFirstConverterOfAKind) {
    RegistrarConversorTpEvento(&LerComoCCe, "TesteDFe");
    // The same document name in another case counts as already registered. The second converter is
    // dropped without an error, so the order of registration decides which one answers.
    RegistrarConversorTpEvento(&LerComoCancelamento, "testedfe");
    // The lookup ignores case as well, including a spelling that was never registered, "TESTEDFE".
    for (const char* tipo : {"TesteDFe", "TESTEDFE", "testedfe"}) {
        SCOPED_TRACE(tipo);
        bool ok = false;
        EXPECT_EQ(TextoParaTpEventoDFe(ok, "1", tipo), EV::teCCe);
        EXPECT_TRUE(ok);
        // Set to true before the refused text, so the false below must come from the converter's
        // own answer passed on by the registry.
        ok = true;
        EXPECT_EQ(TextoParaTpEventoDFe(ok, "2", tipo), EV::teNaoMapeado);
        EXPECT_FALSE(ok);
    }
}

TEST(ConversaoEvento, UnregisteredKindGivesNaoMapeado) {
    bool ok = true;
    // "110111" is the code of teCancelamento in the table above, but without a converter for this
    // document kind there is no fallback to that table: the answer is teNaoMapeado with ok false.
    // Callers have to check ok, or make sure the converter is registered first.
    EXPECT_EQ(TextoParaTpEventoDFe(ok, "110111", "TipoSemConversor"), EV::teNaoMapeado);
    EXPECT_FALSE(ok);
}

}  // namespace
}  // namespace quorlen::common
