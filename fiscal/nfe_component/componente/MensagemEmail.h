#pragma once
// Fills a mail component with a fiscal document's message and sends it; the
// NF-e and the SAT components mail through it. Blank lines of the address and
// file lists are skipped; the body's lines end in CR LF and the plain
// alternative is the same text without its tags. Mail errors propagate.
#include <istream>
#include <string>
#include <vector>

#include "platform/mail/DAZoMail.h"

namespace quorlen::nfecomp {

struct TMensagemEmail {
    std::string Para;
    std::string Assunto;
    std::vector<std::string> Mensagem;
    std::vector<std::string> CC;
    std::vector<std::string> Anexos;
    // Attached as NomeAnexo when given.
    std::istream* Anexo = nullptr;
    std::string NomeAnexo;
    std::vector<std::string> ResponderPara;
    std::vector<std::string> CCO;
};

// Clears the mail component, fills it with the message and sends it.
void EnviarMensagemEmail(platform::TDAZoMail& mail, const TMensagemEmail& mensagem);

}  // namespace quorlen::nfecomp
