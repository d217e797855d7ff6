// The event kinds' codes and names, and the registry of the per-document
// converters that read codes back.
#include "fiscal/common/conversao/ConversaoEvento.h"

#include <utility>
#include <vector>

#include "fiscal/common/conversao/ConversaoEngine.h"
#include "platform/Text.h"

namespace quorlen::common {
namespace {

using EV = TpcnTpEvento;

// One row per kind, in member order: the code is found by the ordinal. Some
// codes stand twice because different document kinds gave them different
// meanings.
constexpr TLinhaConversao<EV> kCodigosTpEvento[] = {
    {"-99999", EV::teNaoMapeado},
    {"110110", EV::teCCe},
    {"110111", EV::teCancelamento},
    {"210200", EV::teManifDestConfirmacao},
    {"210210", EV::teManifDestCiencia},
    {"210220", EV::teManifDestDesconhecimento},
    {"210240", EV::teManifDestOperNaoRealizada},
    {"110112", EV::teEncerramento},
    {"110113", EV::teEPEC},
    {"110114", EV::teInclusaoCondutor},
    {"110160", EV::teMultiModal},
    {"310620", EV::teRegistroPassagem},
    {"510620", EV::teRegistroPassagemBRId},
    {"110140", EV::teEPECNFe},
    {"610600", EV::teRegistroCTe},
    {"610501", EV::teRegistroPassagemNFeCancelado},
    {"610550", EV::teRegistroPassagemNFeRFID},
    {"610601", EV::teCTeCancelado},
    {"610611", EV::teMDFeCancelado},
    {"990900", EV::teVistoriaSuframa},
    {"111500", EV::tePedProrrog1},
    {"111501", EV::tePedProrrog2},
    {"111502", EV::teCanPedProrrog1},
    {"111503", EV::teCanPedProrrog2},
    {"411500", EV::teEventoFiscoPP1},
    {"411501", EV::teEventoFiscoPP2},
    {"411502", EV::teEventoFiscoCPP1},
    {"411503", EV::teEventoFiscoCPP2},
    {"610500", EV::teRegistroPassagemNFe},
    {"990910", EV::teConfInternalizacao},
    {"000000", EV::teCTeAutorizado},
    {"610610", EV::teMDFeAutorizado},
    {"610110", EV::tePrestDesacordo},
    {"110170", EV::teGTV},
    {"310610", EV::teMDFeAutorizado2},
    {"110115", EV::teNaoEmbarque},
    {"310611", EV::teMDFeCancelado2},
    {"610614", EV::teMDFeAutorizadoComCTe},
    {"610510", EV::teRegPasNfeProMDFe},
    {"610514", EV::teRegPasNfeProMDFeCte},
    {"610554", EV::teRegPasAutMDFeComCte},
    {"610615", EV::teCancelamentoMDFeAutComCTe},
    {"790700", EV::teAverbacaoExportacao},
    {"240130", EV::teAutCteComplementar},
    {"240131", EV::teCancCteComplementar},
    {"240140", EV::teCTeSubstituicao},
    {"240150", EV::teCTeAnulacao},
    {"240160", EV::teLiberacaoEPEC},
    {"240170", EV::teLiberacaoPrazoCanc},
    {"440130", EV::teAutorizadoRedespacho},
    {"440140", EV::teautorizadoRedespIntermed},
    {"440150", EV::teAutorizadoSubcontratacao},
    {"440160", EV::teautorizadoServMultimodal},
    {"110112", EV::teCancSubst},
    {"110116", EV::teAlteracaoPoltrona},
    {"110180", EV::teComprEntrega},
    {"110181", EV::teCancComprEntrega},
    {"110115", EV::teInclusaoDFe},
    {"240140", EV::teAutorizadoSubstituicao},
    {"240150", EV::teAutorizadoAjuste},
    {"240170", EV::teLiberacaoPrazoCancelado},
    {"110116", EV::tePagamentoOperacao},
    {"110117", EV::teExcessoBagagem},
    {"310112", EV::teEncerramentoFisco},
    {"110130", EV::teComprEntregaNFe},
    {"110131", EV::teCancComprEntregaNFe},
    {"110150", EV::teAtorInteressadoNFe},
    {"610130", EV::teComprEntregaCTe},
    {"610131", EV::teCancComprEntregaCTe},
    {"110117", EV::teConfirmaServMDFe},
    {"110118", EV::teAlteracaoPagtoServMDFe},
    {"610111", EV::teCancPrestDesacordo},
    {"110190", EV::teInsucessoEntregaCTe},
    {"110191", EV::teCancInsucessoEntregaCTe},
    {"110192", EV::teInsucessoEntregaNFe},
    {"110193", EV::teCancInsucessoEntregaNFe},
    {"110750", EV::teConcFinanceira},
    {"110751", EV::teCancConcFinanceira},
    {"510630", EV::teRegistroPassagemMDFe},
};

// The names that the per-event folders take; the kinds missing here have none.
constexpr TLinhaConversao<EV> kNomesTpEvento[] = {
    {"NaoMapeado", EV::teNaoMapeado},
    {"CCe", EV::teCCe},
    {"Cancelamento", EV::teCancelamento},
    {"ManifDestConfirmacao", EV::teManifDestConfirmacao},
    {"ManifDestCiencia", EV::teManifDestCiencia},
    {"ManifDestDesconhecimento", EV::teManifDestDesconhecimento},
    {"ManifDestOperNaoRealizada", EV::teManifDestOperNaoRealizada},
    {"Encerramento", EV::teEncerramento},
    {"EPEC", EV::teEPEC},
    {"InclusaoCondutor", EV::teInclusaoCondutor},
    {"MultiModal", EV::teMultiModal},
    {"RegistroPassagem", EV::teRegistroPassagem},
    {"RegistroPassagemBRId", EV::teRegistroPassagemBRId},
    {"EPECNFe", EV::teEPECNFe},
    {"RegistroCTe", EV::teRegistroCTe},
    {"RegistroPassagemNFeCancelado", EV::teRegistroPassagemNFeCancelado},
    {"RegistroPassagemNFeRFID", EV::teRegistroPassagemNFeRFID},
    {"CTeCancelado", EV::teCTeCancelado},
    {"MDFeCancelado", EV::teMDFeCancelado},
    {"VistoriaSuframa", EV::teVistoriaSuframa},
    {"PedProrrog1", EV::tePedProrrog1},
    {"PedProrrog2", EV::tePedProrrog2},
    {"CanPedProrrog1", EV::teCanPedProrrog1},
    {"CanPedProrrog2", EV::teCanPedProrrog2},
    {"EventoFiscoPP1", EV::teEventoFiscoPP1},
    {"EventoFiscoPP2", EV::teEventoFiscoPP2},
    {"EventoFiscoCPP1", EV::teEventoFiscoCPP1},
    {"EventoFiscoCPP2", EV::teEventoFiscoCPP2},
    {"RegistroPassagemNFe", EV::teRegistroPassagemNFe},
    {"ConfInternalizacao", EV::teConfInternalizacao},
    {"CTeAutorizado", EV::teCTeAutorizado},
    {"MDFeAutorizado", EV::teMDFeAutorizado},
    {"PrestDesacordo", EV::tePrestDesacordo},
    {"GTV", EV::teGTV},
    {"MDFeAutorizado2", EV::teMDFeAutorizado2},
    {"NaoEmbarque", EV::teNaoEmbarque},
    {"MDFeCancelado2", EV::teMDFeCancelado2},
    {"MDFeAutorizadoComCTe", EV::teMDFeAutorizadoComCTe},
    {"RegPasNfeProMDFe", EV::teRegPasNfeProMDFe},
    {"RegPasNfeProMDFeCte", EV::teRegPasNfeProMDFeCte},
    {"RegPasAutMDFeComCte", EV::teRegPasAutMDFeComCte},
    {"CancelamentoMDFeAutComCTe", EV::teCancelamentoMDFeAutComCTe},
    {"AverbacaoExportacao", EV::teAverbacaoExportacao},
    {"AutCteComplementar", EV::teAutCteComplementar},
    {"CancCteComplementar", EV::teCancCteComplementar},
    {"CTeSubstituicao", EV::teCTeSubstituicao},
    {"CTeAnulacao", EV::teCTeAnulacao},
    {"LiberacaoEPEC", EV::teLiberacaoEPEC},
    {"LiberacaoPrazoCanc", EV::teLiberacaoPrazoCanc},
    {"AutorizadoRedespacho", EV::teAutorizadoRedespacho},
    {"AutorizadoRedespIntermed", EV::teautorizadoRedespIntermed},
    {"AutorizadoSubcontratacao", EV::teAutorizadoSubcontratacao},
    {"AutorizadoServMultimodal", EV::teautorizadoServMultimodal},
    {"CancelamentoPorSubstituicao", EV::teCancSubst},
    {"AlteracaoPoltrona", EV::teAlteracaoPoltrona},
    {"ExcessoBagagem", EV::teExcessoBagagem},
    {"EncerramentoFisco", EV::teEncerramentoFisco},
    {"ComprEntregaNFe", EV::teComprEntregaNFe},
    {"CancComprEntregaNFe", EV::teCancComprEntregaNFe},
    {"AtorInteressadoNFe", EV::teAtorInteressadoNFe},
    {"ComprEntregaCTe", EV::teComprEntregaCTe},
    {"CancComprEntregaCTe", EV::teCancComprEntregaCTe},
    {"CancPrestDesacordo", EV::teCancPrestDesacordo},
    {"InsucessoEntregaCTe", EV::teInsucessoEntregaCTe},
    {"CancInsucessoEntregaCTe", EV::teCancInsucessoEntregaCTe},
    {"ConcFinanceira", EV::teConcFinanceira},
    {"CancConcFinanceira", EV::teCancConcFinanceira},
    {"RegistroPassagemMDFe", EV::teRegistroPassagemMDFe},
};

// Filled at start-up on the main thread, read afterwards; never shrinks.
std::vector<TStrToTpEventoDFe>& Registro() {
    // A function-local static is built on the first call, so a converter registered from another
    // file's static initialiser finds a live vector whatever the initialisation order. The
    // language guards only that construction; nothing here guards a push_back against a concurrent
    // read, so registering must be over before other threads look codes up.
    static std::vector<TStrToTpEventoDFe> registro;
    return registro;
}

}  // namespace

// Takes the row at the enum value's position without searching for the value, so a member added to
// or moved in TpcnTpEvento needs its row at the same position, or the codes after it shift.
// teCancelamento is ordinal 2 and gets row 2, "110111". The result does not identify the event by
// itself: teEncerramento and teCancSubst both give "110112".
std::string TpEventoParaCodigo(TpcnTpEvento valor) { return EnumeradoParaTextoPorIndice(valor, kCodigosTpEvento); }

// Searches by value, because this table has gaps and its positions stop matching the ordinals:
// teExcessoBagagem comes straight after teAlteracaoPoltrona here, while seven members lie between
// them in the enum. A name is also not always the member without its prefix, as teCancSubst gives
// "CancelamentoPorSubstituicao", so it cannot be derived from the identifier.
std::string TpEventoParaNome(TpcnTpEvento valor) { return EnumeradoParaTexto(valor, kNomesTpEvento); }

// Walks the registry before adding, which keeps one entry per document kind; TextoParaTpEventoDFe
// depends on that. The pointer is kept as given and called at lookup, so it must point to a
// function that sets ok itself.
void RegistrarConversorTpEvento(TStrToTpEvento conversor, std::string_view tipoDFe) {
    // The name is folded here and again at lookup, so "NFe" and "nfe" both become "NFE" and meet
    // in one entry. Both sides must use the same folding, or a registered converter is not found.
    std::string nome = platform::UpperCaseAscii(tipoDFe);
    for (const auto& entrada : Registro()) {
        // A repeated registration leaves without a sign, so registering twice does no harm, but a
        // converter cannot be replaced this way: the one that came first keeps answering.
        if (entrada.NomeDFe == nome) return;
    }
    // The string is moved only after the comparisons are done. Growing the vector may move its
    // entries, so a reference to one must not be kept across a registration.
    Registro().push_back({conversor, std::move(nome)});
}

// Settles the shared codes by asking only the converter of the given document kind: "110115"
// stands for both teNaoEmbarque and teInclusaoDFe, and the text alone cannot tell which is meant.
TpcnTpEvento TextoParaTpEventoDFe(bool& ok, std::string_view texto, std::string_view tipoDFe) {
    const std::string nome = platform::UpperCaseAscii(tipoDFe);
    // Cleared before the loop, so that an unregistered document kind reports failure; a matching
    // converter then overwrites it through the reference.
    ok = false;
    TpcnTpEvento resultado = TpcnTpEvento::teNaoMapeado;
    for (const auto& entrada : Registro()) {
        // No break is needed, as registration lets in one entry per name and so at most one
        // converter runs. Its return value passes through even when it sets ok to false, so
        // callers should test ok and not compare the result with teNaoMapeado.
        if (entrada.NomeDFe == nome) resultado = entrada.StrToTpEventoMethod(ok, texto);
    }
    return resultado;
}

}  // namespace quorlen::common
