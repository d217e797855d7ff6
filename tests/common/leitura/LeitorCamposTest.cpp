// The one pass over a group's elements must give each field the element the
// field reader's own look finds: the first of its name in document order,
// whatever the case of its letters, nested groups included, what comments
// and CDATA sections hold never.
#include "fiscal/common/leitura/LeitorCampos.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fiscal/common/leitura/LeitorElementos.h"
#include "fiscal/common/leitura/LeitorTexto.h"

using quorlen::common::PrimeiroCampo;
using quorlen::common::TNomesDeCampos;
using quorlen::common::TTextoLeitor;

TEST(TNomesDeCampos, GivesEachFieldTheElementTheFieldReaderFinds) {
    // Names spelled as tables spell them, one a prefix of another and one
    // told apart from another by case only.
    const std::vector<std::string> nomes = {"vBC", "vBCST", "CST", "orig", "xProdutoComNomeLongo", "pICMS", "qCom"};
    TNomesDeCampos tabela;
    tabela.Reservar(nomes.size());
    std::vector<size_t> numeros;
    for (const std::string& nome : nomes) numeros.push_back(tabela.Incluir(nome));
    EXPECT_EQ(tabela.Incluir("VBC"), numeros[0]);
    EXPECT_EQ(tabela.Incluir(" "), TNomesDeCampos::kSemNome);

    const TTextoLeitor documento(
        std::string("<doc><g><orig>0</orig><VBC>1</VBC><vbcst>2</vbcst ><CST>00</CST><vBC>9</vBC></g>"
                    "<g><x><vBC>3</vBC></x><vBC>4</vBC><!-- <pICMS>5</pICMS> --><pICMS><![CDATA[<vBCST>]]>6</pICMS></g>"
                    "<g><xProdutoComNomeLongo>a</xProdutoComNomeLongo><xProdutoComNomeLongX>b</xProdutoComNomeLongX>"
                    "<qCom >7</qCom\t\n><qCom:x>8</qCom:x><CST/></g>"
                    "<g><vBC\n a=\"1\">11</vBC><orig>1<orig>2</orig></orig></g><g/></doc>"));
    for (const TTextoLeitor& grupo : quorlen::common::ElementosNomeados(documento, "g")) {
        std::vector<uint32_t> elementos(tabela.size());
        tabela.Localizar(grupo, elementos);
        for (size_t i = 0; i < nomes.size(); ++i)
            EXPECT_EQ(elementos[numeros[i]], PrimeiroCampo(grupo, nomes[i])) << grupo << " | " << nomes[i];
    }
}
