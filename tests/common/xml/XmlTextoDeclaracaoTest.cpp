// The UTF-8 declaration at the head of a document text: detected, put in
// front once, and taken away for the text readers.
#include <gtest/gtest.h>

#include <string>

#include "fiscal/common/xml/XmlTextoDeclaracao.h"

namespace quorlen::common {
namespace {

const std::string kUTF8(kDeclaracaoUTF8);

TEST(XmlTextoDeclaracao, DeclaresUTF8OnceAndTakesItAwayForReaders) {
    const struct {
        const char* texto;
        bool declara;
        std::string declarado;
        std::string semDeclaracao;
    } casos[] = {
        {"<a/>", false, kUTF8 + "<a/>", "<a/>"},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><a/>", true, "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a/>",
         "<a/>"},
        {"<?xml version='1.0' encoding='utf-8'?>\r\n<a/>", true, "<?xml version='1.0' encoding='utf-8'?>\r\n<a/>",
         "\r\n<a/>"},
        {"\r\n  <?xml version=\"1.0\" encoding = \"UTF-8\" ?><a/>", true,
         "\r\n  <?xml version=\"1.0\" encoding = \"UTF-8\" ?><a/>", "\r\n  <a/>"},
        // Another encoding is no longer true of a text held as UTF-8.
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a/>", false, kUTF8 + "<a/>",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a/>"},
        {"<?xml version=\"1.0\"?><a/>", false, kUTF8 + "<a/>", "<?xml version=\"1.0\"?><a/>"},
        // A declaration further on is not the document's.
        {"<a><?xml version=\"1.0\" encoding=\"UTF-8\"?></a>", false,
         kUTF8 + "<a><?xml version=\"1.0\" encoding=\"UTF-8\"?></a>",
         "<a><?xml version=\"1.0\" encoding=\"UTF-8\"?></a>"},
        {"", false, kUTF8, ""},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.texto);
        EXPECT_EQ(XmlDeclaraUTF8(caso.texto), caso.declara);
        EXPECT_EQ(DeclararUTF8(caso.texto), caso.declarado);
        EXPECT_EQ(RetirarDeclaracaoUTF8(caso.texto), caso.semDeclaracao);
        EXPECT_EQ(DeclararUTF8(DeclararUTF8(caso.texto)), caso.declarado);
    }
}

}  // namespace
}  // namespace quorlen::common
