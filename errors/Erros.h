#pragma once
// The program's exception classes. What AppException shows for each is decided by its
// class (see the routing at the top of base/AppException.cpp):
//
//   fb::Error            a database error: the server's status code and its whole text
//                        (platform/db/Firebird.h)
//   app::ErroDados       an error of the data-access layer (client datasets, fields), with
//                        the layer's own English texts ("Field 'NOME' not found",
//                        "Key violation", "Field 'CPF' must have a value", ...)
//   app::ErroSemImpressora  no printer is installed or chosen as the default
//   app::ErroConversao   a typed text that is not a valid date or number
//   app::ErroConfiguracao  QORN.INI missing or incomplete, a folder of the installation that
//                        cannot be created, a folder code that makes no sense
//   app::FimDoPrograma   the program must end; the reason was already shown
//   app::Erro            any other error of the program, with its message for the user
//
// Any other std::exception is shown with its what() text.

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
    QByteArray m_what;
};

class ErroDados : public Erro {
public:
    using Erro::Erro;
};

class ErroSemImpressora : public Erro {
public:
    // The text says which printer was asked for, when one was.
    explicit ErroSemImpressora(QString detalhe = QStringLiteral("There is no default printer currently selected"));
};

class ErroConversao : public Erro {
public:
    using Erro::Erro;
};

class ErroConfiguracao : public Erro {
public:
    using Erro::Erro;
};

// Whoever catches it ends the program with a non-zero status and shows nothing more.
class FimDoPrograma : public Erro {
public:
    using Erro::Erro;
};

}  // namespace app
