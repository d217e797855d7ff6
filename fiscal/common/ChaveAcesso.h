#pragma once
// The 44-digit access key of a fiscal document: composition (with the drawn
// numeric code), check digit, the readers of its parts and whole-key validation.
//
// Layout, positions from 1: state code 1-2, "YYMM" 3-6, issuer CNPJ 7-20 (a CPF
// right-aligned in 10-20), model 21-22, series 23-25, number 26-34, emission type
// 35, numeric code 36-43 (or a site digit at 36 and a 7-digit code at 37-43),
// check digit 44. Model 59 keys (CF-e) hold the equipment's serial number at
// 23-31, a 6-digit code at 38-43 and no emission type.
#include <string>
#include <string_view>

#include "platform/DateTime.h"

namespace quorlen::common {

// One part of the key: 1-based position and width in the 44 digits.
struct TParteChave {
    int Posicao;
    int Tamanho;
};

// The layout above, once: every reader of a key's parts takes them from here.
inline constexpr TParteChave kChaveUF{1, 2};
inline constexpr TParteChave kChaveAnoMes{3, 4};
inline constexpr TParteChave kChaveEmitente{7, 14};
inline constexpr TParteChave kChaveModelo{21, 2};
inline constexpr TParteChave kChaveSerie{23, 3};
inline constexpr TParteChave kChaveNumero{26, 9};
inline constexpr TParteChave kChaveTipoEmissao{35, 1};
inline constexpr TParteChave kChaveCodigo{36, 8};
inline constexpr TParteChave kChaveDigito{44, 1};
// The parts in order; together they cover the 44 digits once.
inline constexpr TParteChave kPartesChave[] = {kChaveUF,          kChaveAnoMes, kChaveEmitente,
                                               kChaveModelo,      kChaveSerie,  kChaveNumero,
                                               kChaveTipoEmissao, kChaveCodigo, kChaveDigito};
// A CPF issuer sits right-aligned in the issuer's place; a key with a site
// digit at 36 carries a 7-digit code.
inline constexpr TParteChave kChaveCPF{10, 11};
inline constexpr TParteChave kChaveCodigoComSite{37, 7};
// A model 59 key (CF-e): the equipment's serial, the coupon number and its code.
inline constexpr TParteChave kChaveSerieSAT{23, 9};
inline constexpr TParteChave kChaveNumeroSAT{32, 6};
inline constexpr TParteChave kChaveCodigoSAT{38, 6};

// The characters of the text at the part's place (clipped, never raised).
std::string ParteDaChave(std::string_view chave, TParteChave parte);

// Seeds the process-wide generator that draws numeric codes; the program's
// start routine calls it once.
void InicializarGeradorCodigoNumerico();

// Composes the key. A code of 0 or -1 asks for a drawn 8-digit code; a code
// below -1 writes zeros. A site digit of -1 means the key has none. The
// arguments are not validated: each part is zero-padded to its width and a part
// wider than its width is silently cut to its FIRST characters (a 10-digit
// number keeps its first nine), so a bad part yields a key that
// ChaveAcessoValida refuses, never an error. The emission date goes through
// the time-zone hook of the state before its "YYMM" is taken.
std::string MontarChaveAcesso(int codigoUF, platform::TDateTime dataEmissao, std::string_view cnpjCpf, int serie,
                              int numero, int tipoEmissao, int codigo, int modelo, int digitoSite);

// A code of that many digits (7 or 8) that CodigoNumericoAceito accepts, drawn
// from the process-wide generator in 0 .. 10^digits - 2.
int SortearCodigoNumerico(int numero, int digitos);
// False when the code equals the document number or is a refused value (runs of
// one digit, ascending runs, zero). Raises ERangeError for a digit count other
// than 7 or 8.
bool CodigoNumericoAceito(int codigo, int numero, int digitos);

// Check digit of the first 43 digits of the text (non-digits removed); true only
// when exactly 43 digits were found. With fewer the digit is 0.
bool CalcularDigitoChaveAcessoDFe(int& digito, std::string_view texto);

// Exactly 44 digits once non-digits are removed, right check digit, state code,
// month and issuer CNPJ/CPF. Never raises.
bool ChaveAcessoValida(std::string_view chave);

// The part readers. ModeloDaChave and the CNPJ/CPF reader take characters of the
// text as given (the 44 digits alone); the others remove non-digits first, so the
// "NFe" + key form of an Id is accepted. A missing or non-numeric part gives 0.
std::string ModeloDaChave(std::string_view chave);
int CodigoUFDaChave(std::string_view chave);
// 14 characters of a CNPJ or 11 of a CPF, the choice following the model, the
// emission type and the series as the layouts of models 55, 65, 57 and 58 have it.
std::string CNPJCPFDaChave(std::string_view chave);
int SerieDaChave(std::string_view chave);
// Raises EConvertError when characters 21-22 of the digits are not a number.
int CodigoNumericoDaChave(std::string_view chave);
int TipoEmissaoDaChave(std::string_view chave);
// The last digit; 0 for a text without digits.
int DigitoDaChave(std::string_view chave);

// The series trimmed; with pad, a numeric series of one or two digits gets
// zeros to three.
std::string CompletarSerie(bool completar, std::string_view serie);

}  // namespace quorlen::common
