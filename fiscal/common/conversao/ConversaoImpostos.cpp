// The tax situation codes (ICMS CST and CSOSN, PIS, COFINS) and the group and
// field suffixes that the NF-e tax writer builds from them.
#include "fiscal/common/conversao/Conversao.h"
#include "fiscal/common/conversao/ConversaoEngine.h"

namespace quorlen::common {
namespace {

using CST = TpcnCSTIcms;

// The ICMS situation is written with the plain code of its group but read back
// from a code of its own, so that the reader can tell the partition, the
// repass and the other-state forms from the plain ones.
struct TLinhaCSTIcms {
    std::string_view Escrito;
    std::string_view Lido;
    CST Valor;
};

constexpr TLinhaCSTIcms kCSTIcms[] = {
    {"", "", CST::cstVazio},
    {"00", "00", CST::cst00},
    {"10", "10", CST::cst10},
    {"20", "20", CST::cst20},
    {"30", "30", CST::cst30},
    {"40", "40", CST::cst40},
    {"41", "41", CST::cst41},
    {"45", "45", CST::cst45},
    {"50", "50", CST::cst50},
    {"51", "51", CST::cst51},
    {"60", "60", CST::cst60},
    {"70", "70", CST::cst70},
    {"80", "80", CST::cst80},
    {"81", "81", CST::cst81},
    {"90", "90", CST::cst90},
    {"90", "91", CST::cstICMSOutraUF},
    {"SN", "SN", CST::cstICMSSN},
    {"10", "10part", CST::cstPart10},
    {"90", "90part", CST::cstPart90},
    {"41", "41rep", CST::cstRep41},
    {"60", "60rep", CST::cstRep60},
    {"02", "02", CST::cst02},
    {"15", "15", CST::cst15},
    {"53", "53", CST::cst53},
    {"61", "61", CST::cst61},
};

constexpr auto kCSTIcmsEscrita = ColunaDaTabela(kCSTIcms, &TLinhaCSTIcms::Escrito, &TLinhaCSTIcms::Valor);
constexpr auto kCSTIcmsLeitura = ColunaDaTabela(kCSTIcms, &TLinhaCSTIcms::Lido, &TLinhaCSTIcms::Valor);

constexpr TLinhaConversao<CST> kCSTIcmsIdCampo[] = {
    {"02", CST::cst00}, {"03", CST::cst10}, {"04", CST::cst20}, {"05", CST::cst30},
    {"06", CST::cst40}, {"06", CST::cst41}, {"06", CST::cst50}, {"07", CST::cst51},
    {"08", CST::cst60}, {"09", CST::cst70}, {"10", CST::cst80}, {"11", CST::cst81},
    {"12", CST::cst90}, {"10a", CST::cstPart10}, {"10a", CST::cstPart90}, {"10b", CST::cstRep41},
    {"10b", CST::cstRep60}, {"13", CST::cst02}, {"14", CST::cst15}, {"15", CST::cst53},
    {"16", CST::cst61},
};

using SN = TpcnCSOSNIcms;
constexpr TLinhaConversao<SN> kCSOSNIcms[] = {
    {"", SN::csosnVazio}, {"101", SN::csosn101}, {"102", SN::csosn102}, {"103", SN::csosn103},
    {"201", SN::csosn201}, {"202", SN::csosn202}, {"203", SN::csosn203}, {"300", SN::csosn300},
    {"400", SN::csosn400}, {"500", SN::csosn500}, {"900", SN::csosn900},
};

// Several CSOSNs share one ICMSSN group; the group decides both the element
// name and the field identifier.
struct TGrupoICMSSN {
    SN Valor;
    std::string_view Grupo;
    std::string_view IdCampo;
};

constexpr TGrupoICMSSN kGrupoICMSSN[] = {
    {SN::csosnVazio, "", ""},       {SN::csosn101, "101", "10c"}, {SN::csosn102, "102", "10d"},
    {SN::csosn103, "102", "10d"},   {SN::csosn201, "201", "10e"}, {SN::csosn202, "202", "10f"},
    {SN::csosn203, "202", "10f"},   {SN::csosn300, "102", "10d"}, {SN::csosn400, "102", "10d"},
    {SN::csosn500, "500", "10g"},   {SN::csosn900, "900", "10h"},
};

constexpr auto kGrupoICMSSNNome = ColunaDaTabela(kGrupoICMSSN, &TGrupoICMSSN::Grupo, &TGrupoICMSSN::Valor);
constexpr auto kGrupoICMSSNIdCampo = ColunaDaTabela(kGrupoICMSSN, &TGrupoICMSSN::IdCampo, &TGrupoICMSSN::Valor);

// PIS and COFINS share their 33 situation codes, in member order.
constexpr std::string_view kCodigosCstPisCofins[] = {
    "01", "02", "03", "04", "05", "06", "07", "08", "09", "49", "50", "51", "52", "53", "54", "55", "56",
    "60", "61", "62", "63", "64", "65", "66", "67", "70", "71", "72", "73", "74", "75", "98", "99",
};

constexpr auto kCstPis = TabelaNaOrdemDosMembros<TpcnCstPis>(kCodigosCstPisCofins);
constexpr auto kCstCofins = TabelaNaOrdemDosMembros<TpcnCstCofins>(kCodigosCstPisCofins);

}  // namespace

std::string CSTIcmsParaTexto(CST valor) { return EnumeradoParaTexto(valor, kCSTIcmsEscrita); }
CST TextoParaCSTIcms(bool& ok, std::string_view texto) { return TextoParaEnumerado<kCSTIcmsLeitura>(ok, texto); }

std::string CSOSNIcmsParaTexto(SN valor) { return EnumeradoParaTexto(valor, kCSOSNIcms); }
SN TextoParaCSOSNIcms(bool& ok, std::string_view texto) { return TextoParaEnumerado<kCSOSNIcms>(ok, texto); }

std::string CSTPisParaTexto(TpcnCstPis valor) { return EnumeradoParaTexto(valor, kCstPis); }
TpcnCstPis TextoParaCSTPis(bool& ok, std::string_view texto) { return TextoParaEnumerado<kCstPis>(ok, texto); }

std::string CSTCofinsParaTexto(TpcnCstCofins valor) { return EnumeradoParaTexto(valor, kCstCofins); }
TpcnCstCofins TextoParaCSTCofins(bool& ok, std::string_view texto) { return TextoParaEnumerado<kCstCofins>(ok, texto); }

std::string CSOSNParaGrupoICMSSN(SN valor) { return EnumeradoParaTexto(valor, kGrupoICMSSNNome); }
std::string CSOSNParaIdCampoICMSSN(SN valor) { return EnumeradoParaTexto(valor, kGrupoICMSSNIdCampo); }
std::string CSTIcmsParaIdCampo(CST valor) { return EnumeradoParaTexto(valor, kCSTIcmsIdCampo); }

}  // namespace quorlen::common
