#pragma once
// TDAZoDFeDANFeReport: the base of the printouts of NF-e and NFC-e documents
// (the DANFE, its events and its voided ranges). It links to an NF-e
// component, carries the print options and declares the print entry points;
// the text helpers (Manter*, Calcular*) give a concrete printout its fields
// ready to draw. The system has no concrete printout: every entry point of
// this base raises, naming itself and the object's class.
//
// The link to the NF-e component goes both ways: setting DAZoNFe here sets
// the component's DANFE to this report (and TDAZoNFe::SetDANFE sets this
// one's DAZoNFe); a report that is replaced loses its link, and whichever of
// the two is destroyed first empties the other's reference.
//
//   class TMeuDANFE : public TDAZoDFeDANFeReport {
//       std::string ClassName() const override { return "TMeuDANFE"; }
//       void ImprimirDANFEPDF(nfe::TNFe* ANFe) override { ...; FPArquivoPDF = arquivo; }
//   };
#include <cstdint>
#include <ostream>
#include <set>
#include <string>

#include "fiscal/common/conversao/Conversao.h"
#include "fiscal/nfe/modelo/NFe.h"
#include "fiscal/nfe_component/relatorios/DAZoDFeReport.h"
#include "platform/Currency.h"

namespace quorlen::nfecomp {

class TDAZoNFe;

// How the tax burden is printed.
enum class TpcnTributos { trbNenhum, trbNormal, trbSeparadamente };
// Where an item's additional information goes.
enum class TinfAdcProd { infNenhum, infDescricao, infSeparadamente };
// What an item's net value takes into account besides its product value.
enum class TValorLiquido { TVLFrete, TVLDesconto, TVLOutros, TVLSeguros };
using TValorLiquidoFlag = std::set<TValorLiquido>;

class TDAZoDFeDANFeReport : public TDAZoDFeReport {
public:
    explicit TDAZoDFeDANFeReport(platform::TDAZoComponent* AOwner = nullptr);
    ~TDAZoDFeDANFeReport() override;

    std::string ClassName() const override { return "TDAZoDFeDANFeReport"; }

    // The linked NF-e component. Linking a component of another class raises
    // EDAZoNFeException "DAZoDANFE.NFE deve ser do tipo TDAZoNFe" and keeps
    // the link as it was.
    TDAZoNFe* DAZoNFe() const { return FDAZoNFe; }
    void SetDAZoNFe(platform::TDAZoComponent* AValue);

    common::TpcnTipoImpressao TipoDANFE() const { return FTipoDANFE; }
    virtual void SetTipoDANFE(common::TpcnTipoImpressao AValue) { FTipoDANFE = AValue; }
    bool QuebraLinhaEmDetalhamentos = true;
    bool ImprimeTotalLiquido = false;
    TpcnTributos ImprimeTributos = TpcnTributos::trbNormal;
    bool ExibeICMSDesoneradoComoDesconto = false;
    bool ExibeTotalTributosItem = false;
    TinfAdcProd ExibeInforAdicProduto = TinfAdcProd::infDescricao;
    bool ImprimeCodigoEan = false;
    bool ImprimeInfContr = true;
    bool ImprimeNomeFantasia = false;
    bool ImprimeXPedNItemPed = false;
    std::string Protocolo;
    bool Cancelada = false;
    platform::Currency vTribFed;
    platform::Currency vTribEst;
    platform::Currency vTribMun;
    std::string FonteTributos;
    std::string ChaveTributos;

    // A concrete printout draws ANFe, or every document of the linked
    // component when it is null; the base raises EDAZoNFeException
    // "<entry point> não implementado em: " + ClassName().
    virtual void ImprimirDANFE(nfe::TNFe* ANFe = nullptr);
    // ImprimirDANFE with Cancelada set, cleared again afterwards whatever
    // happens.
    virtual void ImprimirDANFECancelado(nfe::TNFe* ANFe = nullptr);
    virtual void ImprimirDANFEResumido(nfe::TNFe* ANFe = nullptr);
    // The PDF variants write the file named by ArquivoPDF, or into AStream.
    virtual void ImprimirDANFEPDF(nfe::TNFe* ANFe = nullptr);
    virtual void ImprimirDANFEPDF(std::ostream& AStream, nfe::TNFe* ANFe = nullptr);
    virtual void ImprimirDANFEResumidoPDF(nfe::TNFe* ANFe = nullptr);
    virtual void ImprimirDANFEResumidoPDF(std::ostream& AStream, nfe::TNFe* ANFe = nullptr);
    // The events of the linked component's event batch.
    virtual void ImprimirEVENTO(nfe::TNFe* ANFe = nullptr);
    virtual void ImprimirEVENTOPDF(nfe::TNFe* ANFe = nullptr);
    virtual void ImprimirEVENTOPDF(std::ostream& AStream, nfe::TNFe* ANFe = nullptr);
    // The linked component's voiding request.
    virtual void ImprimirINUTILIZACAO(nfe::TNFe* ANFe = nullptr);
    virtual void ImprimirINUTILIZACAOPDF(nfe::TNFe* ANFe = nullptr);
    virtual void ImprimirINUTILIZACAOPDF(std::ostream& AStream, nfe::TNFe* ANFe = nullptr);

    // The helpers below read item indexes from 0.

    // CR LF when QuebraLinhaEmDetalhamentos, else " - ".
    virtual std::string SeparadorDetalhamentos() const;
    // The trimmed GTIN when ImprimeCodigoEan and it is neither empty nor "SEM
    // GTIN"; else the trimmed product code.
    virtual std::string ManterCodigo(const std::string& scEAN, const std::string& scProd) const;
    // The trade name when ImprimeNomeFantasia and it is given; else the name.
    virtual std::string ManterNomeImpresso(const std::string& sXNome, const std::string& sXFant) const;
    // The commercial unit, then CR LF and the taxable one when it is given.
    virtual std::string ManterUnidades(const std::string& sUCom, const std::string& sUTrib) const;
    // The commercial quantity, then CR LF and the taxable one when above 0.
    virtual std::string ManterQuantidades(double dQCom, double dQTrib = 0) const;
    // The commercial unit value, then CR LF and the taxable one when above 0.
    virtual std::string ManterValoresUnitarios(double dVCom, double dVTrib = 0) const;
    // infAdFisco without one trailing CR LF; when other observations follow
    // it (infCpl, obsFisco, procRef, obsCont), ended by the line-break
    // character.
    virtual std::string ManterInfAdFisco(const nfe::TNFe& ANFe) const;
    // "" for an empty text; else " CNPJ: " (14 characters) or " CPF: " and
    // the document under its mask.
    virtual std::string TrataDocumento(const std::string& sCNPJCPF) const;
    // With infDescricao, the item's trimmed infAdProd with the line-break
    // character (any case) turned into the separator, after one separator;
    // "" otherwise and for an index outside the items.
    virtual std::string ManterinfAdProd(const nfe::TNFe& aNFE, int inItem) const;
    // With ImprimeXPedNItemPed and an order or order item given: the order
    // and its item, on lines of their own; "" otherwise. The index must be
    // one of the items'.
    virtual std::string ManterXPedNItemPed(const nfe::TNFe& aNFE, int inItem) const;
    // infCpl.
    virtual std::string ManterInfCompl(const nfe::TNFe& ANFe) const;
    // With ImprimeInfContr, obsCont as "campo: texto" lines; obsFisco the
    // same without a switch; procRef as "PROCESSO OU ATO CONCESSÓRIO Nº: "
    // lines with their origin. Each list ends with the line-break character
    // and a blank; "" for an empty list.
    virtual std::string ManterInfContr(const nfe::TNFe& ANFe) const;
    virtual std::string ManterObsFisco(const nfe::TNFe& ANFe) const;
    virtual std::string ManterProcreferenciado(const nfe::TNFe& ANFe) const;
    // The product value, net of the discount with ImprimeTotalLiquido, as
    // ",0.00".
    virtual std::string ManterVprod(double dVProd, double dvDesc) const;
    // The CST, unless the issuer is in the simple regime (or MEI) with a CST
    // other than 02, 15, 53 and 61: then the CSOSN.
    virtual std::string ManterCst(nfe::TpcnCRT dCRT, common::TpcnCSOSNIcms dCSOSN, common::TpcnCSTIcms dCST) const;
    // The item's tax burden with ExibeTotalTributosItem (0 without), ",0.00".
    virtual std::string ManterdvTotTrib(double dvTotTrib) const;

    // xProd, infAdProd and the order of the item; "" for an index outside
    // the items.
    std::string ManterXProd(const nfe::TNFe& aNFE, int inItem) const;
    // vProd minus the discount (with the relieved ICMS when it counts as
    // discount) with TVLDesconto, plus vOutro with TVLOutros, plus freight
    // and insurance (both) with TVLFrete or TVLSeguros; 0 for an index
    // outside the items. The two-argument form takes all four.
    platform::Currency CalcularValorLiquidoItem(const nfe::TNFe& ANFE, int ANItem,
                                                const TValorLiquidoFlag& ATipoCalculo) const;
    platform::Currency CalcularValorLiquidoItem(const nfe::TNFe& ANFE, int ANItem) const;
    // The item's vDesc, with its relieved ICMS when ExibeICMSDesoneradoComoDesconto;
    // 0 for an index outside the items.
    platform::Currency CalcularValorDescontoItem(const nfe::TNFe& ANFE, int ANItem) const;
    // The note's vDesc, with vICMSDeson when ExibeICMSDesoneradoComoDesconto.
    platform::Currency CalcularValorDescontoTotal(const nfe::TNFe& ANFE) const;
    // The linked component's line-break text; "|" without a link.
    std::string CaractereQuebraDeLinha() const;

    // With a linked component that holds documents: APath with the
    // component's folder rules (Arquivos.GetPath) for the document being
    // printed, dated by its emission (Arquivos.EmissaoPathNFe) or today.
    std::string CalcularSubPastaPDF(const std::string& APath) const override;

protected:
    void Notification(platform::TDAZoComponent* AComponent) override;

private:
    [[noreturn]] void NaoImplementado(const std::string& AEntrada) const;

    // The link is kept as a component reference: the NF-e component's header
    // includes this one.
    platform::ComponentLink<platform::TDAZoComponent> FVinculo{*this};
    TDAZoNFe* FDAZoNFe = nullptr;
    common::TpcnTipoImpressao FTipoDANFE = common::TpcnTipoImpressao::tiRetrato;
};

}  // namespace quorlen::nfecomp
