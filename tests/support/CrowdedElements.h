#pragma once
// Documents with one element crowded with attributes or namespace
// declarations, far past what any layout puts on an element: libxml2 2.9
// spends the square of their count building such an element. The tests check
// that the readers refuse them and the benchmarks how long the refusal takes,
// so both build them here. Header only: the benchmarks link no test library.
#include <string>

namespace quorlen::test {

// n attributes (a000000="000000" a000001="000001" ...) or, with
// declarations, n namespace declarations (xmlns:p000000="urn:p000000" ...),
// each after a blank. Every number is six digits wide, so that ten times the
// crowd is ten times the text.
inline std::string CrowdedAttributes(int n, bool declarations) {
    std::string text;
    text.reserve(static_cast<size_t>(n) * 32);
    for (int k = 0; k < n; ++k) {
        const std::string digits = std::to_string(k);
        const std::string i = std::string(digits.size() < 6 ? 6 - digits.size() : 0, '0') + digits;
        text += declarations ? " xmlns:p" + i + "=\"urn:p" + i + "\"" : " a" + i + "=\"" + i + "\"";
    }
    return text;
}

// A stored correction letter whose infEvento carries the crowd.
inline std::string CrowdedEvent(int n, bool declarations) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
           "<procEventoNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><evento versao=\"1.00\">"
           "<infEvento Id=\"ID1101103524031234567800019555001000000123112345678901\"" +
           CrowdedAttributes(n, declarations) +
           "><cOrgao>35</cOrgao><tpAmb>2</tpAmb><CNPJ>12345678000195</CNPJ>"
           "<chNFe>35240312345678000195550010000001231123456789</chNFe>"
           "<dhEvento>2024-03-05T14:07:09-03:00</dhEvento><tpEvento>110110</tpEvento><nSeqEvento>1</nSeqEvento>"
           "<verEvento>1.00</verEvento><detEvento versao=\"1.00\"><descEvento>Carta de Correcao</descEvento>"
           "<xCorrecao>Endereco</xCorrecao></detEvento></infEvento></evento></procEventoNFe>";
}

// A status reply whose root carries the crowd.
inline std::string CrowdedStatusReply(int n, bool declarations) {
    return "<retConsStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"" +
           CrowdedAttributes(n, declarations) +
           "><tpAmb>2</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic><cStat>107</cStat>"
           "<xMotivo>Servico em Operacao</xMotivo><cUF>35</cUF><dhRecbto>2024-03-10T14:30:00-03:00</dhRecbto>"
           "<tMed>1</tMed></retConsStatServ>";
}

}  // namespace quorlen::test
