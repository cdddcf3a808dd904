/*
 * Builds DataSetError, gives each kind its Portuguese text, and sends database and grid-input
 * errors to handlers the program installs at run time. Each handler is a function-local static
 * std::function, created empty on first use. While a handler is empty, reports fall back to an
 * "Erro" message box. Installing an empty function brings that box back.
 */
#include "platform/dataset/DataSetError.h"

#include "platform/messages/Mensagens.h"

// m_what is built from m_message after the move, which works only because m_message is declared
// before m_what and members are initialised in declaration order.
DataSetError::DataSetError(Kind kind, QString message, QString subject)
    : m_kind(kind), m_message(std::move(message)), m_subject(std::move(subject)), m_what(m_message.toUtf8())
{
}

QString DataSetError::portuguese() const
{
    // Fixed kinds ignore the stored message and use m_subject: FieldNotFound with subject "CPF"
    // gives O campo "CPF" não foi encontrado na tabela. File and Other fall through to the message
    // they were built with.
    switch (m_kind) {
    case Kind::Closed: return QStringLiteral("A tabela usada por esta operação não está aberta.");
    case Kind::Empty: return QStringLiteral("Operação inválida em uma tabela vazia.");
    case Kind::NotEditing: return QStringLiteral("A tabela não está em modo de edição ou inserção.");
    case Kind::FieldNotFound: return QStringLiteral("O campo \"%1\" não foi encontrado na tabela.").arg(m_subject);
    case Kind::RequiredField: return QStringLiteral("O campo \"%1\" deve ser preenchido.").arg(m_subject);
    case Kind::InvalidDate: return QStringLiteral("Data inválida: \"%1\". Digite a data no formato dd/mm/aaaa.").arg(m_subject);
    case Kind::InvalidNumber: return QStringLiteral("Número inválido: \"%1\".").arg(m_subject);
    case Kind::NoProvider: return QStringLiteral("A tabela não tem uma origem de dados onde gravar.");
    case Kind::NoKey: return QStringLiteral("A tabela não tem campo chave para localizar o registro a gravar.");
    case Kind::File:
    case Kind::Other: break;
    }
    return m_message;
}

namespace dataset {

namespace {

DatabaseErrorHandler& databaseHandler()
{
    // Initialised on the first call, so a handler set before any report is not lost to
    // static-initialisation order.
    static DatabaseErrorHandler h;
    return h;
}

InputErrorHandler& inputHandler()
{
    static InputErrorHandler h;
    return h;
}

}  // namespace

void setDatabaseErrorHandler(DatabaseErrorHandler handler)
{
    databaseHandler() = std::move(handler);
}

void TrataErroBanco(const QString& message)
{
    // An empty handler tests false, so the box shows "Ocorreram Problemas..." and a carriage
    // return before the message.
    if (databaseHandler())
        databaseHandler()(message);
    else
        msg::error(QStringLiteral("Erro"), QStringLiteral("Ocorreram Problemas...\r") + message);
}

void setInputErrorHandler(InputErrorHandler handler)
{
    inputHandler() = std::move(handler);
}

void reportInputError(const DataSetError& error)
{
    // Without a handler, the box shows portuguese(), not the English message that the translator
    // matches.
    if (inputHandler())
        inputHandler()(error);
    else
        msg::error(QStringLiteral("Erro"), error.portuguese());
}

}  // namespace dataset
