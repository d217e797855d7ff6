// The rows every note takes: version, key, dates, emission type, environment,
// issuer, recipient's CNPJ, pick-up and delivery places, carrier; and the
// authorised downloaders, once per autXML entry.
#include "fiscal/common/ChaveAcesso.h"
#include "fiscal/common/validacao/ValidadoresCampos.h"
#include "fiscal/nfe_component/regras/ChaveConfereComCampos.h"
#include "fiscal/nfe_component/regras/RegrasNegocioTabela.h"
#include "platform/Text.h"

namespace quorlen::nfecomp::regras {

namespace {

using common::TpcnTipoEmissao;
using Alvo = const TAlvoRegra&;
constexpr auto Todos = TModeloRegra::Todos;
constexpr auto Nota = TEscopoRegra::Nota;

// The municipality of a pick-up or delivery place belongs to its state, or to
// 99 when the place is abroad.
bool MunicipioForaDaUF(const nfe::TLocal& local) {
    // A place with no state or no code counts as not filled in and is left alone.
    if (local.UF.empty() || local.cMun <= 0) return false;
    // With "SP" and 3550308 both sides are 35 and the place passes; with "RJ" the expected value
    // is 33 and it fails.
    const int esperado = local.UF == "EX" ? 99 : CodigoDaUF(local.UF);
    return DoisPrimeirosDigitos(local.cMun) != esperado;
}

// Unlike MunicipioForaDaUF, this does not skip a code of 0, so a foreign place without a code is
// reported here.
bool MunicipioDoExterior(const nfe::TLocal& local) { return local.UF == "EX" && local.cMun != 9999999; }

// The municipality's name, not its code, tells whether the place is filled in. Foreign places are
// left out because MunicipioDoExterior already demands one exact code from them.
bool DigitoMunicipioLocal(const nfe::TLocal& local) {
    return local.UF != "EX" && !local.xMun.empty() && !common::CodigoMunicipioValido(local.cMun);
}

const nfe::TTransporta& Transportador(Alvo a) { return a.NFe.Transp.Transporta; }

// Rows are independent and all of them run, so one wrong field may produce several lines, and each
// condition must guard its own optional fields. The lambdas capture nothing, which lets them
// convert to the plain function pointer in Falha. Messages go out exactly as written, trailing
// blanks included. The date rows measure against R, five minutes ahead of the clock: at 10:00 a
// note stamped 10:04 passes A5 and one stamped 10:06 fails. An unset dhCont is 0, which passes A17
// by itself but needs the explicit test in A18, where it would look decades old.
constexpr TRegraNegocio kNota[] = {
    {"A1", 701, Todos, Nota, [](Alvo a) { return a.NFe.infNFe.Versao < 3.10; },
     "701-Rejeição: Versão inválida"},
    {"A2", 502, Todos, Nota, [](Alvo a) { return !ChaveConfereComCampos(a.NFe); },
     "502-Rejeição: Erro na Chave de Acesso - Campo Id não corresponde à concatenação dos campos correspondentes"},
    {"A3", 897, Todos, Nota, [](Alvo a) { return !common::CodigoNumericoAceito(a.NFe.Ide.cNF, a.NFe.Ide.nNF, 8); },
     "897-Rejeição: Código numérico em formato inválido "},
    {"A4", 226, Todos, Nota,
     [](Alvo a) {
         // Compared as text with the configured state, not with the issuer's own UF: 3550308 gives
         // "35", which matches a UFCodigo of 35.
         return platform::Copy(std::to_string(a.NFe.Emit.EnderEmit.cMun), 1, 2) != std::to_string(a.Contexto.UFCodigo);
     },
     "226-Rejeição: Código da UF do Emitente diverge da UF autorizadora"},
    {"A5", 703, Todos, Nota, [](Alvo a) { return a.NFe.Ide.dEmi > a.Valores.R; },
     "703-Rejeição: Data-Hora de Emissão posterior ao horário de recebimento"},
    {"A6", 228, Todos, Nota, [](Alvo a) { return MaisDeDias(a.Valores.R, a.NFe.Ide.dEmi, 30); },
     "228-Rejeição: Data de Emissão muito atrasada"},
    {"A7", 253, Todos, Nota, [](Alvo a) { return !common::ChaveAcessoValida(a.NFe.infNFe.ID); },
     "253-Rejeição: Digito Verificador da chave de acesso composta inválida"},
    {"A8", 270, Todos, Nota, [](Alvo a) { return !common::CodigoMunicipioValido(a.NFe.Ide.cMunFG); },
     "270-Rejeição: Código Município do Fato Gerador: dígito inválido"},
    {"A9", 271, Todos, Nota,
     [](Alvo a) { return DoisPrimeirosDigitos(a.NFe.Ide.cMunFG) != CodigoDaUF(a.NFe.Emit.EnderEmit.UF); },
     "271-Rejeição: Código Município do Fato Gerador: difere da UF do emitente"},
    {"A10", 570, Todos, Nota,
     [](Alvo a) {
         const TpcnTipoEmissao tipo = a.NFe.Ide.tpEmis;
         // A10 to A12 set the note's emission type against the component's. A note in teSVCAN
         // under teNormal fails here, a teNormal note under teSCAN fails A11, and a teNormal note
         // under teSVCRS fails A12. The two SVC types are interchangeable in these rows, so
         // teSVCAN under teSVCRS passes all three.
         return (tipo == TpcnTipoEmissao::teSCAN || ContingenciaSVC(tipo)) &&
                a.Contexto.FormaEmissao == TpcnTipoEmissao::teNormal;
     },
     "570-Rejeição: Tipo de Emissão 3, 6 ou 7 só é válido nas contingências SCAN/SVC"},
    {"A11", 571, Todos, Nota,
     [](Alvo a) {
         // An SVC note under a SCAN setting is caught here, since A10 looks only at a setting of
         // teNormal.
         return a.NFe.Ide.tpEmis != TpcnTipoEmissao::teSCAN && a.Contexto.FormaEmissao == TpcnTipoEmissao::teSCAN;
     },
     "571-Rejeição: Tipo de Emissão informado diferente de 3 para contingência SCAN"},
    {"A12", 713, Todos, Nota,
     [](Alvo a) { return ContingenciaSVC(a.Contexto.FormaEmissao) && !ContingenciaSVC(a.NFe.Ide.tpEmis); },
     "713-Rejeição: Tipo de Emissão diferente de 6 ou 7 para contingência da SVC acessada"},
    {"A13", 252, Todos, Nota, [](Alvo a) { return a.Contexto.Ambiente != a.NFe.Ide.tpAmb; },
     "252-Rejeição: Ambiente informado diverge do Ambiente de recebimento (Tipo do ambiente da NF-e difere do "
     "ambiente do Web Service)"},
    {"A14", 370, Todos, Nota,
     [](Alvo a) {
         const auto processo = a.NFe.Ide.procEmi;
         // Both kinds of avulsa note accept normal emission only; other processes are not
         // restricted by this row.
         return (processo == common::TpcnProcessoEmissao::peAvulsaFisco ||
                 processo == common::TpcnProcessoEmissao::peAvulsaContribuinte) &&
                a.NFe.Ide.tpEmis != TpcnTipoEmissao::teNormal;
     },
     "370-Rejeição: Nota Fiscal Avulsa com tipo de emissão inválido"},
    {"A15", 556, Todos, Nota,
     [](Alvo a) {
         // Either field alone is enough to fail. xJust is not trimmed, so even a single blank
         // counts as a justification.
         return a.NFe.Ide.tpEmis == TpcnTipoEmissao::teNormal && (!a.NFe.Ide.xJust.empty() || a.NFe.Ide.dhCont != 0);
     },
     "556-Justificativa de entrada em contingência não deve ser informada para tipo de emissão normal"},
    {"A16", 557, Todos, Nota,
     [](Alvo a) {
         const TpcnTipoEmissao tipo = a.NFe.Ide.tpEmis;
         // Only these three types demand a justification; SCAN and SVC notes pass without one. As
         // A15 covers teNormal alone, a note never fails both rows.
         return (tipo == TpcnTipoEmissao::teContingencia || tipo == TpcnTipoEmissao::teFSDA ||
                 tipo == TpcnTipoEmissao::teOffLine) &&
                a.NFe.Ide.xJust.empty();
     },
     "557-A Justificativa de entrada em contingência deve ser informada"},
    {"A17", 558, Todos, Nota, [](Alvo a) { return a.NFe.Ide.dhCont > a.Valores.R; },
     "558-Rejeição: Data de entrada em contingência posterior a data de recebimento"},
    {"A18", 569, Todos, Nota,
     [](Alvo a) { return a.NFe.Ide.dhCont > 0 && MaisDeDias(a.Valores.R, a.NFe.Ide.dhCont, 30); },
     "569-Rejeição: Data de entrada em contingência muito atrasada"},
    {"A19", 207, Todos, Nota, [](Alvo a) { return !common::CNPJouCPFValido(a.NFe.Emit.CNPJCPF); },
     "207-Rejeição: CNPJ do emitente inválido"},
    {"A20", 272, Todos, Nota, [](Alvo a) { return !common::CodigoMunicipioValido(a.NFe.Emit.EnderEmit.cMun); },
     "272-Rejeição: Código Município do Emitente: dígito inválido"},
    {"A21", 273, Todos, Nota,
     [](Alvo a) {
         // Checks that the issuer's address agrees with itself, while A4 sets the same code
         // against the configuration. An issuer with "RJ" and 3304557 passes here but fails A4
         // when UFCodigo is 35.
         return DoisPrimeirosDigitos(a.NFe.Emit.EnderEmit.cMun) != CodigoDaUF(a.NFe.Emit.EnderEmit.UF);
     },
     "273-Rejeição: Código Município do Emitente: difere da UF do emitente"},
    {"A22", 229, Todos, Nota, [](Alvo a) { return a.NFe.Emit.IE.empty(); },
     "229-Rejeição: IE do emitente não informada"},
    {"A23", 209, Todos, Nota, [](Alvo a) { return !common::IEValida(a.NFe.Emit.IE, a.NFe.Emit.EnderEmit.UF); },
     "209-Rejeição: IE do emitente inválida "},
    {"A24", 208, Todos, Nota,
     [](Alvo a) { return Digitos(a.NFe.Dest.CNPJCPF).size() > 13 && !common::CNPJValido(a.NFe.Dest.CNPJCPF); },
     "208-Rejeição: CNPJ do destinatário inválido"},
    {"A25", 513, Todos, Nota, [](Alvo a) { return MunicipioDoExterior(a.NFe.Retirada); },
     "513-Rejeição: Código Município do Local de Retirada deve ser 9999999 para UF retirada = \"EX\""},
    {"A26", 276, Todos, Nota, [](Alvo a) { return DigitoMunicipioLocal(a.NFe.Retirada); },
     "276-Rejeição: Código Município do Local de Retirada: dígito inválido"},
    {"A27", 277, Todos, Nota, [](Alvo a) { return MunicipioForaDaUF(a.NFe.Retirada); },
     "277-Rejeição: Código Município do Local de Retirada: difere da UF do Local de Retirada"},
    {"A28", 515, Todos, Nota, [](Alvo a) { return MunicipioDoExterior(a.NFe.Entrega); },
     "515-Rejeição: Código Município do Local de Entrega deve ser 9999999 para UF entrega = \"EX\""},
    {"A29", 278, Todos, Nota, [](Alvo a) { return DigitoMunicipioLocal(a.NFe.Entrega); },
     "278-Rejeição: Código Município do Local de Entrega: dígito inválido"},
    {"A30", 279, Todos, Nota, [](Alvo a) { return MunicipioForaDaUF(a.NFe.Entrega); },
     "279-Rejeição: Código Município do Local de Entrega: difere da UF do Local de Entrega"},
    {"A31", 542, Todos, Nota,
     [](Alvo a) {
         const std::string& documento = Transportador(a).CNPJCPF;
         // The digit count decides which document is meant, so punctuation does not matter: 14
         // digits or more are checked here as a CNPJ, 11 or fewer by A32 as a CPF. No carrier
         // fails both rows.
         return !Vazio(documento) && Digitos(documento).size() > 13 && !common::CNPJValido(documento);
     },
     "542-Rejeição: CNPJ do Transportador inválido"},
    {"A32", 543, Todos, Nota,
     [](Alvo a) {
         const std::string& documento = Transportador(a).CNPJCPF;
         // A carrier without a document has zero digits and would otherwise be checked as a CPF,
         // hence the test for blank text first.
         return !Vazio(documento) && Digitos(documento).size() <= 11 && !common::CPFValido(documento);
     },
     "543-Rejeição: CPF do Transportador inválido"},
    {"A33", 559, Todos, Nota, [](Alvo a) { return !Vazio(Transportador(a).IE) && Vazio(Transportador(a).UF); },
     "559-Rejeição: UF do Transportador não informada"},
    {"A34", 544, Todos, Nota,
     [](Alvo a) {
         // The carrier's IE is optional, so a blank one is passed over, whereas an issuer with an
         // empty IE fails A22.
         return !Vazio(Transportador(a).IE) && !common::IEValida(Transportador(a).IE, Transportador(a).UF);
     },
     "544-Rejeição: IE do Transportador inválida"},
};

// Valid only in rows of the AutXML scope, because under any other scope Entrada does not index
// this list.
const std::string& Autorizado(Alvo a) { return a.NFe.autXML->Items(a.Entrada).CNPJCPF; }

// The split at 11 digits sends each entry to exactly one of the two checks. There is no test for
// blank text as there is for the carrier: an entry without digits is checked as a CPF by D1.
constexpr TRegraNegocio kAutorizados[] = {
    {"D1", 325, Todos, TEscopoRegra::AutXML,
     [](Alvo a) { return Digitos(Autorizado(a)).size() <= 11 && !common::CPFValido(Autorizado(a)); },
     "325-Rejeição: CPF autorizado para download inválido"},
    {"D2", 323, Todos, TEscopoRegra::AutXML,
     [](Alvo a) { return Digitos(Autorizado(a)).size() > 11 && !common::CNPJValido(Autorizado(a)); },
     "323-Rejeição: CNPJ autorizado para download inválido"},
};

}  // namespace

// The arrays have static storage, so the spans stay valid after the call. There are two functions
// because the engine walks the NFC-e and NF-e tables between these two.
std::span<const TRegraNegocio> RegrasNota() { return kNota; }
std::span<const TRegraNegocio> RegrasAutorizados() { return kAutorizados; }

}  // namespace quorlen::nfecomp::regras
