#include "fiscal/nfe/leitura/NFeR.h"

#include <string>
#include <string_view>

#include "fiscal/common/leitura/LeitorAssinatura.h"
#include "fiscal/common/leitura/LeitorElementos.h"
#include "fiscal/common/tabelas/Leitura.h"
#include "fiscal/nfe/campos/CamposIdentificacao.h"
#include "fiscal/nfe/campos/CamposInfNFe.h"
#include "fiscal/nfe/campos/CamposParticipantes.h"
#include "platform/Exception.h"
#include "platform/Numbers.h"
#include "platform/Text.h"

namespace quorlen::nfe {

using namespace common::tabelas;
using namespace common::tabelas::leitura;
using namespace leitura;

namespace {

const Fuso<TIde> kFusosIdentificacao[] = {
    {"dhEmi", &TIde::FusoDhEmi},
    {"dhSaiEnt", &TIde::FusoDhSaiEnt},
    {"dhCont", &TIde::FusoDhCont},
};

// The groups of a reference whose fields are read only when they hold
// something, read as texts to tell. Only the reader reads this table.
struct TGruposDaReferencia {
    std::string refNF;
    std::string refNFP;
};

constexpr Campo<TGruposDaReferencia> kGruposDaReferencia[] = {
    Valor("", "refNF", tcEsp, 0, 0, 0, &TGruposDaReferencia::refNF, ""),
    Valor("", "refNFP", tcEsp, 0, 0, 0, &TGruposDaReferencia::refNFP, ""),
};

// The issuer's and the recipient's addresses are in Brazil unless they say otherwise.
void LerEnderecoNoBrasil(common::TLeitor& leitor, TEndereco& endereco, std::span<const Campo<TEndereco>> linhas,
                         double versao) {
    LerCampos(leitor, endereco, linhas, versao);
    if (endereco.cPais == 0) endereco.cPais = campos::kCodigoBrasil;
    if (endereco.xPais.empty()) endereco.xPais = "BRASIL";
}

}  // namespace

bool TNFeR::LerXml() {
    // Only infNFe is signed. Every field is read inside the first one, the
    // element a signature check vouches for; the signature block and the
    // supplement are read as children of the NFe that holds it, the protocol
    // as a child of the element that holds that NFe, both in that NFe's
    // namespace or in none. Groups written anywhere else are never fields.
    common::DocumentoRestaurado restaurado(Leitor);
    const common::TTextoLeitor& documento = restaurado.Documento();
    const common::TTextoLeitor infNFe = common::PrimeiroElemento(documento, "infNFe");
    common::TTextoLeitor nfe = common::ElementoPai(documento, infNFe);
    if (common::NomeDoElemento(nfe) != "NFe") nfe = common::TTextoLeitor();
    const common::TTextoLeitor proc = nfe.empty() ? nfe : common::ElementoPai(documento, nfe);

    // Id and versao are infNFe's own: in an nfeProc the protocol's infProt Id
    // and protNFe versao follow, and must never stand in for attributes that
    // the document lacks.
    NFe.infNFe.ID = common::AtributoDoElemento(infNFe, "Id");
    if (platform::OnlyNumber(NFe.infNFe.ID).empty()) throw platform::Exception("Não encontrei o atributo: Id");
    const std::string versao = common::AtributoDoElemento(infNFe, "versao");
    const double numero = platform::TextoParaFloatPadrao(versao, -1);
    if (numero == -1) throw platform::Exception("Não encontrei o atributo: versao");
    NFe.infNFe.Versao = numero;
    FVersao = numero;

    LerGruposInfNFe(infNFe);
    common::LerAssinatura(nfe.empty() ? nfe : common::AssinaturaDoElemento(infNFe), NFe.signature);
    LerSuplemento(common::FilhoDoDocumento(nfe, "infNFeSupl", nfe));
    Leitor.SetElemento(infNFe);
    LerAgropecuario();
    LerProtocolo(common::FilhoDoDocumento(proc, "protNFe", nfe));
    return true;
}

void TNFeR::LerGruposInfNFe(const common::TTextoLeitor& infNFe) {
    static constexpr LeituraPropria<TNFeR> kProprias[] = {
        {"ide", &TNFeR::LerIdentificacao},
        {"emit", &TNFeR::LerEmitente},
        {"avulsa", &TNFeR::LerAvulsa},
        {"dest", &TNFeR::LerDestinatario, Corte::PeloPercurso, &TNFeR::SemDestinatario},
        {"retirada", &TNFeR::LerRetirada},
        {"entrega", &TNFeR::LerEntrega},
        {"det", &TNFeR::LerItens, Corte::PelaLeitura},
        {"pag", &TNFeR::LerPagamentos, Corte::PelaLeitura},
    };
    Leitor.SetElemento(infNFe);
    LerGrupos(*this, Leitor, infNFe, NFe, kLeitura<campos::kInfNFe, kProprias>, FVersao);
}

void TNFeR::LerIdentificacao() {
    // A numeric code of 0 (absent or zero) is kept apart from a drawn one.
    LerCampos(Leitor, NFe.Ide, Trecho(campos::kIde, "cUF", "cNF"), FVersao);
    if (NFe.Ide.cNF == 0) NFe.Ide.cNF = -2;
    // The offsets are read from the same pass as the date-times.
    static constexpr auto kDesdeNatOp = DesdeA(campos::kIde, "natOp");
    GrupoLocalizado ide(Leitor, NomesDe(kDesdeNatOp));
    LerLinhas(ide, NFe.Ide, kDesdeNatOp, 0, kDesdeNatOp.size(), FVersao);
    LerFusos(ide, kDesdeNatOp, NFe.Ide, kFusosIdentificacao);
    LerReferenciados();
}

// Level 1 still holds ide: the field tables read it without cutting.
void TNFeR::LerReferenciados() {
    // The coupon's fields are read from the whole NFref group, whichever
    // reference it holds.
    // The keys' pass tells the groups' texts too.
    static constexpr auto kChaves = Trecho(campos::kNFref, "refNFe", "refNFeSig");
    LerLista(Leitor, 2, "NFref", NFe.Ide.NFref, [this](TNFrefCollectionItem& ref, int) {
        GrupoLocalizado referencia(Leitor, NomesDe(kChaves, kGruposDaReferencia));
        LerLinhas(referencia, ref, kChaves, 0, kChaves.size(), FVersao);
        TGruposDaReferencia grupos;
        LerCamposDoFilho(referencia, kChaves.size(), grupos, kGruposDaReferencia, FVersao);
        if (!platform::TrimView(grupos.refNF).empty()) LerCampos(Leitor, ref.RefNF, campos::kRefNF, FVersao);
        if (!platform::TrimView(grupos.refNFP).empty()) LerCampos(Leitor, ref.RefNFP, campos::kRefNFP, FVersao);
        LerCampos(Leitor, ref, Trecho(campos::kNFref, "refCTe", "refCTe"), FVersao);
        LerCampos(Leitor, ref.RefECF, campos::kRefECF, FVersao);
    });
}

void TNFeR::LerEmitente() {
    LerCampos(Leitor, NFe.Emit, campos::kEmit, FVersao);
    if (CortarGrupo(Leitor, 2, "enderEmit"))
        LerEnderecoNoBrasil(Leitor, NFe.Emit.EnderEmit, campos::kEnderEmit, FVersao);
}

void TNFeR::LerAvulsa() { LerCampos(Leitor, NFe.Avulsa, campos::kAvulsa, FVersao); }

// A document without a recipient (an unidentified consumer) is to a non-taxpayer.
void TNFeR::SemDestinatario() { NFe.Dest.indIEDest = common::TpcnindIEDest::inNaoContribuinte; }

void TNFeR::LerDestinatario() {
    LerCampos(Leitor, NFe.Dest, campos::kDest, FVersao);
    if (CortarGrupo(Leitor, 2, "enderDest"))
        LerEnderecoNoBrasil(Leitor, NFe.Dest.EnderDest, campos::kEnderDest, FVersao);
}

void TNFeR::LerRetirada() { LerCampos(Leitor, NFe.Retirada, campos::kRetirada, FVersao); }

void TNFeR::LerEntrega() { LerCampos(Leitor, NFe.Entrega, campos::kEntrega, FVersao); }

}  // namespace quorlen::nfe
