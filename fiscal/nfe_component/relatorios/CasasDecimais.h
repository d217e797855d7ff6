#pragma once
// TCasasDecimais: how many decimals a printout gives quantities, unit values
// and rates, or the masks it formats them with instead.
#include <cstdint>
#include <string>

namespace quorlen::nfecomp {

enum class TDetFormato { tdetInteger, tdetMascara };

class TCasasDecimais {
public:
    // tdetInteger: the counts below; tdetMascara: the masks.
    TDetFormato Formato = TDetFormato::tdetInteger;
    std::string MaskqCom = ",0.00";
    std::string MaskvUnCom = ",0.00";
    std::string MaskAliquota = ",0.00";

    // The setters keep each count within its range: below 0 gives 0, above
    // the maximum gives the maximum.
    int32_t qCom() const { return FqCom; }
    void SetqCom(int32_t AValue);  // 0..4
    int32_t vUnCom() const { return FvUnCom; }
    void SetvUnCom(int32_t AValue);  // 0..10
    int32_t Aliquota() const { return FAliquota; }
    void SetAliquota(int32_t AValue);  // 0..4

private:
    int32_t FqCom = 2;
    int32_t FvUnCom = 2;
    int32_t FAliquota = 2;
};

}  // namespace quorlen::nfecomp
