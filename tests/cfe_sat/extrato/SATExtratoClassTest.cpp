// The receipt printer base: the documents it prepares, the QR code's text and
// message, its PDF folder and its link with the SAT component.
#include "fiscal/cfe_sat/extrato/SATExtratoClass.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "fiscal/cfe_sat/sat/SAT.h"
#include "platform/DateTime.h"
#include "tests/cfe_sat/sat/SatNoEmulador.h"
#include "tests/cfe_sat/support/ExtratoGravador.h"
#include "tests/support/ProcessGuards.h"

namespace quorlen::test {
namespace {

using sat::TDAZoSAT;
using sat::TDAZoSATExtratoLayOut;

// The coupons with state code 35 must get this text. It is compared exactly, so the two spaces
// before the quoted name are part of it.
const std::string kMsgSP =
    "Consulte o QR Code pelo aplicativo  \"De olho na nota\", disponível na AppStore (Apple) e PlayStore (Android)";
const std::string kMsgOutras =
    "Consulte o QR Code pelo aplicativo  \"Sua Nota Tem Valor\", disponível na AppStore (Apple) e PlayStore "
    "(Android)";

// The recorded requests are compared by address, which shows that the printer hands on the
// component's own documents and not equal copies. An argument that is given always wins over the
// component's document.
TEST(TDAZoSATExtratoClass, DocumentsNotGivenAreTheSatComponents) {
    TDAZoSAT sat;
    ExtratoGravador extrato;
    extrato.SetDAZoSAT(&sat);
    sat::TCFe outro;
    sat::TCFeCanc outroCanc;
    std::ostringstream saida;

    extrato.ImprimirExtrato();
    extrato.ImprimirExtratoResumido(&outro);
    // The two documents are filled in separately: the null coupon becomes the component's while
    // the given cancellation stays.
    extrato.ImprimirExtratoCancelamento(nullptr, &outroCanc);
    // Here the cancellation is the one left out, so the given coupon is paired with the
    // component's cancellation.
    extrato.ImprimirExtratoCancelamento(saida, &outro);

    ASSERT_EQ(extrato.pedidos.size(), 4u);
    const auto& p = extrato.pedidos;
    EXPECT_EQ(p[0].layout, TDAZoSATExtratoLayOut::lCompleto);
    EXPECT_EQ(p[0].cfe, &sat.CFe());
    EXPECT_EQ(p[0].stream, nullptr);
    EXPECT_EQ(p[1].layout, TDAZoSATExtratoLayOut::lResumido);
    EXPECT_EQ(p[1].cfe, &outro);
    EXPECT_EQ(p[2].layout, TDAZoSATExtratoLayOut::lCancelamento);
    EXPECT_EQ(p[2].cfe, &sat.CFe());
    EXPECT_EQ(p[2].cfeCanc, &outroCanc);
    EXPECT_EQ(p[3].cfe, &outro);
    EXPECT_EQ(p[3].cfeCanc, &sat.CFeCanc());
    EXPECT_EQ(p[3].stream, &saida);
}

TEST(TDAZoSATExtratoClass, WithoutASatComponentOnlyGivenDocumentsPrint) {
    ExtratoGravador extrato;
    sat::TCFe cfe;
    sat::TCFeCanc canc;
    extrato.ImprimirExtrato(&cfe);
    extrato.ImprimirExtratoCancelamento(&cfe, &canc);
    EXPECT_EQ(extrato.pedidos.size(), 2u);

    // Gives the refusal as text, or an empty string when nothing was thrown. EDAZoSATErro is
    // caught first and returns its own name, so a match with the message below also proves that
    // the error was not of that class.
    const auto recusa = [](auto acao) -> std::string {
        try {
            acao();
        } catch (const sat::EDAZoSATErro&) {
            return "EDAZoSATErro";
        } catch (const platform::Exception& e) {
            return e.what();
        }
        return "";
    };
    EXPECT_EQ(recusa([&] { extrato.ImprimirExtrato(); }), "Componente DAZoSAT não atribuído");
    // One missing document is enough to refuse, even though the coupon itself is given.
    EXPECT_EQ(recusa([&] { extrato.ImprimirExtratoCancelamento(&cfe); }), "Componente DAZoSAT não atribuído");
    // The count is still 2, so the refused calls recorded no request.
    EXPECT_EQ(extrato.pedidos.size(), 2u);
}

// The message is chosen at the first print and then kept: with 35 followed by 33 the text for 35
// stays, and with 0 followed by 35 the general one stays.
TEST(TDAZoSATExtratoClass, TheQrCodeMessageFollowsTheFirstCouponsState) {
    const struct {
        int32_t primeiro, segundo;
        const std::string& mensagem;
    } casos[] = {{35, 33, kMsgSP}, {33, 35, kMsgOutras}, {0, 35, kMsgOutras}};
    for (const auto& caso : casos) {
        ExtratoGravador extrato;
        sat::TCFe cfe;
        cfe.ide.cUF = caso.primeiro;
        extrato.ImprimirExtrato(&cfe);
        cfe.ide.cUF = caso.segundo;
        extrato.ImprimirExtratoResumido(&cfe);
        EXPECT_EQ(extrato.MsgAppQRCode, caso.mensagem) << caso.primeiro;
    }
    // A text set before printing is not replaced, not even by a coupon of state 35.
    ExtratoGravador proprio;
    proprio.MsgAppQRCode = "Consulte no portal";
    sat::TCFe cfe;
    cfe.ide.cUF = 35;
    proprio.ImprimirExtrato(&cfe);
    EXPECT_EQ(proprio.MsgAppQRCode, "Consulte no portal");
}

// The Brazilian locale writes decimals with a comma, so a value formatted through the locale would
// give 1234,50 and fail here.
TEST(TDAZoSATExtratoClass, QrCodeContentWritesTheValueWithAPointWhateverTheLocale) {
    LocaleGuard local("pt_BR.UTF-8");
    sat::TDAZoSATExtratoClass extrato;
    const platform::TDateTime momento = platform::EncodeDateTime(2024, 3, 15, 9, 5, 7, 0);
    EXPECT_EQ(extrato.CalcularConteudoQRCode("35240330291465000100599000040190000457316509", momento, 1234.5,
                                             " 12345678909 ", "QUJD"),
              "35240330291465000100599000040190000457316509|20240315090507|1234.50|12345678909|QUJD");
    // 0.005 is rounded up to 0.01, and the empty customer and signature keep their separators,
    // hence the two bars at the end.
    EXPECT_EQ(extrato.CalcularConteudoQRCode("1", momento, 0.005, "", ""), "1|20240315090507|0.01||");
}

TEST(TDAZoSATExtratoClass, ReceiptPdfsGoToASatFolderWhenAskedTo) {
    ProgramFolderGuard programa("/opt/quorlen");
    sat::TDAZoSATExtratoClass extrato;
    EXPECT_EQ(extrato.PathPDF(), "/opt/quorlen/pdf/");
    // The flag acts when the path is read, so it also adds the SAT folder to a path set
    // afterwards. Spaces around that path are dropped and the closing slash is added.
    extrato.UsaSeparadorPathPDF = true;
    EXPECT_EQ(extrato.PathPDF(), "/opt/quorlen/pdf/SAT/");
    extrato.SetPathPDF(" /srv/extratos ");
    EXPECT_EQ(extrato.PathPDF(), "/srv/extratos/SAT/");
}

TEST(TDAZoSATExtratoClass, LinkingEitherSideLinksBothAndASecondPrinterUnlinksTheFirst) {
    TDAZoSAT sat;
    sat::TDAZoSATExtratoClass primeiro;
    sat::TDAZoSATExtratoClass segundo;

    sat.SetExtrato(&primeiro);
    EXPECT_EQ(primeiro.DAZoSAT(), &sat);
    // Taking over the component from the printer's side must also clear the first printer's
    // reference, otherwise two printers would claim one component.
    segundo.SetDAZoSAT(&sat);
    EXPECT_EQ(sat.Extrato(), &segundo);
    EXPECT_EQ(primeiro.DAZoSAT(), nullptr);
    sat.SetExtrato(&primeiro);
    EXPECT_EQ(segundo.DAZoSAT(), nullptr);
    EXPECT_EQ(primeiro.DAZoSAT(), &sat);
    primeiro.SetDAZoSAT(nullptr);
    EXPECT_EQ(sat.Extrato(), nullptr);
}

TEST(TDAZoSATExtratoClass, WhicheverSideIsDestroyedFirstEmptiesTheOthersReference) {
    auto sat = std::make_unique<TDAZoSAT>();
    auto extrato = std::make_unique<sat::TDAZoSATExtratoClass>();
    extrato->SetDAZoSAT(sat.get());
    // Destroying the component first must leave null in the printer, not a dangling pointer, so
    // printing without a document is refused with an exception.
    sat.reset();
    EXPECT_EQ(extrato->DAZoSAT(), nullptr);
    EXPECT_THROW(extrato->ImprimirExtrato(), platform::Exception);

    sat = std::make_unique<TDAZoSAT>();
    sat->SetExtrato(extrato.get());
    // The same in the other order: the component forgets the destroyed printer and reports that
    // none is associated.
    extrato.reset();
    EXPECT_EQ(sat->Extrato(), nullptr);
    EXPECT_EQ(Erro([&] { sat->ImprimirExtrato(); }), "Nenhum componente \"DAZoSATExtrato\" associado");
}

}  // namespace
}  // namespace quorlen::test
