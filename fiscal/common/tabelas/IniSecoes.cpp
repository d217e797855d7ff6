/*
 * Picks the section that a numbered family's entry is read from, and formats entry numbers for the
 * writer, refusing one its width cannot hold.
 */
#include "fiscal/common/tabelas/IniSecoes.h"

#include "fiscal/common/DFeException.h"

namespace quorlen::common::tabelas::ini {

std::string SecaoDaEntrada(const LeitorIni& l, const Nomes& nomes, const Teste& parada, bool aliasSeNaoPassa,
                           const std::string& numero) {
    const std::string secao = l.Secao(nomes, numero);
    if (l.Passa(parada, secao)) return secao;
    // With the flag off, the section l.Secao chose is the only one tested.
    if (!aliasSeNaoPassa || nomes.alias.empty()) return {};
    const std::string alias = std::string(nomes.alias) + numero;
    return l.Passa(parada, alias) ? alias : std::string();
}

int MaiorNumero(int largura) {
    int maior = 0;
    for (int i = 0; i < largura; ++i) maior = maior * 10 + 9;
    return maior;
}

std::string NumeroDaEntrada(std::string_view familia, int largura, int p) {
    const int maximo = MaiorNumero(largura);
    // p counts from 0: at width 3, p = 998 gives "999" and p = 999 raises.
    if (p + 1 > maximo)
        throw EDAZoDFeException("Não é possível gerar o INI: a lista " + std::string(familia) + " tem mais de " +
                                std::to_string(maximo) + " entradas, o máximo que suas seções numeram.");
    return platform::IntToStrZero(p + 1, largura);
}

}  // namespace quorlen::common::tabelas::ini
