#pragma once
// Documents shaped to make a reader slow: long lists, long runs of "<",
// thousands of distinct character references, replies with thousands of
// protocols. The tests check what is read from them and the benchmarks how
// long it takes, so both build them here. Header only: the benchmarks link no
// test library.
#include <string>
#include <string_view>

namespace quorlen::test::hostis {

inline constexpr std::string_view kChave = "35240311222333000181550010000000011000000015";

// n, zero-padded to `largura` digits.
inline std::string Numero(int n, size_t largura) {
    std::string digitos = std::to_string(n);
    return digitos.size() >= largura ? digitos : std::string(largura - digitos.size(), '0') + digitos;
}

// An NF-e 4.00 of one item inside nfeProc. Each "{...}" of the text is a
// place where a hostile document puts its entries; empty in the plain one.
inline constexpr std::string_view kModelo =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
    "<nfeProc versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
    "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
    "<infNFe versao=\"4.00\" Id=\"NFe35240311222333000181550010000000011000000015\">"
    "<ide><cUF>35</cUF><cNF>00000001</cNF><natOp>VENDA</natOp><mod>55</mod><serie>1</serie><nNF>1</nNF>"
    "<dhEmi>2024-03-05T14:07:09-03:00</dhEmi><tpNF>1</tpNF><idDest>1</idDest><cMunFG>3550308</cMunFG>"
    "<tpImp>1</tpImp><tpEmis>1</tpEmis><cDV>5</cDV><tpAmb>2</tpAmb><finNFe>1</finNFe><indFinal>1</indFinal>"
    "<indPres>1</indPres><procEmi>0</procEmi><verProc>1.0</verProc>{NFref}</ide>"
    "<emit><CNPJ>11222333000181</CNPJ><xNome>{xNome}</xNome><enderEmit><xLgr>Rua A</xLgr><nro>1</nro>"
    "<xBairro>Centro</xBairro><cMun>3550308</cMun><xMun>Sao Paulo</xMun><UF>SP</UF><CEP>01001000</CEP>"
    "</enderEmit><IE>110042490114</IE><CRT>3</CRT></emit>"
    "{autXML}"
    "<det nItem=\"1\"><prod><cProd>1</cProd><cEAN>SEM GTIN</cEAN><xProd>Produto</xProd><NCM>22030000</NCM>"
    "<CFOP>5102</CFOP><uCom>UN</uCom><qCom>1.0000</qCom><vUnCom>10.00</vUnCom><vProd>10.00</vProd>"
    "<cEANTrib>SEM GTIN</cEANTrib><uTrib>UN</uTrib><qTrib>1.0000</qTrib><vUnTrib>10.00</vUnTrib>"
    "<indTot>1</indTot></prod><imposto><ICMS><ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC>"
    "<vBC>10.00</vBC><pICMS>18.00</pICMS><vICMS>1.80</vICMS></ICMS00></ICMS></imposto></det>"
    "<total><ICMSTot><vBC>10.00</vBC><vICMS>1.80</vICMS><vProd>10.00</vProd><vNF>10.00</vNF></ICMSTot></total>"
    "<transp><modFrete>9</modFrete>{vol}</transp>"
    "<pag>{detPag}</pag>"
    "<infAdic><infCpl>{infCpl}</infCpl>{obsCont}</infAdic>"
    "</infNFe></NFe></nfeProc>";

// The document with `conteudo` at the place named `lugar` ("{obsCont}") and
// every other place left empty.
inline std::string NFeCom(std::string_view lugar, std::string_view conteudo) {
    std::string texto;
    texto.reserve(kModelo.size() + conteudo.size());
    for (size_t de = 0; de < kModelo.size();) {
        const size_t abre = kModelo.find('{', de);
        if (abre == std::string_view::npos) {
            texto += kModelo.substr(de);
            break;
        }
        const size_t fecha = kModelo.find('}', abre) + 1;
        texto += kModelo.substr(de, abre - de);
        if (kModelo.substr(abre, fecha - abre) == lugar) texto += conteudo;
        de = fecha;
    }
    return texto;
}

// One entry of each list the NF-e reader reads, numbered k from 1: each
// carries k in the value that the tests look at.
struct Lista {
    std::string_view lugar;
    std::string (*entrada)(int k);
};

inline constexpr Lista kListas[] = {
    {"{obsCont}",
     [](int k) {
         const std::string n = std::to_string(k);
         return "<obsCont xCampo=\"C" + n + "\"><xTexto>T" + n + "</xTexto></obsCont>";
     }},
    {"{NFref}",
     [](int k) { return "<NFref><refNFe>35240311222333000181550010" + Numero(k, 18) + "</refNFe></NFref>"; }},
    {"{autXML}", [](int k) { return "<autXML><CPF>" + Numero(k, 11) + "</CPF></autXML>"; }},
    {"{detPag}", [](int k) { return "<detPag><tPag>01</tPag><vPag>" + std::to_string(k) + ".00</vPag></detPag>"; }},
    {"{vol}", [](int k) { return "<vol><qVol>" + std::to_string(k) + "</qVol></vol>"; }},
};

inline std::string NFeComLista(const Lista& lista, int entradas) {
    std::string conteudo;
    for (int k = 1; k <= entradas; ++k) conteudo += lista.entrada(k);
    return NFeCom(lista.lugar, conteudo);
}

// infCpl holding a CDATA section of `tamanho` times "<".
inline std::string NFeComCdataDeMenores(size_t tamanho) {
    return NFeCom("{infCpl}", "<![CDATA[" + std::string(tamanho, '<') + "]]>");
}

// The character of the k-th (from 0) of the distinct references: from U+0100
// on, stepping over the surrogates, which are no characters.
inline char32_t CaractereDaReferencia(int k) {
    auto cp = static_cast<char32_t>(0x100 + k);
    if (cp >= 0xD800) cp += 0x800;
    return cp < 0xFFFE ? cp : cp + 2;
}

// The issuer's name written as `referencias` distinct hexadecimal references.
inline std::string ReferenciasDistintas(int referencias) {
    static constexpr char kDigitos[] = "0123456789ABCDEF";
    std::string texto;
    for (int k = 0; k < referencias; ++k) {
        std::string hex;
        for (auto cp = static_cast<unsigned>(CaractereDaReferencia(k)); cp != 0; cp /= 16)
            hex.insert(hex.begin(), kDigitos[cp % 16]);
        texto += "&#x" + hex + ";";
    }
    return texto;
}

inline std::string NFeComReferencias(int referencias) {
    return NFeCom("{xNome}", ReferenciasDistintas(referencias));
}

// A bare text of `itens` det groups, each with a product code "P" + its number.
inline std::string Itens(int itens) {
    std::string texto = "<infNFe>";
    for (int k = 1; k <= itens; ++k) {
        const std::string n = std::to_string(k);
        texto += "<det nItem=\"" + n + "\"><prod><cProd>P" + n + "</cProd></prod></det>";
    }
    return texto + "</infNFe>";
}

// A receipt-query reply with `protocolos` protocols, the one of kChave last,
// its number 1 followed by zeros up to 15 digits; the others' keys and numbers
// count from 1.
inline std::string ReciboComProtocolos(int protocolos) {
    const auto protocolo = [](const std::string& chave, const std::string& numero) {
        return "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>SP</verAplic><chNFe>" + chave +
               "</chNFe><dhRecbto>2024-03-05T14:07:20-03:00</dhRecbto><nProt>" + numero +
               "</nProt><digVal>Zm9v</digVal><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo>"
               "</infProt></protNFe>\n";
    };
    std::string texto =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<retConsReciNFe versao=\"4.00\" "
        "xmlns=\"http://www.portalfiscal.inf.br/nfe\"><tpAmb>2</tpAmb><cStat>104</cStat>\n";
    for (int k = 1; k < protocolos; ++k)
        texto += protocolo("35240399888777000181550010" + Numero(k, 18), Numero(k, 15));
    return texto + protocolo(std::string(kChave), "100000000000000") + "</retConsReciNFe>\n";
}

}  // namespace quorlen::test::hostis
