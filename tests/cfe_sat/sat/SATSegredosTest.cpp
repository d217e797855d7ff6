// The masks that keep activation codes and network passwords out of the log.
#include <gtest/gtest.h>

#include "fiscal/cfe_sat/sat/SATSegredos.h"

namespace quorlen::test {
namespace {

TEST(SATSegredos, MaskingKeepsEverythingButTheSecrets) {
    EXPECT_EQ(sat::MascararSegredo(""), "");
    // The mask is four stars even for one character, so it does not show the length of the secret.
    // An empty secret stays empty, which lets the log tell that none was set.
    EXPECT_EQ(sat::MascararSegredo("x"), "****");
    // Each senha and codigo is masked, the second senha included, while usuario stays readable and
    // the empty proxy_senha stays empty.
    EXPECT_EQ(sat::MascararRede("<config><senha>a</senha><proxy_senha></proxy_senha><codigo>b</codigo>"
                                "<usuario>u</usuario><senha>c</senha></config>"),
              "<config><senha>****</senha><proxy_senha></proxy_senha><codigo>****</codigo>"
              "<usuario>u</usuario><senha>****</senha></config>");
    // Without an end tag there is no complete element, and the text comes back unchanged.
    EXPECT_EQ(sat::MascararRede("<senha>sem fim"), "<senha>sem fim");
    // Here the name in Nome decides whether the Valor after it is masked, even across a line
    // break: opcao keeps its 1. The network settings inside the CDATA are masked by their own
    // tags.
    EXPECT_EQ(sat::MascararComandoIntegrador(
                  "<Parametro><Nome>codigoDeAtivacao</Nome><Valor>123</Valor></Parametro>"
                  "<Parametro><Nome>opcao</Nome><Valor>1</Valor></Parametro>"
                  "<Parametro><Nome>novoCodigo</Nome>\n  <Valor>4</Valor></Parametro>"
                  "<Parametro><Nome>confNovoCodigo</Nome><Valor>4</Valor></Parametro>"
                  "<Valor><![CDATA[<config><senha>s</senha></config>|||]]></Valor>"),
              "<Parametro><Nome>codigoDeAtivacao</Nome><Valor>****</Valor></Parametro>"
              "<Parametro><Nome>opcao</Nome><Valor>1</Valor></Parametro>"
              "<Parametro><Nome>novoCodigo</Nome>\n  <Valor>****</Valor></Parametro>"
              "<Parametro><Nome>confNovoCodigo</Nome><Valor>****</Valor></Parametro>"
              "<Valor><![CDATA[<config><senha>****</senha></config>|||]]></Valor>");
}

// A secret whose tags hold blanks is the element a parser sees, and is
// masked all the same; a look-alike in a comment is no element.
TEST(SATSegredos, ASecretIsMaskedWhateverBlanksItsTagsHold) {
    // Only the content is replaced, entity included, and the tags keep their blanks. The senha tag
    // inside the comment opens nothing, so the usuario after it stays as it is.
    EXPECT_EQ(sat::MascararRede("ConfigurarInterfaceDeRede( <config ><senha\n>a</senha ><codigo\t>b&amp;c</codigo\r\n>"
                                "<!--<senha>--><usuario>u</usuario></config> )"),
              "ConfigurarInterfaceDeRede( <config ><senha\n>****</senha ><codigo\t>****</codigo\r\n>"
              "<!--<senha>--><usuario>u</usuario></config> )");
    // The same blanks are allowed in the Nome and Valor tags, and in the tags of the settings held
    // in the CDATA.
    EXPECT_EQ(sat::MascararComandoIntegrador(
                  "<Parametro><Nome >codigoDeAtivacao</Nome><Valor\n>123</Valor ></Parametro>"
                  "<Parametro><Nome>dadosConfiguracao</Nome><Valor><![CDATA[<config><proxy_senha >p</proxy_senha>"
                  "</config>|||]]></Valor></Parametro>"),
              "<Parametro><Nome >codigoDeAtivacao</Nome><Valor\n>****</Valor ></Parametro>"
              "<Parametro><Nome>dadosConfiguracao</Nome><Valor><![CDATA[<config><proxy_senha >****</proxy_senha>"
              "</config>|||]]></Valor></Parametro>");
}

}  // namespace
}  // namespace quorlen::test
