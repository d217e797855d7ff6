// The readers of the authority's replies over any bytes: the text is cut as
// each service cuts its SOAP reply and read by that service's reader, and is
// read by the reader as it stands too. The readers answer with their Boolean:
// none may raise.
#include <initializer_list>
#include <string>
#include <string_view>

#include "fiscal/nfe/eventos/RetEventoNFe.h"
#include "fiscal/nfe_component/mensagens/RetAdmCSCNFCe.h"
#include "fiscal/nfe_component/mensagens/RetConsCad.h"
#include "fiscal/nfe_component/mensagens/RetConsReciDFe.h"
#include "fiscal/nfe_component/mensagens/RetConsSitNFe.h"
#include "fiscal/nfe_component/mensagens/RetConsStatServ.h"
#include "fiscal/nfe_component/mensagens/RetEnvDFe.h"
#include "fiscal/nfe_component/mensagens/RetInutNFe.h"
#include "fiscal/nfe_component/webservices/ConteudoXml.h"
#include "fiscal/nfe_component/webservices/RetornoSoap.h"
#include "fuzz/Alvo.h"

namespace {

using namespace quorlen::nfecomp;

// The reader given the text, as a fresh reader per reply.
template <class Leitor, class... Argumentos>
void Ler(const std::string& texto, Argumentos... argumentos) {
    Leitor leitor(argumentos...);
    leitor.XmlRetorno = texto;
    if constexpr (requires { leitor.LerXml(); }) {
        leitor.LerXml();
    } else {
        leitor.LerXML();
    }
}

// The receipt's reader searches text: its door refuses a DOCTYPE by raising.
void LerRecibo(const std::string& texto) {
    quorlen::fuzz::Executar([&] {
        TRetConsReciDFe leitor("NFe");
        leitor.Leitor.SetArquivo(DecodificarRetornoWS(texto));
        leitor.LerXML();
    });
}

// What the service reads of the reply: the first result element it names
// that has content, and the text as it stands.
template <class Ler>
void CortarELer(const std::string& texto, std::initializer_list<std::string_view> resultados, Ler ler) {
    const std::string resultado = PrimeiroConteudo(texto, resultados);
    if (!resultado.empty()) ler(resultado);
    ler(texto);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    const std::string texto(quorlen::fuzz::Texto(dados, tamanho));
    CortarELer(texto, {"nfeStatusServicoNF2Result", "NfeStatusServicoNFResult", "nfeResultMsg"},
               [](const std::string& t) { Ler<TRetConsStatServ>(t); });
    CortarELer(texto,
               {"nfeAutorizacaoLoteResult", "nfeAutorizacaoResult", "nfeAutorizacaoLoteZipResult", "nfeResultMsg",
                "nfeResultMsgZip", "nfeRecepcaoLote2Result"},
               [](const std::string& t) { Ler<TretEnvDFe>(t); });
    CortarELer(texto,
               {"nfeRetAutorizacaoResult", "nfeRetAutorizacaoLoteResult", "nfeResultMsg", "nfeRetRecepcao2Result"},
               LerRecibo);
    CortarELer(texto, {"NfeConsultaNF2Result", "NfeConsultaNFResult", "nfeResultMsg"},
               [](const std::string& t) { Ler<TRetConsSitNFe>(t, std::string("4.00")); });
    CortarELer(texto, {"nfeInutilizacaoNF2Result", "nfeInutilizacaoNFResult", "nfeResultMsg"},
               [](const std::string& t) { Ler<TRetInutNFe>(t); });
    CortarELer(texto, {"consultaCadastroResult", "consultaCadastro2Result", "nfeResultMsg", "consultaCadastro4Result"},
               [](const std::string& t) { Ler<TRetConsCad>(t); });
    CortarELer(texto, {"admCscNFCeResult"}, [](const std::string& t) { Ler<TRetAdmCSCNFCe>(t); });
    CortarELer(texto, {"nfeRecepcaoEventoResult", "nfeRecepcaoEventoNFResult", "nfeResultMsg"},
               [](const std::string& t) { Ler<quorlen::nfe::TRetEventoNFe>(t); });
    return 0;
}
