// The layouts of the NF-e web services, their service names and schemas, and
// the schema prefixes of the NF-e events.
#include "fiscal/common/conversao/ConversaoEngine.h"
#include "fiscal/nfe/conversao/ConversaoNFe.h"

namespace quorlen::nfe {
namespace {

using common::TLinhaConversao;

// Three event layouts share the reception service; the last of them is what
// the name reads back as. The address-only layouts have no service.
using LO = TLayOut;
// A layout added to the enumeration needs a row here and a case in LayOutParaSchemaNFe, since the
// service name and the schema are found separately.
constexpr TLinhaConversao<LO> kServicos[] = {
    {"NfeRecepcao", LO::LayNfeRecepcao},
    {"NfeRetRecepcao", LO::LayNfeRetRecepcao},
    {"NfeCancelamento", LO::LayNfeCancelamento},
    {"NfeInutilizacao", LO::LayNfeInutilizacao},
    {"NfeConsultaProtocolo", LO::LayNfeConsulta},
    {"NfeStatusServico", LO::LayNfeStatusServico},
    {"NfeConsultaCadastro", LO::LayNfeCadastro},
    {"RecepcaoEvento", LO::LayNFeCCe},
    {"RecepcaoEvento", LO::LayNFeEvento},
    {"RecepcaoEvento", LO::LayNFeEventoAN},
    {"NfeConsultaDest", LO::LayNFeConsNFeDest},
    {"NfeDownloadNF", LO::LayNFeDownloadNFe},
    {"NfeAutorizacao", LO::LayNfeAutorizacao},
    {"NfeRetAutorizacao", LO::LayNfeRetAutorizacao},
    {"AdministrarCSCNFCe", LO::LayAdministrarCSCNFCe},
    {"NFeDistribuicaoDFe", LO::LayDistDFeInt},
    {"EventoEPEC", LO::LayNFCeEPEC},
};

// The members' own names: the schema file names are built from them.
using SC = TSchemaNFe;
// Each name must start with the three letters "sch", because SchemaNFeParaTexto cuts off that many
// characters without looking at them. Upper and lower case are part of the name: "schcancNFe" and
// "schInutNFe" differ in the fourth letter's case and must stay that way.
constexpr TLinhaConversao<SC> kNomesSchemaNFe[] = {
    {"schErro", SC::schErro},
    {"schNfe", SC::schNfe},
    {"schcancNFe", SC::schcancNFe},
    {"schInutNFe", SC::schInutNFe},
    {"schEnvCCe", SC::schEnvCCe},
    {"schEnvEventoCancNFe", SC::schEnvEventoCancNFe},
    {"schEnvConfRecebto", SC::schEnvConfRecebto},
    {"schEnvEPEC", SC::schEnvEPEC},
    {"schconsReciNFe", SC::schconsReciNFe},
    {"schconsSitNFe", SC::schconsSitNFe},
    {"schconsStatServ", SC::schconsStatServ},
    {"schconsCad", SC::schconsCad},
    {"schenvEvento", SC::schenvEvento},
    {"schconsNFeDest", SC::schconsNFeDest},
    {"schdownloadNFe", SC::schdownloadNFe},
    {"schretEnviNFe", SC::schretEnviNFe},
    {"schadmCscNFCe", SC::schadmCscNFCe},
    {"schdistDFeInt", SC::schdistDFeInt},
    {"scheventoEPEC", SC::scheventoEPEC},
    {"schCancSubst", SC::schCancSubst},
    {"schPedProrrog1", SC::schPedProrrog1},
    {"schPedProrrog2", SC::schPedProrrog2},
    {"schCanPedProrrog1", SC::schCanPedProrrog1},
    {"schCanPedProrrog2", SC::schCanPedProrrog2},
    {"schManifDestConfirmacao", SC::schManifDestConfirmacao},
    {"schManifDestCiencia", SC::schManifDestCiencia},
    {"schManifDestDesconhecimento", SC::schManifDestDesconhecimento},
    {"schManifDestOperNaoRealizada", SC::schManifDestOperNaoRealizada},
    {"schCompEntrega", SC::schCompEntrega},
    {"schCancCompEntrega", SC::schCancCompEntrega},
    {"schAtorInteressadoNFe", SC::schAtorInteressadoNFe},
    {"schInsucessoEntregaNFe", SC::schInsucessoEntregaNFe},
    {"schCancInsucessoEntregaNFe", SC::schCancInsucessoEntregaNFe},
    {"schConcFinanceira", SC::schConcFinanceira},
    {"schCancConcFinanceira", SC::schCancConcFinanceira},
};

// Each prefix is "e" followed by the six digits of the event type. Only schemas of single events
// stand here; general ones such as schNfe or the envelope schenvEvento have no row. The
// cancellation e110111 belongs to schcancNFe, not to schEnvEventoCancNFe.
constexpr TLinhaConversao<SC> kSchemasEvento[] = {
    {"e110110", SC::schEnvCCe},
    {"e110111", SC::schcancNFe},
    {"e110112", SC::schCancSubst},
    {"e110140", SC::schEnvEPEC},
    {"e111500", SC::schPedProrrog1},
    {"e111501", SC::schPedProrrog2},
    {"e111502", SC::schCanPedProrrog1},
    {"e111503", SC::schCanPedProrrog2},
    {"e210200", SC::schManifDestConfirmacao},
    {"e210210", SC::schManifDestCiencia},
    {"e210220", SC::schManifDestDesconhecimento},
    {"e210240", SC::schManifDestOperNaoRealizada},
    {"e110130", SC::schCompEntrega},
    {"e110131", SC::schCancCompEntrega},
    {"e110150", SC::schAtorInteressadoNFe},
    {"e110192", SC::schInsucessoEntregaNFe},
    {"e110193", SC::schCancInsucessoEntregaNFe},
    {"e110750", SC::schConcFinanceira},
    {"e110751", SC::schCancConcFinanceira},
};

}  // namespace

// Going to the service name and back can change the layout: LayNFeCCe gives "RecepcaoEvento",
// which reads back as LayNFeEventoAN. Keep the layout itself when the exact one still matters.
std::string LayOutParaServico(LO valor) { return common::EnumeradoParaTexto(valor, kServicos); }

LO ServicoParaLayOut(bool& ok, std::string_view texto) { return common::TextoParaEnumerado<kServicos>(ok, texto); }

// Several layouts can share a schema, so this cannot be reversed. The result is meant for
// SchemaNFeParaTexto: LayNfeConsulta gives schconsSitNFe, which becomes "consSitNFe".
TSchemaNFe LayOutParaSchemaNFe(LO valor) {
    switch (valor) {
        case LO::LayNfeRecepcao:
        case LO::LayNfeAutorizacao:
            return SC::schNfe;
        case LO::LayNfeRetRecepcao:
            return SC::schconsReciNFe;
        case LO::LayNfeCancelamento:
            return SC::schcancNFe;
        case LO::LayNfeInutilizacao:
            return SC::schInutNFe;
        case LO::LayNfeConsulta:
            return SC::schconsSitNFe;
        case LO::LayNfeStatusServico:
            return SC::schconsStatServ;
        case LO::LayNfeCadastro:
            return SC::schconsCad;
        // All three event layouts get the schema of the common envelope. The schema of the
        // particular event is not known from the layout; its prefix comes from
        // SchemaNFeParaSchemaEvento.
        case LO::LayNFeCCe:
        case LO::LayNFeEvento:
        case LO::LayNFeEventoAN:
            return SC::schenvEvento;
        case LO::LayNFeConsNFeDest:
            return SC::schconsNFeDest;
        case LO::LayNFeDownloadNFe:
            return SC::schdownloadNFe;
        case LO::LayNfeRetAutorizacao:
            return SC::schretEnviNFe;
        case LO::LayAdministrarCSCNFCe:
            return SC::schadmCscNFCe;
        case LO::LayDistDFeInt:
            return SC::schdistDFeInt;
        case LO::LayNFCeEPEC:
            return SC::scheventoEPEC;
        // These three layouts stand for addresses and have no message to validate, so they leave
        // the switch and end in schErro. They are listed by name, without a default, so that a
        // compiler warning can show a new layout that was not handled.
        case LO::LayNFeURLQRCode:
        case LO::LayURLConsultaNFe:
        case LO::LayURLConsultaNFCe:
            break;
    }
    // schErro is an ordinary member with a name of its own, so SchemaNFeParaTexto turns it into
    // "Erro" and not into empty text. Callers must test for schErro before they build a file name.
    return SC::schErro;
}

std::string SchemaNFeParaTexto(SC valor) {
    const std::string nome = common::EnumeradoParaTexto(valor, kNomesSchemaNFe);
    // Drops the "sch" in front: schNfe gives "Nfe". The length test matters because substr(3)
    // throws std::out_of_range on a text shorter than three characters, such as an empty one;
    // those give empty text instead.
    return nome.size() > 3 ? nome.substr(3) : std::string();
}

// Gives the start of the schema name for one event, for example "e110110" for schEnvCCe. It keeps
// its leading "e", unlike the names that SchemaNFeParaTexto shortens.
std::string SchemaNFeParaSchemaEvento(SC valor) { return common::EnumeradoParaTexto(valor, kSchemasEvento); }

}  // namespace quorlen::nfe
