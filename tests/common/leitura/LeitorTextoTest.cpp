// The tags of a stretch are the index's whether the stretch is asked for on
// its own or after a wider one that holds it: at every pair of ends, on tags
// and between them.
#include "fiscal/common/leitura/LeitorTexto.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

using quorlen::common::TIndiceTags;
using quorlen::common::TTextoLeitor;

namespace {

// The positions of the stretch's tags in its document.
std::vector<size_t> PosicoesDasTags(const TTextoLeitor& trecho) {
    std::span<const TIndiceTags::Entrada> tags;
    size_t inicio = 0;
    EXPECT_TRUE(trecho.Tags(tags, inicio));
    std::vector<size_t> posicoes;
    for (const TIndiceTags::Entrada& tag : tags) posicoes.push_back(tag.posicao);
    return posicoes;
}

}  // namespace

TEST(TTextoLeitor, AStretchInsideOneAskedBeforeHasTheTagsItHasOnItsOwn) {
    const std::string documento = "<a><b>1</b><c x=\"2\"><d>3</d></c><!-- <e> --><f/></a>";
    for (size_t de = 0; de <= documento.size(); ++de)
        for (size_t ate = de; ate <= documento.size(); ++ate) {
            const TTextoLeitor sozinho(documento);
            const std::vector<size_t> esperadas = PosicoesDasTags(sozinho.Trecho(de, ate - de));
            const TTextoLeitor lido(documento);
            const size_t fora = (ate + documento.size() + 1) / 2;
            PosicoesDasTags(lido.Trecho(de / 2, fora - de / 2));
            EXPECT_EQ(PosicoesDasTags(lido.Trecho(de, ate - de)), esperadas) << de << ", " << ate;
        }
}
