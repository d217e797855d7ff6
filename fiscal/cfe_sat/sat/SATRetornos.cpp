/*
 * Turns the answer held in FResposta into the component's own data. A sale or a cancellation is
 * decoded from Base64 into FCFe or FCFeCanc and saved when the configuration asks for it, while a
 * status answer fills FRede and FStatus. The layout version check runs a status query first and
 * then reads what it left in FResposta and FStatus.
 */
#include "fiscal/cfe_sat/sat/SAT.h"
#include "fiscal/common/xml/XmlTextoDeclaracao.h"
#include "platform/Base64.h"
#include "platform/Numbers.h"
#include "platform/Text.h"

namespace quorlen::sat {

namespace {

// A moment written YYYYMMDDhhnnss; 0 when it is not one.
platform::TDateTime MomentoDoSAT(const std::string& texto) {
    const std::string t = platform::Trim(texto);
    // Fourteen digits are required before the text is cut by position: 20240131120000 gives 2024,
    // 01, 31, 12, 00, 00. A month 13 passes here but fails to encode, which also gives 0.
    if (t.size() != 14 || !platform::StrIsNumber(t)) return 0;
    const auto parte = [&t](int inicio, int tamanho) { return platform::StrToInt(t.substr(inicio, tamanho)); };
    platform::TDateTime momento = 0;
    const platform::DateParts partes{parte(0, 4), parte(4, 2), parte(6, 2), parte(8, 2), parte(10, 2), parte(12, 2), 0};
    return platform::TryEncodeDateTime(partes, momento) ? momento : 0;
}

// A state sent as its ordinal or as its text.
TDAZoSATEstadoOperacao EstadoOperacao(const std::string& texto) {
    bool ok = true;
    int32_t ordinal = 0;
    // The range is tested before the cast, so a number outside the list goes on to the text lookup
    // instead of becoming an invalid state.
    if (platform::TryStrToInt(texto, ordinal) && ordinal >= 0 &&
        ordinal <= static_cast<int32_t>(TDAZoSATEstadoOperacao::opBLOQUEIO_DESATIVACAO))
        return static_cast<TDAZoSATEstadoOperacao>(ordinal);
    return TDAZoSATStatus::StrToEstadoOperacao(ok, texto);
}

}  // namespace

// The reference points into FResposta, so it holds only until the next answer is stored there.
const std::string& TDAZoSAT::CampoDoRetorno(size_t indice) const {
    const std::vector<std::string>& campos = FResposta.RetornoLst();
    if (indice >= campos.size())
        throw EDAZoSATErro(FComando + ": resposta do SAT com o código " + std::to_string(FResposta.codigoDeRetorno) +
                           " incompleta (" + std::to_string(campos.size()) + " campos)");
    return campos[indice];
}

void TDAZoSAT::DecodificaRetorno6000() {
    if (FResposta.codigoDeRetorno != 6000) return;
    std::string xml = platform::DecodeBase64(CampoDoRetorno(6));
    // A declaration is put in front only when the text, leading blanks aside, does not already
    // start with one.
    if (!platform::TrimLeft(xml).starts_with("<?")) xml = std::string(common::kDeclaracaoUTF8) + xml;
    FCFe.SetXMLString(xml);
    // The folder and file name come from the issuer, date and key in FCFe, so saving has to follow
    // SetXMLString.
    if (FConfigArquivos.SalvarCFe)
        Salvar(CalcCFeNomeArq(FConfigArquivos.PastaCFeVenda(), "", "", ".xml"), FCFe.AsXMLString(),
               "  Gravando XML Venda recebido: ");
}

void TDAZoSAT::DecodificaRetorno7000() {
    if (FResposta.codigoDeRetorno != 7000) return;
    FCFeCanc.SetXMLString(platform::DecodeBase64(CampoDoRetorno(6)));
    // With no file name given, the name uses the cancellation's own key, or the key it cancels
    // when the first has no digits.
    if (FConfigArquivos.SalvarCFeCanc)
        Salvar(CalcCFeCancNomeArq(FConfigArquivos.PastaCFeCancelamento(), "", "", ".xml"), FCFeCanc.AsXMLString(),
               "  Gravando XML Cancelamento recebido: ");
}

void TDAZoSAT::DecodificaStatus() {
    const size_t n = FResposta.RetornoLst().size();
    // Checks the highest index read below before FRede or FStatus changes, since campo does no
    // bounds check. An answer with fewer than 27 fields throws here.
    CampoDoRetorno(n >= 28 ? 27 : 26);
    const auto campo = [this](size_t i) { return FResposta.RetornoLst()[i]; };
    bool ok = true;

    FRede.tipoLan = TipoLanDeTexto(ok, campo(6));
    FRede.lanIP = campo(7);
    FRede.lanMask = campo(9);
    FRede.lanGW = campo(10);
    FRede.lanDNS1 = campo(11);
    FRede.lanDNS2 = campo(12);

    FStatus.Clear();
    FStatus.NSERIE = campo(5);
    FStatus.LAN_MAC = campo(8);
    FStatus.STATUS_LAN = TDAZoSATStatus::StrToStatusLan(ok, campo(13));
    FStatus.NIVEL_BATERIA = TDAZoSATStatus::StrToNivelBateria(ok, campo(14));
    FStatus.MT_TOTAL = campo(15);
    FStatus.MT_USADA = campo(16);
    FStatus.DH_ATUAL = MomentoDoSAT(campo(17));
    FStatus.VER_SB = campo(18);
    FStatus.VER_LAYOUT = campo(19);
    FStatus.ULTIMO_CFe = campo(20);
    FStatus.LISTA_INICIAL = campo(21);
    // LISTA_FINAL is present only from 28 fields on and moves the rest by one: the state is field
    // 26 of 27 fields (k = 22), or field 27 of 28 (k = 23).
    size_t k = 22;
    if (n >= 28) FStatus.LISTA_FINAL = campo(k++);
    FStatus.DH_CFe = MomentoDoSAT(campo(k));
    FStatus.DH_ULTIMA = MomentoDoSAT(campo(k + 1));
    FStatus.CERT_EMISSAO = MomentoDoSAT(campo(k + 2));
    FStatus.CERT_VENCIMENTO = MomentoDoSAT(campo(k + 3));
    FStatus.ESTADO_OPERACAO = EstadoOperacao(campo(k + 4));
}

double TDAZoSAT::VerificarVersaoSAT(double VersaoLayout) {
    ConsultarStatusOperacional();
    if (FResposta.codigoDeRetorno != 10000)
        throw EDAZoSATErro("VerificarVersaoSAT: Erro ao ConsultarStatusOperacional");
    // Text that is not a number becomes -1, so it is refused together with zero and negative
    // versions.
    const double versao = platform::TextoParaFloatPadrao(FStatus.VER_LAYOUT, -1);
    if (versao <= 0) throw EDAZoSATErro("VerificarVersaoSAT: Falha ao ler versão do SAT");
    // A VersaoLayout of 0 or less skips the comparison and just returns the device's version.
    if (VersaoLayout > 0 && versao < VersaoLayout)
        throw EDAZoSATErro("VerificarVersaoSAT: SAT não suporta a versão [" +
                           platform::FloatToStrFixed(VersaoLayout, 2) + "]");
    return versao;
}

}  // namespace quorlen::sat
