#include "platform/XmlParse.h"

#include <algorithm>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "platform/Xml.h"
#include "platform/XmlSchema.h"
#include "platform/crypto/XmlSignature.h"
#include "tests/support/CrowdedElements.h"
#include "tests/support/TestSupport.h"

namespace quorlen::platform {
namespace {

using test::CrowdedAttributes;

constexpr const char* kLotado =
    "XML recusado: um elemento traz mais de 256 atributos e declarações de espaço de nomes, o que nenhum leiaute "
    "fiscal usa";

// The message ParseOutsideXml raises for the text; "" when it parses.
std::string Recusa(const std::string& xml) {
    try {
        ParseOutsideXml(xml);
    } catch (const Exception& e) {
        return e.what();
    }
    return {};
}

// libxml2 would end the text at the NUL and take the first for the whole.
TEST(XmlParse, ATextHoldingANulIsRefusedWhereverItStands) {
    using namespace std::string_literals;
    for (const std::string& xml : {"<r>x</r>\0<r>y</r>"s, "<r>x\0</r>"s, "\xEF\xBB\xBF<r>x</r>\0"s})
        EXPECT_EQ(Recusa(xml), "XML recusado: o documento traz um caractere nulo, que nenhum texto XML admite");
    // UTF-16 is made of NUL bytes, and is decoded whole.
    EXPECT_EQ(Recusa("<\0?\0x\0m\0l\0 \0v\0e\0r\0s\0i\0o\0n\0=\0'\0\x31\0.\0\x30\0'\0?\0>\0<\0r\0/\0>\0"s), "");
    EXPECT_EQ(Recusa("\xFF\xFE<\0r\0/\0>\0"s), "");
}

TEST(XmlParse, AnElementWithMoreAttributesAndDeclarationsThanAnyLayoutIsRefused) {
    struct Caso {
        const char* nome;
        std::string xml;
        const char* recusa;
    };
    const Caso casos[] = {
        {"256 attributes", "<r" + CrowdedAttributes(256, false) + "/>", ""},
        {"257 attributes", "<r" + CrowdedAttributes(257, false) + "/>", kLotado},
        {"257 declarations", "<r" + CrowdedAttributes(257, true) + "/>", kLotado},
        {"200 attributes and 57 declarations",
         "<r" + CrowdedAttributes(200, false) + CrowdedAttributes(57, true) + "/>", kLotado},
        // A ">" or the other quote inside a value ends neither the value nor the tag.
        {"a value holding > and the other quote, then more",
         "<r" + CrowdedAttributes(200, false) + " q=\"a > b 'c'\" w='\"' " + CrowdedAttributes(55, true) + "/>",
         kLotado},
        {"256 on each of two elements",
         "<r" + CrowdedAttributes(256, false) + "><s" + CrowdedAttributes(256, true) + "/></r>", ""},
        {"tags in a comment, a CDATA section and a processing instruction",
         "<r><!-- <x" + CrowdedAttributes(300, false) + "/> --><![CDATA[<y" + CrowdedAttributes(300, false) +
             "/>]]><?pi <z" + CrowdedAttributes(300, false) + "/>?></r>",
         ""},
    };
    for (const auto& caso : casos) EXPECT_EQ(Recusa(caso.xml), caso.recusa) << caso.nome;
}

// What the calls write on file descriptor 2, where libxml2 prints by default.
std::string EscritoNoStderr(const std::function<void()>& chamadas) {
    const std::filesystem::path arquivo = test::MakeTempDir("quorlen-stderr") / "stderr.txt";
    std::fflush(stderr);
    const int salvo = dup(2);
    const int destino = open(arquivo.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(destino, 2);
    close(destino);
    chamadas();
    std::fflush(stderr);
    dup2(salvo, 2);
    close(salvo);
    return test::ReadFile(arquivo);
}

// The validator reads the text as the parser reads it: a text the door or the
// parser refuses gives that reason alone, never what the validator said of
// the part read before.
TEST(XmlParse, SchemaValidationReportsTheDoorsAndTheParsersReasonsAlone) {
    const std::filesystem::path esquema = test::MakeTempDir("quorlen-xsd") / "r.xsd";
    std::ofstream(esquema) << "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">"
                              "<xs:element name=\"r\" type=\"xs:string\"/></xs:schema>";
    struct Caso {
        const char* nome;
        std::string xml;
        std::string inicio;
    };
    const Caso casos[] = {
        {"valid", "<r>texto</r>", ""},
        {"an element in a text-only element", "<r><a/></r>", "Element 'r': Element content is not allowed"},
        {"the same, cut short", "<r><a/>", "XML inválido: "},
        {"a DOCTYPE", "<!DOCTYPE r [<!ENTITY e \"x\">]><r>&e;</r>", XmlDoctypeRefused().what()},
        {"a NUL", std::string("<r>a\0b</r>", 11), XmlNulRefused().what()},
    };
    for (const auto& caso : casos) {
        const std::string erro = ValidateWithSchema(caso.xml, esquema);
        EXPECT_TRUE(erro.starts_with(caso.inicio)) << caso.nome << ": " << erro;
        EXPECT_EQ(erro.empty(), caso.inicio.empty()) << caso.nome;
        EXPECT_EQ(erro.find("Element") == 0, caso.inicio.starts_with("Element")) << caso.nome << ": " << erro;
        EXPECT_EQ(std::count(erro.begin(), erro.end(), '\n'), 0) << caso.nome << ": " << erro;
    }
}

TEST(XmlParse, LibxmlMessagesNeverReachStderrOnAnyThread) {
    const std::filesystem::path esquema = test::MakeTempDir("quorlen-xsd") / "r.xsd";
    std::ofstream(esquema) << "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">"
                              "<xs:element name=\"r\" type=\"xs:string\"/></xs:schema>";
    // Bytes that are not UTF-8 under a UTF-8 declaration, and bytes the
    // declared converter cannot take: libxml2 reports the first through the
    // parser and the second from the converter, with no parser at hand.
    const std::string textos[] = {
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><r>\xC3\x28\xFF\xFE</r>",
        "<?xml version=\"1.0\" encoding=\"EUC-JP\"?><r>\xFF\xFF\x8E</r>",
    };
    const auto todasAsPortas = [&] {
        for (const std::string& texto : textos) {
            EXPECT_THROW(ParseOutsideXml(texto), Exception);
            EXPECT_THROW(ParseOutsideXml(texto, "UTF-8"), Exception);
            XmlDocument documento;
            EXPECT_THROW(documento.LoadFromXml(texto), Exception);
            EXPECT_NE(ValidateWithSchema(texto, esquema), "");
            // The check decodes as every reader does: the first as
            // Windows-1252, which holds no signature; the second's encoding
            // it refuses by name.
            std::string verificacao;
            try {
                verificacao = crypto::VerifyXmlSignature(texto, {});
            } catch (const Exception& e) {
                verificacao = e.what();
            }
            EXPECT_NE(verificacao, "");
        }
    };
    EXPECT_EQ(EscritoNoStderr(todasAsPortas), "");
    EXPECT_EQ(EscritoNoStderr([&] { std::thread(todasAsPortas).join(); }), "");
}

}  // namespace
}  // namespace quorlen::platform
