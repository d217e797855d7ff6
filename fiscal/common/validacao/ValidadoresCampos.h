#pragma once
// Checks of single field values that the document writers, the business rules
// and the event writer run before they accept a value. None of them raises: a
// value outside a check's domain is simply not acceptable. "The digits" of a
// text are its decimal digits with everything else removed; "the current
// two-digit year" comes from the platform clock.
#include <string>
#include <string_view>

namespace quorlen::common {

// nRE: empty, twelve zeros, or 12 digits whose year (1-2) is within one of the
// current one and whose sequence (10-12) is 1 to 999.
bool RegistroExportacaoValido(std::string_view texto);
// nDraw: of the digits (11 are cut to their last 9), 9 whose year is within two
// of the current one and whose ninth is the modulo-11 digit of the first eight.
bool AtoDrawbackValido(std::string_view texto);
// nRECOPI: 20 digits with the two modulo-11 digits at 19 and 20.
bool NumeroRECOPIValido(std::string_view texto);
// NVE: two letters and four digits.
bool CodigoNVEValido(std::string_view texto);
// "YYMM": four digits with a month 01 to 12; the year is not checked.
bool AnoMesValido(std::string_view texto);
// cListServ as a number.
bool ItemListaServicoValido(int codigo);
// 1: a listed country; 0: unlisted with a right check digit; -1: unlisted with
// a wrong one.
int CodigoPaisValido(int codigo);
// The 27 state codes and 90 and 91.
bool CodigoUFValido(int codigo);
// The 27 abbreviations and EX, upper case only.
bool SiglaUFValida(std::string_view sigla);
bool CodigoMunicipioValido(int codigo);
// Model of a referenced paper note: 1, and 2 from layout 4.00 on.
bool ModeloReferenciadoValido(int modelo, double versao);
bool InscricaoSUFRAMAValida(std::string_view texto);

// Wrappers of the document validator: true when its message is empty.
bool CNPJValido(std::string_view cnpj);
bool CPFValido(std::string_view cpf);
bool CNPJouCPFValido(std::string_view documento);
bool IEValida(std::string_view ie, std::string_view uf);
bool GTINValido(std::string_view gtin);
bool PrefixoGTINValido(std::string_view gtin);

// Not empty and decimal digits only.
bool SomenteDigitos(std::string_view texto);

}  // namespace quorlen::common
