/*
 * Keeps a ModalResult beside QDialog's own result: every way of ending the window (accept, reject,
 * a button's result) goes through done, which records the code, and exec reports that record
 * instead of Accepted or Rejected.
 */
#include "base/ui/JanelaModal.h"

#include "base/ui/Estilo.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

namespace app::ui {

JanelaModal::JanelaModal(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags)
{
    estilo::aplica();
}

void JanelaModal::setModalResult(ModalResult r)
{
    m_resultado = r;
    // None only stores the value; the window stays open.
    if (r != ModalResult::None) done(static_cast<int>(r));
}

void JanelaModal::defineResultado(QAbstractButton* botao, ModalResult r)
{
    connect(botao, &QAbstractButton::clicked, this, [this, r] { setModalResult(r); });
}

ModalResult JanelaModal::executa()
{
    return static_cast<ModalResult>(exec());
}

int JanelaModal::exec()
{
    // Reset so a second run never reports the first run's result.
    m_resultado = ModalResult::None;
    const int r = QDialog::exec();
    // A loop that ended with None's value was given no result, so it counts as Cancel.
    if (r == static_cast<int>(ModalResult::None)) m_resultado = ModalResult::Cancel;
    return static_cast<int>(m_resultado);
}

void JanelaModal::done(int r)
{
    m_resultado = static_cast<ModalResult>(r);
    QDialog::done(r);
}

void JanelaModal::accept()
{
    done(static_cast<int>(ModalResult::Ok));
}

void JanelaModal::reject()
{
    done(static_cast<int>(ModalResult::Cancel));
}

void JanelaModal::centraNaTela()
{
    // Falls back to the active window, then the primary screen; with no screen the window stays
    // put.
    QWidget* ref = parentWidget() ? parentWidget()->window() : QApplication::activeWindow();
    QScreen* tela = ref ? ref->screen() : QGuiApplication::primaryScreen();
    if (!tela) return;
    const QRect area = tela->availableGeometry();
    QRect r = frameGeometry();
    r.moveCenter(area.center());
    move(r.topLeft());
}

ModalResult resultadoDe(const QDialog& d, int retornoExec)
{
    // A JanelaModal answers with its recorded result and ignores retornoExec.
    if (const auto* j = qobject_cast<const JanelaModal*>(&d)) return j->modalResult();
    return retornoExec == QDialog::Accepted ? ModalResult::Ok : ModalResult::Cancel;
}

}  // namespace app::ui
