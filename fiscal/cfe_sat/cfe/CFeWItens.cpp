// The items of the CF-e writer: det with its product and the product's
// observations. The taxes are in CFeWImpostos.cpp.
#include "fiscal/cfe_sat/cfe/CFeVersoes.h"
#include "fiscal/cfe_sat/cfe/CFeW.h"
#include "fiscal/cfe_sat/cfe/CFeWCampos.h"
#include "fiscal/common/xml/XmlTexto.h"
#include "platform/Text.h"

namespace quorlen::sat {

using namespace cfew;

namespace {

bool Desde008(const TProd&, const TContexto& c) { return c.Desde(kLeiaute008); }
bool Desde010(const TProd&, const TContexto& c) { return c.Desde(kLeiaute010); }
bool Antes010(const TProd&, const TContexto& c) { return !c.Desde(kLeiaute010); }
bool Combustivel(const TProd& p, const TContexto&) { return p.EhCombustivel; }
bool NaoCombustivel(const TProd& p, const TContexto&) { return !p.EhCombustivel; }

// Goods without a barcode say so from layout 0.10.
TValorCampo CodigoDeBarras(const TProd& p, const TContexto&) {
    return platform::Trim(p.cEAN).empty() ? std::string("SEM GTIN") : p.cEAN;
}

// cEAN and NCM become required from layout 0.10: one row for each side of it.
const TCampo<TProd> kProdAteCFOP[] = {
    {"I02", "cProd", tcStr, 1, 60, 1, &TProd::cProd, "Código do produto ou serviço", &Sempre<TProd>},
    {"I03", "cEAN", tcStr, 8, 14, 1, &CodigoDeBarras, "Código de Barra do Item", &Sempre<TProd>, &Desde010},
    {"I03", "cEAN", tcStr, 8, 14, 0, &TProd::cEAN, "Código de Barra do Item", &Sempre<TProd>, &Antes010},
    {"I04", "xProd", tcStr, 1, 120, 1, &TProd::xProd, "Descrição do Produto ou Serviço", &Sempre<TProd>},
    {"I05", "NCM", tcStr, 2, 8, 1, &TProd::NCM, "Código NCM", &Sempre<TProd>, &Desde010},
    {"I05", "NCM", tcStr, 2, 8, 0, &TProd::NCM, "Código NCM", &Sempre<TProd>, &Antes010},
    {"I05w", "CEST", tcStr, 7, 7, 0, &TProd::CEST, "Código Identificador da Substitução Tributária", &Desde008},
    {"I06", "CFOP", tcEsp, 4, 4, 1,
     +[](const TProd& p, const TContexto&) -> TValorCampo { return platform::OnlyNumber(p.CFOP); }, "CFOP",
     &Sempre<TProd>},
    {"I07", "uCom", tcStr, 1, 6, 1, &TProd::uCom, "Unidade Comercial", &Sempre<TProd>},
    {"I08", "qCom", tcDe4, 5, 15, 1, &TProd::qCom, "Quantidade Comercial", &Sempre<TProd>},
    // Fuel prices carry three decimals.
    {"I09", "vUnCom", tcDe3, 3, 15, 1, &TProd::vUnCom, "Valor Unitário de Comercialização", &Sempre<TProd>,
     &Combustivel},
    {"I09", "vUnCom", tcDe2, 3, 15, 1, &TProd::vUnCom, "Valor Unitário de Comercialização", &Sempre<TProd>,
     &NaoCombustivel},
    {"I10", "vProd", tcDe2, 3, 15, 1, &TProd::vProd, "Valor Total Bruto dos Produtos ou Serviços", nullptr},
    // The rounding rule keeps the description the layout gave this ID.
    {"I11", "indRegra", tcStr, 1, 1, 1,
     +[](const TProd& p, const TContexto&) -> TValorCampo { return common::IndRegraParaTexto(p.indRegra); },
     "Item do Pedido de Compra da DI – adição", &Sempre<TProd>},
    {"I12", "vDesc", tcDe2, 3, 15, 0, &TProd::vDesc, "Valor do desconto", &Sempre<TProd>},
    {"I13", "vOutro", tcDe2, 3, 15, 0, &TProd::vOutro, "Outras Despesas Acessórias", &Sempre<TProd>},
    {"I14", "vItem", tcDe2, 3, 15, 1, &TProd::vItem, "Valor líquido do Item", nullptr},
    {"I15", "vRatDesc", tcDe2, 3, 15, 0, &TProd::vRatDesc, "Rateio do desconto sobre subtotal", nullptr},
    {"I16", "vRatAcr", tcDe2, 3, 15, 0, &TProd::vRatAcr, "Rateio do acréscimo sobre subtotal", nullptr},
};

const TCampo<TProd> kProdCANP[] = {
    {"I20", "cANP", tcInt64, 9, 9, 0, &TProd::cANP, "Código ANP referente ao Produto", &Desde010},
};

const TCampo<TDetCollectionItem> kInfAdProd[] = {
    {"V01", "infAdProd", tcStr, 1, 500, 0, &TDetCollectionItem::infAdProd, "Informações adicionais do Produto",
     &Sempre<TDetCollectionItem>},
};

}  // namespace

void TCFeW::EscreveDet() {
    const TContexto c{CFe, Opcoes, ApenasTagsAplicacao};
    for (TDetCollectionItem& item : CFe.Det) {
        Gerador.wGrupo("det nItem=\"" + std::to_string(item.nItem) + "\"", "H01");
        EscreveProd(item);
        EscreveImposto(item);
        EscreverCampos(Gerador, kInfAdProd, item, c);
        Gerador.wGrupo("/det");
    }
    AlertaOcorrencias(Gerador, CFe.Det.Count(), 500, "H02", "nItem", "Numero do item");
}

void TCFeW::EscreveProd(TDetCollectionItem& item) {
    TProd& prod = item.Prod;
    prod.indRegra = prod.EhCombustivel ? common::TpcnindRegra::irTruncamento : common::TpcnindRegra::irArredondamento;
    const TContexto c{CFe, Opcoes, ApenasTagsAplicacao};
    Gerador.wGrupo("prod", "I01");
    EscreverCampos(Gerador, kProdAteCFOP, prod, c);
    EscreveObsFiscoDet(prod);
    EscreverCampos(Gerador, kProdCANP, prod, c);
    Gerador.wGrupo("/prod");
}

void TCFeW::EscreveObsFiscoDet(const TProd& prod) {
    for (const TobsFiscoDetCollectionItem& obs : prod.obsFiscoDet) {
        Gerador.wGrupo("obsFiscoDet xCampoDet=\"" + common::ConverterEntidadesXml(obs.xCampoDet) + "\"", "I18");
        Gerador.wCampo(tcStr, "I19", "xTextoDet", 1, 60, 1, obs.xTextoDet, "Conteúdo do Campo");
        Gerador.wGrupo("/obsFiscoDet");
    }
}

}  // namespace quorlen::sat
