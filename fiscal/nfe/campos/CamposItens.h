#pragma once
// Internal to fiscal/nfe, fiscal/nfe_component: the tables of the item (det)
// and of its product: prod, its lists (NVE codes, presumed credits, import
// declarations with their additions, export details, batch traceability) and
// its special groups (new vehicles, medicines, fire arms, the fuel with its
// CIDE, pump readings, origins and older ICMS groups), the returned tax and
// the item's observations.
#include "fiscal/nfe/campos/CamposAdicionais.h"
#include "fiscal/nfe/campos/CamposNFe.h"
#include "fiscal/nfe/conversao/ConversaoNFe.h"
#include "fiscal/nfe/modelo/NFeItens.h"
#include "fiscal/nfe/modelo/NFeProduto.h"
#include "platform/Numbers.h"
#include "platform/Text.h"

namespace quorlen::nfe::campos {

// Every list of an item names the item in the alert of its limit.
inline constexpr std::string_view kDescListaDoItem = "Numero do item";

inline constexpr Campo<TNVECollectionItem> kNVE[] = {
    Valor("I05a", "NVE", tcStr, 6, 6, 0, &TNVECollectionItem::NVE, "Nomenclatura de Valor Aduaneiro e Estatística"),
};

// The percentage is a rate (.Percentual()): the writer gives it the kind and
// size of the layout; the row holds what the reader reads.
inline constexpr Campo<TCredPresumidoCollectionItem> kGCred[] = {
    Valor("I05h", "cCredPresumido", tcStr, 8, 10, 1, &TCredPresumidoCollectionItem::cCredPresumido,
          "Código de Benefício Fiscal de Crédito Presumido na UF aplicado ao item"),
    Valor("I05i", "pCredPresumido", tcDe2, 1, 5, 1, &TCredPresumidoCollectionItem::pCredPresumido,
          "Percentual do Crédito Presumido")
        .Percentual(),
    Valor("I05j", "vCredPresumido", tcDe2, 1, 15, 1, &TCredPresumidoCollectionItem::vCredPresumido,
          "Valor do Crédito Presumido"),
};

inline constexpr std::string_view kDescDrawback = "Número do Drawback";

inline constexpr Campo<TAdiCollectionItem> kAdi[] = {
    Valor("I26", "nAdicao", tcInt, 1, 3, 0, &TAdiCollectionItem::nAdicao, "Numero da Adição").Alias("NumeroAdicao"),
    Valor("I27", "nSeqAdic", tcInt, 1, 5, 1, &TAdiCollectionItem::nSeqAdi, "Numero seqüencial do item dentro da adição")
        .Ini("nSeqAdi"),
    Valor("I28", "cFabricante", tcStr, 1, 60, 1, &TAdiCollectionItem::cFabricante, "Fabricante")
        .Alias("CodigoFabricante"),
    Valor("I29", "vDescDI", tcDe2, 0, 15, 0, &TAdiCollectionItem::vDescDI, "Valor do desconto do item da DI – adição")
        .Alias("DescontoADI"),
    Valor("I29a", "nDraw", tcStr, 1, 20, 0, &TAdiCollectionItem::nDraw, kDescDrawback),
};

// The transport, the form of import and the third party came with layout
// 3.00; the reader takes the two codes as numbers.
inline constexpr Campo<TDICollectionItem> kDI[] = {
    Valor("I19", "nDI", tcStr, 1, 15, 1, &TDICollectionItem::nDi, "Numero do Documento de Importação DI/DSI/DA")
        .Ini("NumeroDI", "nDi")
        .IniEscrita("nDi"),
    Valor("I20", "dDI", tcDat, 10, 10, 1, &TDICollectionItem::dDi, "Data de registro da DI/DSI/DA")
        .Ini("dDi", "DataRegistroDI"),
    Valor("I21", "xLocDesemb", tcStr, 1, 60, 1, &TDICollectionItem::xLocDesemb, "Local de Desembaraço")
        .Alias("LocalDesembaraco"),
    Valor("I22", "UFDesemb", tcStr, 2, 2, 1, &TDICollectionItem::UFDesemb,
          "Sigla da UF onde ocorreu o Desembaraço Aduaneiro")
        .Alias("UFDesembaraco"),
    Valor("I23", "dDesemb", tcDat, 10, 10, 1, &TDICollectionItem::dDesemb, "Data do Desembaraço Aduaneiro")
        .Alias("DataDesembaraco"),
    Codigo<&TDICollectionItem::tpViaTransp, TextoParaTipoViaTransp, TipoViaTranspParaTexto>(
        "I23a", "tpViaTransp", tcStr, 1, 2, 1, "Via de Transporte Internacional")
        .Desde(3.00)
        .LidoComo(tcInt),
    Valor("I23b", "vAFRMM", tcDe2, 0, 15, 0, &TDICollectionItem::vAFRMM, "Valor da AFRMM").Desde(3.00),
    Codigo<&TDICollectionItem::tpIntermedio, TextoParaTipoIntermedio, TipoIntermedioParaTexto>(
        "I23c", "tpIntermedio", tcStr, 1, 1, 1, "Forma de Importação")
        .Desde(3.00)
        .LidoComo(tcInt),
    CNPJouCPF("I23d", "I23d1", 0, &TDICollectionItem::CNPJ).Desde(3.00),
    Valor("I23e", "UFTerceiro", tcStr, 2, 2, 0, &TDICollectionItem::UFTerceiro, "Sigla da UF").Desde(3.00),
    Valor("I24", "cExportador", tcStr, 1, 60, 1, &TDICollectionItem::cExportador, "Código do exportador")
        .Alias("CodigoExportador"),
    SubgrupoLista<&TDICollectionItem::adi, kAdi>("I25", "adi", 1, 999, kDescListaDoItem),
};

// An indirect export is told by its register or its key; the quantity alone
// does not make it.
inline bool ExportacaoIndireta(const TdetExportCollectionItem& e) { return !e.nRE.empty() || !e.chNFe.empty(); }

// The model keeps the indirect export's fields in the export detail itself.
inline constexpr Campo<TdetExportCollectionItem> kExportInd[] = {
    Valor("I53", "nRE", tcStr, 0, 12, 1, &TdetExportCollectionItem::nRE, "Número do Registro de Exportação")
        .IniEscrita("nRe"),
    Valor("I54", "chNFe", tcEsp, 44, 44, 1, &TdetExportCollectionItem::chNFe, "Chave de acesso das NF-e referenciadas")
        .LidoComo(tcStr),
    Valor("I55", "qExport", tcDe4, 0, 15, 1, &TdetExportCollectionItem::qExport, "Qtde Exportada"),
};

inline constexpr Campo<TdetExportCollectionItem> kDetExport[] = {
    Valor("I51", "nDraw", tcStr, 1, 20, 0, &TdetExportCollectionItem::nDraw, kDescDrawback),
    SubgrupoNoDono<kExportInd>("I52", "exportInd", 0).PresenteSe<&ExportacaoIndireta>(),
};

inline constexpr Campo<TRastroCollectionItem> kRastro[] = {
    Valor("I81", "nLote", tcStr, 1, 20, 1, &TRastroCollectionItem::nLote, "Número do Lote do medicamento"),
    Valor("I82", "qLote", tcDe3, 0, 11, 1, &TRastroCollectionItem::qLote,
          "Quantidade de produto no Lote do medicamento"),
    Valor("I83", "dFab", tcDat, 10, 10, 1, &TRastroCollectionItem::dFab, "Data de fabricação"),
    Valor("I84", "dVal", tcDat, 10, 10, 1, &TRastroCollectionItem::dVal, "Data de validade"),
    Valor("I85", "cAgreg", tcStr, 1, 20, 0, &TRastroCollectionItem::cAgreg, "Código de Agregação"),
};

// The layouts before 2.00 name the displacement and the traction capacity
// otherwise and lack the last three fields; the reader reads the newer tags
// in every layout.
inline constexpr Campo<TveicProd> kVeicProd[] = {
    Codigo<&TveicProd::tpOP, TextoParaTipoOperacao, TipoOperacaoParaTexto>("J02", "tpOp", tcStr, 1, 1, 1,
                                                                           "Tipo da operação")
        .Ini("tpOP"),
    Valor("J03", "chassi", tcStr, 17, 17, 1, &TveicProd::chassi, "Número do chassi").Ini("Chassi"),
    Valor("J04", "cCor", tcStr, 1, 4, 1, &TveicProd::cCor, "Cor do Veículo"),
    Valor("J05", "xCor", tcStr, 1, 40, 1, &TveicProd::xCor, "Descrição da Cor"),
    Valor("J06", "pot", tcStr, 1, 4, 1, &TveicProd::pot, "Potência Motor"),
    Valor("J07", "cilin", tcStr, 1, 4, 1, &TveicProd::Cilin, "Cilindradas").Desde(2.00).Ini("Cilin", "CM3"),
    Valor("J07", "CM3", tcStr, 4, 4, 1, &TveicProd::Cilin, "Cilindradas").Ate(2.00).NuncaLido(),
    Valor("J08", "pesoL", tcStr, 0, 9, 1, &TveicProd::pesoL, "Peso Líquido (em kg)"),
    Valor("J09", "pesoB", tcStr, 0, 9, 1, &TveicProd::pesoB, "Peso Bruto (em kg)"),
    Valor("J10", "nSerie", tcStr, 0, 9, 1, &TveicProd::nSerie, "Número de série"),
    Valor("J11", "tpComb", tcStr, 1, 2, 1, &TveicProd::tpComb, "Tipo de combustível"),
    Valor("J12", "nMotor", tcStr, 0, 21, 1, &TveicProd::nMotor, "Número de Motor"),
    Valor("J13", "CMT", tcStr, 1, 9, 1, &TveicProd::CMT, "Capacidade Máxima de Tração").Desde(2.00).Alias("CMKG"),
    Valor("J13", "CMKG", tcStr, 9, 9, 1, &TveicProd::CMT, "Capacidade Máxima de Tração").Ate(2.00).NuncaLido(),
    Valor("J14", "dist", tcStr, 0, 4, 1, &TveicProd::dist, "Distância entre os eixos"),
    Valor("J16", "anoMod", tcInt, 0, 4, 1, &TveicProd::anoMod, "Ano do Modelo de Fabricação"),
    Valor("J17", "anoFab", tcInt, 0, 4, 1, &TveicProd::anoFab, "Ano de Fabricação"),
    Valor("J18", "tpPint", tcStr, 0, 1, 1, &TveicProd::tpPint, "Tipo de Pintura"),
    Valor("J19", "tpVeic", tcInt, 0, 2, 1, &TveicProd::tpVeic, "Tipo de Veículo"),
    Valor("J20", "espVeic", tcInt, 0, 1, 1, &TveicProd::espVeic, "Espécie de veículo"),
    Valor("J21", "VIN", tcStr, 0, 1, 1, &TveicProd::VIN, "Condição do VIN"),
    Codigo<&TveicProd::condVeic, TextoParaCondicaoVeiculo, CondicaoVeiculoParaTexto>("J22", "condVeic", tcStr, 0, 1, 1,
                                                                                     "Condições do Veículo"),
    Valor("J23", "cMod", tcStr, 0, 6, 1, &TveicProd::cMod, "Modelo do Veículo"),
    Valor("J24", "cCorDENATRAN", tcStr, 0, 2, 1, &TveicProd::cCorDENATRAN, "Código da Cor DENATRAN").Desde(2.00),
    Valor("J25", "lota", tcInt, 1, 3, 1, &TveicProd::lota, "Indicador de lotação").Desde(2.00),
    Valor("J26", "tpRest", tcInt, 1, 1, 1, &TveicProd::tpRest, "Restrição").Desde(2.00),
};

// Layouts from 4.00 identify a medicine by its registry code; the older ones
// by its batch.
inline constexpr Campo<TmedCollectionItem> kMed[] = {
    Valor("K01a", "cProdANVISA", tcStr, 6, 13, 1, &TmedCollectionItem::cProdANVISA, "Código de Produto da ANVISA")
        .Desde(4.00),
    Valor("K01b", "xMotivoIsencao", tcStr, 1, 255, 0, &TmedCollectionItem::xMotivoIsencao,
          "Código de Produto da ANVISA")
        .Desde(4.00),
    Valor("K02", "nLote", tcStr, 1, 20, 1, &TmedCollectionItem::nLote, "Número do Lote do medicamento").Ate(4.00),
    Valor("K03", "qLote", tcDe3, 0, 11, 1, &TmedCollectionItem::qLote, "Quantidade de produto no Lote do medicamento")
        .Ate(4.00),
    Valor("K04", "dFab", tcDat, 10, 10, 1, &TmedCollectionItem::dFab, "Data de fabricação").Ate(4.00),
    Valor("K05", "dVal", tcDat, 10, 10, 1, &TmedCollectionItem::dVal, "Data de validade").Ate(4.00),
    Valor("K06", "vPMC", tcDe2, 0, 15, 1, &TmedCollectionItem::vPMC, "Preço Máximo ao Consumidor"),
};

inline constexpr Campo<TarmaCollectionItem> kArma[] = {
    Codigo<&TarmaCollectionItem::tpArma, TextoParaTipoArma, TipoArmaParaTexto>("L02", "tpArma", tcStr, 1, 1, 1,
                                                                               "Indicador do tipo de arma de fogo"),
    Valor("L03", "nSerie", tcStr, 1, 15, 1, &TarmaCollectionItem::nSerie, "Número de série"),
    Valor("L04", "nCano", tcStr, 1, 15, 1, &TarmaCollectionItem::nCano, "Numero de série do cano"),
    Valor("L05", "descr", tcStr, 1, 256, 1, &TarmaCollectionItem::descr, "Descrição completa"),
};

inline constexpr Campo<TCIDE> kCIDE[] = {
    Valor("L106", "qBCProd", tcDe4, 1, 16, 1, &TCIDE::qBCProd, "BC da CIDE").Ini("qBCprod"),
    Valor("L107", "vAliqProd", tcDe4, 1, 15, 1, &TCIDE::vAliqProd, "Valor da alíquota (em reais)"),
    Valor("L108", "vCIDE", tcDe2, 1, 15, 1, &TCIDE::vCIDE, "Valor da CIDE"),
};

inline constexpr Campo<Tencerrante> kEncerrante[] = {
    Valor("LA12", "nBico", tcInt, 1, 3, 1, &Tencerrante::nBico, "Número de identificação do bico"),
    Valor("LA13", "nBomba", tcInt, 1, 3, 0, &Tencerrante::nBomba, "Número de identificação da bomba"),
    Valor("LA14", "nTanque", tcInt, 1, 3, 1, &Tencerrante::nTanque, "Número de identificação do tanque"),
    Valor("LA15", "vEncIni", tcDe3, 1, 15, 1, &Tencerrante::vEncIni, "Valor do Encerrante no início do abastecimento"),
    Valor("LA16", "vEncFin", tcDe3, 1, 15, 1, &Tencerrante::vEncFin, "Valor do Encerrante no final do abastecimento"),
};

inline constexpr Campo<TorigCombCollectionItem> kOrigComb[] = {
    Codigo<&TorigCombCollectionItem::indImport, TextoParaindImport, indImportParaTexto>(
        "LA19", "indImport", tcStr, 1, 1, 1, "indicador de importação"),
    Valor("LA20", "cUFOrig", tcInt, 2, 2, 1, &TorigCombCollectionItem::cUFOrig, "Código IBGE da UF"),
    Valor("LA21", "pOrig", tcDe4, 1, 7, 1, &TorigCombCollectionItem::pOrig, "Percentual originário para a UF"),
};

inline constexpr Campo<TICMSComb> kICMSComb[] = {
    Valor("L110", "vBCICMS", tcDe2, 1, 15, 1, &TICMSComb::vBCICMS, "BC do ICMS"),
    Valor("L111", "vICMS", tcDe2, 1, 15, 1, &TICMSComb::vICMS, "Valor do ICMS"),
    Valor("L112", "vBCICMSST", tcDe2, 1, 15, 1, &TICMSComb::vBCICMSST, "BC do ICMS ST retido"),
    Valor("L113", "vICMSST", tcDe2, 1, 15, 1, &TICMSComb::vICMSST, "Valor do ICMS Substituição Tributaria"),
};

inline constexpr Campo<TICMSInter> kICMSInter[] = {
    Valor("L115", "vBCICMSSTDest", tcDe2, 1, 15, 1, &TICMSInter::vBCICMSSTDest, "BC do ICMS ST da UF de destino"),
    Valor("L116", "vICMSSTDest", tcDe2, 1, 15, 1, &TICMSInter::vICMSSTDest,
          "Valor do ICMS Substituição Tributaria da UF de Destino"),
};

inline constexpr Campo<TICMSCons> kICMSCons[] = {
    Valor("L118", "vBCICMSSTCons", tcDe2, 1, 15, 1, &TICMSCons::vBCICMSSTCons, "Valor do ICMS ST da UF de consumo"),
    Valor("L119", "vICMSSTCons", tcDe2, 1, 15, 1, &TICMSCons::vICMSSTCons,
          "Valor do ICMS Substituição Tributaria da UF de Consumo"),
    Valor("L120", "UFCons", tcStr, 2, 2, 1, &TICMSCons::UFcons, "Sigla da UF de consumo"),
};

// A pump reading stands with the nozzle it was taken at.
inline bool ComBico(const Tencerrante& encerrante) { return encerrante.nBico > 0; }

// The fuel group stands with its product's ANP code.
inline bool ComCombustivel(const TComb& c) { return c.cProdANP > 0; }

// The GLP's shares and starting value are given for that product alone.
inline constexpr int32_t kProdutoGLP = 210203001;
inline bool EhGLP(const TComb& comb) { return comb.cProdANP == kProdutoGLP; }
inline bool ComCODIF(const TComb& comb) { return !platform::TrimView(comb.CODIF).empty(); }
inline bool ComQuantidadeNaTemperatura(const TComb& comb) { return comb.qTemp != Currency(); }

// The layouts before 4.00 give the gas share as pMixGN and lack the ANP
// description and the GLP's data; those before 2.00 carry the fuel's ICMS
// in groups of their own instead of the consumer state, the pump readings,
// the biodiesel share and the origins. The reader reads pMixGN its own way.
inline constexpr Campo<TComb> kComb[] = {
    Valor("L102", "cProdANP", tcInt, 9, 9, 1, &TComb::cProdANP, "Código do produto ANP"),
    Valor("L102a", "pMixGN", tcDe4, 0, 6, 0, &TComb::pMixGN, "Percentual de Gás Natural").Ate(4.00).NuncaLido(),
    Valor("LA03", "descANP", tcStr, 2, 95, 1, &TComb::descANP, "Descrição do produto conforme ANP").Desde(4.00),
    Valor("LA03a", "pGLP", tcDe4, 1, 7, 1, &TComb::pGLP, "Percentual do GLP derivado do petróleo no produto GLP")
        .Desde(4.00)
        .Quando(EhGLP),
    Valor("LA03b", "pGNn", tcDe4, 1, 7, 1, &TComb::pGNn,
          "Percentual de Gás Natural Nacional – GLGNn para o produto GLP")
        .Desde(4.00)
        .Quando(EhGLP),
    Valor("LA03c", "pGNi", tcDe4, 1, 7, 1, &TComb::pGNi,
          "Percentual de Gás Natural Importado – GLGNi para o produto GLP")
        .Desde(4.00)
        .Quando(EhGLP),
    Valor("LA03d", "vPart", tcDe2, 1, 15, 1, &TComb::vPart, "Valor de partida").Desde(4.00).Quando(EhGLP),
    Valor("L103", "CODIF", tcEsp, 1, 21, 1, &TComb::CODIF, "Código de autorização / registro do CODIF")
        .Quando(ComCODIF),
    Valor("L104", "qTemp", tcDe4, 1, 16, 1, &TComb::qTemp, "Quantidade de combustível faturada à temperatura ambiente.")
        .Quando(ComQuantidadeNaTemperatura),
    Valor("L120", "UFCons", tcStr, 2, 2, 1, &TComb::UFcons, "Sigla da UF de consumo"),
    Subgrupo<&TComb::CIDE, kCIDE>("L105", "CIDE", 0),
    Subgrupo<&TComb::encerrante, kEncerrante>("LA11", "encerrante", 0).PresenteSe<&ComBico>(),
    Valor("LA17", "pBio", tcDe4, 1, 7, 0, &TComb::pBio, "Percentual do índice de mistura do Biodiesel"),
    SubgrupoLista<&TComb::origComb, kOrigComb>("LA18", "origComb", 0, 30, kDescListaDoItem),
    Subgrupo<&TComb::ICMS, kICMSComb>("L109", "ICMSComb", 1).Ate(2.00),
    Subgrupo<&TComb::ICMSInter, kICMSInter>("L114", "ICMSInter", 0).Ate(2.00),
    Subgrupo<&TComb::ICMSCons, kICMSCons>("L117", "ICMSCons", 0).Ate(2.00),
};

// The manufacturer and the scale of production are given with the CEST alone.
inline bool ComCEST(const TProd& prod) { return !platform::OnlyNumber(prod.CEST).empty(); }
// A new vehicle stands with its chassis.
inline bool ComChassi(const TveicProd& veiculo) { return !platform::TrimView(veiculo.chassi).empty(); }

// The rows the writer writes its own way (barcodes, the product's name in the
// test environment, digits only, the unit values' kind) are its specials; the
// CEST's ID and occurrence before 4.00 are the writer's too. NVE is a list of
// single elements: a list row here, its element in kNVE.
inline constexpr Campo<TProd> kProd[] = {
    Valor("I02", "cProd", tcStr, 1, 60, 1, &TProd::cProd, "Código do produto ou serviço").Alias("Codigo"),
    Valor("I03", "cEAN", tcStr, 0, 14, 1, &TProd::cEAN, "Código de Barra do Item").Alias("EAN"),
    Valor("I03a", "cBarra", tcStr, 3, 30, 0, &TProd::cBarra, "Código de Barras próprio ou de terceiros"),
    Valor("I04", "xProd", tcStr, 1, 120, 1, &TProd::xProd, "Descrição do Produto ou Serviço").Alias("Descricao"),
    Valor("I05", "NCM", tcStr, 2, 8, 1, &TProd::NCM, "Código NCM"),
    // A list of single elements: no group of its own around each code.
    Grupo{"I05a", "NVE", 0, 8, kDescListaDoItem},
    Valor("I05c", "CEST", tcStr, 7, 7, 0, &TProd::CEST, "Código Identificador da Substitução Tributária"),
    Codigo<&TProd::indEscala, TextoParaIndEscala, IndEscalaParaTexto>("I05d", "indEscala", tcStr, 1, 1, 0,
                                                                      "Indicador de Escala de Produção")
        .Desde(4.00)
        .LidoDesde(4.00)
        .Quando(ComCEST),
    Valor("I05e", "CNPJFab", tcStr, 14, 14, 0, &TProd::CNPJFab, "CNPJ do Fabricante da Mercadoria")
        .Desde(4.00)
        .LidoDesde(4.00)
        .Quando(ComCEST),
    Valor("I05f", "cBenef", tcStr, 8, 10, 0, &TProd::cBenef, "Código de Benefício Fiscal na UF aplicado ao item")
        .Desde(4.00)
        .LidoDesde(4.00),
    SubgrupoLista<&TProd::CredPresumido, kGCred>("I05g", "gCred", 0, 4, kDescListaDoItem).Desde(4.00).LidoDesde(4.00),
    Valor("I06", "EXTIPI", tcStr, 2, 3, 0, &TProd::EXTIPI, "EX_TIPI"),
    Valor("I08", "CFOP", tcEsp, 4, 4, 1, &TProd::CFOP, "CFOP"),
    Valor("I09", "uCom", tcStr, 1, 6, 1, &TProd::uCom, "Unidade Comercial").Alias("Unidade"),
    Valor("I10", "qCom", tcDe4, 0, 15, 1, &TProd::qCom, "Quantidade Comercial").Alias("Quantidade"),
    Valor("I10a", "vUnCom", tcDe10, 0, 21, 1, &TProd::vUnCom, "Valor Unitário de Comercialização")
        .Alias("ValorUnitario"),
    Valor("I11", "vProd", tcDe2, 0, 15, 1, &TProd::vProd, "Valor Total Bruto dos Produtos ou Serviços")
        .Alias("ValorTotal"),
    Valor("I12", "cEANTrib", tcStr, 0, 14, 1, &TProd::cEANTrib, "Código de Barra do Item Tributação"),
    Valor("I12a", "cBarraTrib", tcStr, 3, 30, 0, &TProd::cBarraTrib,
          "Código de Barras próprio ou de terceiros (Tributação)"),
    Valor("I13", "uTrib", tcStr, 1, 6, 1, &TProd::uTrib, "Unidade Tributável"),
    Valor("I14", "qTrib", tcDe4, 0, 15, 1, &TProd::qTrib, "Quantidade Tributável"),
    Valor("I14a", "vUnTrib", tcDe10, 0, 21, 1, &TProd::vUnTrib, "Valor unitário de Tributação"),
    Valor("I15", "vFrete", tcDe2, 0, 15, 0, &TProd::vFrete, "Valor Total do Frete"),
    Valor("I16", "vSeg", tcDe2, 0, 15, 0, &TProd::vSeg, "Valor Total do Seguro"),
    Valor("I17", "vDesc", tcDe2, 0, 15, 0, &TProd::vDesc, "Valor do desconto").Alias("ValorDesconto"),
    Valor("I17a", "vOutro", tcDe2, 0, 15, 0, &TProd::vOutro, "Outras Despesas Acessórias"),
    // Read as a number, so an absent indTot converts the text 0.
    Codigo<&TProd::IndTot, TextoParaIndicadorTotal, IndicadorTotalParaTexto>("I17b", "indTot", tcStr, 1, 1, 1,
                                                                             "Indicador de soma no total da NFe")
        .Desde(2.00)
        .LidoComo(tcDe2)
        .IniEscrita("IndTot"),
    SubgrupoLista<&TProd::DI, kDI>("I18", "DI", 0, 100, kDescListaDoItem),
    SubgrupoLista<&TProd::detExport, kDetExport>("I50", "detExport", 0, 500, kDescListaDoItem),
    Valor("I30", "xPed", tcStr, 1, 15, 0, &TProd::xPed, "Pedido"),
    Valor("I31", "nItemPed", tcStr, 1, 6, 0, &TProd::nItemPed, "Item do Pedido de Compra da DI – adição"),
    Valor("I70", "nFCI", tcStr, 36, 36, 0, &TProd::nFCI, "Número de Controle da FCI"),
    SubgrupoLista<&TProd::rastro, kRastro>("I80", "rastro", 0, 500, kDescListaDoItem).Desde(4.00),
    Subgrupo<&TProd::veicProd, kVeicProd>("J01", "veicProd", 0).PresenteSe<&ComChassi>(),
    // Up to 500 medicines before 4.00, one from 4.00: a limit by the layout.
    Grupo{"K01", "med", 0, 1, kDescListaDoItem},
    SubgrupoLista<&TProd::arma, kArma>("L01", "arma", 0, 500, kDescListaDoItem),
    // The current form or the older ICMS groups, by layout and values; the older gas share.
    Grupo{"L01", "comb", 0},
    Valor("L109", "nRECOPI", tcStr, 20, 20, 0, &TProd::nRECOPI, "Número do RECOPI"),
};

// The returned tax's value sits on the item, not on an object of its own;
// the group stands with a returned share.
inline bool ComDevolucao(const TDetCollectionItem& d) { return d.pDevol > Currency(); }

inline constexpr Campo<TDetCollectionItem> kIPIDevol[] = {
    Valor("U61", "vIPIDevol", tcDe2, 1, 15, 1, &TDetCollectionItem::vIPIDevol, "Valor do IPI Devolvido"),
};

inline constexpr Campo<TDetCollectionItem> kImpostoDevol[] = {
    Valor("U51", "pDevol", tcDe2, 1, 5, 1, &TDetCollectionItem::pDevol, "Percentual da Mercadoria Devolvida"),
    SubgrupoNoDono<kIPIDevol>("U60", "IPI", 1),
};

// An observation of the item stands with its text.
inline bool ComTexto(const TobsItem& o) { return !o.xTexto.empty(); }

// Each observation is named by the xCampo attribute of its group.
inline constexpr Campo<TobsItem> kObsContItem[] = {
    Valor("VA03", "xCampo", tcStr, 1, 20, 1, &TobsItem::xCampo, kDescXCampo).Atributo(),
    Valor("VA04", "xTexto", tcStr, 1, 60, 1, &TobsItem::xTexto, kDescXTexto),
};

inline constexpr Campo<TobsItem> kObsFiscoItem[] = {
    Valor("VA06", "xCampo", tcStr, 1, 20, 1, &TobsItem::xCampo, kDescXCampo).Atributo(),
    Valor("VA07", "xTexto", tcStr, 1, 60, 1, &TobsItem::xTexto, kDescXTexto),
};

// The observations are the item's own members: obsItem only wraps them.
inline constexpr Campo<TDetCollectionItem> kObsItem[] = {
    Subgrupo<&TDetCollectionItem::obsCont, kObsContItem>("VA02", "obsCont", 0).PresenteSe<&ComTexto>(),
    Subgrupo<&TDetCollectionItem::obsFisco, kObsFiscoItem>("VA05", "obsFisco", 0).PresenteSe<&ComTexto>(),
};

// The item's number as its start tag gives it: a text that is no whole
// number raises.
inline int32_t NumeroDoItem(std::string_view texto) { return platform::StrToInt(platform::TrimView(texto)); }

// The item's number is its product's (TProd::nItem), put in the item's start
// tag.
inline constexpr MembroCodigo<TDetCollectionItem> kNumeroDoItem{
    [](TDetCollectionItem& item, std::string_view texto) {
        item.Prod.nItem = NumeroDoItem(texto);
        return true;
    },
    [](const TDetCollectionItem& item) { return std::to_string(item.Prod.nItem); }};

// The item (det). Its number is written as it is and never checked: the list's
// limit is the items' alert.
inline constexpr Campo<TDetCollectionItem> kDet[] = {
    Campo<TDetCollectionItem>{{"H02", "nItem", tcInt, 1, 3, 1, "Número do item"}, kNumeroDoItem}
        .Atributo()
        .NuncaConferido(),
    // Its NVE codes, medicines and fuel are read and written by code of their own.
    Grupo{"I01", "prod", 1},
    // The taxes' groups are chosen by their codes.
    Grupo{"M01", "imposto", 1},
    SubgrupoNoDono<kImpostoDevol>("U50", "impostoDevol", 0).PresenteSe<&ComDevolucao>(),
    Valor("V01", "infAdProd", tcStr, 1, 500, 0, &TDetCollectionItem::infAdProd, "Informações adicionais do Produto"),
    SubgrupoNoDono<kObsItem>("VA01", "obsItem", 0),
};

}  // namespace quorlen::nfe::campos
