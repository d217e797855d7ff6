// The XML layer: any text parsed with the settings used for outside XML, the
// tree walked and read through the object-model readers, and written out
// again; what is written out must parse.
#include <string>

#include "fiscal/common/Signature.h"
#include "fiscal/common/leitura/DOMLeitura.h"
#include "fuzz/Alvo.h"
#include "platform/Xml.h"

namespace {

using quorlen::common::TTipoCampoDOM;
using quorlen::fuzz::Executar;
using quorlen::platform::XmlNode;

// Each visited node is read as every type listed here, whatever its content; a type missing from
// the list is not tried.
constexpr TTipoCampoDOM kTipos[] = {TTipoCampoDOM::tdStr,    TTipoCampoDOM::tdInt,   TTipoCampoDOM::tdInt64,
                                    TTipoCampoDOM::tdDat,    TTipoCampoDOM::tdDatHor, TTipoCampoDOM::tdDe2,
                                    TTipoCampoDOM::tdDe10,   TTipoCampoDOM::tdHor,   TTipoCampoDOM::tdDatCFe,
                                    TTipoCampoDOM::tdHorCFe, TTipoCampoDOM::tdDatVcto, TTipoCampoDOM::tdDatISO,
                                    TTipoCampoDOM::tdBoolStr, TTipoCampoDOM::tdDatMesDia};

void Percorrer(const XmlNode& no, int profundidade) {
    // The root is depth 0, so nodes down to depth 64 are read and deeper ones are skipped, which
    // bounds the recursion.
    if (profundidade > 64) return;
    no.LocalName();
    no.Name();
    for (const TTipoCampoDOM tipo : kTipos) Executar([&] { quorlen::common::ConteudoNo(no, tipo); });
    Executar([&] { quorlen::common::ConteudoAtributo(no.Attribute("Id")); });
    Executar([&] { quorlen::common::ConteudoCNPJCPF(no); });
    Executar([&] {
        quorlen::common::TSignature assinatura;
        quorlen::common::LerAssinatura(no, assinatura);
    });
    for (const XmlNode& filho : no.Children()) Percorrer(filho, profundidade + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    quorlen::platform::XmlDocument documento;
    // The steps share one call because each needs the one before: when the first load raises,
    // there is no tree to walk or write out.
    Executar([&] {
        documento.LoadFromXml(quorlen::fuzz::Texto(dados, tamanho));
        Percorrer(documento.Root(), 0);
        documento.Root().OuterXml();
        const std::string escrito = documento.Xml();
        quorlen::platform::XmlDocument relido;
        // An input refused by the first load is an ordinary case, but refusal of the layer's own
        // output is a failed check. The inner catch tells the two apart; exceptions of other types
        // pass through it.
        try {
            relido.LoadFromXml(escrito);
        } catch (const quorlen::platform::Exception&) {
            quorlen::fuzz::Conferir(false, "what the layer writes out parses again");
        }
    });
    return 0;
}
