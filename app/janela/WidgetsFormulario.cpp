/*
 * Builds the form's widgets, from single labels and edits up to a whole grid page. Captions pass
 * through Legenda, which turns their line breaks into Qt's, and BotaoAcao counts those breaks to
 * size a button. Linha and Coluna share one helper that puts widgets into a margin-free box, while
 * AbaGrade evens out the button heights before stacking filters, buttons and grid. Widgets come
 * back without a parent until a layout or the caller takes them.
 */
#include "app/janela/WidgetsFormulario.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>
#include <QValidator>
#include <algorithm>

namespace quorlen::app {

namespace {

class ValidadorMaiusculas final : public QValidator {
public:
    using QValidator::QValidator;
    // Rewrites the text in place and accepts everything, so typed and pasted letters become
    // capitals and no input is refused.
    State validate(QString& input, int&) const override {
        input = input.toUpper();
        return Acceptable;
    }
};

}  // namespace

QString Legenda(std::string_view texto) {
    QString legenda = QString::fromUtf8(texto.data(), static_cast<qsizetype>(texto.size()));
    // The pair must go first: replacing lone CRs first would turn "A\r\nB" into two line breaks
    // instead of one.
    return legenda.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QChar('\r'), QChar('\n'));
}

QLabel* Rotulo(std::string_view texto) { return new QLabel(Legenda(texto)); }

QWidget* ComRotulo(std::string_view rotulo, QWidget* campo) {
    auto* caixa = new QWidget;
    auto* layout = new QVBoxLayout(caixa);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    QLabel* legenda = Rotulo(rotulo);
    legenda->setBuddy(campo);
    layout->addWidget(legenda);
    layout->addWidget(campo);
    return caixa;
}

QLineEdit* EdicaoData(const char* nome) {
    auto* edit = Criar<QLineEdit>(nome);
    // In Qt's mask 0 is an optional digit and 9 a required one, so the year needs all four; blanks
    // show as "_".
    edit->setInputMask(QStringLiteral("00/00/9999;_"));
    edit->setMaxLength(10);
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 16);
    return edit;
}

QLineEdit* EdicaoMaiusculas(const char* nome) {
    auto* edit = Criar<QLineEdit>(nome);
    edit->setValidator(new ValidadorMaiusculas(edit));
    return edit;
}

QTableView* Grade(const char* nome) {
    auto* grade = Criar<QTableView>(nome);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setTabKeyNavigation(false);
    return grade;
}

QPushButton* BotaoAcao(const char* nome, std::string_view legenda) {
    auto* botao = Criar<QPushButton>(nome, legenda);
    const int linhas = static_cast<int>(botao->text().count(QChar('\n'))) + 1;
    // Short captions still get the height of two lines. With a line spacing of 15, one line gives
    // 15 * 2 + 14 = 44 and three lines give 59.
    botao->setMinimumHeight(botao->fontMetrics().lineSpacing() * std::max(linhas, 2) + 14);
    botao->setMinimumWidth(botao->sizeHint().width() + 8);
    return botao;
}

namespace {

QWidget* Alinhar(QBoxLayout* layout, std::initializer_list<QWidget*> widgets) {
    auto* caixa = new QWidget;
    // The box takes ownership of the layout, so each call needs a fresh one.
    caixa->setLayout(layout);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* w : widgets) layout->addWidget(w);
    return caixa;
}

}  // namespace

QWidget* Linha(std::initializer_list<QWidget*> widgets) { return Alinhar(new QHBoxLayout, widgets); }

QWidget* Coluna(std::initializer_list<QWidget*> widgets) { return Alinhar(new QVBoxLayout, widgets); }

QWidget* AbaGrade(std::initializer_list<QWidget*> filtros, std::initializer_list<QPushButton*> botoes,
                  QTableView* grade) {
    auto* aba = new QWidget;
    auto* vertical = new QVBoxLayout(aba);
    auto* linhaFiltros = new QHBoxLayout;
    linhaFiltros->setSpacing(16);
    for (QWidget* f : filtros) linhaFiltros->addWidget(f, 0, Qt::AlignTop);
    linhaFiltros->addStretch();
    auto* linhaBotoes = new QHBoxLayout;
    int altura = 0;
    // The tallest button must be known before any is changed: minimum heights of 44 and 59 both
    // end up as 59.
    for (QPushButton* b : botoes) altura = std::max(altura, b->minimumHeight());
    for (QPushButton* b : botoes) {
        b->setMinimumHeight(altura);
        linhaBotoes->addWidget(b);
    }
    linhaBotoes->addStretch();
    vertical->addLayout(linhaFiltros);
    vertical->addLayout(linhaBotoes);
    vertical->addWidget(grade, 1);
    return aba;
}

TRadioGroup::TRadioGroup(const char* nome, std::string_view titulo, std::initializer_list<std::string_view> itens,
                         int colunas)
    : grupo_(new QButtonGroup(this)) {
    setObjectName(QString::fromLatin1(nome));
    setTitle(Legenda(titulo));
    auto* grade = new QGridLayout(this);
    int indice = 0;
    for (std::string_view item : itens) {
        auto* opcao = new QRadioButton(Legenda(item), this);
        grupo_->addButton(opcao, indice);
        // Fills row by row: with 3 columns, item 4 goes to row 1, column 1. colunas must be above
        // zero.
        grade->addWidget(opcao, indice / colunas, indice % colunas);
        ++indice;
    }
}

// Gives the zero-based position of the chosen item, or -1 while none is chosen.
int TRadioGroup::ItemIndex() const { return grupo_->checkedId(); }

void TRadioGroup::SetItemIndex(int indice) {
    // An index without a button is ignored, so passing -1 does not clear the choice.
    if (QAbstractButton* opcao = grupo_->button(indice)) opcao->setChecked(true);
}

}  // namespace quorlen::app
