/*
 * Turns a message structure into calls on a mail component, clearing it first and calling Send
 * last, once addresses, body and attachments are in place. The file, copy and reply lists go
 * through one shared helper, while the main address is passed as given.
 */
#include "fiscal/nfe_component/componente/MensagemEmail.h"

#include "platform/Text.h"

namespace quorlen::nfecomp {

namespace {

// Hands each non-blank line, trimmed, to add.
template <class Adicionar>
void CadaLinha(const std::vector<std::string>& linhas, Adicionar adicionar) {
    for (const auto& linha : linhas)
        if (const std::string texto = platform::Trim(linha); !texto.empty()) adicionar(texto);
}

}  // namespace

void EnviarMensagemEmail(platform::TDAZoMail& mail, const TMensagemEmail& mensagem) {
    mail.Clear();
    mail.AddAddress(mensagem.Para);
    mail.Subject = mensagem.Assunto;
    // An empty message skips both body texts, leaving them as Clear left them. AltBody is derived
    // from Body, so Body has to be joined first.
    if (!mensagem.Mensagem.empty()) {
        mail.Body.clear();
        mail.Body = platform::JoinCrLf(mensagem.Mensagem);
        mail.AltBody = platform::RemoveTags(mail.Body);
    }
    if (mensagem.Anexo != nullptr) mail.AddAttachment(*mensagem.Anexo, mensagem.NomeAnexo);
    CadaLinha(mensagem.Anexos, [&mail](const std::string& arquivo) { mail.AddAttachmentFile(arquivo); });
    CadaLinha(mensagem.CC, [&mail](const std::string& endereco) { mail.AddCC(endereco); });
    CadaLinha(mensagem.CCO, [&mail](const std::string& endereco) { mail.AddBCC(endereco); });
    CadaLinha(mensagem.ResponderPara, [&mail](const std::string& endereco) { mail.AddReplyTo(endereco); });
    mail.Send();
}

}  // namespace quorlen::nfecomp
