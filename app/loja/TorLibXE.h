#pragma once
// The workbench's small text, number, path and file routines. Positions and
// counts are 1-based and count characters (code points of the UTF-8 text).
// A "\" of the store's Windows paths is the platform's folder separator here.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/Currency.h"

namespace quorlen::app {

inline constexpr char SeparadorPasta = static_cast<char>(std::filesystem::path::preferred_separator);

// count characters from start; count -1 means up to the end. Out-of-range
// values shorten the result, never raise.
std::string CopiaDesde(std::string_view texto, int inicio, int quantidade);
// Position of the last occurrence of sub in texto (overlapping hits count), 0 when none.
int PosicaoUltima(std::string_view sub, std::string_view texto);
// The path up to and including its last separator; without one but with a ":",
// its first two characters (the drive); otherwise empty.
std::string PastaDoArquivo(std::string_view caminho, char separador);
// Copies origem onto destino; destino is replaced only when sobrescrever is 1.
// Up to five attempts. True when the file was copied, or when, without
// replacing, the target was already there.
bool CopiarArquivo(const std::string& origem, const std::string& destino, uint8_t sobrescrever);
// True when the folder exists, or when anything (also a file) exists at the path.
bool PastaExiste(const std::string& pasta);
// Creates the folder and its missing parents; a path holding a "." is taken as
// a file path and its folder is created. True when the folder exists afterwards.
bool CriarPastas(std::string_view caminho);
// The trimmed path with one trailing separator; a blank path gives an empty text.
std::string ComBarraFinal(std::string_view caminho);
// texto padded with caractere up to tamanho characters; a longer text is kept.
std::string CompletaDireita(std::string_view texto, int tamanho, char caractere);
std::string CompletaEsquerda(std::string_view texto, int tamanho, char caractere);
// largura 0: the value as a 64-bit integer (rounded, ties to even). Otherwise
// the value with eight decimals, cut (not rounded) to decimais places (cut
// before the "." for 0), blanks in front up to largura characters. "." always.
std::string NumeroParaTexto(double valor, int largura, int decimais);
// The value's shortest decimal text with ".": 12.5, 10.
std::string MoedaParaTexto(platform::Currency valor);
// Trimmed text without its leading zeros (one is always left); with tamanho
// above 0 the removal stops once the text is tamanho characters long.
std::string TirarZerosEsquerda(std::string_view texto, int tamanho);

}  // namespace quorlen::app
