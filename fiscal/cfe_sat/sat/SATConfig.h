#pragma once
// TDAZoSATConfig: what the SAT component puts into each new coupon (layout
// version, the till's and the issuer's data) and the code page in which the
// device answers.
#include <cstdint>
#include <string>

#include "fiscal/common/conversao/Conversao.h"
#include "fiscal/nfe_component/ssl/SSLTipos.h"
#include "platform/Component.h"

namespace quorlen::sat {

class TDAZoSAT;

class TDAZoSATConfig : public platform::TDAZoComponent {
public:
    explicit TDAZoSATConfig(TDAZoSAT& AOwner);

    // Layout of the sale data the application sends.
    double infCFe_versaoDadosEnt = 0.07;
    std::string ide_CNPJ;
    int32_t ide_numeroCaixa = 0;
    common::TpcnTipoAmbiente ide_tpAmb = common::TpcnTipoAmbiente::taHomologacao;
    std::string emit_CNPJ;
    std::string emit_IE;
    std::string emit_IM;
    common::TpcnRegTrib emit_cRegTrib = common::TpcnRegTrib::RTSimplesNacional;
    common::TpcnRegTribISSQN emit_cRegTribISSQN = common::TpcnRegTribISSQN::RTISSMicroempresaMunicipal;
    common::TpcnindRatISSQN emit_indRatISSQN = common::TpcnindRatISSQN::irSim;
    // Schema file of the sale data.
    std::string ArqSchema;

    // The signature back end; setting it sets the owner's SSL too, whose
    // refusal of a back end leaves both as they were.
    nfecomp::TSSLXmlSignLib XmlSignLib() const { return FXmlSignLib; }
    void SetXmlSignLib(nfecomp::TSSLXmlSignLib AValue);

    // Code page of the device's answers, a Windows code-page number: 0 (the
    // system's, Windows-1252), 65001 (UTF-8), or any other page the C library's
    // iconv decodes (850, 28591...). One it cannot decode raises EDAZoSATErro
    // and leaves the setting as it was.
    uint16_t PaginaDeCodigo() const { return FPaginaDeCodigo; }
    void SetPaginaDeCodigo(uint16_t AValue);
    // True when the answers are UTF-8; setting false goes back to 0 only from UTF-8.
    bool EhUTF8() const { return FPaginaDeCodigo == kUTF8; }
    void SetEhUTF8(bool AValue);
    // Bytes of the device (an answer, its log) as program text, read in the
    // code page above.
    std::string DecodificarResposta(const std::string& bytes) const;

    // Every setting back to its default but the code page.
    void Clear();

    static constexpr uint16_t kUTF8 = 65001;

private:
    TDAZoSAT& FOwner;
    uint16_t FPaginaDeCodigo = 0;
    nfecomp::TSSLXmlSignLib FXmlSignLib = nfecomp::TSSLXmlSignLib::xsNone;
};

}  // namespace quorlen::sat
