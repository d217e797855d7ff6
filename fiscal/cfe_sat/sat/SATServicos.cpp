#include <sstream>
#include <string_view>
#include <utility>

#include "fiscal/cfe_sat/sat/SAT.h"
#include "fiscal/common/leitura/LeitorArquivo.h"
#include "fiscal/common/leitura/LeitorTexto.h"
#include "fiscal/common/xml/XmlTextoDeclaracao.h"
#include "fiscal/nfe_component/componente/MensagemEmail.h"
#include "platform/Text.h"
#include "platform/XmlStructure.h"

namespace quorlen::sat {

namespace {

using platform::XmlStructure;

// Whether the element has its end tag (or is an empty-element tag): one the
// text's markup ran out in is incomplete.
bool Fechado(const XmlStructure& estrutura, uint32_t e) { return estrutura[e].end > estrutura[e].contentEnd; }

// The first position at or after de that is not a blank (code <= 32).
size_t PularBrancos(std::string_view texto, size_t de) {
    while (de < texto.size() && static_cast<unsigned char>(texto[de]) <= ' ') ++de;
    return de;
}

// Reads each child of the batch `lote` named `documento` into a new entry of
// lista, then hands the entry to lido: the text from the first character
// past the blanks after the element before it (so that a declaration written
// before a document goes with it) through its end tag, its line breaks as
// CR LF (as a text read line by line has them). A batch or a document whose
// end tag is missing is incomplete and gives nothing.
//
// A document whose text is the batch's as it stands (no line break to make
// CR LF, no UTF-8 declaration for the reader to drop) in a batch a parser
// reads takes its structure from the batch's, which the scan of the batch
// has already made, rather than being scanned again.
template <class Documento, class Lido>
void CadaDocumento(const XmlStructure& estrutura, uint32_t lote, std::string_view documento,
                   platform::OwnedList<Documento>& lista, Lido lido) {
    if (!Fechado(estrutura, lote)) return;
    const std::string_view texto = estrutura.Text();
    const bool estruturaServe = estrutura.WellFormed() && !estrutura.HasDoctype();
    size_t inicio = estrutura[lote].contentStart;
    for (uint32_t e = estrutura.FirstChild(lote); e != XmlStructure::kNone; e = estrutura.NextSibling(e)) {
        if (estrutura.NameIs(e, documento) && Fechado(estrutura, e)) {
            const size_t de = PularBrancos(texto, inicio);
            const std::string_view trecho = texto.substr(de, estrutura[e].end - de);
            std::string peca = platform::CrLfLineBreaks(trecho);
            Documento& novo = lista.New();
            if (estruturaServe && peca.size() == trecho.size() && !common::XmlDeclaraUTF8(peca)) {
                const common::TTextoLeitor comEstrutura(peca, estrutura, e, de);
                novo.SetXMLString(std::move(peca), comEstrutura);
            } else {
                novo.SetXMLString(std::move(peca));
            }
            lido(novo);
        }
        inicio = estrutura[e].end;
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
    const common::TTextoXmlArquivo arquivo(AFileName);
    const XmlStructure estrutura(arquivo.Texto());
    // A batch of coupons when the file has one, else of cancellations.
    if (const uint32_t lote = estrutura.FirstNamed(0, estrutura.size(), "LoteCFe"); lote != XmlStructure::kNone) {
        CadaDocumento(estrutura, lote, "CFe", FLoteCFe, [&](const TCFe& cfe) {
            if (!AGravarXml) return;
            FCFe.Clear();
            FCFe.Emit.CNPJ = cfe.Emit.CNPJ;
            FCFe.ide.SetdEmi(cfe.ide.dEmi());
            FCFe.infCFe.ID = cfe.infCFe.ID;
            Salvar(CalcCFeNomeArq(FConfigArquivos.PastaCFeVenda(), "", "", ".xml"), cfe.XMLOriginal(), "");
        });
        return true;
    }

    const uint32_t lote = estrutura.FirstNamed(0, estrutura.size(), "LoteCFeCanc");
    if (lote == XmlStructure::kNone) return false;
    CadaDocumento(estrutura, lote, "CFeCanc", FLoteCFeCanc, [&](const TCFeCanc& canc) {
        if (!AGravarXml) return;
        FCFeCanc.Clear();
        FCFeCanc.Emit.CNPJ = canc.Emit.CNPJ;
        FCFeCanc.ide.SetdEmi(canc.ide.dEmi());
        FCFeCanc.infCFe.ID = canc.infCFe.ID;
        FCFeCanc.infCFe.chCanc = canc.infCFe.chCanc;
        Salvar(CalcCFeCancNomeArq(FConfigArquivos.PastaCFeCancelamento(), "", "", ".xml"), canc.XMLOriginal(), "");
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
