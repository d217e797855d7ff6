/*
 * Fills a fixed XML template with the note's number, so two calls differ only in nNF and in the
 * access key, which stands both in infNFe's Id and in chNFe.
 */
#pragma once
// The authorised NF-e the store benchmarks read: 28.60, series 1, numbered as
// asked, as the tax authority returns it.
#include <string>

namespace quorlen::bench {

inline std::string NotaAutorizada(int numero) {
    std::string nNF = std::to_string(numero);
    // Padding the number to eight digits keeps the key at 44: 26 before, 8 here, 10 after. The
    // number 42 gets six zeros. It must lie from 0 to 99999999, since the unsigned subtraction
    // would wrap at nine digits.
    const std::string chave = "35240311222333000181550010" + std::string(8 - nNF.size(), '0') + nNF + "1123456780";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<nfeProc versao=\"4.00\" "
           "xmlns=\"http://www.portalfiscal.inf.br/nfe\"><NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
           "<infNFe versao=\"4.00\" Id=\"NFe" +
           chave + "\"><ide><cUF>35</cUF><mod>55</mod><serie>1</serie><nNF>" + nNF +
           "</nNF><dhEmi>2024-03-05T10:20:30-03:00</dhEmi><tpAmb>1</tpAmb><verProc>Quorlen 1.22</verProc></ide>"
           "<emit><CNPJ>11222333000181</CNPJ><xNome>LOJA DE TESTE</xNome></emit><total><ICMSTot><vNF>28.60</vNF>"
           "</ICMSTot></total></infNFe></NFe><protNFe versao=\"4.00\"><infProt><tpAmb>1</tpAmb><chNFe>" +
           chave +
           "</chNFe><dhRecbto>2024-03-05T10:21:00-03:00</dhRecbto><nProt>135240000012345</nProt><cStat>100</cStat>"
           "</infProt></protNFe></nfeProc>\n";
}

}  // namespace quorlen::bench
