#pragma once
// Failures of the report engine, each with a message in Portuguese for the user.

#include <QByteArray>
#include <QString>

#include <exception>

namespace report {

// A report that cannot be laid out (a field the data lacks) or a file that cannot be written.
class Error : public std::exception {
public:
    explicit Error(QString message) : m_message(std::move(message)), m_what(m_message.toUtf8()) {}
    const QString& message() const { return m_message; }
    const char* what() const noexcept override { return m_what.constData(); }

private:
    QString m_message;
    QByteArray m_what;
};

// Printing was asked for on a machine without any printer. The error translator shows the
// message; nothing was printed and nothing else changed.
class NoPrinterError : public Error {
public:
    NoPrinterError()
        : Error(QStringLiteral("Nenhuma impressora instalada.\nInstale uma impressora ou salve o relatório em "
                               "arquivo (PDF) pela visualização."))
    {
    }
};

}  // namespace report
