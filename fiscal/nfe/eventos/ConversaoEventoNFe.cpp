// The NF-e's reader of event codes. Each code and each kind stands once, so
// the table reads unambiguously; writing a kind's code is the general table's
// business.
#include "fiscal/nfe/eventos/ConversaoEventoNFe.h"

#include "fiscal/common/conversao/ConversaoEngine.h"

namespace quorlen::nfe {
namespace {

using common::TLinhaConversao;
using EV = common::TpcnTpEvento;

// The rows are not sorted by code (110180 follows 990910), so a search must not rely on their
// order. teNaoMapeado has a row of its own, so that kind alone does not prove that a code was
// unknown: ok has to be looked at.
constexpr TLinhaConversao<EV> kTpEventoNFe[] = {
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

}  // namespace

// The table is bound as a template argument, at compile time. The signature is the one the
// registry takes as a function pointer, so changing it breaks the registration below.
common::TpcnTpEvento TextoParaTpEventoNFe(bool& ok, std::string_view texto) {
    return common::TextoParaEnumerado<kTpEventoNFe>(ok, texto);
}

// The span points at the constexpr table itself, which lasts as long as the program, so a caller
// may keep it without copying rows.
std::span<const common::TLinhaConversao<common::TpcnTpEvento>> TabelaTpEventoNFe() { return kTpEventoNFe; }

// This is what ties the "NFe" key to kTpEventoNFe, through the reader's address.
void RegistrarConversorTpEventoNFe() { common::RegistrarConversorTpEvento(&TextoParaTpEventoNFe, "NFe"); }

}  // namespace quorlen::nfe
