/*
 * Checks the XML commands written for the four validator requests. Each request is a plain object
 * filled field by field, and its text is compared with an indented fixture folded onto one line.
 * Writers are also run directly where their alert list matters, since AsXMLString gives only the
 * text. Two tests switch the process to a Brazilian locale to show which numbers keep a decimal
 * point.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "fiscal/nfe_component/integrador/VFPeEscritores.h"
#include "fiscal/nfe_component/integrador/VFPeRequisicoes.h"
#include "tests/support/TestSupport.h"

namespace quorlen::nfecomp {
namespace {

using ::testing::HasSubstr;

constexpr const char* kChaveValidador = "25CFE38D-3B92-46C0-91CA-CFF751A82D3D";

// The fixtures are indented for reading; the writer puts everything on one line.
std::string UmaLinha(const std::string& texto) {
    std::string linha;
    // True while only spaces have been seen since the last line break. Those are dropped, but
    // spaces after the first other character stay: "ab", a break and "  c d" give "abc d".
    bool inicioLinha = true;
    for (char c : texto) {
        if (c == '\n' || c == '\r') {
            inicioLinha = true;
        } else if (!(inicioLinha && c == ' ')) {
            inicioLinha = false;
            linha += c;
        }
    }
    return linha;
}

std::string Golden(const std::string& nome) {
    return UmaLinha(test::ReadFile(test::FixturePath("nfe_component/integrador/" + nome)));
}

// The value of a parameter as written.
std::string ValorDoParametro(const std::string& xml, const std::string& nome) {
    // Matches the exact, case-sensitive name. A parameter that is not there gives "(ausente)", so
    // it cannot be mistaken for an empty value; entities in the value are left as written.
    const std::string abre = "<Nome>" + nome + "</Nome><Valor>";
    const size_t inicio = xml.find(abre);
    if (inicio == std::string::npos) return "(ausente)";
    const size_t valor = inicio + abre.size();
    return xml.substr(valor, xml.find("</Valor>", valor) - valor);
}

// The numbers must not follow the process locale, whose decimal separator is
// a comma in the stores that run this.
class LocaleBrasileiro {
public:
    // Passing null only queries the locale. The answer is copied into a string because the next
    // setlocale call may overwrite the buffer it points to.
    LocaleBrasileiro() : anterior_(std::setlocale(LC_ALL, nullptr)) { std::setlocale(LC_ALL, "pt_BR.UTF-8"); }
    // The locale belongs to the whole process, so leaving it changed would affect the tests that
    // run afterwards.
    ~LocaleBrasileiro() { std::setlocale(LC_ALL, anterior_.c_str()); }

private:
    std::string anterior_;
};

// A complete payment, with no required value empty, so a test can spoil one field and know that
// any alert comes from it.
TEnviarPagamento Pagamento() {
    TEnviarPagamento p;
    p.Identificador = 123456;
    p.ChaveAcessoValidador = kChaveValidador;
    p.ChaveRequisicao = "26359854-5698-1365-9856-965478231456";
    p.Estabelecimento = "10";
    p.SerialPOS = "POS-0042";
    p.CNPJ = "11222333000181";
    p.IcmsBase = 1.5;
    // Has more decimals than the two normally written, so the golden text also fixes how the total
    // is rounded.
    p.ValorTotalVenda = 1234.567;
    p.HabilitarMultiplosPagamentos = true;
    p.HabilitarControleAntiFraude = false;
    p.CodigoMoeda = "BRL";
    p.EmitirCupomNFCE = false;
    p.OrigemPagamento = "Mesa 7 & Balcão";
    return p;
}

TEST(VFPeRequisicoes, EachRequestIsWrittenAsItsGoldenCommand) {
    LocaleBrasileiro locale;

    TStatusPagamento status;
    status.Identificador = 654321;
    status.ChaveAcessoValidador = kChaveValidador;
    status.CodigoAutorizacao = "20551";
    status.Bin = "123456";
    // Quotes and accented capitals pass through the writer's text handling here.
    status.DonoCartao = "JOSÉ \"ZÉ\" CONCEIÇÃO";
    status.DataExpiracao = "12/29";
    status.InstituicaoFinanceira = "Banco Exemplo";
    status.Parcelas = 3;
    status.CodigoPagamento = "12846";
    status.ValorPagamento = 150;
    status.IDFila = 1674068;
    status.Tipo = "1";
    status.UltimosQuatroDigitos = 1234;

    TVerificarStatusValidador verificar;
    verificar.Identificador = 111222;
    verificar.ChaveAcessoValidador = kChaveValidador;
    verificar.IDFila = 1674068;
    verificar.CNPJ = "11222333000181";

    TRespostaFiscal fiscal;
    fiscal.Identificador = 333444;
    fiscal.ChaveAcessoValidador = kChaveValidador;
    fiscal.IDFila = 1674068;
    fiscal.ChaveAcesso = "35240312345678000195550010000001231123456789";
    fiscal.Nsu = "000123";
    fiscal.NumerodeAprovacao = "20551";
    fiscal.Bandeira = "CREDITO A";
    fiscal.Adquirente = "ADQUIRENTE B";
    fiscal.CNPJ = "11222333000181";
    fiscal.ImpressaoFiscal = "Via do cliente <1>";
    fiscal.NumeroDocumento = "123";

    EXPECT_EQ(Pagamento().AsXMLString(), Golden("enviar-pagamento.xml"));
    EXPECT_EQ(status.AsXMLString(), Golden("status-pagamento.xml"));
    EXPECT_EQ(verificar.AsXMLString(), Golden("verificar-status-validador.xml"));
    EXPECT_EQ(fiscal.AsXMLString(), Golden("resposta-fiscal.xml"));

    // Run directly because AsXMLString does not show alerts: a complete request must return true
    // and leave the list empty.
    TRespostaFiscalW escritor(fiscal);
    EXPECT_TRUE(escritor.GerarXml());
    EXPECT_TRUE(escritor.Gerador.ListaDeAlertas.empty());
}

TEST(VFPeRequisicoes, AnEmptyRequiredValueIsWrittenEmptyWithAnAlert) {
    TEnviarPagamento p = Pagamento();
    p.ChaveRequisicao.clear();
    TEnviarPagamentoW escritor(p);

    // False reports that an alert was raised, not that writing failed: the text is complete and
    // holds an empty Valor element.
    EXPECT_FALSE(escritor.GerarXml());
    EXPECT_THAT(escritor.Gerador.ArquivoFormatoXML,
                HasSubstr("<Parametro><Nome>ChaveRequisicao</Nome><Valor/></Parametro>"));
    ASSERT_EQ(escritor.Gerador.ListaDeAlertas.size(), 1u);
    EXPECT_THAT(escritor.Gerador.ListaDeAlertas[0], HasSubstr("Valor do Parâmetro"));
    EXPECT_THAT(escritor.Gerador.ListaDeAlertas[0], HasSubstr("Nenhum valor informado"));
    // The request still gives its XML, the alert notwithstanding.
    EXPECT_EQ(p.AsXMLString(), escritor.Gerador.ArquivoFormatoXML);

    // Writing again starts from a clean alert list.
    p.ChaveRequisicao = "26359854-5698-1365-9856-965478231456";
    // The same writer sees the key restored after it was built, so it reads the request at each
    // GerarXml and not a copy taken earlier. The request must therefore outlive its writer.
    EXPECT_TRUE(escritor.GerarXml());
}

TEST(VFPeRequisicoes, TheTotalGoesAsFloatTextOnlyForTheFixedValidatorKey) {
    LocaleBrasileiro locale;
    struct Caso {
        std::string chave;
        double total;
        const char* escrito;
    };
    // With the fixed key the total follows the locale and has no padding: 10.5 becomes "10,5" and
    // 7 stays "7". With other keys it has a point and two decimals, "10.50", even under the
    // Brazilian locale.
    const Caso casos[] = {
        {std::string(kChaveValidadorTotalTexto), 10.5, "10,5"},
        {std::string(kChaveValidadorTotalTexto), 1234.25, "1234,25"},
        {std::string(kChaveValidadorTotalTexto), 7, "7"},
        {kChaveValidador, 10.5, "10.50"},
        // Compared exactly: the same key in lower case is another validator.
        {"7a41d0e9-c865-4f17-b2e3-9d04a6f8c15b", 10.5, "10.50"},
    };
    for (const Caso& caso : casos) {
        TEnviarPagamento p = Pagamento();
        p.ChaveAcessoValidador = caso.chave;
        p.ValorTotalVenda = caso.total;
        EXPECT_EQ(ValorDoParametro(p.AsXMLString(), "ValorTotalVenda"), caso.escrito)
            << caso.chave << " " << caso.total;
    }
}

TEST(VFPeRequisicoes, ClearOfAPaymentKeepsThePointOfSaleSettings) {
    TEnviarPagamento p = Pagamento();
    // Pagamento sets this to false, which a reset could also produce; true shows that Clear really
    // leaves it alone.
    p.EmitirCupomNFCE = true;
    p.Clear();

    // What belongs to one sale is emptied, while the flags, the currency and the origin stay, so
    // the object can serve the next sale without being configured again.
    EXPECT_EQ(p.Identificador, 0);
    EXPECT_EQ(p.ChaveAcessoValidador, "");
    EXPECT_EQ(p.ChaveRequisicao, "");
    EXPECT_EQ(p.Estabelecimento, "");
    EXPECT_EQ(p.SerialPOS, "");
    EXPECT_EQ(p.CNPJ, "");
    EXPECT_EQ(p.IcmsBase, 0);
    EXPECT_EQ(p.ValorTotalVenda, 0);
    EXPECT_TRUE(p.HabilitarMultiplosPagamentos);
    EXPECT_FALSE(p.HabilitarControleAntiFraude);
    EXPECT_TRUE(p.EmitirCupomNFCE);
    EXPECT_EQ(p.CodigoMoeda, "BRL");
    EXPECT_EQ(p.OrigemPagamento, "Mesa 7 & Balcão");
}

}  // namespace
}  // namespace quorlen::nfecomp
