#pragma once
// What the distribution targets share: a reply read as the service reads it.
#include <string>

#include "fiscal/nfe/eventos/ConversaoEventoNFe.h"
#include "fiscal/nfe_component/webservices/RetDistDFeInt.h"
#include "platform/XmlParse.h"

namespace quorlen::fuzz {

// A fresh reply reads the text; it answers with its Boolean and its warnings,
// never by raising, once the reader's door has taken the text (a DOCTYPE or a
// NUL is refused there by raising, as the service then reports it). The reply
// keeps a small budget so that an input cannot take the run's memory in
// documents.
inline void LerDistribuicao(const std::string& texto) {
    static const bool registrado = (nfe::RegistrarConversorTpEventoNFe(), true);
    (void)registrado;
    nfecomp::TRetDistDFeInt resposta("NFe");
    resposta.LimiteDescompactado = 16u << 20;
    try {
        resposta.Leitor.SetArquivo(texto);
    } catch (const platform::XmlDoctypeRefused&) {
        return;
    } catch (const platform::XmlNulRefused&) {
        return;
    }
    resposta.LerXml();
}

}  // namespace quorlen::fuzz
