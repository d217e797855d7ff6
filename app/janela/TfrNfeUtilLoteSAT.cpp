#include <QLineEdit>
#include <QPushButton>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "app/janela/TfrNfeUtil.h"
#include "app/loja/Dialogs.h"
#include "app/loja/FerramentasChave.h"
#include "fiscal/common/leitura/LeitorArquivo.h"
#include "fiscal/common/leitura/LeitorAssinatura.h"
#include "fiscal/common/leitura/LeitorElementos.h"
#include "platform/Exception.h"
#include "platform/Text.h"

namespace quorlen::app {

namespace {

// The signature's reference to the coupon, followed by its key.
constexpr std::string_view kReferenciaCupom = "#CFe";
constexpr size_t kTamanhoChave = 44;

// The batch's first line, without its line break: a line of the file's
// characters, decoded as the component's batch reading decodes them (its
// mark or its declaration deciding), so that a UTF-16 batch's line ends where
// its characters end it, and every coupon cut from it is UTF-8, the text a
// file without a declaration is read as. A UTF-8 batch's line is its bytes.
std::string PrimeiraLinha(const std::string& arquivo) {
    const common::TTextoXmlArquivo lote(arquivo);
    const std::string_view texto = lote.Texto();
    return std::string(texto.substr(0, texto.find_first_of("\r\n")));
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

// Each coupon of the batch's first line (each CFe element, found by the
// line's structure) goes to "AD" + key + ".xml" in the current folder. The
// key comes from the coupon's own signature, its reference to the coupon: a
// coupon whose key names no file is left out with a red line, one without a
// signature reference silently. Each file holds the coupon's characters in
// UTF-8 and needs no declaration to be read as they were in the batch; a
// batch in an encoding the program does not read is refused, naming it,
// before any file is written.
void TfrNfeUtil::btSepararLoteClick() {
    const std::string arquivo = platform::Trim(edSAT_XMLLote->text().toStdString());
    if (arquivo.empty()) return;
    const common::TTextoLeitor linha(PrimeiraLinha(arquivo));
    const platform::XmlStructure& estrutura = linha.Estrutura();
    for (uint32_t e = 0; e < estrutura.size(); ++e) {
        if (!estrutura.NameIs(e, "CFe")) continue;
        const uint32_t depois = estrutura[e].after;
        // A coupon cut off before its end is no coupon, and none can follow it.
        if (estrutura[e].end == estrutura[e].contentEnd) break;
        const common::TTextoLeitor cupom = linha.DoElemento(e);
        e = depois - 1;
        common::TCamposAssinatura assinatura;
        try {
            common::LerAssinatura(common::AssinaturaDoElemento(common::ElementoFilho(cupom, "infCFe")), assinatura);
        } catch (const platform::Exception& erro) {
            GravarLog("Cupom do lote com assinatura inválida, não foi gravado: " + std::string(erro.what()), false,
                      clRed, false);
            continue;
        }
        if (!assinatura.URI.starts_with(kReferenciaCupom)) continue;
        const std::string chave = assinatura.URI.substr(kReferenciaCupom.size(), kTamanhoChave);
        if (!ChaveNomeiaArquivo(chave)) {
            GravarLog("Cupom do lote sem chave de acesso válida, não foi gravado: " + chave, false, clRed, false);
            continue;
        }
        GravarCupom("AD" + chave + ".xml", cupom.Texto());
    }
}

}  // namespace quorlen::app
