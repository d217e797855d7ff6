/*
 * Builds the SAT page with two tabs: a filtered grid of issued coupons with its actions, and a
 * small form that names a batch XML file and starts its separation. The grid tab follows the same
 * plan as the NFC-e page. The constructor shows this page first, through FormCreate, and connects
 * the buttons after the page is built.
 */
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/janela/TfrNfeUtil.h"
#include "app/janela/WidgetsFormulario.h"

namespace quorlen::app {

QWidget* TfrNfeUtil::CriarPaginaSAT() {
    auto* pagina = Criar<QWidget>("pgSAT");
    pcSAT = Criar<QTabWidget>("pcSAT");
    (new QVBoxLayout(pagina))->addWidget(pcSAT);

    edSAT_DatIni = EdicaoData("edSAT_DatIni");
    edSAT_DatFim = EdicaoData("edSAT_DatFim");
    rbSAT_Reservas = Criar<QRadioButton>("rbSAT_Reservas", "Reservas");
    // Sets the starting choice of the pair, as Qt leaves radio buttons unchecked.
    rbSAT_Reservas->setChecked(true);
    rbSAT_Fechamentos = Criar<QRadioButton>("rbSAT_Fechamentos", "Fechamentos de contas");
    edSAT_Numero = EdicaoMaiusculas("edSAT_Numero");
    ckSAT_SemCFe = Criar<QCheckBox>("ckSAT_SemCFe", "Apenas sem CF-e relacionado");
    ckSAT_SemXML = Criar<QCheckBox>("ckSAT_SemXML", "Apenas sem XML");
    btSAT_Filtrar = BotaoAcao("btSAT_Filtrar", "Filtrar");
    btSAT_AnexarXML = BotaoAcao("btSAT_AnexarXML", "Anexar XML de\r\nSATCF-e");
    btSAT_AnexarXML_Cancelamento =
        BotaoAcao("btSAT_AnexarXML_Cancelamento", "Anexar XML de\r\nCancelamento\r\nde SATCF-e");
    btSAT_CopiarChave = BotaoAcao("btSAT_CopiarChave", "Copiar chave para\r\nárea de transferência");
    dgSAT = Grade("dgSAT");
    pcSAT->addTab(AbaGrade({ComRotulo("Data inicial", edSAT_DatIni), ComRotulo("Data final", edSAT_DatFim),
                            Coluna({rbSAT_Reservas, rbSAT_Fechamentos}), ComRotulo("Número do CF-e", edSAT_Numero),
                            Coluna({ckSAT_SemCFe, ckSAT_SemXML})},
                           {btSAT_Filtrar, btSAT_AnexarXML, btSAT_AnexarXML_Cancelamento, btSAT_CopiarChave}, dgSAT),
                  QStringLiteral("XML SATCF-e emitido"));

    // This tab has no grid, so its layout is put together by hand instead of through AbaGrade.
    auto* lote = new QWidget;
    auto* vertical = new QVBoxLayout(lote);
    edSAT_XMLLote = Criar<QLineEdit>("edSAT_XMLLote");
    btXMLLote = Criar<QPushButton>("btXMLLote", "...");
    btXMLLote->setFixedWidth(32);
    btSepararLote = BotaoAcao("btSepararLote", "Separar Lote");
    vertical->addWidget(ComRotulo("Nome do XML de lote de cupons SAT-CFe", Linha({edSAT_XMLLote, btXMLLote})));
    // The left alignment keeps the button at its own width; without it the layout would stretch it
    // across the tab.
    vertical->addWidget(btSepararLote, 0, Qt::AlignLeft);
    // Takes up the spare height, so that the field and the button stay at the top.
    vertical->addStretch();
    pcSAT->addTab(lote, QStringLiteral("Separar lote de SATCF-e"));
    return pagina;
}

}  // namespace quorlen::app
