/*
 * Writes the integrator's command XML through a field writer that the three classes hold by
 * reference, so the elements appear in the order of the calls. GerarMetodo opens the frame and
 * comes first, constructor and parameters follow, and FinalizarMetodo closes the frame last.
 */
#include "fiscal/nfe_component/integrador/IntegradorLayout.h"

namespace quorlen::nfecomp {

using common::TpcnTipoCampo;

void TMetodo::GerarMetodo(int Valor, const std::string& Componente, const std::string& Metodo) {
    FGerador.wGrupo("Integrador");
    FGerador.wGrupo("Identificador");
    FGerador.wCampo(TpcnTipoCampo::tcStr, "", "Valor", 1, 99, 1, std::to_string(Valor), "Valor do Identificador");
    FGerador.wGrupo("/Identificador");
    FGerador.wGrupo("Componente Nome=\"" + Componente + "\"");
    FGerador.wGrupo("Metodo Nome=\"" + Metodo + "\"");
    // With the flag off, Metodo is the innermost open group, which lets the caller write a
    // Construtor before opening Parametros itself.
    if (AdicionarParametros) FGerador.wGrupo("Parametros");
}

void TMetodo::FinalizarMetodo() {
    // The flag is read afresh, not remembered from GerarMetodo: when it is true here, a Parametros
    // group must be open, whoever opened it.
    if (AdicionarParametros) FGerador.wGrupo("/Parametros");
    FGerador.wGrupo("/Metodo");
    FGerador.wGrupo("/Componente");
    FGerador.wGrupo("/Integrador");
}

void TParametro::GerarParametro(const std::string& Nome, const common::TValorCampo& Valor, TpcnTipoCampo Tipo,
                                bool ParseTextoXML) {
    FGerador.wGrupo("Parametro");
    FGerador.wCampo(TpcnTipoCampo::tcStr, "", "Nome", 1, 99, 1, Nome, "Nome do Parâmetro");
    FGerador.wCampo(Tipo, "", "Valor", 1, 99, 1, Valor, "Valor do Parâmetro", ParseTextoXML);
    FGerador.wGrupo("/Parametro");
}

void TConstrutor::GerarConstructor(const std::string& Nome, const std::string& Valor) {
    FGerador.wGrupo("Construtor");
    FGerador.wGrupo("Parametros");
    FGerador.wGrupo("Parametro");
    FGerador.wCampo(TpcnTipoCampo::tcStr, "", "Nome", 1, 99, 1, Nome, "Nome do Construtor");
    FGerador.wCampo(TpcnTipoCampo::tcStr, "", "Valor", 1, 99, 1, Valor, "Valor do Construtor");
    FGerador.wGrupo("/Parametro");
    FGerador.wGrupo("/Parametros");
    FGerador.wGrupo("/Construtor");
}

}  // namespace quorlen::nfecomp
