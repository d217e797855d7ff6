/*
 * Lays out the calculator tab of an access key. The inputs for the key's parts come first, then
 * the choice of document, the masked key field, the captions of the nine parts with their digits,
 * the buttons and the explanatory text. The widgets are kept in the window's members, and the
 * layouts under the returned page make that page their parent. No key is computed and no signal is
 * connected in this code.
 */
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <array>

#include "app/janela/TfrNfeUtil.h"
#include "app/janela/WidgetsFormulario.h"

namespace quorlen::app {

namespace {

// The parts of an access key, in their order, as the calculator labels them.
constexpr std::array<const char*, 9> kPartesChave = {" cUF ", " AAMM ",   " CNPJ ", " Mod ", " Serie ",
                                                     " nNF ", " TpEmis ", " cNF ",  " cDV "};

// The widths add up to the 44 digits of the key: 2 + 4 + 14 + 2 + 3 + 9 + 1 + 8 + 1. Keep the
// order in step with kPartesChave and with the groups of zeros lbChaveDetalhes starts with.
constexpr const char* kComposicaoChave =
    "Chave de acesso (44 dígitos): cUF (2) código da UF do emitente; AAMM (4) ano e mês da emissão;\n"
    "CNPJ (14) do emitente; Mod (2) modelo do documento; Serie (3); nNF (9) número do documento;\n"
    "TpEmis (1) tipo de emissão; cNF (8) código numérico; cDV (1) dígito verificador (módulo 11).";

QLabel* ParteChave(const char* texto) {
    QLabel* parte = Rotulo(texto);
    // A label does not paint its own background by default: without this the black set below would
    // not show and the white text would stand on the page's colour.
    parte->setAutoFillBackground(true);
    QPalette cores = parte->palette();
    cores.setColor(QPalette::Window, Qt::black);
    cores.setColor(QPalette::WindowText, Qt::white);
    parte->setPalette(cores);
    return parte;
}

}  // namespace

QWidget* TfrNfeUtil::CriarAbaCalculadora() {
    auto* aba = new QWidget;
    auto* vertical = new QVBoxLayout(aba);

    edCalcUF = EdicaoMaiusculas("edCalcUF");
    edCalcUF->setMaxLength(2);
    edCalcData = Criar<QLineEdit>("edCalcData");
    edCalcCNPJ = Criar<QLineEdit>("edCalcCNPJ");
    edCalcSerieDoc = Criar<QLineEdit>("edCalcSerieDoc");
    edCalcNumeroDoc = Criar<QLineEdit>("edCalcNumeroDoc");
    edCalcCodigoDoc = Criar<QLineEdit>("edCalcCodigoDoc");
    auto* campos = new QGridLayout;
    campos->addWidget(ComRotulo("UF emitente", edCalcUF), 0, 0);
    // The date's form is only a hint beside the field; no mask or validator is set here to hold
    // the text to it.
    campos->addWidget(ComRotulo("Data de emissão", Linha({edCalcData, Rotulo("dd/mm/aaaa")})), 0, 1);
    campos->addWidget(ComRotulo("CNPJ emitente", edCalcCNPJ), 0, 2);
    campos->addWidget(ComRotulo("Série", edCalcSerieDoc), 1, 0);
    campos->addWidget(ComRotulo("Número NF-e/CFe", edCalcNumeroDoc), 1, 1);
    campos->addWidget(ComRotulo("Código", edCalcCodigoDoc), 1, 2);

    ckNFe = Criar<QRadioButton>("ckNFe", "NF-e");
    ckNFe->setChecked(true);
    ckNFCe = Criar<QRadioButton>("ckNFCe", "NFC-e");
    ckSAT = Criar<QRadioButton>("ckSAT", "SATCF-e");
    campos->addWidget(Coluna({ckNFe, ckNFCe, ckSAT}), 0, 3, 2, 1, Qt::AlignTop);
    // Column 4 holds nothing and takes the spare width, so the fields and the radio buttons stay
    // together on the left.
    campos->setColumnStretch(4, 1);
    vertical->addLayout(campos);

    edCalcChave = Criar<QLineEdit>("edCalcChave");
    edCalcChave->setInputMask(QStringLiteral("0000.0000.0000.0000.0000.0000.0000.0000.0000.0000.0000;_"));
    edCalcChave->setMaxLength(54);
    // The mask puts the dots in by itself: 44 zeros become 11 groups of four with 10 dots, the 54
    // characters of the limit above. text() gives the dots back too, so code that needs the bare
    // digits must strip them.
    edCalcChave->setText(QString(44, QChar('0')));
    edCalcChave->setMinimumWidth(edCalcChave->fontMetrics().horizontalAdvance(QString(56, QChar('0'))));
    auto* chave = new QHBoxLayout;
    chave->addWidget(Rotulo("Chave de Acesso:"));
    chave->addWidget(edCalcChave);
    chave->addStretch();
    vertical->addLayout(chave);

    auto* partes = new QHBoxLayout;
    partes->setSpacing(4);
    for (const char* parte : kPartesChave) partes->addWidget(ParteChave(parte));
    partes->addStretch();
    vertical->addLayout(partes);
    lbChaveDetalhes = Criar<QLabel>("lbChaveDetalhes", "00.0000.00000000000000.00.000.000000000.0.00000000.0");
    CorDoTexto(*lbChaveDetalhes, clBlue);
    QFont fixa = lbChaveDetalhes->font();
    fixa.setBold(true);
    lbChaveDetalhes->setFont(fixa);
    vertical->addWidget(lbChaveDetalhes);

    btCalc = BotaoAcao("btCalc", "Calcular\r\nChave de acesso");
    btProximaChave = BotaoAcao("btProximaChave", "Calcular próxima\r\nChave de acesso");
    btLimpaDados = BotaoAcao("btLimpaDados", "Limpar dados");
    btDesmembraChave = BotaoAcao("btDesmembraChave", "Desmembrar\r\nchave de acesso");
    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {btCalc, btProximaChave, btLimpaDados, btDesmembraChave}) botoes->addWidget(b);
    botoes->addStretch();
    vertical->addLayout(botoes);

    lbDefineChave = Criar<QLabel>("lbDefineChave", kComposicaoChave);
    vertical->addWidget(lbDefineChave);
    vertical->addStretch();
    return aba;
}

}  // namespace quorlen::app
