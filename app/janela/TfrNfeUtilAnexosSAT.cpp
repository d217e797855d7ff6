// The CF-e page's attach buttons: the store side reads the file into the SAT
// component's coupon or cancellation and attaches it to the grid's current
// operation; the grid then shows the stored values on the same row.
#include <QPushButton>

#include "app/janela/TfrNfeUtil.h"
#include "app/loja/AnexoSAT.h"
#include "app/loja/Dialogs.h"
#include "platform/Exception.h"
#include "platform/Text.h"

namespace quorlen::app {

void TfrNfeUtil::ConfigurarDAZoSAT() {
    sat::TDAZoSATConfig& config = DAZoSAT.Config();
    config.infCFe_versaoDadosEnt = 0.06;
    config.ide_numeroCaixa = 0;
    config.ide_tpAmb = common::TpcnTipoAmbiente::taHomologacao;
    config.emit_cRegTrib = common::TpcnRegTrib::RTSimplesNacional;
    config.emit_cRegTribISSQN = common::TpcnRegTribISSQN::RTISSMicroempresaMunicipal;
    config.emit_indRatISSQN = common::TpcnindRatISSQN::irSim;
    config.SetEhUTF8(false);
    config.SetPaginaDeCodigo(0);
    config.SetXmlSignLib(nfecomp::TSSLXmlSignLib::xsNone);
    sat::TDAZoSATConfigArquivos& arquivos = DAZoSAT.ConfigArquivos();
    arquivos.PrefixoArqCFe = "AD";
    arquivos.PrefixoArqCFeCanc = "ADC";
    sat::TRede& rede = DAZoSAT.Rede();
    rede.tipoInter = sat::TTipoInterface::infETHE;
    rede.seg = sat::TSegSemFio::segNONE;
    rede.tipoLan = sat::TTipoLan::lanDHCP;
    rede.proxy = 0;
    rede.proxy_porta = 0;
}

void TfrNfeUtil::LigarAnexosSAT() {
    Ligar(btSAT_AnexarXML, &TfrNfeUtil::btSAT_AnexarXMLClick);
    Ligar(btSAT_AnexarXML_Cancelamento, &TfrNfeUtil::btSAT_AnexarXML_CancelamentoClick);
}

void TfrNfeUtil::btSAT_AnexarXMLClick() {
    if (const std::optional<std::string> arquivo = EscolherXML()) AnexarXMLSAT(kAnexoAutorizacao, *arquivo);
}

void TfrNfeUtil::btSAT_AnexarXML_CancelamentoClick() {
    if (const std::optional<std::string> arquivo = EscolherXML()) AnexarXMLSAT(kAnexoCancelamento, *arquivo);
}

bool TfrNfeUtil::AnexarXMLSAT(int tipo, const std::string& arquivo) {
    // The grid shows what it last loaded until Mostrar, so it stays as it is
    // while the attach reads the row.
    const int linha = qrySAT.RecNo();
    TContextoAnexo contexto = ContextoAnexo();
    std::string mensagem;
    bool anexado = app::AnexarXMLSAT(tipo, qrySAT, DAZoSAT.CFe(), DAZoSAT.CFeCanc(), arquivo, contexto, mensagem);
    if (anexado) {
        try {
            qrySAT.Refresh();
            dialogs_.ShowMessage(kAnexoSucesso);
        } catch (const platform::Exception& erro) {
            mensagem = MensagemFalha(erro);
            anexado = false;
        }
    }
    if (!anexado && !platform::Trim(mensagem).empty()) dialogs_.ShowMessage(mensagem);
    try {
        qrySAT.SetRecNo(linha);
    } catch (const platform::Exception&) {
        // A query that could not be read again shows no rows.
    }
    dsSAT.Mostrar();
    return anexado;
}

}  // namespace quorlen::app
