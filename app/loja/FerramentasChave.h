#pragma once
// The access-key calculator and the key simulation of the grid pages: what
// they compose from the fields and how they split a key back into them. NF-e
// and NFC-e keys are composed by the access-key routine of the fiscal layer,
// with its check digit; the CF-e key of a SAT is put together here.
#include <string>
#include <string_view>

namespace quorlen::app {

// The calculator's model choice (ckNFe, ckNFCe, ckSAT).
enum class TModeloChave { mcNFe, mcNFCe, mcSAT };

// The calculator's fields as typed.
struct TCamposChave {
    std::string UF;    // state abbreviation
    std::string Data;  // dd/mm/yyyy
    std::string CNPJ;
    std::string Serie;  // NF-e/NFC-e series; for a SAT the device's serial number (9 digits)
    std::string Numero;
    std::string Codigo;  // NF-e/NFC-e numeric code; for a SAT the coupon number and code (12 digits)
};

// The SAT key: the state's code in decimal, the date's "yymm", the CNPJ,
// "59", the series and the code as typed, then a literal "9" (no computed
// check digit). Otherwise the composed key with emission type 1, model 55
// (NF-e) or 65 (NFC-e), series, number and code read as integers and the code
// kept to its first eight digits. A field that is not a number or a date
// raises EConvertError.
std::string CalcularChave(const TCamposChave& campos, TModeloChave modelo);

// The number of the next key: the trimmed number (0 when not one) plus one.
std::string ProximoNumero(std::string_view numero);

// The fields of a key, positions from 1: state 1-2 (its abbreviation, empty
// when unknown), the first day of the month 5-6 of the year 20 + 3-4, CNPJ
// 7-20. NF-e/NFC-e: series 23-25, number 26-34, code 36-43. SAT: the device's
// serial number 23-31 (read back into the series field, where the calculation
// takes it), number 32-37, code 38-43.
TCamposChave DesmembrarChave(std::string_view chave, TModeloChave modelo);

// The key's groups for the label: the text without "." trimmed and
// left-padded with "0" to 44, cut at 2, 4, 14, 2, 3, 9, 1, 8 and 1 digits and
// joined by ".".
std::string DetalhesChave(std::string_view textoChave);

// The key that a note (model 55) or an operation (model 65) would have: the
// store's state and CNPJ, the row's date (dd/mm/yyyy), series 1, emission type
// 1, the number, and the code "1" followed by the number in eight digits (of
// which the key keeps the first eight).
std::string SimularChave(std::string_view uf, std::string_view cnpj, std::string_view data, int numero, int modelo);

// A key read from outside names a file only when it is 44 digits: anything
// else could climb out of the folder or clash with another file.
bool ChaveNomeiaArquivo(std::string_view chave);

}  // namespace quorlen::app
