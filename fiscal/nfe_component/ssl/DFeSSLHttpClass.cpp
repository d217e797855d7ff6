/*
 * Carries one HTTP exchange in the fields of the object. Enviar fills the request side, HTTPMethod
 * adds the method and the URL and calls the virtual Execute, where a back end does the transfer
 * and leaves the body and codes in the reply fields. Enviar then reads those same fields, so one
 * object serves one exchange at a time.
 */
#include "fiscal/nfe_component/ssl/DFeSSLHttpClass.h"

#include "fiscal/common/DFeException.h"
#include "platform/Text.h"

namespace quorlen::nfecomp {

std::string THttpHeader::GetHeaderValue(std::string_view name) const {
    for (const auto& [nome, valor] : *this)
        if (platform::SameText(nome, name)) return valor;
    return {};
}

TDFeSSLHttpClass::TDFeSSLHttpClass(TDFeSSL& ADFeSSL) : FpDFeSSL(ADFeSSL) { Clear(); }

void TDFeSSLHttpClass::Clear() {
    DataReq.clear();
    DataResp.clear();
    HeaderReq.clear();
    HeaderResp.clear();
    HTTPResultCode = 0;
    InternalErrorCode = 0;
    URL.clear();
    Method.clear();
    SoapAction.clear();
    MimeType.clear();
}

// Leaves the request fields alone, as Execute calls it after Enviar has filled them.
void TDFeSSLHttpClass::LimparResposta() {
    DataResp.clear();
    HTTPResultCode = 0;
    InternalErrorCode = 0;
}

void TDFeSSLHttpClass::HTTPMethod(const std::string& AMethod, const std::string& AURL) {
    Method = AMethod;
    URL = AURL;
    Execute();
}

std::string TDFeSSLHttpClass::Enviar(const std::string& ConteudoXML, const std::string& AURL,
                                     const std::string& ASoapAction, const std::string& AMimeType,
                                     const std::string& AAuthorizationHeader, bool AValidateReturnCode) {
    DataReq.clear();
    // The text is UTF-8 inside the program, which is what the services read.
    const std::string metodo = ConteudoXML.empty() ? "GET" : "POST";
    DataReq = ConteudoXML;
    HeaderReq.clear();
    if (!AAuthorizationHeader.empty()) HeaderReq.AddHeader("Authorization", AAuthorizationHeader);
    SoapAction = ASoapAction;
    MimeType = AMimeType;
    std::string resposta;
    bool falhou = false;
    try {
        HTTPMethod(metodo, AURL);
        resposta = DataResp;
        // With validation on, 204 and 500 both fail, and so does the 0 that LimparResposta leaves.
        // With it off, the body of a 500 is returned like any other reply.
        falhou = AValidateReturnCode && (HTTPResultCode < 200 || HTTPResultCode > 202);
    } catch (const std::exception&) {
        // What had arrived before the exception is kept for the excerpt in the message.
        resposta = DataResp;
        falhou = true;
    }
    if (falhou)
        throw common::EDAZoDFeException("Erro Interno: " + std::to_string(InternalErrorCode) +
                                            "\r\nErro HTTP: " + std::to_string(HTTPResultCode) + "\r\nURL: " + AURL +
                                            "\r\n" + LastErrorDesc() + "\r\n" + platform::http::BodyExcerpt(resposta),
                                        0);
    return resposta;
}

}  // namespace quorlen::nfecomp
