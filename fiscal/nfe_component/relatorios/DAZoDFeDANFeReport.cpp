/*
 * Turns the fields of a note into text and net values ready to draw, and keeps the two-way link
 * between a printout and its NF-e component. The print entry points raise until a derived class
 * overrides them, and such a class calls the text helpers while drawing. The public print options
 * steer the helpers, so they must be set before printing. The linked component supplies the
 * line-break text and the folder rules; without it the helpers fall back to "|" and to the folder
 * as given.
 */
#include "fiscal/nfe_component/relatorios/DAZoDFeDANFeReport.h"

#include <string_view>

#include "fiscal/common/validacao/Validador.h"
#include "fiscal/common/xml/XmlTexto.h"
#include "fiscal/nfe_component/componente/DAZoNFe.h"
#include "fiscal/nfe_component/componente/NFeException.h"
#include "platform/Clock.h"
#include "platform/Numbers.h"
#include "platform/Text.h"

namespace quorlen::nfecomp {

namespace {

// ManterInfAdFisco cuts exactly two characters when it finds this ending, so the length is relied
// on there.
constexpr const char* kCrLf = "\r\n";
constexpr const char* kMascaraValor = ",0.00";

// The printouts that count the document being printed from 1.
constexpr std::string_view kContamDeUm[] = {"TDAZoNFeDANFCEFR", "TDAZoNFeDANFEFR"};

// The CSTs that an issuer of the simple regime prints as they are.
constexpr common::TpcnCSTIcms kCstDoSimples[] = {common::TpcnCSTIcms::cst02, common::TpcnCSTIcms::cst15,
                                                 common::TpcnCSTIcms::cst53, common::TpcnCSTIcms::cst61};

// Must be tested before Det.Items is called with an index from a caller. With three items, 0 to 2
// pass, while -1 and 3 do not.
bool ItemValido(const nfe::TNFe& nfe, int item) { return item >= 0 && item < nfe.Det.Count(); }

// Each entry's text, joined and ended by the line-break character, then a
// blank; "" for no entry.
template <class Lista, class Texto>
std::string Listar(const Lista& lista, const std::string& quebra, Texto texto) {
    // Without this return, an empty list would still yield the closing line break and blank, and
    // print an empty line.
    if (lista.Count() == 0) return {};
    std::string resultado;
    // The break goes before every entry but the first, and the return adds the closing one:
    // entries A and B with "|" give "A|B| ".
    for (int i = 0; i < lista.Count(); ++i) resultado += (i > 0 ? quebra : "") + texto(lista.Items(i));
    return resultado + quebra + " ";
}

std::string Observacao(const nfe::TobsItem& obs) { return obs.xCampo + ": " + obs.xTexto; }

}  // namespace

TDAZoDFeDANFeReport::TDAZoDFeDANFeReport(platform::TDAZoComponent* AOwner) : TDAZoDFeReport(AOwner) {}

TDAZoDFeDANFeReport::~TDAZoDFeDANFeReport() = default;

void TDAZoDFeDANFeReport::SetDAZoNFe(platform::TDAZoComponent* AValue) {
    // Ends the mutual calls between this setter and TDAZoNFe::SetDANFE: when the component calls
    // back with the link already in place, nothing more happens.
    if (AValue == FDAZoNFe) return;
    auto* novo = dynamic_cast<TDAZoNFe*>(AValue);
    // The cast also gives null for a null AValue, which is a valid request to unlink, so only a
    // non-null component of another class raises. This comes before any member changes, which
    // keeps the old link intact.
    if (AValue && !novo) throw EDAZoNFeException("DAZoDANFE.NFE deve ser do tipo TDAZoNFe");
    TDAZoNFe* anterior = FDAZoNFe;
    FVinculo.Set(novo);
    // Both references are updated before either component is called, because SetDANFE calls back
    // into this setter. Moving from component A to B, the field already holds B when A lets go of
    // this report and when B takes it.
    FDAZoNFe = novo;
    // The old component is cleared only if it still points here; it may already have been given
    // another report.
    if (anterior && anterior->DANFE() == this) anterior->SetDANFE(nullptr);
    if (novo && novo->DANFE() != this) novo->SetDANFE(this);
}

void TDAZoDFeDANFeReport::Notification(platform::TDAZoComponent* AComponent) {
    // The typed pointer has to be emptied together with the link. CaractereQuebraDeLinha and
    // CalcularSubPastaPDF test only this pointer, and would otherwise use a destroyed component.
    if (FVinculo.Release(AComponent)) FDAZoNFe = nullptr;
}

void TDAZoDFeDANFeReport::NaoImplementado(const std::string& AEntrada) const {
    // ClassName is virtual, so the message names the concrete class that lacks the override, for
    // example "ImprimirEVENTO não implementado em: TMeuDANFE".
    throw EDAZoNFeException(AEntrada + " não implementado em: " + ClassName());
}

void TDAZoDFeDANFeReport::ImprimirDANFE(nfe::TNFe*) { NaoImplementado("ImprimirDANFE"); }

void TDAZoDFeDANFeReport::ImprimirDANFECancelado(nfe::TNFe* ANFe) {
    // The destructor clears the flag on a normal return and when ImprimirDANFE throws, so a failed
    // print cannot mark the next document as cancelled. It sets false rather than restoring the
    // earlier value: a caller that had set Cancelada itself finds it cleared.
    struct Descancela {
        bool& cancelada;
        ~Descancela() { cancelada = false; }
    } descancela{Cancelada};
    Cancelada = true;
    // A virtual call, so a derived class that overrides only ImprimirDANFE gets cancelled printing
    // too, provided it reads Cancelada.
    ImprimirDANFE(ANFe);
}

void TDAZoDFeDANFeReport::ImprimirDANFEResumido(nfe::TNFe*) { NaoImplementado("ImprimirDANFEResumido"); }

void TDAZoDFeDANFeReport::ImprimirDANFEPDF(nfe::TNFe*) { NaoImplementado("ImprimirDANFEPDF"); }

void TDAZoDFeDANFeReport::ImprimirDANFEPDF(std::ostream&, nfe::TNFe*) { NaoImplementado("ImprimirDANFEPDF"); }

void TDAZoDFeDANFeReport::ImprimirDANFEResumidoPDF(nfe::TNFe*) { NaoImplementado("ImprimirDANFEResumidoPDF"); }

void TDAZoDFeDANFeReport::ImprimirDANFEResumidoPDF(std::ostream&, nfe::TNFe*) {
    NaoImplementado("ImprimirDANFEResumidoPDF");
}

void TDAZoDFeDANFeReport::ImprimirEVENTO(nfe::TNFe*) { NaoImplementado("ImprimirEVENTO"); }

void TDAZoDFeDANFeReport::ImprimirEVENTOPDF(nfe::TNFe*) { NaoImplementado("ImprimirEVENTOPDF"); }

void TDAZoDFeDANFeReport::ImprimirEVENTOPDF(std::ostream&, nfe::TNFe*) { NaoImplementado("ImprimirEVENTOPDF"); }

void TDAZoDFeDANFeReport::ImprimirINUTILIZACAO(nfe::TNFe*) { NaoImplementado("ImprimirINUTILIZACAO"); }

void TDAZoDFeDANFeReport::ImprimirINUTILIZACAOPDF(nfe::TNFe*) { NaoImplementado("ImprimirINUTILIZACAOPDF"); }

void TDAZoDFeDANFeReport::ImprimirINUTILIZACAOPDF(std::ostream&, nfe::TNFe*) {
    NaoImplementado("ImprimirINUTILIZACAOPDF");
}

std::string TDAZoDFeDANFeReport::SeparadorDetalhamentos() const { return QuebraLinhaEmDetalhamentos ? kCrLf : " - "; }

std::string TDAZoDFeDANFeReport::ManterCodigo(const std::string& scEAN, const std::string& scProd) const {
    const std::string ean = platform::Trim(scEAN);
    // The marker is compared after trimming and must match exactly, capitals included.
    if (ImprimeCodigoEan && !ean.empty() && ean != "SEM GTIN") return ean;
    return platform::Trim(scProd);
}

std::string TDAZoDFeDANFeReport::ManterNomeImpresso(const std::string& sXNome, const std::string& sXFant) const {
    return ImprimeNomeFantasia && !sXFant.empty() ? sXFant : sXNome;
}

std::string TDAZoDFeDANFeReport::ManterUnidades(const std::string& sUCom, const std::string& sUTrib) const {
    const std::string uTrib = platform::Trim(sUTrib);
    return platform::Trim(sUCom) + (uTrib.empty() ? "" : kCrLf + uTrib);
}

std::string TDAZoDFeDANFeReport::ManterQuantidades(double dQCom, double dQTrib) const {
    // The true argument forces decimals, so a whole quantity is still formatted with the
    // configured decimals. The second line depends on dQTrib alone, as it depends on the unit text
    // in ManterUnidades; the columns line up only when a caller passes matching taxable values to
    // each.
    return FormatarQuantidade(dQCom, true) + (dQTrib > 0 ? kCrLf + FormatarQuantidade(dQTrib, true) : "");
}

std::string TDAZoDFeDANFeReport::ManterValoresUnitarios(double dVCom, double dVTrib) const {
    return FormatarValorUnitario(dVCom) + (dVTrib > 0 ? kCrLf + FormatarValorUnitario(dVTrib) : "");
}

std::string TDAZoDFeDANFeReport::ManterInfAdFisco(const nfe::TNFe& ANFe) const {
    const nfe::TInfAdic& infAdic = ANFe.InfAdic;
    std::string texto = infAdic.infAdFisco;
    // Removes a single CR LF; a text ending in two keeps the first.
    if (texto.ends_with(kCrLf)) texto.resize(texto.size() - 2);
    const bool seguemOutras = !infAdic.infCpl.empty() || infAdic.obsFisco.Count() > 0 || infAdic.procRef.Count() > 0 ||
                              infAdic.obsCont.Count() > 0;
    const std::string quebra = CaractereQuebraDeLinha();
    // The break only separates this text from what follows, so an empty text or one with nothing
    // after it gets none. With "|" and infCpl filled, "A" followed by CR LF becomes "A|", and "A|"
    // stays as it is.
    if (!texto.empty() && seguemOutras && platform::Copy(texto, static_cast<int>(texto.size()), 1) != quebra)
        texto += quebra;
    return texto;
}

std::string TDAZoDFeDANFeReport::TrataDocumento(const std::string& sCNPJCPF) const {
    if (sCNPJCPF.empty()) return {};
    // Expects the document without its mask, since the length picks the label: 14 characters give
    // CNPJ, and every other length gives CPF.
    return (platform::LengthCP(sCNPJCPF) == 14 ? " CNPJ: " : " CPF: ") + common::MascararCNPJouCPF(sCNPJCPF);
}

std::string TDAZoDFeDANFeReport::ManterinfAdProd(const nfe::TNFe& aNFE, int inItem) const {
    if (ExibeInforAdicProduto != TinfAdcProd::infDescricao || !ItemValido(aNFE, inItem)) return {};
    using common::TReplaceFlag;
    const std::string separador = SeparadorDetalhamentos();
    const std::string texto =
        common::SubstituirTextoRapido(platform::Trim(aNFE.Det.Items(inItem).infAdProd), CaractereQuebraDeLinha(),
                                      separador, {TReplaceFlag::rfReplaceAll, TReplaceFlag::rfIgnoreCase});
    // The leading separator is there because ManterXProd appends this directly to the product
    // name. An empty text is returned bare, so no separator is left dangling. With " - " and "|",
    // the text "A|B" becomes " - A - B".
    return texto.empty() ? texto : separador + texto;
}

std::string TDAZoDFeDANFeReport::ManterXPedNItemPed(const nfe::TNFe& aNFE, int inItem) const {
    // The item is read before the option is tested, so the index must be valid even with
    // ImprimeXPedNItemPed off. ManterXProd checks it before calling.
    const nfe::TProd& prod = aNFE.Det.Items(inItem).Prod;
    if (!ImprimeXPedNItemPed || (prod.xPed.empty() && prod.nItemPed.empty())) return {};
    // The leading ";" stands for the separator and is swapped along with any other in the text:
    // order 77, item 3 and " - " give " - N.Pedido = 77  N.Item = 3".
    return platform::ReplaceAll(";N.Pedido = " + prod.xPed + "  N.Item = " + prod.nItemPed, ";",
                                SeparadorDetalhamentos());
}

std::string TDAZoDFeDANFeReport::ManterXProd(const nfe::TNFe& aNFE, int inItem) const {
    if (!ItemValido(aNFE, inItem)) return {};
    // The parts are joined with nothing between them, because each helper brings its own leading
    // separator or returns "".
    return aNFE.Det.Items(inItem).Prod.xProd + ManterinfAdProd(aNFE, inItem) + ManterXPedNItemPed(aNFE, inItem);
}

std::string TDAZoDFeDANFeReport::ManterInfCompl(const nfe::TNFe& ANFe) const { return ANFe.InfAdic.infCpl; }

std::string TDAZoDFeDANFeReport::ManterInfContr(const nfe::TNFe& ANFe) const {
    if (!ImprimeInfContr) return {};
    return Listar(ANFe.InfAdic.obsCont, CaractereQuebraDeLinha(), Observacao);
}

std::string TDAZoDFeDANFeReport::ManterObsFisco(const nfe::TNFe& ANFe) const {
    return Listar(ANFe.InfAdic.obsFisco, CaractereQuebraDeLinha(), Observacao);
}

std::string TDAZoDFeDANFeReport::ManterProcreferenciado(const nfe::TNFe& ANFe) const {
    return Listar(ANFe.InfAdic.procRef, CaractereQuebraDeLinha(), [](const nfe::TprocRefCollectionItem& proc) {
        return "PROCESSO OU ATO CONCESSÓRIO Nº: " + proc.nProc +
               " - ORIGEM: " + nfe::IndicadorProcessoParaDescricao(proc.indProc);
    });
}

std::string TDAZoDFeDANFeReport::ManterVprod(double dVProd, double dvDesc) const {
    // dvDesc is used as passed, without consulting ExibeICMSDesoneradoComoDesconto; a caller
    // wanting the relieved ICMS deducted must include it. A product of 100 with a discount of 15
    // prints 85 when net and 100 otherwise.
    return platform::FormatFloat(kMascaraValor, ImprimeTotalLiquido ? dVProd - dvDesc : dVProd);
}

std::string TDAZoDFeDANFeReport::ManterCst(nfe::TpcnCRT dCRT, common::TpcnCSOSNIcms dCSOSN,
                                           common::TpcnCSTIcms dCST) const {
    const bool simples = dCRT == nfe::TpcnCRT::crtSimplesNacional || dCRT == nfe::TpcnCRT::crtMEI;
    bool cstDoSimples = false;
    for (common::TpcnCSTIcms cst : kCstDoSimples) cstDoSimples = cstDoSimples || cst == dCST;
    // The condition reads as (not simple, or a listed CST). Under crtSimplesNacional, cst61 prints
    // as a CST and a CST outside the list gives way to the CSOSN; under a regime other than the
    // two tested, the CST is printed.
    return !simples || cstDoSimples ? common::CSTIcmsParaTexto(dCST) : common::CSOSNIcmsParaTexto(dCSOSN);
}

std::string TDAZoDFeDANFeReport::ManterdvTotTrib(double dvTotTrib) const {
    // With the option off, a formatted zero is printed, not a blank.
    return platform::FormatFloat(kMascaraValor, ExibeTotalTributosItem ? dvTotTrib : 0.0);
}

platform::Currency TDAZoDFeDANFeReport::CalcularValorLiquidoItem(const nfe::TNFe& ANFE, int ANItem,
                                                                 const TValorLiquidoFlag& ATipoCalculo) const {
    if (!ItemValido(ANFE, ANItem)) return {};
    const nfe::TProd& prod = ANFE.Det.Items(ANItem).Prod;
    const auto inclui = [&](TValorLiquido parte) { return ATipoCalculo.contains(parte); };
    platform::Currency valor = prod.vProd;
    // Goes through CalcularValorDescontoItem so that the relieved ICMS option applies here too.
    // For vProd 100, discount 10, vOutro 5, freight 8 and insurance 2, all flags give 105,
    // TVLFrete alone gives 110 and an empty set gives 100.
    if (inclui(TValorLiquido::TVLDesconto)) valor -= CalcularValorDescontoItem(ANFE, ANItem);
    if (inclui(TValorLiquido::TVLOutros)) valor += prod.vOutro;
    // Freight and insurance go together: either flag brings both.
    if (inclui(TValorLiquido::TVLFrete) || inclui(TValorLiquido::TVLSeguros)) valor += prod.vFrete + prod.vSeg;
    return valor;
}

platform::Currency TDAZoDFeDANFeReport::CalcularValorLiquidoItem(const nfe::TNFe& ANFE, int ANItem) const {
    return CalcularValorLiquidoItem(
        ANFE, ANItem,
        {TValorLiquido::TVLFrete, TValorLiquido::TVLDesconto, TValorLiquido::TVLOutros, TValorLiquido::TVLSeguros});
}

platform::Currency TDAZoDFeDANFeReport::CalcularValorDescontoItem(const nfe::TNFe& ANFE, int ANItem) const {
    if (!ItemValido(ANFE, ANItem)) return {};
    const nfe::TDetCollectionItem& det = ANFE.Det.Items(ANItem);
    return det.Prod.vDesc + (ExibeICMSDesoneradoComoDesconto ? det.Imposto.ICMS.vICMSDeson : platform::Currency());
}

platform::Currency TDAZoDFeDANFeReport::CalcularValorDescontoTotal(const nfe::TNFe& ANFE) const {
    const nfe::TICMSTot& total = ANFE.Total.ICMSTot;
    // Taken from the note's own totals, not summed from the items; the same option governs both,
    // which keeps item and total discounts on one basis.
    return total.vDesc + (ExibeICMSDesoneradoComoDesconto ? total.vICMSDeson : platform::Currency());
}

std::string TDAZoDFeDANFeReport::CaractereQuebraDeLinha() const {
    return FDAZoNFe ? FDAZoNFe->Configuracoes().WebServices().QuebradeLinha : "|";
}

std::string TDAZoDFeDANFeReport::CalcularSubPastaPDF(const std::string& APath) const {
    // Also keeps the Items call below from reading an empty list.
    if (!FDAZoNFe || FDAZoNFe->NotasFiscais().Count() == 0) return APath;
    int indice = FPIndexImpressaoIndividual;
    // The listed classes count from 1, so their 1 becomes index 0, while other class names use the
    // number unchanged. The number must therefore be at least 1 for a listed class, and must name
    // an existing document for all.
    if (const TDAZoDFeDANFeReport* danfe = FDAZoNFe->DANFE())
        for (std::string_view nome : kContamDeUm)
            if (danfe->ClassName() == nome) indice -= 1;
    const nfe::TNFe& nota = FDAZoNFe->NotasFiscais().Items(indice).NFe();

    TArquivosConfNFe& arquivos = FDAZoNFe->Configuracoes().Arquivos();
    const platform::TDateTime data = arquivos.EmissaoPathNFe ? nota.Ide.dEmi : platform::Now();
    std::string modelo;
    if (nota.Ide.modelo == 55) modelo = "NFe";
    if (nota.Ide.modelo == 65) modelo = "NFCe";
    // A note whose model is still 0 takes the name from the component. A model other than 55, 65
    // and 0 leaves the name empty.
    if (nota.Ide.modelo == 0) modelo = FDAZoNFe->GetNomeModeloDFe();
    // The model name is passed twice: first as the literal, blank unless AdicionarLiteral is set,
    // and last as the model itself, whatever that option says.
    return arquivos.GetPath(APath, arquivos.AdicionarLiteral ? modelo : "", nota.Emit.CNPJCPF, nota.Emit.IE, data,
                            modelo);
}

}  // namespace quorlen::nfecomp
