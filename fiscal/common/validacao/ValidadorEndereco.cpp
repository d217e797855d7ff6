// Checks of addresses: the UF, the CEP within its state, the e-mail address.
#include <string>

#include "fiscal/common/validacao/Validador.h"
#include "platform/CodePage.h"
#include "platform/Text.h"

namespace quorlen::common {

namespace {

// Searched as ",UF,", so "EX" (abroad) passes and so does a text that spans
// two entries, such as "SP,SE".
constexpr std::string_view kUFs = ",AC,AL,AP,AM,BA,CE,DF,ES,GO,MA,MT,MS,MG,PA,PB,PR,PE,PI,RJ,RN,RS,RO,RR,SC,SP,SE,TO,EX,";

// Both bounds belong to the range, and a state may own several ranges, as AM, DF and GO do.
struct FaixaCEP {
    std::string_view primeiro;
    std::string_view ultimo;
    std::string_view uf;
};

// 8-digit texts order like the numbers they write.
constexpr FaixaCEP kFaixasCEP[] = {
    {"01000000", "19999999", "SP"}, {"20000000", "28999999", "RJ"}, {"29000000", "29999999", "ES"},
    {"30000000", "39999999", "MG"}, {"40000000", "48999999", "BA"}, {"49000000", "49999999", "SE"},
    {"50000000", "56999999", "PE"}, {"57000000", "57999999", "AL"}, {"58000000", "58999999", "PB"},
    {"59000000", "59999999", "RN"}, {"60000000", "63999999", "CE"}, {"64000000", "64999999", "PI"},
    {"65000000", "65999999", "MA"}, {"66000000", "68899999", "PA"}, {"68900000", "68999999", "AP"},
    {"69000000", "69299999", "AM"}, {"69300000", "69399999", "RR"}, {"69400000", "69899999", "AM"},
    {"69900000", "69999999", "AC"}, {"70000000", "72799999", "DF"}, {"72800000", "72999999", "GO"},
    {"73000000", "73699999", "DF"}, {"73700000", "76799999", "GO"}, {"77000000", "77999999", "TO"},
    {"78000000", "78899999", "MT"}, {"76800000", "76999999", "RO"}, {"79000000", "79999999", "MS"},
    {"80000000", "87999999", "PR"}, {"88000000", "89999999", "SC"}, {"90000000", "99999999", "RS"},
};

// Blanks, accented letters and the symbols that mail servers refuse.
constexpr std::u32string_view kProibidosEmail =
    U" àâêôûãõáéíóúçüñýÀÂÊÔÛÃÕÁÉÍÓÚÇÜÑÝ*;:\\|#$%&*§!()][{}<>˜ˆ´ªº+¹²³";

// The order of the conditions matters. Finding the '@' first proves the text is not empty, and
// refusing it as first or last character makes the reads on either side of it stay inside the
// text. A dot is also required after the '@', so "ana.b@mail" fails although it contains one.
bool EmailBemFormado(std::u32string_view email) {
    const size_t arroba = email.find(U'@');
    return arroba != std::u32string_view::npos && email.find(U'@', arroba + 1) == std::u32string_view::npos &&
           email.find(U'.') != std::u32string_view::npos && email.find(U"..") == std::u32string_view::npos &&
           email.front() != U'.' && email.front() != U'@' && email.back() != U'.' && email.back() != U'@' &&
           email[arroba + 1] != U'.' && email[arroba - 1] != U'.' &&
           email.find(U'.', arroba + 1) != std::u32string_view::npos &&
           email.find_first_of(kProibidosEmail) == std::u32string_view::npos;
}

}  // namespace

// The commas around the text force a match on a whole entry: "S" is searched as ",S," and fails,
// although the letter occurs in the list. An empty text becomes ",," and fails too, as does lower
// case. Success writes nothing, so callers tell the outcome from fsMsgErro.
void TDAZoValidador::ValidarUF(std::string_view uf) {
    std::string procurado(1, ',');
    procurado.append(uf).push_back(',');
    if (kUFs.find(procurado) == std::string_view::npos) fsMsgErro = std::string("UF inválido: ").append(uf);
}

void TDAZoValidador::ValidarSiglaUF() { ValidarUF(fsDocto); }

void TDAZoValidador::ValidarCEP() {
    // Restores leading zeros lost when the code was kept as a number: "1000000" becomes
    // "01000000", the start of the first SP range.
    if (fsAjustarTamanho) fsDocto = platform::ZeroPad(platform::Trim(fsDocto), 8);
    // The comparisons below are between texts and match numeric order only when both sides have
    // eight digits.
    if (fsDocto.size() != 8 || !platform::StrIsNumber(fsDocto)) {
        fsMsgErro = "CEP deve ter 8 dígitos. (Apenas números)";
        return;
    }
    // The state is optional; when it is blank, a range of any state will do.
    fsComplemento = platform::Trim(fsComplemento);
    if (!fsComplemento.empty()) {
        ValidarUF(fsComplemento);
        if (!fsMsgErro.empty()) return;
    }
    // The scan goes on when the range fits but the state does not. "69350000" lies in the RR
    // range, so with "AM" no row accepts it, while "69450000" reaches the second AM row. Codes
    // between ranges, such as "78950000", fail even without a state.
    for (const FaixaCEP& faixa : kFaixasCEP) {
        if (faixa.primeiro <= fsDocto && fsDocto <= faixa.ultimo &&
            (fsComplemento.empty() || fsComplemento == faixa.uf)) {
            return;
        }
    }
    fsMsgErro = fsComplemento.empty() ? "CEP inválido !" : "CEP inválido para " + fsComplemento + " !";
}

void TDAZoValidador::ValidarEmail() {
    // Works on the address as written: an outer blank is already a fault.
    const std::u32string email = platform::Utf8ToCodePoints(fsDocumento);
    if (email.size() < 8) {
        fsMsgErro = "e-mail não pode conter menos do que 8 caracteres!";
        return;
    }
    if (!EmailBemFormado(email)) fsMsgErro = "e-mail inválido!";
}

}  // namespace quorlen::common
