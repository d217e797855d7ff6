// The lists of prod the writer writes by hand: NVE codes, which are single
// elements, and export details, whose indirect export sits on the detail
// itself; and the rows of the import declarations the walk writes the
// writer's way. Each list is written whole; its occurrence alert, when due,
// comes after it.
#include "fiscal/common/ChaveAcesso.h"
#include "fiscal/common/tabelas/Escrita.h"
#include "fiscal/common/tabelas/EspeciaisComuns.h"
#include "fiscal/nfe/campos/CamposItens.h"
#include "fiscal/nfe/escrita/NFeWItens.h"
#include "fiscal/nfe/escrita/NFeWItensConferencias.h"
#include "platform/Text.h"

namespace quorlen::nfe {

using namespace common::tabelas;
using namespace common::tabelas::escrita;

void TNFeWItens::EscreveNVE(const Campo<TProd>& lista, const TProd& prod) {
    static constexpr Especial<TNFeWItens, TNVECollectionItem> kEspeciais[] = {
        {"NVE", &TNFeWItens::EscreveConferidoDescrito<TNVECollectionItem, NVEValido>},
    };
    for (int i = 0; i < prod.NVE.Count(); ++i) Tabelas().Campos(prod.NVE.Items(i), kTabela<campos::kNVE, kEspeciais>);
    W.AlertaOcorrencias(prod.NVE.Count(), lista);
}

// The merchant marine's fee is required of a declaration that came by sea.
void TNFeWItens::EscreveAFRMM(const Campo<TDICollectionItem>& linha, const TDICollectionItem& di) {
    Campo<TDICollectionItem> afrmm = linha;
    afrmm.ocorrencias = di.tpViaTransp == TpcnTipoViaTransp::tvMaritima ? 1 : 0;
    EscreverCampo(Gerador, afrmm, di);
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

}  // namespace quorlen::nfe
