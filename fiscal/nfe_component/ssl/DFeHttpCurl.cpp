#include "fiscal/nfe_component/ssl/DFeHttpCurl.h"

#include "fiscal/common/DFeException.h"
#include "fiscal/nfe_component/ssl/AutoridadesConfiaveis.h"
#include "fiscal/nfe_component/ssl/DFeSSL.h"

namespace quorlen::nfecomp {

void TDFeHttpCurl::Execute() {
    LimparResposta();
    HeaderResp.clear();
    FUltimoErro.clear();

    platform::http::HttpRequest pedido;
    pedido.method = Method;
    pedido.url = URL;
    pedido.headers = HeaderReq;
    if (Method != "GET") pedido.body = DataReq;
    if (!MimeType.empty())
        pedido.headers.emplace_back("Content-Type",
                                    SoapAction.empty() ? MimeType : MimeType + "; action=\"" + SoapAction + "\"");
    if (!SoapAction.empty()) pedido.headers.emplace_back("SOAPAction", "\"" + SoapAction + "\"");
    pedido.timeoutMs = FpDFeSSL.TimeOut();
    pedido.maxReplyBytes = FpDFeSSL.TamanhoMaximoResposta();
    pedido.proxy = {FpDFeSSL.ProxyHost(), FpDFeSSL.ProxyPort(), FpDFeSSL.ProxyUser(), FpDFeSSL.ProxyPass()};

    platform::http::TlsSettings& tls = pedido.tls;
    tls.minimum = FpDFeSSL.SSLType() == TSSLType::LT_TLSv1_3 ? platform::http::TlsMinimum::Tls13
                                                             : platform::http::TlsMinimum::Tls12;
    tls.trusted = {AutoridadesICPBrasil()};
    tls.caFile = FpDFeSSL.ArquivoCA();
    tls.verifyPeer = FpDFeSSL.VerificarCertificadoServidor();
    if (!tls.verifyPeer) FpDFeSSL.Log("AVISO: certificado do servidor não verificado em " + URL);
    // The send loads the certificate before it gets here; a plain GET or POST
    // goes with whatever is loaded.
    if (FpDFeSSL.UseCertificateHTTP()) tls.clientCredential = FpDFeSSL.SSLCryptClass().CertContextWinApi();

    platform::http::HttpResponse resposta = FTransferencia.Perform(pedido);
    const platform::http::LegacyTlsCause recusa = resposta.legacyTlsCause;
    if (recusa != platform::http::LegacyTlsCause::None && FpDFeSSL.PermiteCompatibilidadeTLS(URL)) {
        // An authority's server still on what older TLS stacks accepted: a
        // new connection allows it for this host only; the server is checked
        // as before and the same certificate goes.
        FpDFeSSL.Log("AVISO: " + platform::http::UrlHost(URL) + " recusado pelo TLS estrito (" +
                     platform::http::LegacyTlsCauseText(recusa) +
                     "); nova tentativa com o TLS compatível, só para este servidor");
        pedido.tls.legacyCompatible = true;
        resposta = FTransferencia.Perform(pedido);
    }
    HTTPResultCode = static_cast<int>(resposta.status);
    InternalErrorCode = resposta.curlCode;
    DataResp = std::move(resposta.body);
    HeaderResp.assign(resposta.headers.begin(), resposta.headers.end());
    FUltimoErro = resposta.errorText;
    if (InternalErrorCode != 0) throw common::EDAZoDFeException(FUltimoErro);
}

}  // namespace quorlen::nfecomp
