/*
 * Builds the NFC-e page: one tab holding the period, number and state filters, the action buttons
 * and the result grid. The widgets are kept in members because the constructor connects handlers
 * and FormCreate fills in the dates once the page exists. Nothing here reads data or reacts to a
 * click.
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

QWidget* TfrNfeUtil::CriarPaginaNFC() {
    auto* pagina = Criar<QWidget>("pgNFC");
    pcNFC = Criar<QTabWidget>("pcNFC");
    (new QVBoxLayout(pagina))->addWidget(pcNFC);

    // Both dates are created without a value; FormCreate later copies the current month's first
    // and last day from the NF-e page.
    edNFC_DatIni = EdicaoData("edNFC_DatIni");
    edNFC_DatFim = EdicaoData("edNFC_DatFim");
    rbNFC_Reservas = Criar<QRadioButton>("rbNFC_Reservas", "Reservas");
    // Qt radio buttons start unchecked, so one is set here to give the filter a choice before the
    // first click.
    rbNFC_Reservas->setChecked(true);
    rbNFC_Fechamentos = Criar<QRadioButton>("rbNFC_Fechamentos", "Fechamentos de contas");
    edNFC_Numero = EdicaoMaiusculas("edNFC_Numero");
    ckNFC_SemCFe = Criar<QCheckBox>("ckNFC_SemCFe", "Apenas sem NFC-e relacionado");
    ckNFC_SemXML = Criar<QCheckBox>("ckNFC_SemXML", "Apenas sem XML");
    btNFC_Filtrar = BotaoAcao("btNFC_Filtrar", "Filtrar");
    btNFC_AnexarXML = BotaoAcao("btNFC_AnexarXML", "Anexar XML de\r\nNFCe");
    btNFC_AnexarXML_Cancelamento =
        BotaoAcao("btNFC_AnexarXML_Cancelamento", "Anexar XML de\r\nCancelamento\r\nde NFCe");
    btNFC_GerarChave = BotaoAcao("btNFC_GerarChave", "Simular chave\r\nde acesso");
    btNFC_CopiarChave = BotaoAcao("btNFC_CopiarChave", "Copiar chave para\r\nárea de transferência");
    btDownNFCe = BotaoAcao("btDownNFCe", "Download do XML");
    dgNFC = Grade("dgNFC");
    // Takes the filters, the buttons and the grid in that order; the members must already be
    // assigned, since their pointers are copied into the lists here.
    pcNFC->addTab(AbaGrade({ComRotulo("Data inicial", edNFC_DatIni), ComRotulo("Data final", edNFC_DatFim),
                            Coluna({rbNFC_Reservas, rbNFC_Fechamentos}), ComRotulo("Número do NFC-e", edNFC_Numero),
                            Coluna({ckNFC_SemCFe, ckNFC_SemXML})},
                           {btNFC_Filtrar, btNFC_AnexarXML, btNFC_AnexarXML_Cancelamento, btNFC_GerarChave,
                            btNFC_CopiarChave, btDownNFCe},
                           dgNFC),
                  QStringLiteral("XML NFC-e emitida"));
    return pagina;
}

}  // namespace quorlen::app
