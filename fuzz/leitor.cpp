// The field reader over any text: groups cut at three levels by the names the
// text holds, every kind of field and the attributes read from them. A group
// reached by resuming after the item before must be the group a fresh reader
// cuts.
#include <algorithm>
#include <string>
#include <vector>

#include "fiscal/common/leitura/Leitor.h"
#include "fuzz/Alvo.h"

namespace {

using quorlen::common::TLeitor;
using quorlen::common::TpcnTipoCampo;
using quorlen::fuzz::Executar;
constexpr size_t npos = std::string_view::npos;

constexpr TpcnTipoCampo kTipos[] = {TpcnTipoCampo::tcStr, TpcnTipoCampo::tcEsp,    TpcnTipoCampo::tcInt,
                                    TpcnTipoCampo::tcInt64, TpcnTipoCampo::tcDat,  TpcnTipoCampo::tcDatHor,
                                    TpcnTipoCampo::tcHor, TpcnTipoCampo::tcDatCFe, TpcnTipoCampo::tcDe2,
                                    TpcnTipoCampo::tcDe10};

// A few distinct names written after "<" (closing tags and declarations left out).
std::vector<std::string> Nomes(std::string_view texto) {
    std::vector<std::string> nomes;
    for (size_t p = texto.find('<'); p != npos && nomes.size() < 6; p = texto.find('<', p + 1)) {
        const size_t fim = std::min({texto.find_first_of("<>/ :?!\t\r\n", p + 1), p + 20, texto.size()});
        std::string nome(texto.substr(p + 1, fim - p - 1));
        if (!nome.empty() && std::find(nomes.begin(), nomes.end(), nome) == nomes.end()) nomes.push_back(nome);
    }
    return nomes;
}

// A few names written before "=", read as attributes.
std::vector<std::string> Atributos(std::string_view texto) {
    std::vector<std::string> atributos;
    for (size_t p = texto.find('='); p != npos && atributos.size() < 4; p = texto.find('=', p + 1)) {
        const size_t inicio = texto.find_last_of(" <\t\r\n", p);
        if (inicio != npos && inicio + 1 < p) atributos.emplace_back(texto.substr(inicio + 1, p - inicio - 1));
    }
    return atributos;
}

// Each name once, the kinds taken in turn from one read to the next.
void LerCampos(TLeitor& leitor, const std::vector<std::string>& nomes, const std::vector<std::string>& atributos,
               size_t& vez) {
    for (const std::string& nome : nomes) {
        const TpcnTipoCampo tipo = kTipos[vez++ % std::size(kTipos)];
        Executar([&] { leitor.rCampo(tipo, nome, vez % 5 == 0 ? nomes.front() : std::string()); });
        if (!atributos.empty()) leitor.rAtributo(atributos[vez % atributos.size()], nome);
    }
    Executar([&] { leitor.rCampoCNPJCPF(); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    const std::string texto(quorlen::fuzz::Texto(dados, tamanho));
    const std::vector<std::string> nomes = Nomes(texto);
    if (nomes.empty()) return 0;
    const std::vector<std::string> atributos = Atributos(texto);
    // From the input, so that a finding replays alone as it ran.
    size_t vez = tamanho;

    TLeitor leitor;
    // A text the reader's door refuses (a DOCTYPE) is an answer.
    try {
        leitor.SetArquivo(texto);
    } catch (const quorlen::platform::Exception&) {
        return 0;
    }
    leitor.Grupo = texto;
    LerCampos(leitor, nomes, atributos, vez);
    for (const std::string& nome : nomes) {
        for (int item = 1; item <= 4; ++item) {
            const std::string grupo = leitor.rExtrai(1, nome, "", item);
            TLeitor novo;
            novo.SetArquivo(texto);
            quorlen::fuzz::Conferir(novo.rExtrai(1, nome, "", item) == grupo,
                                    "a resumed item is the item a fresh reader cuts");
            if (grupo.empty()) break;
            LerCampos(leitor, nomes, atributos, vez);
            for (const std::string& dentro : nomes) {
                if (leitor.rExtrai(2, dentro).empty()) continue;
                LerCampos(leitor, nomes, atributos, vez);
                if (!leitor.rExtrai(3, nomes.back(), nomes.front()).empty()) LerCampos(leitor, nomes, atributos, vez);
                leitor.rExtrai(1, nome, "", item);
            }
        }
    }
    leitor.GroupStore();
    leitor.GroupRestore();
    return 0;
}
