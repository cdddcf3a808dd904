#include "base/ui/FuncoesUi.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTextEdit>
#include <QToolButton>

namespace funcoes {

namespace {

enum class Modo { Consulta, Edicao };

const QColor kCinza(0xE8, 0xE8, 0xE8);

void pinta(QWidget* w, bool cinza)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, cinza ? kCinza : QApplication::palette(w).color(QPalette::Base));
    w->setPalette(p);
}

// Enabled and white, or disabled and grey.
void ativaBranco(QWidget* w, bool ativo)
{
    w->setEnabled(ativo);
    pinta(w, !ativo);
}

void limpa(QWidget* w)
{
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->clear();
    else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) p->clear();
    else if (auto* t = qobject_cast<QTextEdit*>(w)) t->clear();
}

// Picture buttons whose name (upper-cased) marks them as active only while editing.
bool nomeDeEdicao(const QString& nome)
{
    static const QStringList nomes = {QStringLiteral("BTNOK"),     QStringLiteral("BTNCANCELAR"), QStringLiteral("BTNPASTA"),
                                      QStringLiteral("BTNPASTA1"), QStringLiteral("BTNPASTA2"),   QStringLiteral("BTNPASTA3")};
    return nomes.contains(nome.toUpper());
}

void aplicaBotao(QPushButton* b, bool edicao, int tag)
{
    const QString tipo = b->property(kButtonKind).toString();
    const QString nome = b->objectName();
    if (tipo == u"BitBtn" || tipo == u"Button") {
        // A picture button is also a plain button, whose rule comes last and decides.
        if (tipo == u"BitBtn") b->setEnabled(nomeDeEdicao(nome) == edicao);
        const bool deEdicao = nome == u"btnOK" || nome == u"btncancelar";
        b->setEnabled(deEdicao == edicao);
        return;
    }
    if (tag == 66) b->setEnabled(false);
    else b->setEnabled((tag == 55) == edicao);
}

void aplica(QWidget* w, Modo modo)
{
    const bool edicao = modo == Modo::Edicao;
    const int tag = w->property(kTag).toInt();
    const bool ligado = !w->property(kDataField).toString().isEmpty();

    if (auto* data = qobject_cast<QDateTimeEdit*>(w)) {
        if (!ligado) return;
        ativaBranco(data, edicao);
        data->setReadOnly(!edicao);
    } else if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w)) {
        if (ligado && !qobject_cast<QLineEdit*>(w)) return;  // a bound memo keeps its state
        if (!ligado && tag == 99) return;                    // an entry of its own (a list search)
        ativaBranco(w, edicao);
        if (!ligado) limpa(w);
    } else if (qobject_cast<QCheckBox*>(w)) {
        w->setEnabled(edicao);
    } else if (qobject_cast<QComboBox*>(w)) {
        if (ligado) w->setEnabled(edicao);
        else if (tag == 66) ativaBranco(w, !edicao);
        else if (tag != 99) ativaBranco(w, edicao);
    } else if (qobject_cast<QToolButton*>(w)) {
        if (tag == 99 || edicao) w->setEnabled(true);
    } else if (auto* b = qobject_cast<QPushButton*>(w)) {
        aplicaBotao(b, edicao, tag);
    }
}

// Internal parts of compound widgets (the line edit inside a date edit or a combo box, the
// scroll buttons of a tab bar, the viewport of a grid) are not the window's fields.
bool parteInterna(const QWidget* w, const QWidget* janela)
{
    for (const QWidget* p = w->parentWidget(); p && p != janela; p = p->parentWidget()) {
        if (qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QComboBox*>(p) || qobject_cast<const QTabBar*>(p))
            return true;
        if (qobject_cast<const QAbstractScrollArea*>(p) && !qobject_cast<const QScrollArea*>(p)) return true;
    }
    return false;
}

void ativaItens(const QList<QAction*>& itens, bool ativa)
{
    for (QAction* a : itens) {
        if (a->isSeparator()) continue;
        a->setEnabled(ativa);
        if (QMenu* sub = a->menu()) ativaItens(sub->actions(), ativa);
    }
}

void ajustaJanelaPrincipal(QWidget* janela, bool ativa)
{
    auto* sub = qobject_cast<QMdiSubWindow*>(janela->parentWidget());
    if (!sub) return;  // a window of its own (the backdrop windows): the main window stays as it is
    auto* principal = qobject_cast<QMainWindow*>(sub->window());
    if (!principal) return;
    QMdiArea* area = sub->mdiArea();
    // Its menus: the menu bar's and the pop-up menus of its buttons (asking for the menu bar
    // would make one where there is none).
    if (auto* barra = principal->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly)) ativaItens(barra->actions(), ativa);
    for (QMenu* menu : principal->findChildren<QMenu*>()) {
        if (area && area->isAncestorOf(menu)) continue;
        ativaItens(menu->actions(), ativa);
    }
    for (QToolButton* b : principal->findChildren<QToolButton*>()) {
        if (area && area->isAncestorOf(b)) continue;
        if (b->parentWidget() && qobject_cast<QTabBar*>(b->parentWidget())) continue;
        b->setEnabled(ativa);
    }
}

void aplicaModo(QWidget* janela, Modo modo)
{
    if (!janela) return;
    for (QWidget* w : janela->findChildren<QWidget*>())
        if (!parteInterna(w, janela)) aplica(w, modo);
    ajustaJanelaPrincipal(janela, modo == Modo::Consulta);
}

}  // namespace

void ModoConsulta(QWidget* janela)
{
    aplicaModo(janela, Modo::Consulta);
}

void ModoEdicao(QWidget* janela)
{
    aplicaModo(janela, Modo::Edicao);
}

void OrdenaGrid(QAbstractItemView* grade, int coluna)
{
    if (!grade || !grade->model()) return;
    auto* linhas = dynamic_cast<SortableRows*>(grade->model());
    if (!linhas || !linhas->isOpen()) return;
    OrdenaGrid(linhas, coluna);
    const QModelIndex primeira = grade->model()->index(0, coluna);
    if (primeira.isValid()) grade->setCurrentIndex(primeira);
}

QStringList ItensMarcados(const QListWidget* lista)
{
    QStringList itens;
    if (!lista) return itens;
    for (int i = 0; i < lista->count(); ++i)
        if (lista->item(i)->checkState() == Qt::Checked) itens.append(lista->item(i)->text());
    return itens;
}

SqlCondition FiltroCheckList(const QListWidget* lista, const QString& coluna)
{
    return FiltroCheckList(ItensMarcados(lista), coluna);
}

QLineEdit* CampoData(const QString& nome, QWidget* pai)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(nome);
    e->setInputMask(QStringLiteral("99/99/9999;_"));
    e->setFixedWidth(100);
    return e;
}

QString TextoData(const QLineEdit* campo)
{
    return campo->displayText().replace(u'_', u' ');
}

}  // namespace funcoes
