/*
 * Defines the column tables of the four grids at compile time and publishes them as spans, which
 * hide each array's size from the users. The field names must match the result columns of the note
 * and operation statements. The NFC-e and CF-e tables come from one function, so a column changed
 * there changes in both.
 */
#include "app/loja/GradeColunas.h"

#include <array>

namespace quorlen::app {

namespace {

constexpr auto T = TTipoColuna::Texto;
constexpr auto N = TTipoColuna::Numero;
constexpr auto V = TTipoColuna::Valor;
constexpr auto D = TTipoColuna::Data;

// The size is written by hand: a row too many does not compile, but a row too few leaves a last
// entry with null texts.
constexpr std::array<TColunaGrade, 12> kNFE = {{
    {"CFINUMNOT", "Número", N, true},
    {"CFISERNOT", "Série", T, false},
    {"CFINLJNOT", "Loja", N, false},
    {"CFIVALNOT", "Valor da Nota", V, false},
    {"CFICCLNOT", "Cód.Cliente", N, false},
    {"CFIFANNOT", "Fantasia", T, false},
    {"CFIDTENOT", "Data emissão", D, false},
    {"CFIDSANOT", "Data saída", D, false},
    {"CFINFENOT", "NFE", T, false},
    {"CFIFLGNOT", "Flags", T, false},
    {"CFICODNOT", "Controle", N, true},
    {"CFICHVNFE", "Chave de acesso", T, false},
}};

constexpr std::array<TColunaGrade, 10> kNOE = {{
    {"CFINOTNOE", "Número", N, true},
    {"CFISERNOE", "Série", T, false},
    {"CFINLJNOE", "Loja", N, false},
    {"CFIVALNOE", "Valor da Nota", V, false},
    {"CFICFONOE", "Cód.Cliente", N, false},
    {"CFIFORNOE", "Fantasia", T, false},
    {"CFIDATNOE", "Data emissão", D, false},
    {"CFIDTCNOE", "Data saída", D, false},
    {"CFICODNOE", "Controle", N, true},
    {"CFICHVNFE", "Chave de acesso", T, false},
}};

// The operation columns shared by the NFC-e and the CF-e grids, which title
// the coupon column each its own way.
constexpr std::array<TColunaGrade, 16> ColunasOperacao(const char* tituloCFeNaOper) {
    // The operation fields carry the order's names for closings too, since the statement renames a
    // closing's columns to them.
    return {{
        {"CFICODPED", "Cód.Oper", N, true},
        {"CFINCLPED", "Cliente", T, false},
        {"CFISTAPED", "Status", T, false},
        {"CFIDTEPED", "Data Oper", D, false},
        {"CFIVALPED", "Valor", V, false},
        {"CFITPNPED", "Tipo", T, false},
        {"CFINCFPED", tituloCFeNaOper, N, true},
        {"CFITIPNFC", "Tipo CFe", T, false},
        {"CFINCFNFC", "Número CFe", N, true},
        {"CFIECFNFC", "ECF", N, false},
        {"CFIDATNFC", "Data CFe", D, false},
        {"CFIHORNFC", "Hora CFe", T, false},
        {"CFIDTCNFC", "Data Canc CFe", D, false},
        {"CFIHRCNFC", "Hora Canc CFe", T, false},
        {"CFICHVNFC", "Chave de Acesso", T, false},
        {"CFIXMSNFC", "Chave no XML do banco", T, false},
    }};
}

// The CF-e grid shows the operation's origin in front.
constexpr std::array<TColunaGrade, 17> ComOrigem(const std::array<TColunaGrade, 16>& colunas) {
    // Sets entry 0 and leaves the other 16 empty for the loop, which moves each column one place
    // on: colunas[0] to todas[1], colunas[15] to todas[16].
    std::array<TColunaGrade, 17> todas{{{"CFITIPPED", "Tipo", T, false}}};
    for (size_t i = 0; i < colunas.size(); ++i) todas[i + 1] = colunas[i];
    return todas;
}

constexpr std::array<TColunaGrade, 16> kNFC = ColunasOperacao("CF-e na oper");
constexpr std::array<TColunaGrade, 17> kSAT = ComOrigem(ColunasOperacao("CF-e na Oper"));

}  // namespace

// The spans own nothing; they stay valid because the arrays live as long as the program. The
// extern declarations in the header give these const objects external linkage, which they would
// otherwise lack.
const std::span<const TColunaGrade> kColunasNFE = kNFE;
const std::span<const TColunaGrade> kColunasNOE = kNOE;
const std::span<const TColunaGrade> kColunasNFC = kNFC;
const std::span<const TColunaGrade> kColunasSAT = kSAT;

}  // namespace quorlen::app
