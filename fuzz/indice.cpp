// The tag index against the plain text search it stands in for: every answer,
// in the whole text and in a stretch of it searched through the text's list,
// must be the position the plain search gives, and its listing the plain
// listing of the text's tags, whatever way its scan runs. Input: a flags byte, two offset bytes, a
// name up to the first line break, then the text. The names written in the
// text are searched too.
#include <algorithm>
#include <string>
#include <vector>

#include "fiscal/common/leitura/LeitorIndice.h"
#include "fiscal/common/leitura/LeitorTexto.h"
#include "fuzz/Alvo.h"
#include "platform/Text.h"
#include "tests/support/BuscaDeTag.h"

namespace {

using quorlen::common::TIndiceTags;
using quorlen::common::TTextoLeitor;
using quorlen::fuzz::Conferir;
using quorlen::test::BuscaSimplesDeTag;
using quorlen::test::ListagemSimplesDeTags;
constexpr size_t npos = std::string_view::npos;

// The names written after the first few "<" of the text.
std::vector<std::string> NomesDoTexto(std::string_view texto) {
    std::vector<std::string> nomes;
    for (size_t p = texto.find('<'); p != npos && nomes.size() < 8; p = texto.find('<', p + 1)) {
        const size_t fim = texto.find_first_of("<> :", p + 1);
        nomes.emplace_back(texto.substr(p + 1, std::min(fim, p + 24) - p - 1));
    }
    return nomes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    if (tamanho < 3) return 0;
    const std::string_view entrada = quorlen::fuzz::Texto(dados + 3, tamanho - 3);
    const size_t quebra = std::min(entrada.find('\n'), entrada.size());
    const std::string_view texto = entrada.substr(std::min(quebra + 1, entrada.size()));
    std::vector<std::string> nomes = NomesDoTexto(texto);
    nomes.emplace_back(entrada.substr(0, quebra));

    const char fim = "> :"[dados[0] % 3];
    const bool semCaixa = (dados[0] & 4) != 0;
    const size_t de = dados[1] % (texto.size() + 1);
    const size_t ate = dados[2] == 255 ? npos : std::min(texto.size(), de + dados[2]);

    // Every way of scanning the machine runs lists the text alike.
    const TIndiceTags::Varredura emUso = TIndiceTags::VarreduraEmUso();
    for (const auto varredura :
         {TIndiceTags::Varredura::Portavel, TIndiceTags::Varredura::Sse2, TIndiceTags::Varredura::Avx2}) {
        if (!TIndiceTags::UsarVarredura(varredura)) continue;
        TIndiceTags indice;
        const TTextoLeitor documento{std::string(texto)};
        // The first search of the stretch lists the whole text.
        const TTextoLeitor trecho = documento.Trecho(de, ate == npos ? npos : ate - de);
        for (const std::string& escrito : nomes) {
            const std::string nome = semCaixa ? quorlen::platform::UpperCaseAscii(escrito) : escrito;
            const size_t noTexto = BuscaSimplesDeTag(texto, nome, fim, semCaixa, de, ate);
            Conferir(indice.Buscar(texto, nome, fim, semCaixa, de, ate) == noTexto,
                     "the index answers as the plain search");
            // A stretch is a part of its document: a comment it starts inside holds no tag either.
            const size_t noTrecho = noTexto == npos ? npos : noTexto - de;
            Conferir(trecho.BuscarTag(nome, fim, semCaixa) == noTrecho,
                     "a stretch searched through its text's list answers as the plain search");
        }
        std::span<const TIndiceTags::Entrada> tags;
        if (indice.Tags(texto, 0, texto.size(), tags)) {
            const auto esperadas = ListagemSimplesDeTags(texto);
            Conferir(tags.size() == esperadas.size(), "the index lists the tags the plain listing finds");
            for (size_t t = 0; t < tags.size(); ++t)
                Conferir(tags[t].posicao == esperadas[t].posicao &&
                             tags[t].tamanho == std::min(esperadas[t].tamanho, TIndiceTags::kNomeLongo) &&
                             tags[t].fim == esperadas[t].fim &&
                             tags[t].hash == TIndiceTags::HashDoNome(
                                                 texto.substr(tags[t].posicao + 1, esperadas[t].tamanho), tags[t].fim),
                         "each listed tag is the plain listing's, hashed as its name");
        }
    }
    TIndiceTags::UsarVarredura(emUso);
    return 0;
}
