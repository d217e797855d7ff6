#pragma once
// The agricultural group: a pesticide prescription or an animal or plant
// transit guide.
#include <string>

#include "fiscal/nfe/conversao/ConversaoNFe.h"

namespace quorlen::nfe {

class Tdefensivo {
public:
    std::string nReceituario;
    std::string CPFRespTec;

    bool operator==(const Tdefensivo&) const = default;
};

class TguiaTransito {
public:
    std::string UFGuia;
    TtpGuia tpGuia = TtpGuia::tpgNenhum;
    std::string serieGuia;
    std::string nGuia;

    bool operator==(const TguiaTransito&) const = default;
};

class Tagropecuario {
public:
    Tdefensivo defensivo;
    TguiaTransito guiaTransito;

    bool operator==(const Tagropecuario&) const = default;
};

}  // namespace quorlen::nfe
