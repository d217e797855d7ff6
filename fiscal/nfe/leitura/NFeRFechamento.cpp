// The closing groups the NF-e reader reads in its own code: the NFC-e
// supplement, the agricultural group and the authorisation protocol of an
// nfeProc document. The walk of infNFe's table reads the others.
#include <span>
#include <string>

#include "fiscal/common/tabelas/Leitura.h"
#include "fiscal/nfe/campos/CamposFechamento.h"
#include "fiscal/nfe/campos/CamposProtocolo.h"
#include "fiscal/nfe/leitura/NFeR.h"
#include "fiscal/nfe/modelo/ProtocoloDFe.h"
#include "platform/Exception.h"
#include "platform/Text.h"

namespace quorlen::nfe {

using namespace common::tabelas;
using namespace common::tabelas::leitura;
using namespace leitura;

namespace {

const Fuso<TCamposProcNFe> kFusosProtocolo[] = {
    {"dhRecbto", &TCamposProcNFe::FusoDhRecbto},
};

}  // namespace

void TNFeR::LerSuplemento(const common::TTextoLeitor& suplemento) {
    if (suplemento.empty()) return;
    Leitor.SetElemento(suplemento);
    auto& infNFeSupl = NFe.infNFeSupl;
    // A QR code written in a CDATA section reads as the characters it holds.
    LerCampos(Leitor, infNFeSupl, campos::kInfNFeSupl, FVersao);
}

void TNFeR::LerAgropecuario() {
    if (!CortarGrupo(Leitor, 1, "agropecuario")) return;
    // A pesticide prescription and a transit guide exclude each other; the
    // prescription wins.
    auto& agro = NFe.agropecuario;
    if (CortarGrupo(Leitor, 2, "defensivo")) LerCampos(Leitor, agro.defensivo, campos::kDefensivo, FVersao);
    else if (CortarGrupo(Leitor, 2, "guiaTransito"))
        LerCampos(Leitor, agro.guiaTransito, campos::kGuiaTransito, FVersao);
}

void TNFeR::LerProtocolo(const common::TTextoLeitor& protNFe) {
    if (protNFe.empty()) return;
    Leitor.SetElemento(protNFe);
    // The offset is read from the same pass as the date-time.
    const std::span<const Campo<TCamposProcNFe>> linhas(campos::kInfProt);
    TCamposProcNFe protocolo = NFe.procNFe;
    GrupoLocalizado grupo(Leitor, NomesDe(linhas));
    LerLinhas(grupo, protocolo, linhas, 0, linhas.size(), FVersao);
    LerFusos(grupo, linhas, protocolo, kFusosProtocolo);
    const std::string erro =
        ProtocoloDeOutraChave("NFe", protocolo.chNFe, platform::OnlyNumber(NFe.infNFe.ID), "da nota");
    if (!erro.empty()) throw platform::Exception(erro + ": o protocolo não foi lido");
    static_cast<TCamposProcNFe&>(NFe.procNFe) = protocolo;
}

}  // namespace quorlen::nfe
