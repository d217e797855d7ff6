#pragma once
// Helpers of the item-writer tests: a document with one plain goods item, the
// generation of a document, and small cuts of the output (a group's text, its
// element names in order, the alerts that mention an ID).
#include <regex>
#include <string>
#include <vector>

#include "fiscal/nfe/escrita/NFeW.h"
#include "fiscal/nfe/modelo/NFe.h"
#include "tests/nfe/support/NFeWModelos.h"

namespace quorlen::test {

using namespace nfe;

// A goods item of layout 4.00 with valid codes and ICMS 00 (normal regime).
inline TDetCollectionItem& NovoItem(TNFe& nfe) {
    TDetCollectionItem& det = nfe.Det.New();
    TProd& prod = det.Prod;
    prod.nItem = nfe.Det.Count();
    prod.cProd = "P-" + std::to_string(prod.nItem);
    prod.cEAN = "7891000315507";
    prod.cEANTrib = "7891000315507";
    prod.xProd = "Cafe torrado e moido 500g";
    prod.NCM = "09012100";
    prod.CFOP = "5.102";
    prod.uCom = "UN";
    prod.qCom = platform::Currency(2);
    prod.vUnCom = 12.5;
    prod.vProd = platform::Currency(25);
    prod.uTrib = "UN";
    prod.qTrib = platform::Currency(2);
    prod.vUnTrib = 12.5;
    prod.IndTot = TpcnIndicadorTotal::itSomaTotalNFe;
    TICMS& icms = det.Imposto.ICMS;
    icms.CST = common::TpcnCSTIcms::cst00;
    icms.modBC = TpcnDeterminacaoBaseIcms::dbiValorOperacao;
    icms.vBC = platform::Currency(25);
    icms.pICMS = platform::Currency(18);
    icms.vICMS = platform::Currency::FromDouble(4.5);
    det.Imposto.PIS.CST = common::TpcnCstPis::pis07;
    det.Imposto.COFINS.CST = common::TpcnCstCofins::cof07;
    return det;
}

// An NF-e (model 55) of the given layout with one item, or an NFC-e (65).
inline void DocumentoComItem(TNFe& nfe, double versao, int modelo = 55) {
    if (modelo == 65) PreencherNFCe65(nfe);
    else PreencherNFe55(nfe);
    nfe.infNFe.Versao = versao;
    NovoItem(nfe);
}

// The text from the first `inicio` through the end of the last `fim`; "" when absent.
inline std::string Trecho(const std::string& xml, const std::string& inicio, const std::string& fim) {
    const size_t a = xml.find(inicio);
    const size_t b = xml.rfind(fim);
    if (a == std::string::npos || b == std::string::npos || b < a) return {};
    return xml.substr(a, b + fim.size() - a);
}

// The element of the first group `tag` (with or without attributes), "" when absent.
inline std::string Grupo(const std::string& xml, const std::string& tag) {
    size_t a = xml.find("<" + tag + ">");
    if (a == std::string::npos) a = xml.find("<" + tag + " ");
    if (a == std::string::npos) return {};
    const size_t b = xml.find("</" + tag + ">", a);
    if (b == std::string::npos) return {};
    return xml.substr(a, b + tag.size() + 3 - a);
}

// The names of the elements opened in the text, in order ("<x/>" included).
inline std::vector<std::string> Tags(const std::string& xml) {
    static const std::regex abertura("<([A-Za-z][A-Za-z0-9]*)[ />]");
    std::vector<std::string> tags;
    for (std::sregex_iterator it(xml.begin(), xml.end(), abertura), fim; it != fim; ++it)
        tags.push_back((*it)[1].str());
    return tags;
}

// How many elements named tag the text opens.
inline int Ocorrencias(const std::string& xml, const std::string& tag) {
    int n = 0;
    for (const std::string& t : Tags(xml)) n += t == tag ? 1 : 0;
    return n;
}

// The same names joined by blanks, for readable expectations.
inline std::string TagsTexto(const std::string& xml) {
    std::string texto;
    for (const std::string& tag : Tags(xml)) texto += (texto.empty() ? "" : " ") + tag;
    return texto;
}

// The alert lines that carry "ID:<id>/".
inline std::vector<std::string> AlertasDoID(const TNFeW& w, const std::string& id) {
    std::vector<std::string> linhas;
    for (const std::string& linha : w.Gerador.ListaDeAlertas)
        if (linha.find("ID:" + id + "/") != std::string::npos) linhas.push_back(linha);
    return linhas;
}

// Generates the document and answers the det group of its first item.
inline std::string GerarItem(TNFeW& w) {
    w.GerarXml();
    return Grupo(w.Gerador.ArquivoFormatoXML, "det");
}

}  // namespace quorlen::test
