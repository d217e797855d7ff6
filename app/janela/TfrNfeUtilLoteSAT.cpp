#include <QLineEdit>
#include <QPushButton>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "app/janela/TfrNfeUtil.h"
#include "app/loja/Dialogs.h"
#include "app/loja/FerramentasChave.h"
#include "platform/Exception.h"
#include "platform/Text.h"

namespace quorlen::app {

namespace {

constexpr std::string_view kInicioCupom = "<CFe>";
constexpr std::string_view kFimCupom = "</CFe>";
// The signature's reference to the coupon, followed by its key.
constexpr std::string_view kReferenciaCupom = "#CFe";
constexpr size_t kTamanhoChave = 44;

// The batch's first line as its bytes stand, without its line break. The rest
// of the file is never read.
std::string PrimeiraLinha(const std::string& arquivo) {
    std::ifstream entrada(arquivo, std::ios::binary);
    if (!entrada) throw platform::Exception("Não foi possível abrir o arquivo de lote: " + arquivo);
    std::string linha;
    char c = 0;
    while (entrada.get(c) && c != '\n' && c != '\r') linha += c;
    if (entrada.bad()) throw platform::Exception("Não foi possível ler o arquivo de lote: " + arquivo);
    return linha;
}

// The coupon's text as the only line of its file, replacing a file of the same
// name.
void GravarCupom(const std::string& arquivo, std::string_view cupom) {
    std::ofstream saida(arquivo, std::ios::binary | std::ios::trunc);
    saida << cupom << "\r\n";
    saida.close();
    if (!saida) throw platform::Exception("Não foi possível gravar o arquivo " + arquivo);
}

}  // namespace

void TfrNfeUtil::LigarLoteSAT() {
    Ligar(btXMLLote, &TfrNfeUtil::btXMLLoteClick);
    Ligar(btSepararLote, &TfrNfeUtil::btSepararLoteClick);
}

void TfrNfeUtil::btXMLLoteClick() {
    if (const std::optional<std::string> arquivo = dialogs_.OpenFile({}, "*.xml"))
        edSAT_XMLLote->setText(QString::fromStdString(*arquivo));
}

// Each coupon of the batch's first line goes to "AD" + key + ".xml" in the
// current folder. The key comes from the batch's own text: a coupon whose key
// names no file is left out with a red line.
void TfrNfeUtil::btSepararLoteClick() {
    const std::string arquivo = platform::Trim(edSAT_XMLLote->text().toStdString());
    if (arquivo.empty()) return;
    const std::string linha = PrimeiraLinha(arquivo);
    std::string_view resto = linha;
    for (size_t inicio = resto.find(kInicioCupom); inicio != std::string_view::npos;
         inicio = resto.find(kInicioCupom)) {
        resto.remove_prefix(inicio);
        // A coupon cut off before its end is no coupon, and none can follow it.
        const size_t fim = resto.find(kFimCupom);
        if (fim == std::string_view::npos) break;
        const size_t tamanho = fim + kFimCupom.size();
        const std::string_view cupom = resto.substr(0, tamanho);
        resto.remove_prefix(tamanho);

        const size_t referencia = cupom.find(kReferenciaCupom);
        if (referencia == std::string_view::npos) continue;
        const std::string_view chave = cupom.substr(referencia + kReferenciaCupom.size(), kTamanhoChave);
        if (!ChaveNomeiaArquivo(chave)) {
            GravarLog("Cupom do lote sem chave de acesso válida, não foi gravado: " + std::string(chave), false, clRed,
                      false);
            continue;
        }
        GravarCupom("AD" + std::string(chave) + ".xml", cupom);
    }
}

}  // namespace quorlen::app
