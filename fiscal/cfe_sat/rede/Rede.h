#pragma once
// TRede: the network settings of a SAT device, kept as the "config" document
// that the device receives to set up its network interface. AsXMLString
// writes the document (TRedeW) and SetXMLString reads one (TRedeR).
#include <cstdint>
#include <filesystem>
#include <string>

#include "fiscal/cfe_sat/rede/ConversaoRede.h"

namespace quorlen::sat {

class TRede {
public:
    TTipoInterface tipoInter = TTipoInterface::infETHE;
    // Wireless network: name, security and pass phrase or key.
    std::string SSID;
    TSegSemFio seg = TSegSemFio::segNONE;
    std::string codigo;
    TTipoLan tipoLan = TTipoLan::lanDHCP;
    // Fixed addressing (lanIPFIX).
    std::string lanIP;
    std::string lanMask;
    std::string lanGW;
    std::string lanDNS1;
    std::string lanDNS2;
    // PPPoE login.
    std::string usuario;
    std::string senha;
    // 0 no proxy, 1 proxy with configuration, 2 transparent proxy.
    int32_t proxy = 0;
    std::string proxy_ip;
    int32_t proxy_porta = 0;
    std::string proxy_user;
    std::string proxy_senha;

    // Every setting back to its default.
    void Clear();

    bool operator==(const TRede&) const = default;

    // The document, indented by three blanks, with the UTF-8 declaration. Size
    // alerts of the writer do not stop it.
    std::string AsXMLString() const;
    // Replaces every setting by those of the document; absent fields read as
    // empty or 0 and unknown codes as the first member. Raises only
    // what the reader's door raises (a DOCTYPE, a NUL).
    void SetXMLString(const std::string& AValue);

    // Reads the file (decoded by its byte-order mark, else as UTF-8 when valid,
    // else as Windows-1252); file errors raise platform::Exception. True.
    bool LoadFromFile(const std::filesystem::path& AFileName);
    // Writes AsXMLString as UTF-8, every line ended by CR LF; file errors raise
    // platform::Exception. True.
    bool SaveToFile(const std::filesystem::path& AFileName) const;
};

}  // namespace quorlen::sat
