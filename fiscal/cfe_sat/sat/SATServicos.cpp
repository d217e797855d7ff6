#include <sstream>
#include <string_view>
#include <utility>

#include "fiscal/cfe_sat/sat/SAT.h"
#include "fiscal/common/leitura/LeitorArquivo.h"
#include "fiscal/nfe_component/componente/MensagemEmail.h"
#include "platform/Text.h"

namespace quorlen::sat {

namespace {

// The text between the batch's tags; empty when the closing tag is missing.
// False when the opening tag is not there.
bool TextoDoLote(std::string_view texto, std::string_view abertura, std::string_view fechamento,
                 std::string_view& lote) {
    const size_t inicio = platform::FindText(texto, abertura);
    if (inicio == std::string_view::npos) return false;
    const size_t corpo = inicio + abertura.size();
    const size_t fim = platform::FindText(texto, fechamento, corpo);
    lote = fim == std::string_view::npos ? std::string_view() : texto.substr(corpo, fim - corpo);
    return true;
}

// The first position at or after de that is not a blank (code <= 32).
size_t PularBrancos(std::string_view texto, size_t de) {
    while (de < texto.size() && static_cast<unsigned char>(texto[de]) <= ' ') ++de;
    return de;
}

// Hands each piece of the batch that ends in fechamento, without the blanks
// before it, to ler, its line breaks as CR LF (as a text read line by line
// has them). The batch is walked once: a batch of thousands of coupons must
// not copy what is left of it at every coupon.
template <class Ler>
void CadaDocumento(std::string_view lote, std::string_view fechamento, Ler ler) {
    size_t inicio = PularBrancos(lote, 0);
    for (size_t fim = platform::FindText(lote, fechamento, inicio); fim != std::string_view::npos;
         fim = platform::FindText(lote, fechamento, inicio)) {
        const size_t corte = fim + fechamento.size();
        ler(platform::CrLfLineBreaks(lote.substr(inicio, corte - inicio)));
        inicio = PularBrancos(lote, corte);
    }
}

}  // namespace

void TDAZoSAT::SetExtrato(TDAZoSATExtratoClass* AValue) {
    TDAZoSATExtratoClass* anterior = FExtrato.Get();
    if (AValue == anterior) return;
    FExtrato.Set(AValue);
    if (anterior && anterior->DAZoSAT() == this) anterior->SetDAZoSAT(nullptr);
    if (AValue && AValue->DAZoSAT() != this) AValue->SetDAZoSAT(this);
}

bool TDAZoSAT::LerLoteCFe(const std::filesystem::path& AFileName, bool AGravarXml) {
    FLoteCFe.Clear();
    FLoteCFeCanc.Clear();
    // Line breaks are made CR LF coupon by coupon, as each piece is cut.
    const common::TTextoArquivo arquivo(AFileName);
    const std::string_view texto = arquivo.Texto();

    std::string_view lote;
    const bool vendas = platform::FindText(texto, "<LoteCFe>") != std::string_view::npos ||
                        platform::FindText(texto, "</LoteCFe>") != std::string_view::npos;
    if (vendas) {
        if (!TextoDoLote(texto, "<LoteCFe>", "</LoteCFe>", lote)) return false;
        CadaDocumento(lote, "</CFe>", [&](std::string peca) {
            TCFe& cfe = FLoteCFe.New();
            // The piece is kept by the coupon when nothing else needs it.
            cfe.SetXMLString(AGravarXml ? peca : std::move(peca));
            if (!AGravarXml) return;
            FCFe.Clear();
            FCFe.Emit.CNPJ = cfe.Emit.CNPJ;
            FCFe.ide.SetdEmi(cfe.ide.dEmi());
            FCFe.infCFe.ID = cfe.infCFe.ID;
            Salvar(CalcCFeNomeArq(FConfigArquivos.PastaCFeVenda(), "", "", ".xml"), peca, "");
        });
        return true;
    }

    if (!TextoDoLote(texto, "<LoteCFeCanc>", "</LoteCFeCanc>", lote)) return false;
    CadaDocumento(lote, "</CFeCanc>", [&](std::string peca) {
        TCFeCanc& canc = FLoteCFeCanc.New();
        canc.SetXMLString(AGravarXml ? peca : std::move(peca));
        if (!AGravarXml) return;
        FCFeCanc.Clear();
        FCFeCanc.Emit.CNPJ = canc.Emit.CNPJ;
        FCFeCanc.ide.SetdEmi(canc.ide.dEmi());
        FCFeCanc.infCFe.ID = canc.infCFe.ID;
        FCFeCanc.infCFe.chCanc = canc.infCFe.chCanc;
        Salvar(CalcCFeCancNomeArq(FConfigArquivos.PastaCFeCancelamento(), "", "", ".xml"), peca, "");
    });
    return true;
}

bool TDAZoSAT::ValidarDadosVenda(const std::string& dadosVenda, std::string& msgErro) {
    msgErro.clear();
    FComandoLog = "ValidarDadosVenda( " + dadosVenda + " )";
    if (FConfig.ArqSchema.empty()) throw EDAZoSATErro("Config.ArqSchema não informado");
    if (platform::Trim(dadosVenda).empty()) throw EDAZoSATErro("Parâmetro: \"dadosVenda\" não informado");
    FSSL.SetSSLXmlSignLib(FConfig.XmlSignLib());
    return FSSL.Validar(dadosVenda, FConfig.ArqSchema, msgErro);
}

namespace {

TDAZoSATExtratoClass& ExtratoAssociado(TDAZoSATExtratoClass* extrato) {
    if (extrato == nullptr) throw EDAZoSATErro("Nenhum componente \"DAZoSATExtrato\" associado");
    return *extrato;
}

void ExigirCFe(const TCFe& cfe) {
    if (cfe.infCFe.ID.empty()) throw EDAZoSATErro("Nenhum CFe carregado na memória");
}

}  // namespace

void TDAZoSAT::ImprimirExtrato() {
    TDAZoSATExtratoClass& extrato = ExtratoAssociado(Extrato());
    ExigirCFe(FCFe);
    extrato.ImprimirExtrato();
}

void TDAZoSAT::ImprimirExtratoResumido() {
    TDAZoSATExtratoClass& extrato = ExtratoAssociado(Extrato());
    ExigirCFe(FCFe);
    extrato.ImprimirExtratoResumido();
}

void TDAZoSAT::ImprimirExtratoCancelamento() {
    TDAZoSATExtratoClass& extrato = ExtratoAssociado(Extrato());
    if (FCFeCanc.infCFe.ID.empty() && FCFe.infCFe.ID.empty())
        throw EDAZoSATErro("Nenhum CFeCanc ou CFe carregado na memória");
    extrato.ImprimirExtratoCancelamento();
}

void TDAZoSAT::EnviarEmail(const std::string& sPara, const std::string& sAssunto, const std::string& NomeArq,
                           const std::vector<std::string>& sMensagem, const std::vector<std::string>& sCC,
                           const std::vector<std::string>& Anexos, std::istream* StreamCFe) {
    platform::TDAZoMail* mail = MAIL();
    if (mail == nullptr) throw EDAZoSATErro("Componente DAZoMail não associado");
    nfecomp::EnviarMensagemEmail(*mail, {sPara, sAssunto, sMensagem, sCC, Anexos, StreamCFe, NomeArq, {}, {}});
}

void TDAZoSAT::EnviarEmail(const std::string& sPara, const std::string& sAssunto,
                           const std::vector<std::string>& sMensagem, const std::vector<std::string>& sCC,
                           const std::vector<std::string>& Anexos) {
    if (FCFe.XMLOriginal().empty()) FCFe.GerarXML(false);
    std::istringstream xml(FCFe.XMLOriginal());
    EnviarEmail(sPara, sAssunto, "AD" + FCFe.infCFe.ID + ".xml", sMensagem, sCC, Anexos, &xml);
}

}  // namespace quorlen::sat
