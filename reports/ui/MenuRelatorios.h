#pragma once
// The parts the report menus (monthly annexes, LC 101, regional tables) have in common: the
// " Mês de Referência " combo, the "ANEXOS" / "DEMONSTRATIVO" list with a row per report, and
// the mark a row gets once it has run.
//
//   cbMesRef = menu::criaMesReferencia(this);
//   ListView2 = menu::criaLista(QStringLiteral("ListView2"), relatorios::linhasLC101(), this);
//   connect(ListView2, &QTreeWidget::itemClicked, ...);
//   menu::monta(this, cbMesRef, ListView2);
//   ...
//   menu::marcaLinha(ListView2, linha);

#include <QString>
#include <QStringList>

#include <vector>

class QComboBox;
class QTreeWidget;
class QWidget;

namespace menu {

// The month combo: blank, "01 - Janeiro" ... "12 - Dezembro", none chosen.
QComboBox* criaMesReferencia(QWidget* pai);

// Lays the menu out: the program's band with the window's title, the box " Mês de
// Referência " holding the combo (and `outraEscolha` beside it, if any), then the list.
void monta(QWidget* janela, QComboBox* cbMesRef, QTreeWidget* lista, QWidget* outraEscolha = nullptr);

// The list of reports with its two columns, a row per (anexo, demonstrativo).
QTreeWidget* criaLista(const QString& nome, const std::vector<QStringList>& linhas, QWidget* pai);

template <class Linha>
QTreeWidget* criaLista(const QString& nome, const std::vector<Linha>& linhas, QWidget* pai)
{
    std::vector<QStringList> colunas;
    colunas.reserve(linhas.size());
    for (const Linha& l : linhas) colunas.push_back({l.anexo, l.demonstrativo});
    return criaLista(nome, colunas, pai);
}

// The row (from 0) is marked as run; outside the rows, nothing.
void marcaLinha(QTreeWidget* lista, int linha);
bool linhaMarcada(const QTreeWidget* lista, int linha);

}  // namespace menu
