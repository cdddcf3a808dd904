#pragma once
// Errors of the client datasets and where database errors are reported.
//
// A DataSetError carries the data-access layer's own texts ("Field 'CPF' must have a value",
// "'32/13/2016' is not a valid date"): the program's error translator recognises them by
// those fragments and shows its Portuguese messages.
//
// Database errors raised while posting or applying changes go to one handler, which the
// program sets to its database-error translator (TrataErroBanco). Until it does, the
// message is shown in an error box.

#include <QByteArray>
#include <QString>

#include <exception>
#include <functional>

class DataSetError : public std::exception {
public:
    enum class Kind {
        Other,
        Closed,            // "Cannot perform this operation on a closed dataset"
        Empty,             // "... on an empty dataset"
        NotEditing,        // "Dataset not in edit or insert mode"
        FieldNotFound,     // "<dataset>: Field 'X' not found"
        RequiredField,     // "Field 'X' must have a value"
        InvalidDate,       // "'x' is not a valid date"
        InvalidNumber,     // "'x' is not a valid floating point value" / "integer value"
        NoProvider,        // "Missing data provider or data packet"
        NoKey,             // "Unable to find record. No key specified"
        File,              // a data-packet file that cannot be read or written (Portuguese text)
    };

    // `subject` is what the message is about: the field's name, the text that was typed.
    DataSetError(Kind kind, QString message, QString subject = {});

    Kind kind() const { return m_kind; }
    const QString& message() const { return m_message; }
    const QString& subject() const { return m_subject; }
    const char* what() const noexcept override { return m_what.constData(); }

    // The message in Portuguese, for the places that show it without the translator.
    QString portuguese() const;

private:
    Kind m_kind;
    QString m_message;
    QString m_subject;
    QByteArray m_what;
};

namespace dataset {

using DatabaseErrorHandler = std::function<void(const QString& message)>;

// The program installs its database-error translator here; an empty handler restores
// the stand-in, which shows the message in an "Erro" box.
void setDatabaseErrorHandler(DatabaseErrorHandler handler);
// Reports a database error raised while posting or applying.
void TrataErroBanco(const QString& message);

// Errors of a grid edit (a date or number that cannot be read): the program installs its
// exception translator; the stand-in shows the Portuguese text in an "Erro" box.
using InputErrorHandler = std::function<void(const DataSetError& error)>;
void setInputErrorHandler(InputErrorHandler handler);
void reportInputError(const DataSetError& error);

}  // namespace dataset
