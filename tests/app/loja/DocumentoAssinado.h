#pragma once
// Hand-made fixtures made into signed documents of the store: a model names
// its fixture, the replacements that fit it to the store's rows, with "@"
// where a product's or a party's name goes, the elements its signature names
// and, where it has one, an attribute whose value a name may fill instead.
#include <gtest/gtest.h>
#include <libxml/tree.h>

#include <string>
#include <string_view>

#include "fiscal/nfe_component/ssl/DFeSSL.h"
#include "platform/CodePage.h"
#include "platform/Text.h"
#include "platform/XmlC14N.h"
#include "platform/XmlParse.h"
#include "tests/app/loja/AnexoFixture.h"
#include "tests/support/TestSupport.h"

namespace quorlen::test {

struct Modelo {
    const char* fixture;
    Trocas trocas;
    const char* elementoDocumento;
    const char* elementoAssinado;
    Trocas atributo = {};
};

// Where a test puts its name: in the model's product (or party), or in the
// value of the model's attribute, the product then "NOTA".
enum class Lugar { Produto, Atributo };

inline const Modelo kNFe{kNFeAnexada,
                         {{"<xProd>CADERNO</xProd>", "<xProd>@</xProd>"}},
                         "NFe",
                         "infNFe",
                         {{"xCampo=\"Vendedor\"", "xCampo=\"@\""}}};
inline const Modelo kCancelamentoNFe{kArquivoCancelamentoNFe,
                                     {{kChaveDoCancelamentoNFe, kChaveNFe},
                                      {"<xJust>Erro na digitação dos valores da nota", "<xJust>@ digitado errado"}},
                                     "evento",
                                     "infEvento"};
inline const Modelo kCartaCorrecao{"nfe/eventos/procEventoNFe-cce.xml",
                                   {{"<xCorrecao>Correção do endereço", "<xCorrecao>@ no endereço"}},
                                   "evento",
                                   "infEvento"};
inline const Modelo kCFe{kCFeAnexado,
                         {{"<xFant>Bom Preço</xFant>", "<xFant>@</xFant>"}},
                         "CFe",
                         "infCFe",
                         {{"xCampo=\"xCampoFisco\"", "xCampo=\"@\""}}};
inline const Modelo kCancelamentoCFe{
    kArquivoCancelamentoCFe,
    {{kChaveDoCancelamentoCFe, kChaveCFe}, {"<xFant>Padaria Estrela</xFant>", "<xFant>@</xFant>"}},
    "CFeCanc",
    "infCFe"};

// Every character past ASCII as "_": a fixture whose only other letters are
// those a test puts in.
inline std::string SoAscii(std::string_view texto) {
    std::string saida;
    for (const char32_t c : platform::Utf8ToCodePoints(texto)) saida += c < 0x80 ? static_cast<char>(c) : '_';
    return saida;
}

// The model signed with the facade's certificate, the name where the place
// says; with soAscii, the fixture's own letters past ASCII made "_" first.
inline std::string Assinado(nfecomp::TDFeSSL& ssl, const Modelo& modelo, const std::string& nome, bool soAscii = false,
                            Lugar lugar = Lugar::Produto) {
    std::string texto = ReadFile(FixturePath(modelo.fixture));
    if (soAscii) texto = SoAscii(texto);
    const auto trocar = [&](const Trocas& trocas, const std::string& valor) {
        for (const auto& [de, para] : trocas) {
            const std::string procurado = soAscii ? SoAscii(de) : de;
            EXPECT_NE(texto.find(procurado), std::string::npos) << procurado;
            texto = platform::ReplaceAll(texto, procurado,
                                         platform::ReplaceAll(soAscii ? SoAscii(para) : para, "@", valor));
        }
    };
    trocar(modelo.trocas, lugar == Lugar::Produto ? nome : "NOTA");
    if (lugar == Lugar::Atributo) {
        EXPECT_FALSE(modelo.atributo.empty()) << modelo.fixture;
        trocar(modelo.atributo, nome);
    }
    return ssl.Assinar(texto, modelo.elementoDocumento, modelo.elementoAssinado);
}

// The canonical form of the document's root, all of it.
inline std::string FormaCanonica(const std::string& xml) {
    const platform::XmlDocPtr documento = platform::ParseOutsideXml(xml);
    return platform::CanonicalizeElement(xmlDocGetRootElement(documento.get()));
}

}  // namespace quorlen::test
