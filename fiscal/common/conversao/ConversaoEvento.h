#pragma once
// The event kinds of every document kind, their six-digit codes (tpEvento) and
// names, and the registry that reads a code back through the converter of a
// document kind: one code means different events in different kinds, so the
// reading needs to know whose event it is.
#include <string>
#include <string_view>

namespace quorlen::common {

enum class TpcnTpEvento {
    teNaoMapeado,
    teCCe,
    teCancelamento,
    teManifDestConfirmacao,
    teManifDestCiencia,
    teManifDestDesconhecimento,
    teManifDestOperNaoRealizada,
    teEncerramento,
    teEPEC,
    teInclusaoCondutor,
    teMultiModal,
    teRegistroPassagem,
    teRegistroPassagemBRId,
    teEPECNFe,
    teRegistroCTe,
    teRegistroPassagemNFeCancelado,
    teRegistroPassagemNFeRFID,
    teCTeCancelado,
    teMDFeCancelado,
    teVistoriaSuframa,
    tePedProrrog1,
    tePedProrrog2,
    teCanPedProrrog1,
    teCanPedProrrog2,
    teEventoFiscoPP1,
    teEventoFiscoPP2,
    teEventoFiscoCPP1,
    teEventoFiscoCPP2,
    teRegistroPassagemNFe,
    teConfInternalizacao,
    teCTeAutorizado,
    teMDFeAutorizado,
    tePrestDesacordo,
    teGTV,
    teMDFeAutorizado2,
    teNaoEmbarque,
    teMDFeCancelado2,
    teMDFeAutorizadoComCTe,
    teRegPasNfeProMDFe,
    teRegPasNfeProMDFeCte,
    teRegPasAutMDFeComCte,
    teCancelamentoMDFeAutComCTe,
    teAverbacaoExportacao,
    teAutCteComplementar,
    teCancCteComplementar,
    teCTeSubstituicao,
    teCTeAnulacao,
    teLiberacaoEPEC,
    teLiberacaoPrazoCanc,
    teAutorizadoRedespacho,
    teautorizadoRedespIntermed,
    teAutorizadoSubcontratacao,
    teautorizadoServMultimodal,
    teCancSubst,
    teAlteracaoPoltrona,
    teComprEntrega,
    teCancComprEntrega,
    teInclusaoDFe,
    teAutorizadoSubstituicao,
    teAutorizadoAjuste,
    teLiberacaoPrazoCancelado,
    tePagamentoOperacao,
    teExcessoBagagem,
    teEncerramentoFisco,
    teComprEntregaNFe,
    teCancComprEntregaNFe,
    teAtorInteressadoNFe,
    teComprEntregaCTe,
    teCancComprEntregaCTe,
    teConfirmaServMDFe,
    teAlteracaoPagtoServMDFe,
    teCancPrestDesacordo,
    teInsucessoEntregaCTe,
    teCancInsucessoEntregaCTe,
    teInsucessoEntregaNFe,
    teCancInsucessoEntregaNFe,
    teConcFinanceira,
    teCancConcFinanceira,
    teRegistroPassagemMDFe
};

// The converter of one document kind: the kind that the code names, with ok
// false for a code the kind does not know.
using TStrToTpEvento = TpcnTpEvento (*)(bool& ok, std::string_view texto);

struct TStrToTpEventoDFe {
    TStrToTpEvento StrToTpEventoMethod = nullptr;
    std::string NomeDFe;  // the document kind, upper-cased
};

// The code of the kind; every kind has one, some share theirs with another kind.
std::string TpEventoParaCodigo(TpcnTpEvento valor);
// The kind's name (used for per-event folder names); empty for the kinds
// without one.
std::string TpEventoParaNome(TpcnTpEvento valor);

// Adds the converter of a document kind; the first registration of a kind
// (compared without letter case) stays, later ones are ignored.
void RegistrarConversorTpEvento(TStrToTpEvento conversor, std::string_view tipoDFe);
// The kind that the converter registered for the document kind reads from the
// text; teNaoMapeado with ok false when the document kind has no converter.
TpcnTpEvento TextoParaTpEventoDFe(bool& ok, std::string_view texto, std::string_view tipoDFe);

}  // namespace quorlen::common
