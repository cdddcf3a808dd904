#pragma once
// At most n characters typed in an entry, while a longer text the record holds is still shown
// whole (and can be shortened); a line edit's maximum length would cut it.
//
//   edUnidade->setValidator(new LimiteDigitacao(edUnidade, 5));

#include <QLineEdit>
#include <QValidator>

namespace registros::ui {

class LimiteDigitacao : public QValidator {
public:
    LimiteDigitacao(QLineEdit* entrada, int limite) : QValidator(entrada), m_limite(limite), m_anterior(entrada->text().size())
    {
        // What the entry held before the change being checked (the entry already holds the new text).
        connect(entrada, &QLineEdit::textChanged, this, [this](const QString& t) { m_anterior = t.size(); });
    }

    State validate(QString& texto, int&) const override
    {
        return texto.size() <= m_limite || texto.size() <= m_anterior ? Acceptable : Invalid;
    }

private:
    int m_limite;
    qsizetype m_anterior;
};

}  // namespace registros::ui
