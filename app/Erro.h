#pragma once
// The program's own errors: a situation the user can fix (a missing configuration file, a
// folder that cannot be created), with its message in Portuguese ready to show.
//
// The error handler shows `mensagem()` as it is; `ErroConfiguracao` marks problems with
// QORN.INI and the accounting installation's folders.

#include <QByteArray>
#include <QString>

#include <exception>

namespace app {

class Erro : public std::exception {
public:
    explicit Erro(QString mensagem);
    const QString& mensagem() const { return m_mensagem; }
    const char* what() const noexcept override { return m_what.constData(); }

private:
    QString m_mensagem;
    QByteArray m_what;  // the message in UTF-8
};

// QORN.INI missing or incomplete, a folder of the installation that cannot be created, a
// folder code that makes no sense.
class ErroConfiguracao : public Erro {
public:
    using Erro::Erro;
};

}  // namespace app
