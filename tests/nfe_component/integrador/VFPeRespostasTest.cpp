/*
 * Checks how the validator's replies are turned into fields. Setting the text on a reply object
 * both stores it and reads it, filling the reply's own fields and a nested status block with
 * session, code and message. Later tests cover replies without the integrator's frame, the status
 * block read on its own, and a payment request read back from XML. Letter case matters in some
 * places and not in others, and the cases pin down which.
 */
#include <gtest/gtest.h>

#include <string>

#include "fiscal/nfe_component/integrador/IntegradorResposta.h"
#include "fiscal/nfe_component/integrador/VFPeLeitores.h"
#include "fiscal/nfe_component/integrador/VFPeRequisicoes.h"
#include "fiscal/nfe_component/integrador/VFPeRespostas.h"
#include "platform/Exception.h"
#include "tests/support/TestSupport.h"

namespace quorlen::nfecomp {
namespace {

std::string Retorno(const std::string& nome) {
    return test::ReadFile(test::FixturePath("nfe_component/integrador/" + nome));
}

// The replies share the same code and message and differ in the session, which ties each one to
// its own request.
void ExpectBlocoAP(const TIntegradorResposta& bloco, int32_t sessao) {
    EXPECT_EQ(bloco.Identificador, sessao);
    EXPECT_EQ(bloco.Codigo, "AP");
    EXPECT_EQ(bloco.Valor, "Arquivo processado");
}

TEST(VFPeRespostas, RepliesToTheFourRequestsAreRead) {
    TRespostaPagamento pagamento;
    pagamento.SetXML(Retorno("retorno-enviar-pagamento.xml"));
    EXPECT_EQ(pagamento.IDPagamento, 1674068);  // IdPagamento: field names in any letter case
    EXPECT_EQ(pagamento.Mensagem, "Pagamento registrado no validador");
    EXPECT_EQ(pagamento.StatusPagamento, "AGUARDANDO_PAGAMENTO");
    EXPECT_EQ(pagamento.Retorno, "");
    ExpectBlocoAP(pagamento.IntegradorResposta, 123456);

    TRespostaStatusPagamento status;
    // Read through SetAsXMLString where the others use SetXML; both fill the fields and the status
    // block.
    status.SetAsXMLString(Retorno("retorno-status-pagamento.xml"));
    EXPECT_EQ(status.Retorno, "Dados do pagamento recebidos & gravados");
    ExpectBlocoAP(status.IntegradorResposta, 654321);

    TRespostaVerificarStatusValidador verificar;
    verificar.SetXML(Retorno("retorno-verificar-status-validador.xml"));
    EXPECT_EQ(verificar.CodigoAutorizacao, "20551");
    EXPECT_EQ(verificar.Bin, "123456");
    EXPECT_EQ(verificar.DonoCartao, "MARIA DA SILVA");
    EXPECT_EQ(verificar.DataExpiracao, "12/29");
    EXPECT_EQ(verificar.InstituicaoFinanceira, "Banco Exemplo");
    EXPECT_EQ(verificar.Parcelas, 3);
    EXPECT_EQ(verificar.UltimosQuatroDigitos, 1234);
    EXPECT_EQ(verificar.CodigoPagamento, "12846");
    EXPECT_DOUBLE_EQ(verificar.ValorPagamento, 150.75);
    EXPECT_EQ(verificar.IDFila, 1674068);
    EXPECT_EQ(verificar.Tipo, "1");
    EXPECT_EQ(verificar.Retorno, "Pagamento aprovado");
    ExpectBlocoAP(verificar.IntegradorResposta, 111222);

    TRetornoRespostaFiscal fiscal;
    fiscal.SetXML(Retorno("retorno-resposta-fiscal.xml"));
    EXPECT_EQ(fiscal.IdRespostaFiscal, "98765");
    ExpectBlocoAP(fiscal.IntegradorResposta, 333444);
    // XML gives back the text exactly as it was set, not a version rebuilt from the fields.
    EXPECT_EQ(fiscal.XML(), Retorno("retorno-resposta-fiscal.xml"));

    // Clear empties what the reading filled and keeps the text.
    verificar.Clear();
    EXPECT_EQ(verificar.Bin, "");
    EXPECT_EQ(verificar.IDFila, 0);
    EXPECT_EQ(verificar.IntegradorResposta.Codigo, "");
    EXPECT_EQ(verificar.XML(), Retorno("retorno-verificar-status-validador.xml"));
}

TEST(VFPeRespostas, ABareReplyIsTheResultAsItStands) {
    struct Caso {
        const char* texto;
        const char* resultado;
        const char* codigo;
    };
    // Text that names neither the integrator nor a retorno becomes the result whole, so "98765|ok"
    // is not split at the bar. The lower-case integrador row is framed, hence the empty result,
    // but its code is empty too. An upper-case RETORNO is still found and gives "98765".
    const Caso casos[] = {
        {"Status recebido com sucesso", "Status recebido com sucesso", ""},
        {"98765|ok", "98765|ok", ""},
        // Naming the integrator, in any case, makes it a framed reply: its
        // retorno, absent here, and its status block.
        {"<integrador>98765</integrador>", "", ""},
        {"<Integrador><IntegradorResposta><Codigo>EE</Codigo><Valor>Falha</Valor></IntegradorResposta></Integrador>",
         "", "EE"},
        {"<RETORNO>98765</RETORNO>", "98765", ""},
    };
    for (const Caso& caso : casos) {
        TRespostaStatusPagamento status;
        status.SetXML(caso.texto);
        EXPECT_EQ(status.Retorno, caso.resultado) << caso.texto;
        EXPECT_EQ(status.IntegradorResposta.Codigo, caso.codigo) << caso.texto;

        // The same texts go through a second reply type, whose result lands in IdRespostaFiscal,
        // to show that both follow the same rule.
        TRetornoRespostaFiscal fiscal;
        fiscal.SetXML(caso.texto);
        EXPECT_EQ(fiscal.IdRespostaFiscal, caso.resultado) << caso.texto;
        EXPECT_EQ(fiscal.IntegradorResposta.Codigo, caso.codigo) << caso.texto;
    }
}

TEST(IntegradorResposta, ReadsTheStatusBlockOnlyInsideAnIntegradorElement) {
    // One object goes through all the steps, so each expectation also depends on what earlier
    // reads left behind: 123456 and AP at first, then 777, then EE.
    TIntegradorResposta bloco;
    bloco.LerResposta(Retorno("retorno-enviar-pagamento.xml"));
    ExpectBlocoAP(bloco, 123456);

    // No Integrador element (its name compared exactly): nothing changes.
    bloco.LerResposta("<Resposta><Codigo>EE</Codigo><Valor>x</Valor></Resposta>");
    bloco.LerResposta("<integrador><IntegradorResposta><Codigo>EE</Codigo></IntegradorResposta></integrador>");
    ExpectBlocoAP(bloco, 123456);

    // What the block lacks keeps its value; the fields inside are found in any case.
    bloco.LerResposta("<Integrador><Identificador><VALOR>777</VALOR></Identificador></Integrador>");
    EXPECT_EQ(bloco.Identificador, 777);
    EXPECT_EQ(bloco.Codigo, "AP");
    // Brings a code and a message but no Identificador, so those two are replaced and the session
    // stays 777.
    bloco.LerResposta("<Integrador><IntegradorResposta><codigo>EE</codigo><valor>Erro</valor>"
                      "</IntegradorResposta></Integrador>");
    EXPECT_EQ(bloco.Identificador, 777);
    EXPECT_EQ(bloco.Codigo, "EE");
    EXPECT_EQ(bloco.Valor, "Erro");

    // Reading never resets the block, so Clear is what keeps an old session or code from surviving
    // into the next reply when an object is reused.
    bloco.Clear();
    EXPECT_EQ(bloco.Identificador, 0);
    EXPECT_EQ(bloco.Codigo, "");
    EXPECT_EQ(bloco.Valor, "");
}

TEST(VFPeRespostas, APaymentIsReadFromPlainElements) {
    TEnviarPagamento p;
    // Set beforehand and missing from the XML, to show that reading leaves alone a field it does
    // not find.
    p.CodigoMoeda = "BRL";
    // The two amounts use different decimal separators on purpose: "1.50" reads as 1.5 and "10,5"
    // as 10.5. Some names begin in lower case, unlike the fields they fill.
    p.SetAsXMLString(
        "<Pagamento><identificador>123456</identificador>"
        "<chaveAcessoValidador>25CFE38D-3B92-46C0-91CA-CFF751A82D3D</chaveAcessoValidador>"
        "<chaveRequisicao>26359854</chaveRequisicao><Estabelecimento>10</Estabelecimento>"
        "<CNPJ>11222333000181</CNPJ><SerialPOS>POS-0042</SerialPOS>"
        "<IcmsBase>1.50</IcmsBase><ValorTotalVenda>10,5</ValorTotalVenda></Pagamento>");
    EXPECT_EQ(p.Identificador, 123456);
    EXPECT_EQ(p.ChaveAcessoValidador, "25CFE38D-3B92-46C0-91CA-CFF751A82D3D");
    EXPECT_EQ(p.ChaveRequisicao, "26359854");
    EXPECT_EQ(p.Estabelecimento, "10");
    EXPECT_EQ(p.CNPJ, "11222333000181");
    EXPECT_EQ(p.SerialPOS, "POS-0042");
    EXPECT_DOUBLE_EQ(p.IcmsBase, 1.5);
    EXPECT_DOUBLE_EQ(p.ValorTotalVenda, 10.5);
    EXPECT_EQ(p.CodigoMoeda, "BRL");

    // The identifier must be a whole number and must be present: "12A" does not convert, and a
    // text without the element is refused as well instead of being read as zero.
    for (const char* sem : {"<identificador>12A</identificador>", "<Estabelecimento>10</Estabelecimento>"})
        EXPECT_THROW(p.SetAsXMLString(sem), platform::EConvertError) << sem;
}

}  // namespace
}  // namespace quorlen::nfecomp
