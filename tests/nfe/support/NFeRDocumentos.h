#pragma once
// Small hand-written NF-e documents for the reader's tests, and the reading
// of a text into a model.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>

#include "fiscal/nfe/leitura/NFeR.h"
#include "fiscal/nfe/modelo/NFe.h"
#include "platform/Currency.h"
#include "platform/Text.h"
#include "tests/support/TestSupport.h"

namespace quorlen::test {

using namespace nfe;

inline constexpr std::string_view kChave = "35240111222333000181550010000001231123456780";

// An NFe element with the given layout version around the body of infNFe.
inline std::string Documento(std::string_view versao, std::string_view corpo) {
    return "<NFe><infNFe versao=\"" + std::string(versao) + "\" Id=\"NFe" + std::string(kChave) + "\">" +
           std::string(corpo) + "</infNFe></NFe>";
}

inline void Ler(TNFe& nfe, const std::string& texto) {
    TNFeR leitor(nfe);
    leitor.Leitor.SetArquivo(texto);
    EXPECT_TRUE(leitor.LerXml());
}

// An amount written as in the document, exactly.
inline platform::Currency M(std::string_view texto) {
    platform::Currency valor;
    if (!platform::Currency::TryParse(texto, valor)) throw std::invalid_argument(std::string(texto));
    return valor;
}

// What a code table answers for a text, the success flag left aside.
template <typename Conversor>
auto Codigo(Conversor conversor, std::string_view texto) {
    bool ok = false;
    return conversor(ok, texto);
}

// The ICMS of an item whose wrapper holds none of the table's fields: what
// the reader stores for absent tags.
inline TICMS IcmsSemCampos() {
    TICMS icms;
    icms.orig = Codigo(common::TextoParaOrigemMercadoria, "");
    icms.CST = Codigo(common::TextoParaCSTIcms, "");
    icms.CSOSN = Codigo(common::TextoParaCSOSNIcms, "0");
    icms.modBC = Codigo(TextoParaDeterminacaoBaseIcms, "");
    icms.modBCST = Codigo(TextoParaDeterminacaoBaseIcmsST, "");
    icms.motDesICMS = Codigo(TextoParaMotivoDesoneracaoICMS, "");
    icms.motDesICMSST = Codigo(TextoParaMotivoDesoneracaoICMS, "");
    return icms;
}

// What the NF-e component hands the reader: the text without the default
// declarations of the NF-e namespace.
inline std::string SemNamespace(const std::string& texto) {
    return platform::ReplaceAll(platform::ReplaceAll(texto, " xmlns=\"http://www.portalfiscal.inf.br/nfe\"", ""),
                                " xmlns='http://www.portalfiscal.inf.br/nfe'", "");
}

inline std::string Fixture(const std::string& nome) { return test::ReadFile(test::FixturePath("nfe/" + nome)); }

}  // namespace quorlen::test
