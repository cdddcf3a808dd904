#pragma once
// One of the court's text files, written record by record as the writer goes:
//
//   sagres::CourtFile f(caminho + "ORCAMENTO.TXT");
//   f.write(zeros + EspacosDireita(60, LimpaTexto(nome)) + zeros);
//   f.close();                       // f.lines(), f.bytes() for the status list
//
// Each record becomes Windows-1252 bytes ("?" for a character the code page lacks, one
// byte per UTF-16 unit so a record keeps its width) followed by CR LF, or by nothing in a
// file made without line ends. A carriage return or line feed inside a record becomes a
// blank, so a record never spills onto a second line.
//
// The bytes reach the disk in blocks while the writer goes on; whatever happens, what was
// written so far stays in the file (the destructor flushes it). Failures to create or
// write the file throw CourtFileError with a message for the user.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <stdexcept>

namespace sagres {

class CourtFileError : public std::runtime_error {
public:
    explicit CourtFileError(const QString& message);
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

class CourtFile {
public:
    enum class LineEnd { CrLf, None };

    // Creates the file, replacing one of the same name.
    explicit CourtFile(const QString& path, LineEnd lineEnd = LineEnd::CrLf);
    // Flushes what was written and closes the file; never throws.
    ~CourtFile();
    CourtFile(const CourtFile&) = delete;
    CourtFile& operator=(const CourtFile&) = delete;

    // Appends one record and its line end.
    void write(const QString& record);
    // Hands what is buffered to the system.
    void flush();
    // Flushes and closes; a failure is reported here. Further writes are refused.
    void close();

    const QString& path() const { return m_path; }
    // Records written (the file's line count) and bytes written, line ends included.
    qint64 lines() const { return m_lines; }
    qint64 bytes() const { return m_bytes; }

    // The bytes of one record as the file holds them, without the line end.
    static QByteArray encodeRecord(const QString& record);

private:
    void fail(const QString& what) const;

    QString m_path;
    LineEnd m_lineEnd;
    QFile m_file;
    QByteArray m_buffer;
    qint64 m_lines = 0;
    qint64 m_bytes = 0;
};

}  // namespace sagres
