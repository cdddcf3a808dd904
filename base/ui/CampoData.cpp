/*
 * A masked date line edit. vazia, data and valida all read displayText, which still holds the
 * mask's '_' placeholders. Leaving the entry, or a caller's confere before saving, shows a
 * conversion error for an unreadable date and takes the focus back; m_conferindo makes a nested
 * confere return false without a second message. The calendar popup is built on first use and
 * reports its pick through escolhe, which sets the text and emits dataAlterada.
 */
#include "base/ui/CampoData.h"

#include "base/AppException.h"
#include "errors/Erros.h"
#include "base/ui/DMImg.h"

#include <QAction>
#include <QCalendarWidget>
#include <QFocusEvent>
#include <QLocale>
#include <QVBoxLayout>

namespace registros::ui {

namespace {
// The same format is used to parse and to write, so a date shown by setData reads back as the same
// date.
const QString kFormato = QStringLiteral("dd/MM/yyyy");
}

CampoData::CampoData(QWidget* parent) : QLineEdit(parent)
{
    // Each '9' takes a digit, and '_' marks the places not yet typed, e.g. "12/03/16__".
    setInputMask(QStringLiteral("99/99/9999;_"));
    m_acaoCalendario = addAction(app::ui::DMImg::icon(QStringLiteral("calendario")), QLineEdit::TrailingPosition);
    m_acaoCalendario->setToolTip(QStringLiteral("Calendário"));
    connect(m_acaoCalendario, &QAction::triggered, this, &CampoData::abreCalendario);
    // textEdited fires only on the user's edits, not on setText, so setData emits nothing; escolhe
    // emits dataAlterada itself.
    connect(this, &QLineEdit::textEdited, this, &CampoData::dataAlterada);
    // The width fits one digit more than a full date, plus 40 pixels for the trailing calendar
    // action.
    setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 40);
}

QString CampoData::textoDigitado() const
{
    return displayText().replace(u'_', u' ');
}

bool CampoData::vazia() const
{
    // Slashes and '_' placeholders are not digits, so "__/__/____" is empty but "1_/__/____" is
    // not.
    for (const QChar c : displayText())
        if (c.isDigit()) return false;
    return true;
}

QDate CampoData::data() const
{
    // "31/02/2016" gives an invalid date because February has no 31st, and "12/03/16__" fails
    // because yyyy needs four digits.
    return vazia() ? QDate() : QDate::fromString(displayText(), kFormato);
}

bool CampoData::valida() const
{
    return vazia() || data().isValid();
}

void CampoData::setData(const QDate& d)
{
    if (d.isValid())
        setText(d.toString(kFormato));
    else
        clear();
}

bool CampoData::confere()
{
    if (valida()) return true;
    // Showing the error or moving the focus can call confere again; that nested call returns false
    // without a second message.
    if (m_conferindo) return false;
    m_conferindo = true;
    app::AppException(this, app::ErroConversao(QStringLiteral("'%1' não é uma data válida.").arg(textoDigitado())));
    setFocus(Qt::OtherFocusReason);
    m_conferindo = false;
    return false;
}

void CampoData::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    // The window losing the focus (a message box, the calendar) is not leaving the entry.
    if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason) return;
    // A disabled, read-only or hidden window's entry is left unchecked.
    if (!isEnabled() || isReadOnly() || !window()->isVisible()) return;
    confere();
}

void CampoData::abreCalendario()
{
    if (!isEnabled() || isReadOnly()) return;
    // The popup is a child of this entry and is reused on later openings.
    if (!m_popup) {
        m_popup = new QWidget(this, Qt::Popup);
        m_popup->setObjectName(QStringLiteral("popupCalendario"));
        m_calendario = new QCalendarWidget(m_popup);
        m_calendario->setObjectName(QStringLiteral("calendario"));
        m_calendario->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
        m_calendario->setGridVisible(true);
        m_calendario->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        auto* l = new QVBoxLayout(m_popup);
        l->setContentsMargins(1, 1, 1, 1);
        l->addWidget(m_calendario);
        connect(m_calendario, &QCalendarWidget::clicked, this, &CampoData::escolhe);
        connect(m_calendario, &QCalendarWidget::activated, this, &CampoData::escolhe);
    }
    const QDate atual = data();
    // The calendar opens on the date typed, or on today when the entry is empty or invalid.
    m_calendario->setSelectedDate(atual.isValid() ? atual : QDate::currentDate());
    m_popup->adjustSize();
    // The popup is placed just below the entry, aligned with its left edge.
    m_popup->move(mapToGlobal(QPoint(0, height())));
    m_popup->show();
    m_calendario->setFocus();
}

void CampoData::escolhe(const QDate& d)
{
    // The popup is hidden before the focus comes back, so the entry's own focus handling sees the
    // user's choice.
    m_popup->hide();
    setData(d);
    setFocus(Qt::OtherFocusReason);
    emit dataAlterada();
}

}  // namespace registros::ui
