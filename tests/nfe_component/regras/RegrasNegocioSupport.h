#pragma once
// The baselines of the business-rule tests: hand-made fixtures read into a
// model and checked with the clock pinned one minute after the note's
// emission, under the component settings the fixture was made for.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fiscal/common/ChaveAcesso.h"
#include "fiscal/nfe/modelo/NFe.h"
#include "fiscal/nfe_component/regras/RegrasNegocio.h"
#include "platform/Clock.h"
#include "tests/nfe/support/NFeRDocumentos.h"
#include "tests/support/VirtualTime.h"

namespace quorlen::test {

// NFe: a valid NF-e 4.00, an interstate sale with two items, two referenced
// notes, a delivery place, two authorised downloaders, a carrier and an
// invoice of two installments. NFCe: a valid NFC-e 4.00 with two items paid
// in cash and by card, with change.
enum class TBase { NFe, NFCe };

inline std::string_view ArquivoDaBase(TBase base) {
    return base == TBase::NFe ? "NFe-55-v400-valida.xml" : "NFe-65-v400-escritor.xml";
}

inline TBase OutraBase(TBase base) { return base == TBase::NFe ? TBase::NFCe : TBase::NFe; }

inline std::unique_ptr<nfe::TNFe> LerBase(TBase base) {
    auto nfe = std::make_unique<nfe::TNFe>();
    test::Ler(*nfe, test::SemNamespace(test::Fixture(std::string(ArquivoDaBase(base)))));
    return nfe;
}

// The settings each baseline was issued under: its state and environment,
// normal emission, the computer's own time zone.
inline nfecomp::TContextoRegras ContextoDe(const nfe::TNFe& nfe) {
    nfecomp::TContextoRegras contexto;
    contexto.UFCodigo = nfe.Ide.cUF;
    contexto.Ambiente = nfe.Ide.tpAmb;
    return contexto;
}

// A change to a baseline or to its settings; platform::Now() is the pinned clock.
using TMutacao = void (*)(nfe::TNFe&, nfecomp::TContextoRegras&);

// Runs the rules over the baseline changed by `mutar`.
inline nfecomp::TResultadoRegras ValidarBase(TBase base, TMutacao mutar) {
    const std::unique_ptr<nfe::TNFe> nfe = LerBase(base);
    const VirtualTime relogio(platform::IncMinute(nfe->Ide.dEmi, 1));
    nfecomp::TContextoRegras contexto = ContextoDe(*nfe);
    if (mutar) mutar(*nfe, contexto);
    return nfecomp::ValidarRegrasdeNegocios(*nfe, contexto);
}

// Composes infNFe.ID again from the note's fields, so that a change to a field
// of the key trips only the rule under test.
inline void Rechavear(nfe::TNFe& nfe) {
    const int tipoEmissao = std::stoi(common::TipoEmissaoParaTexto(nfe.Ide.tpEmis));
    nfe.infNFe.ID = "NFe" + common::MontarChaveAcesso(nfe.Ide.cUF, nfe.Ide.dEmi, nfe.Emit.CNPJCPF, nfe.Ide.serie,
                                                      nfe.Ide.nNF, tipoEmissao, nfe.Ide.cNF, nfe.Ide.modelo, -1);
}

// The failure lines of an error text, its header left out.
inline std::vector<std::string> Falhas(const std::string& erros) {
    std::vector<std::string> linhas;
    size_t inicio = erros.find("\r\n");
    while (inicio != std::string::npos) {
        const size_t fim = erros.find("\r\n", inicio + 2);
        if (fim == std::string::npos) break;
        linhas.emplace_back(erros.substr(inicio + 2, fim - inicio - 2));
        inicio = fim;
    }
    return linhas;
}

// The rejection codes of an error text, in order.
inline std::vector<int> Codigos(const std::string& erros) {
    std::vector<int> codigos;
    for (const std::string& linha : Falhas(erros)) codigos.push_back(std::stoi(linha.substr(0, 3)));
    return codigos;
}

}  // namespace quorlen::test
