#pragma once
// The layout of a command for the fiscal integrator, written through a field
// writer that the caller owns:
//   <Integrador>
//     <Identificador><Valor>session</Valor></Identificador>
//     <Componente Nome="..."><Metodo Nome="...">
//       [<Construtor><Parametros><Parametro><Nome/><Valor/></Parametro></Parametros></Construtor>]
//       <Parametros><Parametro><Nome/><Valor/></Parametro>...</Parametros>
//     </Metodo></Componente>
//   </Integrador>
// Every name and value is a required field of 1 to 99 characters: problems
// become alerts of the writer, never exceptions.
#include <string>

#include "fiscal/common/conversao/Conversao.h"
#include "fiscal/common/escrita/Gerador.h"
#include "fiscal/common/xml/XmlTextoValor.h"

namespace quorlen::nfecomp {

// Opens and closes the frame around the parameters.
class TMetodo {
public:
    explicit TMetodo(common::TGerador& AGerador) : FGerador(AGerador) {}

    // Whether the frame opens and closes the Parametros group itself.
    bool AdicionarParametros = true;

    // Writes up to Metodo, and Parametros when AdicionarParametros.
    void GerarMetodo(int Valor, const std::string& Componente, const std::string& Metodo);
    // Closes Parametros (when AdicionarParametros), Metodo, Componente and Integrador.
    void FinalizarMetodo();

private:
    common::TGerador& FGerador;
};

class TParametro {
public:
    explicit TParametro(common::TGerador& AGerador) : FGerador(AGerador) {}

    // One Parametro group; the value is formatted by Tipo and escaped when ParseTextoXML.
    void GerarParametro(const std::string& Nome, const common::TValorCampo& Valor,
                        common::TpcnTipoCampo Tipo = common::TpcnTipoCampo::tcStr, bool ParseTextoXML = true);

private:
    common::TGerador& FGerador;
};

class TConstrutor {
public:
    explicit TConstrutor(common::TGerador& AGerador) : FGerador(AGerador) {}

    // The Construtor group with its one parameter.
    void GerarConstructor(const std::string& Nome, const std::string& Valor);

private:
    common::TGerador& FGerador;
};

}  // namespace quorlen::nfecomp
