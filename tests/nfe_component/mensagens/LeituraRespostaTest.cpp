// What every object-model reader of an authority's reply does with a reply
// that declares a DOCTYPE or crowds an element with attributes: it refuses it
// before reading a field, as it refuses a text that does not parse, nothing
// declared in it is expanded, and its xMotivo says why.
#include "fiscal/nfe_component/mensagens/LeituraResposta.h"

#include <gtest/gtest.h>

#include <string>

#include "fiscal/nfe/eventos/RetEventoNFe.h"
#include "fiscal/nfe_component/mensagens/RetAdmCSCNFCe.h"
#include "fiscal/nfe_component/mensagens/RetConsCad.h"
#include "fiscal/nfe_component/mensagens/RetConsSitNFe.h"
#include "fiscal/nfe_component/mensagens/RetConsStatServ.h"
#include "fiscal/nfe_component/mensagens/RetEnvDFe.h"
#include "fiscal/nfe_component/mensagens/RetInutNFe.h"
#include "platform/Text.h"
#include "platform/XmlParse.h"
#include "tests/support/CrowdedElements.h"

namespace quorlen::nfecomp {
namespace {

// What a reader made of a reply.
struct Lido {
    bool resultado = false;
    int32_t cStat = 0;
    std::string xMotivo;
};

// A fresh reader, as the services make one per reply.
template <class Leitor>
Leitor Novo() {
    return Leitor();
}
template <>
TRetConsSitNFe Novo() {
    return TRetConsSitNFe("4.00");
}

template <class Leitor>
Lido Ler(const std::string& xml) {
    Leitor leitor = Novo<Leitor>();
    leitor.XmlRetorno = xml;
    bool resultado = false;
    if constexpr (requires { leitor.LerXml(); }) {
        resultado = leitor.LerXml();
    } else {
        resultado = leitor.LerXML();
    }
    return {resultado, leitor.cStat, leitor.xMotivo};
}

struct Caso {
    const char* leitor;
    // The reply with {cStat} and {xMotivo} where the reader finds them.
    std::string modelo;
    Lido (*ler)(const std::string&);
};

const Caso kCasos[] = {
    {"TRetConsStatServ",
     "<retConsStatServ versao=\"4.00\"><cStat>{cStat}</cStat><xMotivo>{xMotivo}</xMotivo></retConsStatServ>",
     Ler<TRetConsStatServ>},
    {"TRetConsSitNFe",
     "<retConsSitNFe versao=\"4.00\"><cStat>{cStat}</cStat><xMotivo>{xMotivo}</xMotivo></retConsSitNFe>",
     Ler<TRetConsSitNFe>},
    {"TretEnvDFe", "<retEnviNFe versao=\"4.00\"><cStat>{cStat}</cStat><xMotivo>{xMotivo}</xMotivo></retEnviNFe>",
     Ler<TretEnvDFe>},
    {"TRetConsCad",
     "<retConsCad versao=\"2.00\"><infCons><cStat>{cStat}</cStat><xMotivo>{xMotivo}</xMotivo></infCons></retConsCad>",
     Ler<TRetConsCad>},
    {"TRetAdmCSCNFCe",
     "<retAdmCscNFCe versao=\"1.00\"><cStat>{cStat}</cStat><xMotivo>{xMotivo}</xMotivo></retAdmCscNFCe>",
     Ler<TRetAdmCSCNFCe>},
    {"TRetInutNFe",
     "<retInutNFe versao=\"4.00\"><infInut><cStat>{cStat}</cStat><xMotivo>{xMotivo}</xMotivo></infInut></retInutNFe>",
     Ler<TRetInutNFe>},
    {"TRetEventoNFe", "<retEnvEvento versao=\"1.00\"><cStat>{cStat}</cStat><xMotivo>{xMotivo}</xMotivo></retEnvEvento>",
     Ler<nfe::TRetEventoNFe>},
};

std::string Resposta(const std::string& modelo, const std::string& xMotivo) {
    return platform::ReplaceAll(platform::ReplaceAll(modelo, "{cStat}", "107"), "{xMotivo}", xMotivo);
}

TEST(LeituraResposta, EveryReaderRefusesAReplyWithADoctypeBeforeReadingAField) {
    // Six levels of ten: a megabyte of text in xMotivo, were it expanded.
    std::string entidades = "<!ENTITY m0 \"Servico em operacao \">";
    for (int n = 1; n <= 5; ++n) {
        entidades += "<!ENTITY m" + std::to_string(n) + " \"";
        for (int k = 0; k < 10; ++k) entidades += "&m" + std::to_string(n - 1) + ";";
        entidades += "\">";
    }
    for (const Caso& caso : kCasos) {
        SCOPED_TRACE(caso.leitor);
        const Lido simples = caso.ler(Resposta(caso.modelo, "Servico em operacao"));
        EXPECT_TRUE(simples.resultado);
        EXPECT_EQ(simples.cStat, 107);
        EXPECT_EQ(simples.xMotivo, "Servico em operacao");

        const std::string raiz = caso.modelo.substr(1, caso.modelo.find(' ') - 1);
        const Lido recusado = caso.ler("<?xml version=\"1.0\"?><!DOCTYPE " + raiz + " [" + entidades + "]>" +
                                       Resposta(caso.modelo, "&m5;"));
        EXPECT_FALSE(recusado.resultado);
        EXPECT_EQ(recusado.cStat, 0);
        EXPECT_EQ(recusado.xMotivo, platform::XmlDoctypeRefused().what());
    }
}

TEST(LeituraResposta, EveryReaderRefusesAnElementCrowdedWithAttributesOrNamespacesAndSaysWhy) {
    for (const Caso& caso : kCasos) {
        for (const bool declaracoes : {false, true}) {
            SCOPED_TRACE(std::string(caso.leitor) + (declaracoes ? " xmlns" : " atributos"));
            std::string resposta = Resposta(caso.modelo, "Servico em operacao");
            resposta.insert(resposta.find(' '), test::CrowdedAttributes(300, declaracoes));
            const Lido recusado = caso.ler(resposta);
            EXPECT_FALSE(recusado.resultado);
            EXPECT_EQ(recusado.cStat, 0);
            EXPECT_EQ(recusado.xMotivo,
                      "XML recusado: um elemento traz mais de 256 atributos e declarações de "
                      "espaço de nomes, o que nenhum leiaute fiscal usa");
        }
    }
}

}  // namespace
}  // namespace quorlen::nfecomp
