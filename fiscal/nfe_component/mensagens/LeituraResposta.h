#pragma once
// Internal to fiscal/nfe_component/mensagens: the typed look-ups the reply readers make among a
// node's children (by local name; an absent child gives "", 0 or no date) and
// the environment code read as the readers of the replies read it.
#include <cstdint>
#include <string>

#include "fiscal/common/conversao/Conversao.h"
#include "fiscal/common/leitura/DOMLeitura.h"
#include "platform/Exception.h"
#include "platform/Xml.h"

namespace quorlen::nfecomp::resposta {

inline std::string Texto(const platform::XmlNode& pai, const char* tag) {
    return common::ConteudoNo(pai.FindAnyNs(tag), common::TTipoCampoDOM::tdStr).AsString();
}
inline int32_t Inteiro(const platform::XmlNode& pai, const char* tag) {
    return common::ConteudoNo(pai.FindAnyNs(tag), common::TTipoCampoDOM::tdInt).AsInteger();
}
inline platform::TDateTime DataHora(const platform::XmlNode& pai, const char* tag) {
    return common::ConteudoNo(pai.FindAnyNs(tag), common::TTipoCampoDOM::tdDatHor).AsDateTime();
}
inline platform::TDateTime Data(const platform::XmlNode& pai, const char* tag) {
    return common::ConteudoNo(pai.FindAnyNs(tag), common::TTipoCampoDOM::tdDat).AsDateTime();
}
inline std::string Atributo(const platform::XmlNode& no, const char* nome) {
    return common::ConteudoAtributo(no.Attribute(nome));
}
// An unknown code gives the first value, production.
inline common::TpcnTipoAmbiente Ambiente(const platform::XmlNode& pai, const char* tag = "tpAmb") {
    bool ok = false;
    return common::TextoParaTipoAmbiente(ok, Texto(pai, tag));
}
inline common::TDAZoTipoAmbiente AmbienteXml(const platform::XmlNode& pai, const char* tag = "tpAmb") {
    bool ok = false;
    return common::TextoParaTipoAmbienteXml(ok, Texto(pai, tag));
}

// The frame every object-model reader shares: false for an empty text; a
// text the parser refuses (malformed, a DOCTYPE, an element crowded with
// attributes) gives false with the reason in motivo, the reply's xMotivo,
// which the service passes on as its message; otherwise the parsed root goes
// to ler, and any exception of reading gives false (what was read before it
// stays).
template <class Ler>
bool LerResposta(const std::string& xml, std::string& motivo, Ler ler) {
    if (xml.empty()) return false;
    try {
        platform::XmlDocument documento;
        try {
            documento.LoadFromXml(xml);
        } catch (const platform::Exception& e) {
            motivo = e.what();
            return false;
        }
        return ler(documento.Root());
    } catch (const std::exception&) {
        return false;
    }
}

// The same for a request read back from a file, which has no status text.
template <class Ler>
bool LerResposta(const std::string& xml, Ler ler) {
    std::string descartado;
    return LerResposta(xml, descartado, ler);
}

}  // namespace quorlen::nfecomp::resposta
