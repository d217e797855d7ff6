// The state table: the 27 federative units and their IBGE codes. Unlike the
// code tables it is matched exactly and the first equal row answers.
#include "fiscal/common/conversao/Conversao.h"
#include "fiscal/common/conversao/ConversaoEngine.h"

namespace quorlen::common {
namespace {

constexpr TLinhaConversao<int> kUF[] = {
    {"AC", 12}, {"AL", 27}, {"AP", 16}, {"AM", 13}, {"BA", 29}, {"CE", 23}, {"DF", 53}, {"ES", 32}, {"GO", 52},
    {"MA", 21}, {"MT", 51}, {"MS", 50}, {"MG", 31}, {"PA", 15}, {"PB", 25}, {"PR", 41}, {"PE", 26}, {"PI", 22},
    {"RJ", 33}, {"RN", 24}, {"RS", 43}, {"RO", 11}, {"RR", 14}, {"SC", 42}, {"SP", 35}, {"SE", 28}, {"TO", 17},
};

}  // namespace

int UFParaCodigoUF(std::string_view uf) {
    const auto* linha = PrimeiraLinhaComTextoExato(uf, kUF);
    return linha ? linha->Valor : -1;
}

std::string CodigoUFParaUF(int codigo) {
    const auto* linha = PrimeiraLinhaComValor(codigo, kUF);
    return linha ? std::string(linha->Texto) : std::string();
}

}  // namespace quorlen::common
