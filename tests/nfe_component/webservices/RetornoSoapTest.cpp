// Taking the result out of a SOAP reply.
#include "fiscal/nfe_component/webservices/RetornoSoap.h"

#include <gtest/gtest.h>

namespace quorlen::test {
namespace {

TEST(RetornoSoap, TheFirstListedElementWithContentGivesTheResultInAnyCaseAndPrefix) {
    struct Caso {
        std::string resposta;
        std::string esperado;
    };
    const Caso casos[] = {
        {"<s:Body><nfeResultMsg xmlns=\"x\"> <ret/> </nfeResultMsg></s:Body>", "<ret/>"},
        {"<s:Body><ns2:NFERESULTMSG xmlns:ns2=\"x\"><ret/></ns2:NFERESULTMSG></s:Body>", "<ret/>"},
        {"<a><nfeResultMsgZip>zip</nfeResultMsgZip><nfeResultMsg>msg</nfeResultMsg></a>", "msg"},
        {"<a><nfeAutorizacaoLoteResult/><nfeResultMsg>msg</nfeResultMsg></a>", "msg"},
        {"<a><nfeAutorizacaoLoteResult>  </nfeAutorizacaoLoteResult><nfeResultMsg>msg</nfeResultMsg></a>", "msg"},
        {"<a><nfeResultMsgX>no</nfeResultMsgX></a>", ""},
        {"<a><nfeResultMsg>open", ""},
        {"", ""},
    };
    for (const Caso& caso : casos)
        EXPECT_EQ(nfecomp::ExtrairRetornoWS(caso.resposta, {"nfeAutorizacaoLoteResult", "nfeResultMsg"}), caso.esperado)
            << caso.resposta;
}

TEST(RetornoSoap, AnEscapedResultIsDecodedAndWindows1252BecomesUtf8) {
    EXPECT_EQ(nfecomp::DecodificarRetornoWS("&lt;xMotivo&gt;Rejei\xE7\xE3o&lt;/xMotivo&gt;"),
              "<xMotivo>Rejei\xC3\xA7\xC3\xA3o</xMotivo>");
}

}  // namespace
}  // namespace quorlen::test
