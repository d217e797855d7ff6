// The list of prod the writer writes by hand, the NVE codes, which are single
// elements (written whole, its occurrence alert, when due, after it); and the
// rows of the import declarations and export details the walk writes the
// writer's way.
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

// The key is written as its digits.
void TNFeWItens::EscreveChaveExportada(const Campo<TdetExportCollectionItem>& linha,
                                       const TdetExportCollectionItem& exportacao) {
    const std::string chave = platform::OnlyNumber(exportacao.chNFe);
    EscreverValor(Gerador, linha, chave);
    AlertaInvalido(common::ChaveAcessoValida(chave), linha.ID, linha.tag, linha.descricao);
}

}  // namespace quorlen::nfe
