/*
 * Builds one distribution request by writing groups and fields in a fixed order into Gerador:
 * environment, optional author state, taxpayer, then exactly one of three selectors. Version,
 * namespace and tag names are fixed at construction, while the request values are public fields
 * read when GerarXML runs. The XML is written to its end even when alerts were raised, so a caller
 * has to look at the result before sending it.
 */
#include "fiscal/nfe_component/webservices/DistDFeInt.h"

#include <algorithm>
#include <utility>

#include "fiscal/common/ChaveAcesso.h"
#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/Text.h"

namespace quorlen::nfecomp {
namespace {

constexpr size_t kDigitosNSU = 15;

// Sequence numbers run past 2^31 in the national service; taking them
// through a 32-bit integer would send zero and start the sequence over, so
// the digits are kept as text.
std::string NSUComQuinzeDigitos(std::string_view texto) {
    std::string digitos = platform::Trim(texto);
    // " 000123 " ends up as "000000000000123". Leading zeros go before the length test, so extra
    // padding does not make a number too long. In "000" no other digit is found, min turns npos
    // into the size and everything is erased, which gives fifteen zeros.
    digitos.erase(0, std::min(digitos.find_first_not_of('0'), digitos.size()));
    const bool numero = std::all_of(digitos.begin(), digitos.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!numero || digitos.size() > kDigitosNSU) digitos.clear();
    // The subtraction cannot wrap below zero, because longer texts were cleared above.
    return std::string(kDigitosNSU - digitos.size(), '0') + digitos;
}

}  // namespace

TDistDFeInt::TDistDFeInt(std::string AVersao, std::string ANameSpace, std::string AtagGrupoMsg,
                         std::string AtagconsChDFe, std::string AtagchDFe, bool AGerarcUFAutor)
    : FVersao(std::move(AVersao)),
      FNameSpace(std::move(ANameSpace)),
      FtagGrupoMsg(std::move(AtagGrupoMsg)),
      FtagconsChDFe(std::move(AtagconsChDFe)),
      FtagchDFe(std::move(AtagchDFe)),
      FGerarcUFAutor(AGerarcUFAutor) {}

bool TDistDFeInt::GerarXML() {
    using common::TpcnTipoCampo;
    Gerador.NovoDocumento();
    if (!FtagGrupoMsg.empty()) Gerador.wGrupo(FtagGrupoMsg);
    Gerador.wGrupo("distDFeInt " + FNameSpace + " versao=\"" + FVersao + "\"");
    Gerador.wCampo(TpcnTipoCampo::tcStr, "A03", "tpAmb", 1, 1, 1, common::TipoAmbienteParaTexto(tpAmb),
                   "Identificação do Ambiente");
    if (FGerarcUFAutor) Gerador.wCampo(TpcnTipoCampo::tcInt, "A04", "cUFAutor", 2, 2, 0, cUFAutor, "Sigla da UF");
    Gerador.wCampoCNPJCPF("A05", "A06", CNPJCPF);
    if (!NSU.empty()) {
        Gerador.wGrupo("consNSU");
        Gerador.wCampo(TpcnTipoCampo::tcStr, "A10", "NSU", 1, 15, 1, NSUComQuinzeDigitos(NSU), "NSU específico");
        Gerador.wGrupo("/consNSU");
    } else if (!Chave.empty()) {
        Gerador.wGrupo(FtagconsChDFe);
        Gerador.wCampo(TpcnTipoCampo::tcStr, "A12", FtagchDFe, 44, 44, 1, Chave, "Chave do DFe");
        // An invalid key is still written; the alert makes GerarXML return false.
        if (!common::ChaveAcessoValida(Chave))
            Gerador.wAlerta("A12", FtagchDFe, "Chave do DFe", "Chave do DFe inválida");
        Gerador.wGrupo("/" + FtagconsChDFe);
    } else {
        Gerador.wGrupo("distNSU");
        Gerador.wCampo(TpcnTipoCampo::tcStr, "A08", "ultNSU", 1, 15, 1, NSUComQuinzeDigitos(ultNSU),
                       "Último NSU recebido pela Empresa");
        Gerador.wGrupo("/distNSU");
    }
    Gerador.wGrupo("/distDFeInt");
    if (!FtagGrupoMsg.empty()) Gerador.wGrupo("/" + FtagGrupoMsg);
    return Gerador.ListaDeAlertas.empty();
}

// Reads the clock at each call, so a caller that needs the name twice should keep it.
std::string TDistDFeInt::ObterNomeArquivo() const {
    return platform::FormatDateTime("yyyymmddhhnnss", platform::Now()) + "-con-dist-dfe.xml";
}

}  // namespace quorlen::nfecomp
