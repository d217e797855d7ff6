#pragma once
// TRedeR: reads a "config" document into a TRede. Every field is read
// whatever the interface and addressing say; nothing raises.
#include "fiscal/cfe_sat/rede/Rede.h"
#include "fiscal/common/leitura/Leitor.h"

namespace quorlen::sat {

class TRedeR {
public:
    // Binds the reader to the settings it fills; they are not owned.
    explicit TRedeR(TRede& AOwner) : Rede(AOwner) {}
    TRedeR(const TRedeR&) = delete;
    TRedeR& operator=(const TRedeR&) = delete;

    // Holds the document text.
    common::TLeitor Leitor;
    TRede& Rede;

    // Clears Rede and fills it from the "config" group of Leitor.Arquivo().
    // Always true.
    bool LerXml();
};

}  // namespace quorlen::sat
