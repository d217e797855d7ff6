#pragma once
// TGeralConfNFe: the general part of the NF-e configuration: the base's
// settings plus the document model, layout version, CSC token and QR-code
// version, and the writer's switches.
#include <string>

#include "fiscal/nfe/conversao/ConversaoNFe.h"
#include "fiscal/nfe_component/configuracao/GeralConf.h"

namespace quorlen::nfecomp {

class TGeralConfNFe : public TGeralConf {
public:
    explicit TGeralConfNFe(TConfiguracoes& AConfiguracoes) : TGeralConf(AConfiguracoes) {}

    // Also sets ModeloDFCodigo (55 or 65).
    nfe::TpcnModeloDF ModeloDF() const { return FModeloDF; }
    void SetModeloDF(nfe::TpcnModeloDF value);
    int ModeloDFCodigo() const { return FModeloDFCodigo; }
    nfe::TpcnVersaoDF VersaoDF = nfe::TpcnVersaoDF::ve400;
    bool AtualizarXMLCancelado = false;
    // Six digits: a text of digits zero-padded on the left (a longer number
    // keeps its first six digits); any other text gives "000000".
    const std::string& IdCSC() const { return FIdCSC; }
    void SetIdCSC(const std::string& value);
    // Stored trimmed.
    const std::string& CSC() const { return FCSC; }
    void SetCSC(const std::string& value);
    nfe::TpcnVersaoQrCode VersaoQRCode = nfe::TpcnVersaoQrCode::veqr200;
    bool CamposFatObrigatorios = true;
    nfe::TForcarGeracaoTag ForcarGerarTagRejeicao938 = nfe::TForcarGeracaoTag::fgtNunca;
    nfe::TForcarGeracaoTag ForcarGerarTagRejeicao906 = nfe::TForcarGeracaoTag::fgtNunca;

    // The base's settings, then these when the source is an NF-e part too.
    void Assign(const TGeralConf& DeGeralConf) override;
    // The base's keys, then these in the SessaoIni section; the CSC in plain
    // text, ForcarGerarTagRejeicao938 under "TagNT2018005".
    void GravarIni(platform::IniFile& AIni) const override;
    void LerIni(const platform::IniFile& AIni) override;

private:
    nfe::TpcnModeloDF FModeloDF = nfe::TpcnModeloDF::moNFe;
    int FModeloDFCodigo = 55;
    std::string FIdCSC;
    std::string FCSC;
};

}  // namespace quorlen::nfecomp
