// The lists of prod: NVE codes, presumed credits, import declarations with
// their additions, export details and batch traceability. Each list is written
// whole; its occurrence alert, when due, comes after it.
#include "fiscal/common/ChaveAcesso.h"
#include "fiscal/common/tabelas/Escrita.h"
#include "fiscal/common/tabelas/EspeciaisComuns.h"
#include "fiscal/common/validacao/ValidadoresCampos.h"
#include "fiscal/nfe/campos/CamposItens.h"
#include "fiscal/nfe/escrita/NFeWItens.h"
#include "platform/Text.h"

namespace quorlen::nfe {

using namespace common::tabelas;
using namespace common::tabelas::escrita;

namespace {

// What the writer checks in the lists after writing it: the NVE code, the
// states of the clearance and of the third party, the drawback act and the
// export register; the third party's state and the act only when given.
bool NVEValido(const TNVECollectionItem& nve) { return common::CodigoNVEValido(nve.NVE); }
bool UFDesembaracoValida(const TDICollectionItem& di) { return common::SiglaUFValida(di.UFDesemb); }
bool UFTerceiroDadaValida(const TDICollectionItem& di) {
    return di.UFTerceiro.empty() || common::SiglaUFValida(di.UFTerceiro);
}
template <typename T>
bool AtoDrawbackDadoValido(const T& objeto) {
    return platform::Trim(objeto.nDraw).empty() || common::AtoDrawbackValido(objeto.nDraw);
}
bool NREValido(const TdetExportCollectionItem& exportacao) { return common::RegistroExportacaoValido(exportacao.nRE); }

}  // namespace

void TNFeWItens::EscreveNVE(const Campo<TProd>& lista, const TProd& prod) {
    static constexpr Especial<TNFeWItens, TNVECollectionItem> kEspeciais[] = {
        {"NVE", &TNFeWItens::EscreveConferidoDescrito<TNVECollectionItem, NVEValido>},
    };
    for (int i = 0; i < prod.NVE.Count(); ++i) Tabelas().Campos(prod.NVE.Items(i), kTabela<campos::kNVE, kEspeciais>);
    W.AlertaOcorrencias(prod.NVE.Count(), lista);
}

void TNFeWItens::EscreveCredPresumido(const Campo<TProd>& lista, const TProd& prod) {
    const TCredPresumidoCollection& creditos = *prod.CredPresumido;
    for (int i = 0; i < creditos.Count(); ++i) Tabelas().Grupo(lista, creditos.Items(i), kTabela<campos::kGCred>);
    W.AlertaOcorrencias(creditos.Count(), lista);
}

void TNFeWItens::EscreveDI(const Campo<TProd>& lista, const TProd& prod) {
    static constexpr Especial<TNFeWItens, TDICollectionItem> kEspeciais[] = {
        {"UFDesemb", &TNFeWItens::EscreveConferidoDescrito<TDICollectionItem, UFDesembaracoValida>},
        {"vAFRMM", &TNFeWItens::EscreveAFRMM},
        {"UFTerceiro", &TNFeWItens::EscreveConferidoDescrito<TDICollectionItem, UFTerceiroDadaValida>},
        {"adi", &TNFeWItens::EscreveAdi},
    };
    for (int i = 0; i < prod.DI.Count(); ++i)
        Tabelas().Grupo(lista, prod.DI.Items(i), kTabela<campos::kDI, kEspeciais>);
    W.AlertaOcorrencias(prod.DI.Count(), lista);
}

// The merchant marine's fee is required of a declaration that came by sea.
void TNFeWItens::EscreveAFRMM(const Campo<TDICollectionItem>& linha, const TDICollectionItem& di) {
    Campo<TDICollectionItem> afrmm = linha;
    afrmm.ocorrencias = di.tpViaTransp == TpcnTipoViaTransp::tvMaritima ? 1 : 0;
    EscreverCampo(Gerador, afrmm, di);
}

void TNFeWItens::EscreveAdi(const Campo<TDICollectionItem>& lista, const TDICollectionItem& di) {
    static constexpr Especial<TNFeWItens, TAdiCollectionItem> kEspeciais[] = {
        {"nDraw", &TNFeWItens::EscreveConferidoDescrito<TAdiCollectionItem, AtoDrawbackDadoValido<TAdiCollectionItem>>},
    };
    for (int i = 0; i < di.adi.Count(); ++i) Tabelas().Grupo(lista, di.adi.Items(i), kTabela<campos::kAdi, kEspeciais>);
    W.AlertaOcorrencias(di.adi.Count(), lista);
}

void TNFeWItens::EscreveDetExport(const Campo<TProd>& lista, const TProd& prod) {
    static constexpr Especial<TNFeWItens, TdetExportCollectionItem> kEspeciais[] = {
        {"nDraw", &TNFeWItens::EscreveConferidoDescrito<TdetExportCollectionItem,
                                                        AtoDrawbackDadoValido<TdetExportCollectionItem>>},
        {"exportInd", &TNFeWItens::EscreveExportInd},
    };
    const TdetExportCollection& detalhes = *prod.detExport;
    for (int i = 0; i < detalhes.Count(); ++i)
        Tabelas().Grupo(lista, detalhes.Items(i), kTabela<campos::kDetExport, kEspeciais>);
    W.AlertaOcorrencias(detalhes.Count(), lista);
}

// An indirect export is told by its register or its key.
void TNFeWItens::EscreveExportInd(const Campo<TdetExportCollectionItem>& grupo,
                                  const TdetExportCollectionItem& exportacao) {
    static constexpr Especial<TNFeWItens, TdetExportCollectionItem> kEspeciais[] = {
        {"nRE", &TNFeWItens::EscreveConferidoDescrito<TdetExportCollectionItem, NREValido>},
        {"chNFe", &TNFeWItens::EscreveChaveExportada},
    };
    if (exportacao.nRE.empty() && exportacao.chNFe.empty()) return;
    Tabelas().Grupo(grupo, exportacao, kTabela<campos::kExportInd, kEspeciais>);
}

// The key is written as its digits.
void TNFeWItens::EscreveChaveExportada(const Campo<TdetExportCollectionItem>& linha,
                                       const TdetExportCollectionItem& exportacao) {
    const std::string chave = platform::OnlyNumber(exportacao.chNFe);
    EscreverValor(Gerador, linha, chave);
    AlertaInvalido(common::ChaveAcessoValida(chave), linha.ID, linha.tag, linha.descricao);
}

void TNFeWItens::EscreveRastro(const Campo<TProd>& lista, const TProd& prod) {
    for (int i = 0; i < prod.rastro.Count(); ++i)
        Tabelas().Grupo(lista, prod.rastro.Items(i), kTabela<campos::kRastro>);
    W.AlertaOcorrencias(prod.rastro.Count(), lista);
}

}  // namespace quorlen::nfe
