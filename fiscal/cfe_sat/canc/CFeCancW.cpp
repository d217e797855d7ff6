/*
 * Turns a cancellation document into XML text by nesting callbacks: GerarXml opens the root,
 * EscreveInfCFe opens the main group and runs the writers of its inner groups, and the signature
 * follows once that group is closed. The choice between the full and the reduced form is kept in
 * FApenasTagsAplicacao, which the group writers consult instead of taking a parameter. Bad content
 * adds alerts to Gerador without stopping the writing, so a text is produced even when the run
 * reports failure.
 */
#include "fiscal/cfe_sat/canc/CFeCancW.h"

#include <string_view>

#include "fiscal/cfe_sat/cfe/CFeVersoes.h"
#include "fiscal/common/ChaveAcesso.h"
#include "fiscal/common/tabelas/Escrita.h"
#include "fiscal/common/validacao/ValidadoresCampos.h"
#include "fiscal/common/xml/XmlTexto.h"
#include "fiscal/common/xml/XmlTextoDeclaracao.h"
#include "platform/Text.h"

namespace quorlen::sat {

namespace {

using common::TpcnTipoCampo;
using common::tabelas::escrita::EscreverGrupo;

// Passing either limit only raises an alert: nothing is cut or left out. Ten observations pass,
// and an eleventh is still written but makes GerarXml return false.
constexpr int kMaximoObservacoes = 10;
constexpr int kMaximoxCampo = 20;

// An attribute with its value escaped, so that a quote, "<" or "&" in the
// value keeps the start tag well formed.
std::string Atributo(std::string_view nome, std::string_view valor) {
    // No blank is added around the attribute; the caller places the spacing, which EscreveInfCFe
    // depends on.
    return std::string(nome) + "=\"" + common::ConverterEntidadesXml(valor) + "\"";
}

// The number as exactly six digits: zeros in front, a longer number keeps its
// first six.
std::string SeisDigitos(int32_t numero) { return platform::ZeroPad(std::to_string(numero), 6); }

}  // namespace

// Only a reference is kept, so the document must outlive the writer, and changes made to it
// between runs show in the next text.
TCFeCancW::TCFeCancW(TCFeCanc& AOwner) : CFeCanc(AOwner) {
    // Groups that carry attributes would never leave the alert path.
    Gerador.IgnorarTagNivel = "|?xml version|CFe xmlns|infCFe versao|obsCont|obsFisco|";
}

// Letters in the ID, such as a "CFe" prefix, are dropped; an ID without digits leaves just the
// suffix.
std::string TCFeCancW::ObterNomeArquivo() const { return platform::OnlyNumber(CFeCanc.infCFe.ID) + "-can-cfe.xml"; }

bool TCFeCancW::GerarXml(bool ApenasTagsAplicacao) {
    // Set before any group is opened, because the callbacks below read it while they run.
    FApenasTagsAplicacao = ApenasTagsAplicacao;
    // Must come before the declaration is assigned: it starts the output afresh and would discard
    // it, and it also keeps the alerts of an earlier run from deciding this result.
    Gerador.NovoDocumento();
    Gerador.ArquivoFormatoXML = std::string(common::kDeclaracaoUTF8) + (Gerador.Opcoes.IdentarXML ? "\r\n" : "");
    EscreverGrupo(Gerador, "CFeCanc", "", [this] {
        EscreveInfCFe([this] {
            EscreveIde();
            EscreveEmit();
            EscreveDest();
            EscreveTotal();
            EscreveInfAdic();
        });
        // Written after infCFe has closed, which makes the signature its sibling inside CFeCanc
        // rather than part of its content.
        EscreveAssinatura();
    });
    // False does not mean that there is no text: ArquivoFormatoXML holds the whole document either
    // way.
    return Gerador.ListaDeAlertas.empty();
}

// The reduced form gives infCFe the single attribute chCanc and no fields of its own; the full
// form adds versao, Id and the emission date and time before the inner groups.
void TCFeCancW::EscreveInfCFe(const std::function<void()>& grupos) {
    const canc::TInfCFe& inf = CFeCanc.infCFe;
    if (FApenasTagsAplicacao) {
        EscreverGrupo(Gerador, "infCFe", "", {{"chCanc", inf.chCanc}}, grupos);
        return;
    }
    // The attributes stand apart as the layout has them, which a group
    // opened from its attributes does not: one blank before versao, two
    // before Id and before chCanc.
    Gerador.wGrupo("infCFe " + Atributo("versao", inf.versao.Format(2)) + "  " + Atributo("Id", inf.ID) + "  " +
                   Atributo("chCanc", inf.chCanc));
    Gerador.wCampo(TpcnTipoCampo::tcDatCFe, "A07", "dEmi", 8, 8, 0, inf.dEmi(), "Data de emissão");
    Gerador.wCampo(TpcnTipoCampo::tcHorCFe, "A08", "hEmi", 6, 6, 0, inf.hEmi(), "Hora de emissão");
    grupos();
    // Pairs with the start tag written by hand above; in the reduced branch EscreverGrupo takes
    // care of both ends.
    common::tabelas::escrita::FecharGrupo(Gerador, "infCFe");
}

// The reduced form keeps only CNPJ, signAC and numeroCaixa. The fields stand in the order they are
// written, so the two conditional parts cannot be merged without moving signAC.
void TCFeCancW::EscreveIde() {
    const canc::Tide& ide = CFeCanc.ide;
    const bool completo = !FApenasTagsAplicacao;
    EscreverGrupo(Gerador, "ide", "B01", [&] {
        if (completo) {
            Gerador.wCampo(TpcnTipoCampo::tcInt, "B02", "cUF", 2, 2, 1, ide.cUF, "Código IBGE da UF");
            // The code has already been written at this point; the alert comes in addition to the
            // field.
            if (!common::CodigoUFValido(ide.cUF))
                Gerador.wAlerta("B02", "cUF", "Código IBGE da UF", "Conteúdo inválido");
            // A cNF of 123 is written as 000123, filling the six positions the field asks for.
            Gerador.wCampo(TpcnTipoCampo::tcStr, "B03", "cNF", 6, 6, 1, SeisDigitos(ide.cNF),
                           "Código do Documento Fiscal");
            Gerador.wCampo(TpcnTipoCampo::tcInt, "B04", "mod", 2, 2, 1, ide.modelo, "Modelo do Documento Fiscal");
            Gerador.wCampo(TpcnTipoCampo::tcInt, "B05", "nserieSAT", 9, 9, 1, ide.nserieSAT,
                           "Série do Documento Fiscal");
            Gerador.wCampo(TpcnTipoCampo::tcInt, "B06", "nCFe", 6, 6, 1, SeisDigitos(ide.nCFe),
                           "Número do Cupom Fiscal Eletronico");
            Gerador.wCampo(TpcnTipoCampo::tcDatCFe, "B07", "dEmi", 8, 8, 1, ide.dEmi(), "Data de emissão");
            Gerador.wCampo(TpcnTipoCampo::tcHorCFe, "B08", "hEmi", 6, 6, 0, ide.hEmi(), "Hora de emissão");
            Gerador.wCampo(TpcnTipoCampo::tcInt, "B09", "cDV", 1, 1, 1, ide.cDV, "Digito Verificador");
        }
        Gerador.wCampoCNPJCPF("B10", "B10", ide.CNPJ, true, true);
        Gerador.wCampo(TpcnTipoCampo::tcStr, "B11", "signAC", 344, 344, 1, ide.signAC,
                       "Assinatura do Aplicativo Comercial");
        if (completo)
            Gerador.wCampo(TpcnTipoCampo::tcStr, "B12", "assinaturaQRCODE", 441, 441, 1, ide.assinaturaQRCODE,
                           "Assinatura Digital para uso em QRCODE");
        Gerador.wCampo(TpcnTipoCampo::tcInt, "B13", "numeroCaixa", 3, 3, 1, ide.numeroCaixa,
                       "Número do Caixa ao qual o SAT está conectado");
    });
}

// In the reduced form the callback writes nothing, so the group is opened without any issuer data.
void TCFeCancW::EscreveEmit() {
    const canc::TEmit& emit = CFeCanc.Emit;
    EscreverGrupo(Gerador, "emit", "C01", [&] {
        if (!FApenasTagsAplicacao) {
            Gerador.wCampoCNPJCPF("C02", "C02", emit.CNPJ, true, true);
            Gerador.wCampo(TpcnTipoCampo::tcStr, "C03", "xNome", 1, 60, 1, emit.xNome, "Razão social ou Nome");
            Gerador.wCampo(TpcnTipoCampo::tcStr, "C04", "xFant", 1, 60, 0, emit.xFant, "Razão social ou Nome");
            EscreveEnderEmit();
            // The digits, padded with blanks to twelve and written as they are.
            std::string ie = platform::Trim(platform::OnlyNumber(emit.IE));
            // Nine digits gain three blanks, while twelve or more pass unchanged. An IE without
            // digits becomes twelve blanks.
            if (ie.size() < 12) ie = platform::PadRight(ie, 12);
            Gerador.wCampo(TpcnTipoCampo::tcStrOrig, "C12", "IE", 2, 14, 1, ie, "Inscrição Estadual", false);
            Gerador.wCampo(TpcnTipoCampo::tcStr, "C13", "IM", 1, 15, 0, emit.IM, "Inscrição Municipal");
        }
    });
}

// Has no test of the form because its one caller, EscreveEmit, reaches it in the full form alone.
void TCFeCancW::EscreveEnderEmit() {
    const canc::TenderEmit& ender = CFeCanc.Emit.EnderEmit;
    EscreverGrupo(Gerador, "enderEmit", "C05", [&] {
        Gerador.wCampo(TpcnTipoCampo::tcStr, "C06", "xLgr", 2, 60, 1, ender.xLgr, "Logradouro");
        // With AjustarTagNro on, a number such as 7 goes out as 007; the document keeps its own
        // value.
        Gerador.wCampo(TpcnTipoCampo::tcStr, "C07", "nro", 1, 60, 1,
                       common::CompletarSerie(Opcoes.AjustarTagNro, ender.nro), "Número do Logradouro");
        Gerador.wCampo(TpcnTipoCampo::tcStr, "C08", "xCpl", 1, 60, 0, ender.xCpl, "Complemento");
        Gerador.wCampo(TpcnTipoCampo::tcStr, "C09", "xBairro", 2, 60, 1, ender.xBairro, "Bairro");
        Gerador.wCampo(TpcnTipoCampo::tcStr, "C10", "xMun", 2, 60, 1, ender.xMun, "Nome do município");
        Gerador.wCampo(TpcnTipoCampo::tcInt, "C11", "CEP", 8, 8, 1, ender.CEP, "CEP");
    });
}

// The full form writes the customer's number in every layout, the reduced form only in layouts
// before kLeiaute007. A reduced text at exactly that layout therefore opens dest with nothing in
// it.
void TCFeCancW::EscreveDest() {
    EscreverGrupo(Gerador, "dest", "E01", [this] {
        if (!FApenasTagsAplicacao || CFeCanc.infCFe.versao < kLeiaute007)
            Gerador.wCampoCNPJCPF("E02", "E03", CFeCanc.Dest.CNPJCPF, false, true);
    });
}

// The value is left to the full form; the reduced one opens total without it.
void TCFeCancW::EscreveTotal() {
    EscreverGrupo(Gerador, "total", "W01", [this] {
        if (!FApenasTagsAplicacao)
            Gerador.wCampo(TpcnTipoCampo::tcDe2, "W11", "vCFe", 1, 15, 1, CFeCanc.Total.vCFe, "Valor Total do CF-e");
    });
}

void TCFeCancW::EscreveInfAdic() {
    const canc::TobsFiscoCollection& observacoes = CFeCanc.InfAdic.obsFisco;
    // Unlike dest and total, which are opened even with nothing to hold, infAdic is skipped when
    // there are no observations.
    if (observacoes.Empty()) return;
    EscreverGrupo(Gerador, "infAdic", "Z01", [&] {
        if (!FApenasTagsAplicacao) {
            if (observacoes.Count() > kMaximoObservacoes)
                Gerador.wAlerta("Z03", "obsFisco", "Observações de interesse do Fisco",
                                "Número de ocorrências maior que o máximo permitido - Máximo " +
                                    std::to_string(kMaximoObservacoes));
            // Only the identifier passed along changes with the layout; the tag is obsFisco in
            // both cases.
            const std::string idGrupo = CFeCanc.infCFe.versao >= kLeiaute008 ? "ZA02" : "Z04";
            for (const canc::TobsFiscoCollectionItem& obs : observacoes) {
                // Trimmed once, so that the attribute, the length test and the empty test all see
                // the same value; a name made of blanks counts as empty.
                const std::string xCampo = platform::Trim(obs.xCampo);
                EscreverGrupo(Gerador, "obsFisco", idGrupo, {{"xCampo", xCampo}}, [&] {
                    // Counted in code points, not bytes: twenty accented letters are accepted
                    // although they take more than twenty bytes in UTF-8.
                    if (platform::LengthCP(xCampo) > kMaximoxCampo)
                        Gerador.wAlerta("Z04", "xCampo", "Identificação do Campo",
                                        "Tamanho maior que o máximo permitido");
                    if (xCampo.empty())
                        Gerador.wAlerta("Z04", "xCampo", "Identificação do Campo", "Nenhum valor informado");
                    Gerador.wCampo(TpcnTipoCampo::tcStr, "Z05", "xTexto", 1, 60, 1, obs.xTexto, "Conteúdo do Campo");
                });
            }
        }
    });
}

// Called in both forms; GerarTagAssinatura governs whether the block appears. The digits of the ID
// are passed because the signature's URI is set from them.
void TCFeCancW::EscreveAssinatura() {
    common::EscreverAssinatura(Gerador, CFeCanc.signature, Opcoes.GerarTagAssinatura,
                               platform::OnlyNumber(CFeCanc.infCFe.ID));
}

}  // namespace quorlen::sat
