// The schema of a document handed out by the distribution service, known by
// the member's own name ("schresNFe") as the schema file names carry it.
#include "fiscal/common/conversao/Conversao.h"
#include "fiscal/common/conversao/ConversaoEngine.h"
#include "platform/Exception.h"

namespace quorlen::common {
namespace {

using SD = TSchemaDFe;
constexpr TLinhaConversao<SD> kNomesSchemaDFe[] = {
    {"schresNFe", SD::schresNFe},
    {"schresEvento", SD::schresEvento},
    {"schprocNFe", SD::schprocNFe},
    {"schprocEventoNFe", SD::schprocEventoNFe},
    {"schresCTe", SD::schresCTe},
    {"schprocCTe", SD::schprocCTe},
    {"schprocCTeOS", SD::schprocCTeOS},
    {"schprocEventoCTe", SD::schprocEventoCTe},
    {"schresMDFe", SD::schresMDFe},
    {"schprocMDFe", SD::schprocMDFe},
    {"schprocEventoMDFe", SD::schprocEventoMDFe},
    {"schresBPe", SD::schresBPe},
    {"schprocBPe", SD::schprocBPe},
    {"schprocEventoBPe", SD::schprocEventoBPe},
    {"schprocGTVe", SD::schprocGTVe},
};

}  // namespace

TSchemaDFe TextoParaSchemaDFe(std::string_view texto) {
    // "resNFe_v1.01.xsd": the version after the underscore is not part of the name.
    std::string nome(texto.substr(0, texto.find('_')));
    if (nome.compare(0, 3, "sch") != 0) nome = "sch" + nome;
    bool ok = false;
    const TSchemaDFe schema = TextoParaEnumerado<kNomesSchemaDFe>(ok, nome);
    if (!ok) throw platform::EDAZoException("\"" + nome + "\" não é um valor TSchemaDFe válido.");
    return schema;
}

}  // namespace quorlen::common
