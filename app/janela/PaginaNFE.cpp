/*
 * Builds the NF-e page with two tabs, one for issued and one for received notes. Each tab has its
 * own period, number field, check boxes, buttons and grid, held in members with different prefixes
 * so that the two filters stay independent. The page is only laid out here; the constructor
 * connects the handlers afterwards, and FormCreate sets the dates.
 */
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/janela/TfrNfeUtil.h"
#include "app/janela/WidgetsFormulario.h"

namespace quorlen::app {

QWidget* TfrNfeUtil::CriarPaginaNFE() {
    auto* pagina = Criar<QWidget>("pgNFE");
    pcNFE = Criar<QTabWidget>("pcNFE");
    (new QVBoxLayout(pagina))->addWidget(pcNFE);

    // These two fields are the source of the starting period: FormCreate works out the month for
    // them and copies their text to the received notes, NFC-e and SAT fields.
    edNFE_DatIni = EdicaoData("edNFE_DatIni");
    edNFE_DatFim = EdicaoData("edNFE_DatFim");
    edNFE_Numero = EdicaoMaiusculas("edNFE_Numero");
    ckNOT_SemNFe = Criar<QCheckBox>("ckNOT_SemNFe", "Apenas sem NF-e relacionada");
    ckNOT_SemXML = Criar<QCheckBox>("ckNOT_SemXML", "Apenas sem XML");
    btNFE_Filtrar = BotaoAcao("btNFE_Filtrar", "Filtrar");
    btNFE_AnexarXML = BotaoAcao("btNFE_AnexarXML", "Anexar XML de\r\nNF-e");
    btNFE_AnexarXML_CartaCorrecao = BotaoAcao("btNFE_AnexarXML_CartaCorrecao", "Anexar XML de\r\nCarta de correção");
    btNFE_AnexarXML_Cancelamento = BotaoAcao("btNFE_AnexarXML_Cancelamento", "Anexar XML de\r\nCancelamento");
    btNFE_GerarChave = BotaoAcao("btNFE_GerarChave", "Simular chave\r\nde acesso");
    btNFE_CopiarChave = BotaoAcao("btNFE_CopiarChave", "Copiar chave para\r\nárea de transferência");
    dgNFE = Grade("dgNFE");
    // Added first, so it has index 0, the tab MostrarPagina selects whenever the menu opens this
    // page.
    pcNFE->addTab(AbaGrade({ComRotulo("Data inicial", edNFE_DatIni), ComRotulo("Data final", edNFE_DatFim),
                            ComRotulo("Número da NF-e", edNFE_Numero), Coluna({ckNOT_SemNFe, ckNOT_SemXML})},
                           {btNFE_Filtrar, btNFE_AnexarXML, btNFE_AnexarXML_CartaCorrecao, btNFE_AnexarXML_Cancelamento,
                            btNFE_GerarChave, btNFE_CopiarChave},
                           dgNFE),
                  QStringLiteral("XML NF-e emitida"));

    // The received notes get fields of their own, so changing this period leaves the one of the
    // issued notes as it was.
    edNOE_DatIni = EdicaoData("edNOE_DatIni");
    edNOE_DatFim = EdicaoData("edNOE_DatFim");
    edNOE_Numero = EdicaoMaiusculas("edNOE_Numero");
    ckNOE_NFeRelacionada = Criar<QCheckBox>("ckNOE_NFeRelacionada", "Apenas com NF-e relacionada");
    btNOE_Filtrar = BotaoAcao("btNOE_Filtrar", "Filtrar");
    btNOE_SalvarXML = BotaoAcao("btNOE_SalvarXML", "Salvar XMLs\rdo banco em pasta");
    dgNOE = Grade("dgNOE");
    pcNFE->addTab(AbaGrade({ComRotulo("Data inicial", edNOE_DatIni), ComRotulo("Data final", edNOE_DatFim),
                            ComRotulo("Número da NF-e", edNOE_Numero), ckNOE_NFeRelacionada},
                           {btNOE_Filtrar, btNOE_SalvarXML}, dgNOE),
                  QStringLiteral("XML NF-e recebida"));
    return pagina;
}

}  // namespace quorlen::app
