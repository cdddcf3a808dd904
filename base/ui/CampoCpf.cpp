/*
 * A line edit that checks the CPF typed when Enter, Down or Up is pressed. valido accepts blank
 * text or whatever funcoes::CpfDigitadoValido approves, and confere shows the stored message when
 * that fails. keyPressEvent then consumes the key and does not pass it to QLineEdit.
 */
#include "base/ui/CampoCpf.h"

#include "base/Documentos.h"
#include "base/TrataErrosBanco.h"

#include <QKeyEvent>

namespace registros::ui {

CampoCpf::CampoCpf(QString mensagemInvalido, QWidget* parent) : QLineEdit(parent), m_mensagem(std::move(mensagemInvalido)) {}

bool CampoCpf::valido() const
{
    // The text is trimmed, so an entry holding only spaces counts as empty and passes.
    return text().trimmed().isEmpty() || funcoes::CpfDigitadoValido(text());
}

bool CampoCpf::confere()
{
    if (valido()) return true;
    app::caixaAtencao(m_mensagem);
    return false;
}

bool CampoCpf::teclaDeSaida(int tecla)
{
    return tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Down || tecla == Qt::Key_Up;
}

void CampoCpf::keyPressEvent(QKeyEvent* e)
{
    if (teclaDeSaida(e->key()) && !confere()) {
        e->accept();  // dropped: the focus stays
        return;
    }
    QLineEdit::keyPressEvent(e);
}

}  // namespace registros::ui
