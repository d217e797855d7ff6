#pragma once
// Small makers of the window's widgets: each gets the component's name as its
// objectName and the caption as the form shows it.
#include <QGroupBox>
#include <string_view>

class QBoxLayout;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace quorlen::app {

// Captions break their line at "\r\n" (or a lone "\r").
QString Legenda(std::string_view texto);

template <class W>
W* Criar(const char* nome, QWidget* pai = nullptr) {
    W* w = new W(pai);
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

template <class W>
W* Criar(const char* nome, std::string_view legenda, QWidget* pai = nullptr) {
    W* w = Criar<W>(nome, pai);
    w->setText(Legenda(legenda));
    return w;
}

QLabel* Rotulo(std::string_view texto);
// A widget with its caption above it, as the form lays its edits out.
QWidget* ComRotulo(std::string_view rotulo, QWidget* campo);
// A date edit: "dd/mm/yyyy" with a mask, whatever the system's locale.
QLineEdit* EdicaoData(const char* nome);
// An edit whose text is kept in capitals.
QLineEdit* EdicaoMaiusculas(const char* nome);
QTableView* Grade(const char* nome);
// A button tall enough for captions of up to three lines.
QPushButton* BotaoAcao(const char* nome, std::string_view legenda);

// Widgets side by side, or one below the other, without margins.
QWidget* Linha(std::initializer_list<QWidget*> widgets);
QWidget* Coluna(std::initializer_list<QWidget*> widgets);
// A page of a grid: a row of filters, a row of buttons, the grid below them.
QWidget* AbaGrade(std::initializer_list<QWidget*> filtros, std::initializer_list<QPushButton*> botoes,
                  QTableView* grade);

// A group of radio buttons of which one is chosen, laid out in columns.
class TRadioGroup : public QGroupBox {
    Q_OBJECT

public:
    TRadioGroup(const char* nome, std::string_view titulo, std::initializer_list<std::string_view> itens, int colunas);
    int ItemIndex() const;
    void SetItemIndex(int indice);

private:
    QButtonGroup* grupo_;
};

}  // namespace quorlen::app
