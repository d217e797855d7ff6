// The field tables against the NF-e 4.00 schema package (the shipped one,
// or the one QUORLEN_NFE_SCHEMA_PACKAGE names): every simple
// element of a group that has a table has its row, of the sizes and
// occurrence the schema gives, in the schema's order, and every attribute
// its attribute row; where the program differs from the schema on purpose,
// the difference is listed below.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fiscal/nfe/campos/CamposAdicionais.h"
#include "fiscal/nfe/campos/CamposCobranca.h"
#include "fiscal/nfe/campos/CamposFechamento.h"
#include "fiscal/nfe/campos/CamposICMS.h"
#include "fiscal/nfe/campos/CamposIdentificacao.h"
#include "fiscal/nfe/campos/CamposInfNFe.h"
#include "fiscal/nfe/campos/CamposItens.h"
#include "fiscal/nfe/campos/CamposParticipantes.h"
#include "fiscal/nfe/campos/CamposTotais.h"
#include "fiscal/nfe/campos/CamposTransporte.h"
#include "fiscal/nfe/campos/CamposTributos.h"
#include "tests/nfe/support/ConferenciaEsquema.h"
#include "tests/nfe/support/EsquemaNFe.h"

namespace quorlen::nfe {
namespace {

using namespace common::tabelas;
using namespace test;

// A block of an ICMS form: its rows, and whether the writer writes it only
// when it holds a value (or an option asks for it), which leaves its rows
// optional in the document.
struct BlocoICMS {
    // A view of a field table, not a copy, so the table has to outlive the block. The blocks below
    // point at namespace-level tables.
    std::span<const Campo<TICMS>> linhas;
    // Can only loosen a row: true turns required rows into optional ones, while false leaves each
    // row as its table has it.
    bool condicional;
};

// Each block is a named constant because Forma takes its blocks as reference template arguments,
// which need objects of static storage; a temporary would not compile there.
constexpr BlocoICMS kCabecalho{campos::kICMSCabecalho, false};
constexpr BlocoICMS kCabecalhoSN{campos::kICMSCabecalhoSN, false};
constexpr BlocoICMS kProprio{campos::kICMSProprio, false};
constexpr BlocoICMS kProprioReducao{campos::kICMSProprioReducao, false};
// ICMSPart appears twice in kTabelas under the same path, once with this block and the plain
// substitution, once with kProprioOpcional and kSubst90. Both compositions are held against the
// one group of the schema.
constexpr BlocoICMS kProprioPart10{campos::kICMSProprioPart10, false};
constexpr BlocoICMS kProprioOpcional{campos::kICMSProprioOpcional, true};
// The FCP rows come from three tables: this one serves ICMS10, ICMS20, ICMS51 and ICMS90,
// kFCPAliquota serves ICMS00 and kFCP70 serves ICMS70. A change to one table therefore does not
// reach the other forms.
constexpr BlocoICMS kFCP{campos::kICMSFCP, true};
constexpr BlocoICMS kFCPAliquota{campos::kICMSFCPAliquota, true};
constexpr BlocoICMS kFCP70{campos::kICMSFCP70, true};
constexpr BlocoICMS kSubst{campos::kICMSSubst, false};
// The same rows as kSubst under the other flag. ICMSSN900 may leave the substitution out, while
// forms such as ICMS10 and ICMSSN201 use kSubst and keep its required rows required.
constexpr BlocoICMS kSubstOpcional{campos::kICMSSubst, true};
constexpr BlocoICMS kSubst90{campos::kICMSSubst90, true};
constexpr BlocoICMS kFCPST{campos::kICMSFCPST, true};
constexpr BlocoICMS kDeson{campos::kICMSDeson, true};
// Not interchangeable with kDeson: ICMS10 takes this block alone, ICMS20 and ICMS30 take only
// kDeson, and ICMS70 and ICMS90 take both, kDeson first.
constexpr BlocoICMS kSTDeson{campos::kICMSSTDeson, true};
constexpr BlocoICMS kPartUF{campos::kICMSPartUF, true};
constexpr BlocoICMS k40{campos::kICMS40, false};
constexpr BlocoICMS k51{campos::kICMS51, false};
constexpr BlocoICMS kFCPDiferido{campos::kICMSFCPDiferido, true};
constexpr BlocoICMS kRetido60{campos::kICMSRetido, true};
constexpr BlocoICMS kRetido60Antigo{campos::kICMSRetido60Antigo, false};
constexpr BlocoICMS kFCPSTRetido{campos::kICMSFCPSTRetido, true};
// Shared by ICMS60, ICMSST and ICMSSN500, at the end of each, so an edit to its table shows up in
// three forms.
constexpr BlocoICMS kEfetivo{campos::kICMSEfetivo, true};
constexpr BlocoICMS kRetidoST{campos::kICMSRetidoST, false};
// A conditional block between two unconditional ones: in ICMSST these rows may be absent while
// those of kRetidoST before them and kDestinoST after them keep their own occurrence.
constexpr BlocoICMS kFCPSTRetidoST{campos::kICMSFCPSTRetidoST, true};
constexpr BlocoICMS kDestinoST{campos::kICMSDestinoST, false};
constexpr BlocoICMS kRetidoSN500{campos::kICMSRetidoSN500, true};
constexpr BlocoICMS kFCPSTRetidoSN500{campos::kICMSFCPSTRetidoSN500, true};
constexpr BlocoICMS kCreditoSN{campos::kICMSCreditoSN, false};
// The credit rows of kCreditoSN again, made optional for ICMSSN900; ICMSSN101 and ICMSSN201 use
// the unconditional block.
constexpr BlocoICMS kCreditoSN900{campos::kICMSCreditoSN, true};
// Unconditional, so a row its table requires stays required. This is why the taxed quantity of the
// monophasic forms differs from the schema in occurrence and has its entries in kDeliberadas.
constexpr BlocoICMS kMono02{campos::kICMSMono02, false};
constexpr BlocoICMS kMono15{campos::kICMSMono15, false};
constexpr BlocoICMS kReducaoAdRem{campos::kICMSReducaoAdRem, true};
constexpr BlocoICMS kMono53{campos::kICMSMono53, false};
constexpr BlocoICMS kMono61{campos::kICMSMono61, false};

// The rows of an ICMS form, described, those of a conditional block optional.
template <const BlocoICMS&... Blocos>
std::vector<LinhaConferida> Forma() {
    // The result follows the order of the template arguments. That order counts, because the
    // comparison also reports rows that stand out of the schema's sequence, so the blocks in
    // kTabelas must be listed as the schema orders their fields.
    std::vector<LinhaConferida> linhas;
    // The braces make a temporary list of block copies that lives until the loop ends; each copy
    // is just a span and a flag. At least one block is needed, since an empty list has no type to
    // deduce.
    for (const BlocoICMS& bloco : {Blocos...}) {
        // Turns the typed rows of TICMS into the common description used by the comparison, which
        // is what lets tables of different model structs share one list.
        std::vector<LinhaConferida> descritas = Descrever(bloco.linhas);
        // A required row stays required only in an unconditional block: required in kFCP becomes
        // optional, required in kCabecalho stays so. A row that is already optional is optional in
        // both cases.
        for (LinhaConferida& linha : descritas) linha.obrigatoria = linha.obrigatoria && !bloco.condicional;
        linhas.insert(linhas.end(), descritas.begin(), descritas.end());
    }
    return linhas;
}

// The groups that have a table. A group converted to a table joins the list;
// a group that is a Subgrupo row of one of them is checked under its parent.
const TabelaDoGrupo kTabelas[] = {
    {"total", LinhasDe<campos::kTotal>},
    {"total/ICMSTot", LinhasDe<campos::kICMSTot>},
    {"total/ISSQNtot", LinhasDe<campos::kISSQNtot>},
    {"total/retTrib", LinhasDe<campos::kRetTrib>},
    {"transp", LinhasDe<campos::kTransp>},
    {"transp/transporta", LinhasDe<campos::kTransporta>},
    {"transp/retTransp", LinhasDe<campos::kRetTransp>},
    {"transp/veicTransp", LinhasDe<campos::kVeicTransp>},
    {"transp/reboque", LinhasDe<campos::kReboque>},
    {"transp/vol", LinhasDe<campos::kVol>},
    {"transp/vol/lacres", LinhasDe<campos::kLacres>},
    // The head: identification, parties and places.
    {"ide", LinhasDe<campos::kIde>},
    {"ide/NFref", LinhasDe<campos::kNFref>},
    {"ide/NFref/refNF", LinhasDe<campos::kRefNF>},
    {"ide/NFref/refNFP", LinhasDe<campos::kRefNFP>},
    {"ide/NFref/refECF", LinhasDe<campos::kRefECF>},
    {"emit", LinhasDe<campos::kEmit>},
    {"emit/enderEmit", LinhasDe<campos::kEnderEmit>},
    {"avulsa", LinhasDe<campos::kAvulsa>},
    {"dest", LinhasDe<campos::kDest>},
    {"dest/enderDest", LinhasDe<campos::kEnderDest>},
    {"retirada", LinhasDe<campos::kRetirada>},
    {"entrega", LinhasDe<campos::kEntrega>},
    {"autXML", LinhasDe<campos::kAutXML>},
    // The item's product groups.
    {"det", LinhasDe<campos::kDet>},
    {"det/prod", LinhasDe<campos::kProd>},
    {"det/obsItem", LinhasDe<campos::kObsItem>},
    {"det/obsItem/obsCont", LinhasDe<campos::kObsContItem>},
    {"det/obsItem/obsFisco", LinhasDe<campos::kObsFiscoItem>},
    {"det/prod/detExport", LinhasDe<campos::kDetExport>},
    {"det/prod/detExport/exportInd", LinhasDe<campos::kExportInd>},
    {"det/prod/med", LinhasDe<campos::kMed>},
    {"det/prod/comb", LinhasDe<campos::kComb>},
    // The item's ICMS: each form as the writer makes it of its blocks.
    {"det/imposto/ICMSUFDest", LinhasDe<campos::kICMSUFDest>},
    {"det/imposto/ICMS/ICMS00", Forma<kCabecalho, kProprio, kFCPAliquota>},
    {"det/imposto/ICMS/ICMS10", Forma<kCabecalho, kProprio, kFCP, kSubst, kFCPST, kSTDeson>},
    {"det/imposto/ICMS/ICMS20", Forma<kCabecalho, kProprioReducao, kFCP, kDeson>},
    {"det/imposto/ICMS/ICMS30", Forma<kCabecalho, kSubst, kFCPST, kDeson>},
    {"det/imposto/ICMS/ICMS40", Forma<kCabecalho, k40>},
    {"det/imposto/ICMS/ICMS51", Forma<kCabecalho, k51, kFCP, kFCPDiferido>},
    {"det/imposto/ICMS/ICMS60", Forma<kCabecalho, kRetido60, kRetido60Antigo, kFCPSTRetido, kEfetivo>},
    {"det/imposto/ICMS/ICMS70", Forma<kCabecalho, kProprioReducao, kFCP70, kSubst, kFCPST, kDeson, kSTDeson>},
    {"det/imposto/ICMS/ICMS90", Forma<kCabecalho, kProprioOpcional, kFCP, kSubst90, kFCPST, kDeson, kSTDeson>},
    {"det/imposto/ICMS/ICMSPart", Forma<kCabecalho, kProprioPart10, kSubst, kFCPST, kPartUF>},
    {"det/imposto/ICMS/ICMSPart", Forma<kCabecalho, kProprioOpcional, kSubst90, kFCPST, kPartUF>},
    {"det/imposto/ICMS/ICMSST", Forma<kCabecalho, kRetidoST, kFCPSTRetidoST, kDestinoST, kEfetivo>},
    {"det/imposto/ICMS/ICMS02", Forma<kCabecalho, kMono02>},
    {"det/imposto/ICMS/ICMS15", Forma<kCabecalho, kMono15, kReducaoAdRem>},
    {"det/imposto/ICMS/ICMS53", Forma<kCabecalho, kMono53>},
    {"det/imposto/ICMS/ICMS61", Forma<kCabecalho, kMono61>},
    {"det/imposto/ICMS/ICMSSN101", Forma<kCabecalhoSN, kCreditoSN>},
    {"det/imposto/ICMS/ICMSSN102", Forma<kCabecalhoSN>},
    {"det/imposto/ICMS/ICMSSN201", Forma<kCabecalhoSN, kSubst, kFCPST, kCreditoSN>},
    {"det/imposto/ICMS/ICMSSN202", Forma<kCabecalhoSN, kSubst, kFCPST>},
    {"det/imposto/ICMS/ICMSSN500", Forma<kCabecalhoSN, kRetidoSN500, kFCPSTRetidoSN500, kEfetivo>},
    {"det/imposto/ICMS/ICMSSN900", Forma<kCabecalhoSN, kProprioOpcional, kSubstOpcional, kFCPST, kCreditoSN900>},
    // The closing groups.
    {"compra", LinhasDe<campos::kCompra>},
    {"exporta", LinhasDe<campos::kExporta>},
    {"infIntermed", LinhasDe<campos::kInfIntermed>},
    {"infRespTec", LinhasDe<campos::kInfRespTec>},
    {"cobr", LinhasDe<campos::kCobr>},
    {"cobr/fat", LinhasDe<campos::kFat>},
    {"cobr/dup", LinhasDe<campos::kDup>},
    {"infAdic", LinhasDe<campos::kInfAdic>},
    {"infAdic/obsCont", LinhasDe<campos::kObsCont>},
    {"infAdic/obsFisco", LinhasDe<campos::kObsFisco>},
    {"infAdic/procRef", LinhasDe<campos::kProcRef>},
    {"cana", LinhasDe<campos::kCana>},
    {"cana/forDia", LinhasDe<campos::kForDia>},
    // The item's taxes other than ICMS.
    {"det/imposto", LinhasDe<campos::kImposto>},
    {"det/imposto/II", LinhasDe<campos::kII>},
    {"det/imposto/ISSQN", LinhasDe<campos::kISSQN>},
    {"det/impostoDevol", LinhasDe<campos::kImpostoDevol>},
    {"det/impostoDevol/IPI", LinhasDe<campos::kIPIDevol>},
    {"det/imposto/IPI", LinhasDe<campos::kIPI>},
    {"det/imposto/IPI/IPITrib", LinhasDe<campos::kIPITrib>},
    {"det/imposto/IPI/IPINT", LinhasDe<campos::kIPINT>},
    {"det/imposto/PIS", LinhasDe<campos::kPIS>},
    {"det/imposto/PIS/PISAliq", LinhasDe<campos::kPISAliq>},
    {"det/imposto/PIS/PISQtde", LinhasDe<campos::kPISQtde>},
    {"det/imposto/PIS/PISNT", LinhasDe<campos::kPISNT>},
    {"det/imposto/PIS/PISOutr", LinhasDe<campos::kPISOutr>},
    {"det/imposto/COFINS", LinhasDe<campos::kCOFINS>},
    {"det/imposto/COFINS/COFINSAliq", LinhasDe<campos::kCOFINSAliq>},
    {"det/imposto/COFINS/COFINSQtde", LinhasDe<campos::kCOFINSQtde>},
    {"det/imposto/COFINS/COFINSNT", LinhasDe<campos::kCOFINSNT>},
    {"det/imposto/COFINS/COFINSOutr", LinhasDe<campos::kCOFINSOutr>},
    {"det/imposto/PISST", LinhasDe<campos::kPISST>},
    {"det/imposto/COFINSST", LinhasDe<campos::kCOFINSST>},
    // Payment and the supplement.
    {"pag", LinhasDe<campos::kPag>},
    {"pag/detPag", LinhasDe<campos::kDetPag>},
    {"pag/detPag/card", LinhasDe<campos::kCard>},
    {"/infNFeSupl", LinhasDe<campos::kInfNFeSupl>},
    // The agricultural group, of a layout newer than the shipped package.
    {"agropecuario", LinhasDe<campos::kAgropecuario>},
    {"agropecuario/defensivo", LinhasDe<campos::kDefensivo>},
    {"agropecuario/guiaTransito", LinhasDe<campos::kGuiaTransito>},
};

// The groups of the tables, by path, that the shipped package does not have
// yet: the comparison reports them missing, and nothing below them is
// compared. A Subgrupo's group joins by its path ("ide/gExemplo"). Once the
// package given has one, the test below fails: take it out of the list.
constexpr const char* kForaDoPacote[] = {"agropecuario"};

// Where the writer keeps sizes and occurrences of its own against the
// schema's.
struct Deliberada {
    // Path of the group as kTabelas writes it. Together with tag and aspecto it identifies the
    // difference, so all three have to match what the comparison reports.
    const char* grupo;
    // The row that differs. For a limit on repeated groups it is the child's tag under the
    // parent's path, as with "transp" and "vol".
    const char* tag;
    // Which property differs, in the exact words of the comparison, accents included: for instance
    // "tamanho", "ocorrência", "repetição", "ordem", "tipo" or "linha". A field that differs in
    // two ways needs two entries, as cana's ref has.
    const char* aspecto;
    // For the reader alone: no test compares or prints it.
    const char* motivo;
};

// The writer puts out the item's quantities and values at zero without an alert.
constexpr const char* kValorDoItemSemAlertaDeVazio = "the writer keeps its least size of 0 for the item's values";
// The writer takes these vehicle fields empty, as the layouts before 4.00 did.
constexpr const char* kVeiculoSemAlertaDeVazio = "the writer puts out the field empty without an alert";

// An entry excuses the whole aspect of a row and not one particular value. A changed least size
// and a changed greatest size are both reported as "tamanho", so once a field is listed for its
// size, neither limit is held to the schema any more. For ICMSPart one entry answers for both
// compositions of the form. Entries must be taken out when the difference goes away, because the
// first test below also looks for stale ones.
const Deliberada kDeliberadas[] = {
    {"transp/transporta", "xNome", "tamanho", "the writer takes a one-letter name; the schema wants two"},
    {"transp/transporta", "UF", "tamanho", "the writer takes a one-letter state and reports it as invalid"},
    {"transp/vol", "qVol", "ocorrência", "the writer always puts out the number of volumes, 0 included"},
    {"transp", "vol", "repetição", "the writer takes as many volumes as the load has, without an alert"},
    {"transp/vol", "lacres", "repetição", "the writer takes as many seals as the volume has, without an alert"},
    // The head: identification, parties and places.
    {"ide", "xJust", "tamanho", "the writer takes a reason shorter than the schema's fifteen letters"},
    {"ide/NFref/refNFP", "IE", "tamanho", "the writer takes a one-letter registration; the schema wants two"},
    {"ide/NFref/refECF", "nECF", "tamanho", "the writer wants the printer's number in three digits"},
    {"ide/NFref/refECF", "nCOO", "tamanho", "the writer wants the operation counter in six digits"},
    {"emit", "IE", "tamanho", "the writer writes the registration as given, an empty one included"},
    {"emit/enderEmit", "cMun", "tamanho", "the writer takes a shorter code and reports it as invalid after it"},
    {"emit/enderEmit", "xPais", "tamanho", "the writer takes the country's name as given; the schema wants BRASIL"},
    {"dest", "IE", "tamanho", "the writer takes any registration it writes"},
    {"dest", "IE", "ocorrência", "the writer leaves the registration out by its own rule (exempt, none, blanks)"},
    {"dest/enderDest", "xBairro", "tamanho", "the writer takes a one-letter district; the schema wants two"},
    {"dest/enderDest", "cMun", "tamanho", "the writer takes a shorter code and reports it as invalid after it"},
    {"dest/enderDest", "cPais", "tamanho", "the writer wants a country code of two digits at least"},
    {"retirada", "xBairro", "tamanho", "the writer takes a one-letter district; the schema wants two"},
    {"retirada", "cMun", "tamanho", "the writer takes a shorter code and reports it as invalid after it"},
    {"retirada", "cPais", "tamanho", "the writer wants a country code of two digits at least"},
    {"entrega", "xBairro", "tamanho", "the writer takes a one-letter district; the schema wants two"},
    {"entrega", "cMun", "tamanho", "the writer takes a shorter code and reports it as invalid after it"},
    {"entrega", "cPais", "tamanho", "the writer wants a country code of two digits at least"},
    // The item's product groups.
    {"det/prod", "NVE", "tipo", "a list of single elements: a list row in prod, its element in its own table"},
    {"det/prod", "cBenef", "tamanho",
     "the writer takes the code of 8 or 10 characters; the schema also allows it empty"},
    {"det/prod", "qCom", "tamanho", kValorDoItemSemAlertaDeVazio},
    {"det/prod", "vUnCom", "tamanho", kValorDoItemSemAlertaDeVazio},
    {"det/prod", "vProd", "tamanho", kValorDoItemSemAlertaDeVazio},
    {"det/prod", "qTrib", "tamanho", kValorDoItemSemAlertaDeVazio},
    {"det/prod", "vUnTrib", "tamanho", kValorDoItemSemAlertaDeVazio},
    {"det/prod", "vFrete", "tamanho", kValorDoItemSemAlertaDeVazio},
    {"det/prod", "vSeg", "tamanho", kValorDoItemSemAlertaDeVazio},
    {"det/prod", "vDesc", "tamanho", kValorDoItemSemAlertaDeVazio},
    {"det/prod", "vOutro", "tamanho", kValorDoItemSemAlertaDeVazio},
    {"det/prod", "infProdNFF", "linha", "the model has no fiscal-storage group; the program never writes it"},
    {"det/prod", "infProdEmb", "linha", "the model has no packaging group; the program never writes it"},
    {"det/prod/DI", "vAFRMM", "tamanho", "the writer puts out a zero fee of a declaration by sea without an alert"},
    {"det/prod/DI/adi", "vDescDI", "tamanho",
     "the writer keeps its least size of 0; the field is optional, so nothing written changes"},
    {"det/prod/detExport/exportInd", "qExport", "tamanho",
     "the writer puts out a zero exported quantity without an alert"},
    {"det/prod/rastro", "qLote", "tamanho", "the writer puts out a zero batch quantity without an alert"},
    {"det/prod/med", "vPMC", "tamanho", "the writer puts out a zero maximum consumer price without an alert"},
    {"det/prod/veicProd", "pesoL", "tamanho", kVeiculoSemAlertaDeVazio},
    {"det/prod/veicProd", "pesoB", "tamanho", kVeiculoSemAlertaDeVazio},
    {"det/prod/veicProd", "nSerie", "tamanho", kVeiculoSemAlertaDeVazio},
    {"det/prod/veicProd", "nMotor", "tamanho", kVeiculoSemAlertaDeVazio},
    {"det/prod/veicProd", "dist", "tamanho", kVeiculoSemAlertaDeVazio},
    {"det/prod/veicProd", "anoMod", "tamanho", kVeiculoSemAlertaDeVazio},
    {"det/prod/veicProd", "anoFab", "tamanho", kVeiculoSemAlertaDeVazio},
    {"det/prod/veicProd", "tpPint", "tamanho", kVeiculoSemAlertaDeVazio},
    {"det/prod/veicProd", "tpVeic", "tamanho", kVeiculoSemAlertaDeVazio},
    {"det/prod/veicProd", "espVeic", "tamanho", kVeiculoSemAlertaDeVazio},
    {"det/prod/veicProd", "VIN", "tamanho", kVeiculoSemAlertaDeVazio},
    {"det/prod/veicProd", "condVeic", "tamanho", kVeiculoSemAlertaDeVazio},
    {"det/prod/veicProd", "cMod", "tamanho", kVeiculoSemAlertaDeVazio},
    {"det/prod/veicProd", "cCorDENATRAN", "tamanho", kVeiculoSemAlertaDeVazio},
    // The item's ICMS.
    {"det/imposto/ICMSUFDest", "vBCFCPUFDest", "ocorrência",
     "the share, once written, carries every value, 0 included"},
    {"det/imposto/ICMSUFDest", "pFCPUFDest", "ocorrência", "the share, once written, carries every value, 0 included"},
    {"det/imposto/ICMSUFDest", "vFCPUFDest", "ocorrência", "the share, once written, carries every value, 0 included"},
    {"det/imposto/ICMSUFDest", "pICMSInter", "tamanho",
     "the interstate rate is a two-decimal number here; the schema lists its three values as texts"},
    {"det/imposto/ICMS/ICMS30", "motDesICMS", "tamanho", "every form takes the reasons of two digits as well"},
    {"det/imposto/ICMS/ICMS51", "pRedBC", "ocorrência", "the deferral is written whole, zeros included"},
    {"det/imposto/ICMS/ICMS51", "vBC", "ocorrência", "the deferral is written whole, zeros included"},
    {"det/imposto/ICMS/ICMS51", "pICMS", "ocorrência", "the deferral is written whole, zeros included"},
    {"det/imposto/ICMS/ICMS51", "vICMSOp", "ocorrência", "the deferral is written whole, zeros included"},
    {"det/imposto/ICMS/ICMS51", "pDif", "ocorrência", "the deferral is written whole, zeros included"},
    {"det/imposto/ICMS/ICMS51", "vICMSDif", "ocorrência", "the deferral is written whole, zeros included"},
    {"det/imposto/ICMS/ICMS51", "vICMS", "ocorrência", "the deferral is written whole, zeros included"},
    {"det/imposto/ICMS/ICMSPart", "modBC", "ocorrência",
     "the partilha of CST 90 leaves out its own operation when its base and value are 0"},
    {"det/imposto/ICMS/ICMSPart", "vBC", "ocorrência",
     "the partilha of CST 90 leaves out its own operation when its base and value are 0"},
    {"det/imposto/ICMS/ICMSPart", "pICMS", "ocorrência",
     "the partilha of CST 90 leaves out its own operation when its base and value are 0"},
    {"det/imposto/ICMS/ICMSPart", "vICMS", "ocorrência",
     "the partilha of CST 90 leaves out its own operation when its base and value are 0"},
    {"det/imposto/ICMS/ICMSPart", "modBCST", "ocorrência",
     "the partilha of CST 90 leaves out the substitution when its base and value are 0"},
    {"det/imposto/ICMS/ICMSPart", "vBCST", "ocorrência",
     "the partilha of CST 90 leaves out the substitution when its base and value are 0"},
    {"det/imposto/ICMS/ICMSPart", "pICMSST", "ocorrência",
     "the partilha of CST 90 leaves out the substitution when its base and value are 0"},
    {"det/imposto/ICMS/ICMSPart", "vICMSST", "ocorrência",
     "the partilha of CST 90 leaves out the substitution when its base and value are 0"},
    {"det/imposto/ICMS/ICMSPart", "pBCOp", "ocorrência",
     "the partilha leaves out the base share and the state when neither is given"},
    {"det/imposto/ICMS/ICMSPart", "UFST", "ocorrência",
     "the partilha leaves out the base share and the state when neither is given"},
    {"det/imposto/ICMS/ICMS02", "qBCMono", "ocorrência", "the monophasic forms always carry the quantity taxed"},
    {"det/imposto/ICMS/ICMS15", "qBCMono", "ocorrência", "the monophasic forms always carry the quantity taxed"},
    {"det/imposto/ICMS/ICMS15", "qBCMonoReten", "ocorrência", "the monophasic forms always carry the quantity taxed"},
    {"det/imposto/ICMS/ICMS53", "qBCMono", "ocorrência", "the monophasic forms always carry the quantity taxed"},
    {"det/imposto/ICMS/ICMS61", "qBCMonoRet", "ocorrência", "the monophasic forms always carry the quantity taxed"},
    {"det/imposto/ICMS/ICMS02", "adRemICMS", "tamanho", "the ad rem rates are written within five characters"},
    {"det/imposto/ICMS/ICMS15", "adRemICMS", "tamanho", "the ad rem rates are written within five characters"},
    {"det/imposto/ICMS/ICMS15", "adRemICMSReten", "tamanho", "the ad rem rates are written within five characters"},
    {"det/imposto/ICMS/ICMS53", "adRemICMS", "tamanho", "the ad rem rates are written within five characters"},
    {"det/imposto/ICMS/ICMS61", "adRemICMSRet", "tamanho", "the ad rem rates are written within five characters"},
    {"det/imposto/ICMS/ICMS53", "pDif", "tamanho", "the deferral of the fuels is written as a quantity"},
    {"det/imposto/ICMS/ICMS53", "qBCMonoDif", "linha",
     "the model keeps no deferred quantity or rate: they are never written"},
    {"det/imposto/ICMS/ICMS53", "adRemICMSDif", "linha",
     "the model keeps no deferred quantity or rate: they are never written"},
    {"det/imposto/ICMS/ICMSSN102", "orig", "ocorrência",
     "the Simples Nacional forms share one head; the writer makes the origin optional by the group"},
    {"det/imposto/ICMS/ICMSSN900", "orig", "ocorrência",
     "the Simples Nacional forms share one head; the writer makes the origin optional by the group"},
    // The closing groups.
    {"infRespTec", "CNPJ", "tamanho", "the writer takes the responsible's CNPJ whole; the schema lets it be empty"},
    {"infRespTec", "fone", "tamanho", "the writer keeps the telephone within 7 to 12 digits"},
    {"infRespTec", "idCSRT", "ocorrência", "written, with the hash, only when the writer is given a security code"},
    {"infRespTec", "hashCSRT", "ocorrência", "written, with the identifier, only when the writer is given a code"},
    {"infRespTec", "hashCSRT", "tamanho", "the schema counts the hash's 20 bytes, the row its 28 base64 letters"},
    {"cana", "safra", "ocorrência", "the writer leaves out a blank harvest rather than writing an empty one"},
    {"cana", "ref", "ocorrência", "the writer leaves out a blank month rather than writing an empty one"},
    {"cana", "ref", "tamanho", "the writer takes the month in 4 to 9 letters, as it takes the harvest"},
    {"cana/forDia", "qtde", "tamanho", "the writer wants a daily quantity of at least 11 digits with its decimals"},
    // The item's taxes other than ICMS.
    {"det/imposto/ISSQN", "cMun", "tamanho", "the writer puts out the code without padding it to seven digits"},
    {"det/imposto", "IPI", "ordem",
     "the layout has the IPI in both alternatives, goods and service; one row serves both"},
    {"det/imposto/IPI", "cEnq", "tamanho", "the writer reports a legal framing code shorter than three characters"},
    // Payment and the supplement.
    {"pag/detPag/card", "idTermPag", "tamanho", "the writer's least size for the terminal is 0, as it always was"},
    {"/infNFeSupl", "qrCode", "tamanho", "the writer holds the QR code, CDATA marks included, to 100-600 letters"},
};

// The single definition of a match, used in both directions: to excuse a reported difference and
// to find out whether a listed one still occurs. Keeping both on this function stops them from
// drifting apart.
bool Listada(const Divergencia& d, const Deliberada& l) {
    return d.grupo == l.grupo && d.tag == l.tag && d.aspecto == l.aspecto;
}

// True when at least one entry names this difference. It takes a single argument so that the
// changed-table test can hand it straight to erase_if.
bool Deliberadamente(const Divergencia& d) {
    return std::any_of(std::begin(kDeliberadas), std::end(kDeliberadas),
                       [&](const Deliberada& l) { return Listada(d, l); });
}

// Checks the list from both sides. A difference nobody listed fails in the first loop, and an
// entry that no longer matches a difference fails in the second. If the card's idTermPag row were
// given the schema's sizes, for example, the first loop would stay quiet and the second would ask
// for its entry to go.
TEST(CamposEsquema, EveryTableAgreesWithTheSchemaSaveTheDifferencesListedOnPurpose) {
    // Compared once and kept, since both loops have to judge the same set of differences.
    const std::vector<Divergencia> todas = ConferirTabelas(EsquemaNFe(), kTabelas);
    // A difference passes for either of two reasons: it is listed on purpose, or its group is one
    // the package does not have yet. EXPECT keeps the loop going, so one run reports every
    // unexplained row.
    for (const Divergencia& d : todas) EXPECT_TRUE(Deliberadamente(d) || ForaDoPacote(d, kForaDoPacote)) << d;
    for (const Deliberada& l : kDeliberadas) {
        // Searches the full result, before anything is excused; a filtered list would make each
        // entry look stale.
        const bool achada =
            std::any_of(todas.begin(), todas.end(), [&](const Divergencia& d) { return Listada(d, l); });
        EXPECT_TRUE(achada) << "listed but no longer different: " << l.grupo << "/" << l.tag << " " << l.aspecto;
    }
}

// The group rows the walks do not reach, by path: each role reads, writes or
// carries the group in code of its own, for the reason given. Any other group
// row is a Subgrupo, which every role reaches by the table.
struct GrupoProprio {
    // Compared as text with the path the test below puts together, so it has to be written from
    // the top group down with single slashes, as in "det/prod/med".
    const char* caminho;
    // Documentation for whoever changes a role's code; the test does not read it.
    const char* motivo;
};

// Shared by the tax groups whose tag depends on the situation code, so that the wording stays the
// same across ICMS, IPI, PIS and COFINS.
constexpr const char* kEscolhidoPeloCodigo = "its form is chosen by the situation code";

// Every path stands for itself: listing "pag" does not cover "pag/detPag", which has its own
// entry. The test below demands an exact fit, with no unlisted group row and no entry left over,
// so turning a group into a Subgrupo row means deleting its line here.
const GrupoProprio kGruposProprios[] = {
    {"ide", "the date-times keep their offsets; the references' groups are chosen by what they hold"},
    {"ide/NFref", "each reference's group is chosen by what it holds"},
    {"ide/NFref/refNF", "read only when the reference holds it"},
    {"ide/NFref/refNFP", "read only when the reference holds it"},
    {"ide/NFref/refECF", "chosen by what the reference holds"},
    {"emit", "its address is in Brazil unless it says otherwise, and is adjusted"},
    {"emit/enderEmit", "in Brazil unless it says otherwise"},
    {"avulsa", "written with its CNPJ, its writer's checks on the row of the note"},
    {"dest", "written for a consumer receipt only when identified; an absent one reads as a non-taxpayer"},
    {"dest/enderDest", "in Brazil unless it says otherwise"},
    {"retirada", "written with its street; its address adjusted"},
    {"entrega", "written with its street; its address adjusted"},
    {"det", "the items, read only before the totals, their limit alerted after them"},
    {"det/prod", "the model's barcodes completed before it is written; its NVE codes, medicines and fuel"},
    {"det/prod/NVE", "a list of single elements, no group around each code"},
    {"det/prod/med", "a list whose limit the layout decides"},
    {"det/prod/comb", "the current form or the older ICMS groups, by layout and values"},
    {"det/imposto", "its groups are chosen by their codes"},
    {"det/imposto/ICMS", kEscolhidoPeloCodigo},
    {"det/imposto/IPI", "written for goods by the model and the options"},
    {"det/imposto/IPI/IPITrib", kEscolhidoPeloCodigo},
    {"det/imposto/IPI/IPINT", kEscolhidoPeloCodigo},
    {"det/imposto/PIS", kEscolhidoPeloCodigo},
    {"det/imposto/PIS/PISAliq", kEscolhidoPeloCodigo},
    {"det/imposto/PIS/PISQtde", kEscolhidoPeloCodigo},
    {"det/imposto/PIS/PISNT", kEscolhidoPeloCodigo},
    {"det/imposto/PIS/PISOutr", kEscolhidoPeloCodigo},
    {"det/imposto/COFINS", kEscolhidoPeloCodigo},
    {"det/imposto/COFINS/COFINSAliq", kEscolhidoPeloCodigo},
    {"det/imposto/COFINS/COFINSQtde", kEscolhidoPeloCodigo},
    {"det/imposto/COFINS/COFINSNT", kEscolhidoPeloCodigo},
    {"det/imposto/COFINS/COFINSOutr", kEscolhidoPeloCodigo},
    {"pag", "before 4.00 the payments are pag groups themselves"},
    {"pag/detPag", "before 4.00 each payment is written under pag's tag"},
    {"agropecuario", "read after the signature; a prescription or a guide, never both"},
    {"agropecuario/defensivo", "a prescription or a guide, never both"},
    {"agropecuario/guiaTransito", "a prescription or a guide, never both"},
};

// Gathers the group rows that carry no child table, requires an entry for each, and then requires
// each entry to have been gathered. It looks at the tables alone and never consults the schema.
TEST(TabelasPercorridas, EveryGroupRowIsWalkedByEveryRoleOrHasItsReasonListed) {
    // A copy, because the table of infNFe has to be added for this test without joining the list
    // that is compared with the schema.
    std::vector<TabelaDoGrupo> tabelas(std::begin(kTabelas), std::end(kTabelas));
    // The empty path marks the root. Its rows are the top groups, such as "ide" and "emit";
    // without this table they would not be met as rows, and their entries would fail the last loop
    // as superfluous.
    tabelas.push_back({"", LinhasDe<campos::kInfNFe>});
    std::vector<std::string> encontrados;
    for (const TabelaDoGrupo& tabela : tabelas)
        for (const LinhaConferida& linha : tabela.linhas()) {
            // Skips simple fields, and also groups whose row points to a child table, since those
            // are reached through the table and need no reason.
            if (!linha.grupo || linha.filho != nullptr) continue;
            // Under the root the tag is the whole path, so "ide" does not become "/ide"; elsewhere
            // the parent comes first, and "detPag" under "pag" gives "pag/detPag". The parentheses
            // matter: grupo is a plain character pointer, so the slash has to join the tag's
            // string before it.
            const std::string caminho = *tabela.grupo == '\0' ? linha.tag : tabela.grupo + ("/" + linha.tag);
            // Recorded whether listed or not, because the loop after this one needs to know which
            // paths occurred.
            encontrados.push_back(caminho);
            const bool listado = std::any_of(std::begin(kGruposProprios), std::end(kGruposProprios),
                                             [&](const GrupoProprio& g) { return caminho == g.caminho; });
            // Names the path and goes on, so one run shows all the groups that still need a table
            // or a reason.
            EXPECT_TRUE(listado) << caminho << ": grupo que nenhum percurso alcança, sem motivo na lista";
        }
    // The opposite direction. When a group becomes a Subgrupo row it gains a child table, the loop
    // above skips it, its path is not recorded, and its old entry is caught here.
    for (const GrupoProprio& grupo : kGruposProprios)
        EXPECT_NE(std::find(encontrados.begin(), encontrados.end(), grupo.caminho), encontrados.end())
            << grupo.caminho << ": os percursos já o alcançam; tire-o da lista";
}

TEST(CamposEsquema, GroupsListedOutsideThePackageAreComparedOnceThePackageHasThem) {
    // One schema object serves all the lookups of the loop.
    const EsquemaNFe esquema;
    // Keeps the exemption from outlasting its cause: "agropecuario" is excused in the first test
    // while the package lacks it, and this check fails as soon as a package that has it is used.
    for (const char* grupo : kForaDoPacote)
        EXPECT_FALSE(esquema.TemGrupo(grupo)) << grupo << ": the package has it now; take it out of kForaDoPacote";
}

// A copy of a table's rows, changed by the case.
template <const auto& Tabela, typename Mudanca>
std::vector<LinhaConferida> Alterada(Mudanca mudanca) {
    // Copies the constant table, so a case can change rows without touching what the other tests
    // see. The parentheses are needed: with braces the deduced type would be a vector holding the
    // two iterators instead of the rows between them.
    std::vector linhas(std::begin(Tabela), std::end(Tabela));
    // The case receives the vector itself and may edit, erase, append or swap rows.
    mudanca(linhas);
    // as_const yields a span of constant rows, the same kind of view the block tables give to
    // Descrever in Forma.
    return Descrever(std::span(std::as_const(linhas)));
}

// Generic over the container, because the rows of each table have a type of their own. It returns
// an iterator so that a case can edit the row, erase it or swap it with another.
template <typename Linhas>
auto PelaTag(Linhas& linhas, std::string_view tag) {
    // Gives end() for a tag the table does not have. The cases use the result directly, so they
    // must name a row that exists; renaming a field in a table means updating its case here.
    return std::find_if(linhas.begin(), linhas.end(), [&](const auto& linha) { return linha.tag == tag; });
}

// One deliberate mistake in a table, with the row and the aspect the comparison is expected to
// blame for it.
struct CasoAlterado {
    const char* caso;
    // The schema group the changed rows are held against. It has to be the path that kTabelas
    // gives for the same table, or nearly every row would differ.
    const char* grupo;
    // A function and not a finished list: the altered copy is made when the test runs, and the row
    // type of the table stays hidden behind the common description.
    std::function<std::vector<LinhaConferida>()> linhas;
    // The row that every remaining difference must name, not just one of them.
    const char* tag;
    // The aspect that at least one of the differences must have; others may come with it on the
    // same row.
    const char* aspecto;
};

// GoogleTest finds this by argument lookup and prints the case's description; without it a struct
// like this one would be shown as raw bytes.
void PrintTo(const CasoAlterado& caso, std::ostream* os) { *os << caso.caso; }

// Holds no state of its own; it only ties the cases to the test below.
class CamposEsquemaAlterado : public testing::TestWithParam<CasoAlterado> {};

// Proves that the comparison notices mistakes: the first test could also pass with a check that
// reported nothing. Each case breaks one table in one way and expects the blame to fall on that
// row and no other.
TEST_P(CamposEsquemaAlterado, ATableChangedAwayFromTheSchemaFailsTheCheckAtThatRow) {
    const CasoAlterado& caso = GetParam();
    // Compares only the group of the case, with the altered rows in place of the real table.
    std::vector<Divergencia> divergencias = Conferir(EsquemaNFe(), caso.grupo, caso.linhas());
    // Takes out the differences that exist without the change. In "transp/vol", for example, the
    // rows qVol and lacres already differ on purpose and would otherwise fail the tag check of the
    // pesoL case. It follows that a case must not alter a row in an aspect listed for it, because
    // the result would be removed here too.
    std::erase_if(divergencias, Deliberadamente);
    // Stops at once when the change went unnoticed, since the loop below would have nothing to
    // check.
    ASSERT_FALSE(divergencias.empty());
    // One mistake must not spill over to its neighbours. Even the case that swaps vagao and balsa
    // has to be reported on balsa alone, not on both rows.
    for (const Divergencia& d : divergencias) EXPECT_EQ(d.tag, caso.tag) << d;
    // One match is enough here, because a single change may differ in more than one aspect; on
    // failure the whole list is printed.
    EXPECT_TRUE(std::any_of(divergencias.begin(), divergencias.end(), [&](const Divergencia& d) {
        return d.aspecto == caso.aspecto;
    })) << testing::PrintToString(divergencias);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Casos, CamposEsquemaAlterado, testing::Values(
    CasoAlterado{"a row removed", "total/ICMSTot",
        [] { return Alterada<campos::kICMSTot>([](auto& l) { l.erase(PelaTag(l, "vNF")); }); }, "vNF", "linha"},
    CasoAlterado{"a size changed", "total/ICMSTot",
        [] { return Alterada<campos::kICMSTot>([](auto& l) { PelaTag(l, "vBC")->max = 13; }); }, "vBC", "tamanho"},
    CasoAlterado{"a decimal kind changed", "transp/vol",
        [] { return Alterada<campos::kVol>([](auto& l) { PelaTag(l, "pesoL")->tipo = tcDe2; }); }, "pesoL",
        "decimais"},
    CasoAlterado{"a text's least size changed", "transp/veicTransp",
        [] { return Alterada<campos::kVeicTransp>([](auto& l) { PelaTag(l, "placa")->min = 7; }); }, "placa",
        "tamanho"},
    CasoAlterado{"a required field made optional", "transp/vol/lacres",
        [] { return Alterada<campos::kLacres>([](auto& l) { PelaTag(l, "nLacre")->ocorrencias = 0; }); }, "nLacre",
        "ocorrência"},
    CasoAlterado{"a field written only on a condition", "total/ICMSTot",
        [] { return Alterada<campos::kICMSTot>([](auto& l) {
            // The row's declared occurrence is left alone and only a condition is added. That has
            // to count as a difference too: a field the schema requires would be missing whenever
            // vNF is not above a default Currency.
            PelaTag(l, "vNF")->quando = [](const TICMSTot& t) { return t.vNF > Currency(); };
        }); }, "vNF", "ocorrência"},
    CasoAlterado{"a list's limit changed", "transp",
        [] { return Alterada<campos::kTransp>([](auto& l) { PelaTag(l, "reboque")->membro = MembroGrupo{6}; }); },
        "reboque", "repetição"},
    CasoAlterado{"two rows out of the schema's order", "transp",
        [] { return Alterada<campos::kTransp>([](auto& l) { std::iter_swap(PelaTag(l, "vagao"), PelaTag(l, "balsa")); }); },
        "balsa", "ordem"},
    CasoAlterado{"a row the layout does not have", "total/retTrib",
        [] { return Alterada<campos::kRetTrib>([](auto& l) { l.push_back(l.back()); l.back().tag = "vRetIRRF"; }); },
        "vRetIRRF", "linha"},
    CasoAlterado{"a row the 4.00 layout no longer carries", "total/retTrib",
        [] { return Alterada<campos::kRetTrib>([](auto& l) { l.back().versoes.ate = 4.00; }); }, "vRetPrev", "linha"},
    CasoAlterado{"an attribute the schema lacks", "cana/forDia",
        [] { return Alterada<campos::kForDia>([](auto& l) { l.push_back(l.front()); l.back().tag = "mes"; }); },
        "mes", "atributo"},
    CasoAlterado{"an attribute row removed", "cana/forDia",
        [] { return Alterada<campos::kForDia>([](auto& l) { l.erase(PelaTag(l, "dia")); }); }, "dia", "atributo"},
    CasoAlterado{"a required attribute made optional", "infAdic/obsCont",
        [] { return Alterada<campos::kObsCont>([](auto& l) { PelaTag(l, "xCampo")->ocorrencias = 0; }); }, "xCampo",
        "ocorrência"},
    CasoAlterado{"an attribute's size changed", "det/obsItem/obsFisco",
        [] { return Alterada<campos::kObsFiscoItem>([](auto& l) { PelaTag(l, "xCampo")->max = 30; }); }, "xCampo",
        "tamanho"}));
// clang-format on

}  // namespace
}  // namespace quorlen::nfe
