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
// The file is written whole or not at all (wholefile::WholeFile): the records go to a
// hidden temporary file in the same folder, in blocks, while the writer goes on; close()
// syncs it and renames it over the final name. Until then a file of that name keeps its
// old bytes. A CourtFile that is not closed (the writer failed, the run was stopped by an
// error) is discarded when it goes: nothing of it shows under the final name, and a
// killed process leaves only the hidden temporary file.
//
// A file that goes with a table commits between the two halves of close():
//
//   f.finish();      // whole at its temporary name (every byte on disk and checked)
//   tr.commit();     // a failed commit: the CourtFile goes, the old file stays
//   f.close();       // the rename
//
// Failures to create or write the file throw CourtFileError with a message for the user
// (the file's name and the system's reason, in Portuguese).

#include "platform/file/WholeFile.h"

#include <QByteArray>
#include <QString>

#include <memory>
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

    // Creates the file's temporary copy; a file of the same name stays until close().
    explicit CourtFile(const QString& path, LineEnd lineEnd = LineEnd::CrLf);
    // Discards the file unless it was closed; never throws.
    ~CourtFile();
    CourtFile(const CourtFile&) = delete;
    CourtFile& operator=(const CourtFile&) = delete;

    // Appends one record and its line end.
    void write(const QString& record);
    // Hands what is buffered to the system.
    void flush();
    // Every record on disk at the temporary name, synced and checked; further writes are
    // refused. A failure is reported here (and the file discarded).
    void finish();
    // finish() when not done, then the file takes its final name. Closing twice is harmless.
    void close();
    // Drops what was written; a file of the final name keeps its old bytes. Never throws.
    void discard();

    const QString& path() const { return m_path; }
    // Where the records are until close() (empty once closed or discarded).
    QString temporaryPath() const;
    bool isClosed() const { return m_closed; }
    // Records written (the file's line count) and bytes written, line ends included.
    qint64 lines() const { return m_lines; }
    qint64 bytes() const { return m_bytes; }

    // The bytes of one record as the file holds them, without the line end.
    static QByteArray encodeRecord(const QString& record);

private:
    void refused(const QString& what) const;
    template <class F>
    void onFile(F&& f);

    QString m_path;
    LineEnd m_lineEnd;
    std::unique_ptr<wholefile::WholeFile> m_file;
    QByteArray m_buffer;
    qint64 m_lines = 0;
    qint64 m_bytes = 0;
    bool m_finished = false;
    bool m_closed = false;
};

}  // namespace sagres
