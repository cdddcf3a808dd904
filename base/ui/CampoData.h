#pragma once
// The date entry of the register and repair windows: "dd/mm/aaaa" typed over a mask, or
// chosen in the calendar its button opens; it may stay empty.
//
//   auto* edData = new CampoData(this);
//   edData->setData(QDate(2016, 1, 1));
//   if (edData->vazia()) ...            // nothing typed
//   QDate d = edData->data();           // invalid when empty or not a date
//
// Leaving it (by the keyboard or a click elsewhere in the window) with a text that is no date
// ("31/02/2016", "12/03/16") shows the program's message for a date that cannot be read and
// keeps the focus in it; confere() does the same for a window about to save.

#include <QDate>
#include <QLineEdit>

class QAction;
class QCalendarWidget;

namespace registros::ui {

class CampoData : public QLineEdit {
    Q_OBJECT
public:
    explicit CampoData(QWidget* parent = nullptr);

    // The date typed; an invalid date when the entry is empty or holds no date.
    QDate data() const;
    // Shows a date; an invalid one empties the entry.
    void setData(const QDate& d);
    // Nothing typed.
    bool vazia() const;
    // Empty, or a date that exists.
    bool valida() const;
    // The text as shown, with blanks for the places not typed ("12/03/16  ").
    QString textoDigitado() const;

    // When the text is no date: the message, the focus back in the entry, false.
    bool confere();

    // The calendar button, and the calendar it opens (made when it first opens).
    QAction* acaoCalendario() const { return m_acaoCalendario; }
    void abreCalendario();
    QCalendarWidget* calendario() const { return m_calendario; }

signals:
    // The user changed the date: typed it, erased it or chose it in the calendar.
    void dataAlterada();

protected:
    void focusOutEvent(QFocusEvent* e) override;

private:
    void escolhe(const QDate& d);

    QAction* m_acaoCalendario;
    QWidget* m_popup = nullptr;
    QCalendarWidget* m_calendario = nullptr;
    bool m_conferindo = false;
};

}  // namespace registros::ui
