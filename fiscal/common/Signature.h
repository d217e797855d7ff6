#pragma once
// TSignature: the XML-Signature data of one signed document (reference URI,
// digest, signature value, signer's certificate) and the writer of its
// Signature element as text, through its own field writer.
#include <string>
#include <string_view>

#include "fiscal/common/conversao/Conversao.h"
#include "fiscal/common/escrita/Gerador.h"

namespace quorlen::common {

// The namespace of XML-Signature: its elements are read and written in it.
inline constexpr std::string_view kNamespaceAssinatura = "http://www.w3.org/2000/09/xmldsig#";

// The four texts of a signature: what a copy takes and what a comparison
// looks at.
struct TCamposAssinatura {
    // "#" followed by the signed element's Id.
    std::string URI;
    std::string DigestValue;
    std::string SignatureValue;
    std::string X509Certificate;

    bool operator==(const TCamposAssinatura&) const = default;
};

class TSignature : public TCamposAssinatura {
public:
    TSignature() = default;
    TSignature(const TSignature&) = delete;
    TSignature& operator=(const TSignature&) = delete;

    // The block's own field writer; it keeps its output and its alerts between
    // calls until the next GerarXML.
    TGerador Gerador;

    void Clear();
    // Copies the four texts; each block keeps its own field writer.
    void Assign(const TSignature& Source);
    // Writes the Signature element into Gerador.ArquivoFormatoXML; true when the
    // writer's alert list (earlier calls' alerts included) is empty.
    bool GerarXML();
};

// Appends the Signature element to a document writer's output when the option
// calls for it: always, never, only for a signed document (digest, value and
// certificate all present) or only for an unsigned one (all three empty). The
// block then takes URI as its reference and the writer's indentation; its
// alerts, those of this writing alone, stay in its own writer, they are not
// the document's.
void EscreverAssinatura(TGerador& gerador, TSignature& assinatura, TpcnTagAssinatura opcao, const std::string& URI);

}  // namespace quorlen::common
