/*
 * Holds the checks and small conversions around fetching a document by its key.
 * ConferirPedidoBaixarXML walks a table of required fields and stops at the first blank one; the
 * other functions stand alone and keep no state. AmbienteDoDocumento falls back to homologation
 * when it cannot read a valid environment, so a doubtful text does not pass for production.
 */
#include "app/loja/BaixarXML.h"

#include <array>

#include "app/loja/TorLibXE.h"
#include "platform/Exception.h"
#include "platform/Text.h"
#include "platform/Xml.h"

namespace quorlen::app {

namespace {

// One row of the check table: the field to test, reached through a member pointer, and the message
// for when it is blank. Rows with soNFCe are skipped unless the request is for NFCe.
struct Exigencia {
    bool soNFCe;
    std::string TPedidoBaixarXML::*campo;
    // Only the first characters of the field count: the key's mask leaves
    // its separators in the text.
    int caracteres;
    const char* mensagem;
};

constexpr int kTodos = -1;

// In the order they are checked.
const std::array<Exigencia, 4> kExigencias = {{
    {false, &TPedidoBaixarXML::Chave, 2,
     "É necessário informar a chave de acesso para continuar!\r\n\r\nVocê pode selecionar um XML na lista "
     "abaixo."},
    {false, &TPedidoBaixarXML::UF, kTodos, "É necessário informar a UF do webservice para continuar!"},
    {true, &TPedidoBaixarXML::IdToken, kTodos, "É necessário informar o ID do Token para continuar!"},
    {true, &TPedidoBaixarXML::ChaveToken, kTodos, "É necessário informar a chave do token para continuar!"},
}};

}  // namespace

std::string ConferirPedidoBaixarXML(const TPedidoBaixarXML& pedido) {
    for (const Exigencia& exigencia : kExigencias) {
        if (exigencia.soNFCe && !pedido.NFCe) continue;
        const std::string& valor = pedido.*exigencia.campo;
        // Starting at 0, substr accepts an empty or shorter field. An untouched mask yields two
        // spaces here, which trim to nothing.
        const std::string conferido =
            exigencia.caracteres == kTodos ? valor : valor.substr(0, static_cast<size_t>(exigencia.caracteres));
        if (platform::Trim(conferido).empty()) return exigencia.mensagem;
    }
    return {};
}

std::string ChaveDoPedido(std::string_view chave) {
    std::string digitos;
    for (char c : chave)
        if (c != '.' && c != '-' && c != '/') digitos += c;
    return digitos;
}

bool DocumentoBaixado(bool executado, const nfe::TProcNFe& procNFe) {
    return executado && (procNFe.cStat == 100 || procNFe.cStat == 150) && !platform::Trim(procNFe.nProt).empty();
}

common::TpcnTipoAmbiente AmbienteDoDocumento(std::string_view xml) {
    platform::XmlDocument documento;
    try {
        documento.LoadFromXml(xml);
    } catch (const platform::Exception&) {
        return common::TpcnTipoAmbiente::taHomologacao;
    }
    platform::XmlNode no = documento.Root();
    // The wrapper is optional: with it NFe is a child of the root, without it the root is taken as
    // NFe itself.
    if (no.LocalName() == "nfeProc") no = no.FindAnyNs("NFe");
    // After a missing step the node is empty and the remaining names are skipped.
    for (const char* nome : {"infNFe", "ide", "tpAmb"})
        if (no) no = no.FindAnyNs(nome);
    if (!no) return common::TpcnTipoAmbiente::taHomologacao;
    bool ok = false;
    const common::TpcnTipoAmbiente ambiente = common::TextoParaTipoAmbiente(ok, platform::Trim(no.Text()));
    return ok ? ambiente : common::TpcnTipoAmbiente::taHomologacao;
}

std::string PastaEnviados(std::string_view pastaPrincipal, platform::TDateTime emissao) {
    // 5 March 2024 gives "24-03-05/Enviados/" after the main folder.
    return ComBarraFinal(pastaPrincipal) + platform::FormatDateTime("yy-mm-dd", emissao) + "/Enviados/";
}

}  // namespace quorlen::app
