#pragma once
// TDistDFeInt: the request of the national distribution service (distDFeInt),
// written through the field writer. It asks for the documents of a party from
// a sequence number on, for one sequence number, or for one access key.
// Problems never raise: they are lines of Gerador.ListaDeAlertas.
#include <string>

#include "fiscal/common/conversao/Conversao.h"
#include "fiscal/common/escrita/Gerador.h"

namespace quorlen::nfecomp {

class TDistDFeInt {
public:
    // ANameSpace is the attribute as it stands in the start tag
    // (xmlns="..."); an empty AtagGrupoMsg writes no message group around it.
    TDistDFeInt(std::string AVersao, std::string ANameSpace, std::string AtagGrupoMsg, std::string AtagconsChDFe,
                std::string AtagchDFe, bool AGerarcUFAutor);

    common::TGerador Gerador;
    common::TpcnTipoAmbiente tpAmb = common::TpcnTipoAmbiente::taProducao;
    int cUFAutor = 0;
    std::string CNPJCPF;
    // Sequence numbers travel as exactly 15 digits; a text that is not a number
    // of at most 15 digits is sent as zero (the start of the sequence).
    std::string ultNSU;
    std::string NSU;
    std::string Chave;

    // The message in Gerador.ArquivoFormatoXML; true when no alert was raised.
    // The selector is NSU when given, else Chave when given, else ultNSU.
    bool GerarXML();
    // "yyyymmddhhnnss-con-dist-dfe.xml" of the clock's local time.
    std::string ObterNomeArquivo() const;

private:
    std::string FVersao;
    std::string FNameSpace;
    std::string FtagGrupoMsg;
    std::string FtagconsChDFe;
    std::string FtagchDFe;
    bool FGerarcUFAutor;
};

}  // namespace quorlen::nfecomp
