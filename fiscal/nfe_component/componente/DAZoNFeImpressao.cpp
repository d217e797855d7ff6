// TDAZoNFe: the link to its report and the operations that reach the report
// or the event batch.
#include <sstream>

#include "fiscal/nfe_component/componente/DAZoNFe.h"
#include "platform/Text.h"

namespace quorlen::nfecomp {

namespace {

constexpr const char* kSemDANFE = "Componente DANFE não associado.";

}  // namespace

// The new link is stored before either report is told, so a report that calls back with the same
// value stops at the equality test. The checks on DAZoNFe keep the two sides from notifying each
// other without end.
void TDAZoNFe::SetDANFE(TDAZoDFeDANFeReport* AValue) {
    TDAZoDFeDANFeReport* anterior = FDANFE.Get();
    if (AValue == anterior) return;
    FDANFE.Set(AValue);
    if (anterior && anterior->DAZoNFe() == this) anterior->SetDAZoNFe(nullptr);
    if (AValue && AValue->DAZoNFe() != this) AValue->SetDAZoNFe(this);
}

void TDAZoNFe::Notification(platform::TDAZoComponent* AComponent) {
    TDAZoDFe::Notification(AComponent);
    FDANFE.Release(AComponent);
}

// Can still return null when GerarException returns, which is why the printing methods test the
// pointer.
TDAZoDFeDANFeReport* TDAZoNFe::DANFEParaImprimir() {
    if (!DANFE()) GerarException(kSemDANFE);
    return DANFE();
}

bool TDAZoNFe::GravarStream(std::stringstream& AStream) {
    FEventoNFe.GerarXml();
    // The str call replaces the whole content, while clear only resets the state flags, so a
    // stream already read to its end can be read again.
    AStream.str(FEventoNFe.XmlEnvio);
    AStream.clear();
    return true;
}

void TDAZoNFe::EnviarEmailEvento(const std::string& sPara, const std::string& sAssunto,
                                 const std::vector<std::string>& sMensagem, const std::vector<std::string>& sCC,
                                 const std::vector<std::string>& Anexos, const std::vector<std::string>& sReplyTo) {
    if (FEventoNFe.Evento.Count() == 0) {
        GerarException("Nenhum Evento adicionado ao Lote");
        return;
    }
    std::vector<std::string> anexos = Anexos;
    std::stringstream lote;
    GravarStream(lote);
    ImprimirEventoPDF();
    // ImprimirEventoPDF has already reported the missing report; if that did not throw, the mail
    // is dropped here rather than sent without its PDF.
    if (!DANFE()) return;
    anexos.push_back(DANFE()->ArquivoPDF());
    // The batch is named after its first event: an id of "ID1101" gives "1101-procEventoNFe.xml".
    const std::string nome = platform::OnlyNumber(FEventoNFe.Evento.Items(0).InfEvento.id) + "-procEventoNFe.xml";
    EnviarEmail(sPara, sAssunto, sMensagem, sCC, anexos, &lote, nome, sReplyTo);
}

void TDAZoNFe::ImprimirEvento() {
    if (TDAZoDFeDANFeReport* danfe = DANFEParaImprimir()) danfe->ImprimirEVENTO();
}

void TDAZoNFe::ImprimirEventoPDF() {
    if (TDAZoDFeDANFeReport* danfe = DANFEParaImprimir()) danfe->ImprimirEVENTOPDF();
}

void TDAZoNFe::ImprimirInutilizacao() {
    if (TDAZoDFeDANFeReport* danfe = DANFEParaImprimir()) danfe->ImprimirINUTILIZACAO();
}

void TDAZoNFe::ImprimirInutilizacaoPDF() {
    if (TDAZoDFeDANFeReport* danfe = DANFEParaImprimir()) danfe->ImprimirINUTILIZACAOPDF();
}

}  // namespace quorlen::nfecomp
