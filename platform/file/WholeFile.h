#pragma once
// Every file the program writes is written whole or not at all: into a temporary file in
// the same folder (a hidden name, ".NAME.XXXXXX.tmp"), every byte handed to the system as
// it is written and checked, the file synced to the disk and closed, and only then renamed
// over the final name. Until that rename the old file (when there is one) keeps its bytes;
// a failure anywhere leaves it as it was, removes the temporary file and throws
// wholefile::Error naming the file, with the system's reason in Portuguese.
//
//   wholefile::write(caminho, bytes);          // the whole file at once
//
//   wholefile::WholeFile f(caminho);           // a file written as the program goes
//   f.writeAll(bloco);                         // ... (or a writer that takes a QIODevice:
//   f.install();                               //      QPdfWriter pdf(&f); QImage::save(&f))
//
// A file that goes with a table (a court file and the rows it carries) is finished first,
// the table committed next, the file installed last: a failed commit never leaves a new
// file beside an old table, and a failed file never leaves a new table.
//
//   f.finish();   tr.commit();   f.install();
//
// A file left neither installed nor discarded (an exception, a process killed) never shows
// under its final name: the object's end removes its temporary file, and a killed process
// leaves only the hidden temporary one.
//
// Files that make one set (the pages of a report as images) are each finished first, then
// installed together: all of them take their names, or none does.
//
//   wholefile::installAll({&pagina1, &pagina2});

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <exception>
#include <functional>
#include <vector>

namespace wholefile {

class Error : public std::exception {
public:
    explicit Error(QString message, int errnum = 0);
    // In Portuguese, naming the file and the reason.
    const QString& message() const { return m_message; }
    // The system's error number (ENOSPC ...), 0 when the failure had none.
    int errnum() const { return m_errnum; }
    const char* what() const noexcept override { return m_what.constData(); }

private:
    QString m_message;
    QByteArray m_what;
    int m_errnum;
};

// The system's reason for an error number, in Portuguese ("Não há espaço livre no disco.").
QString reason(int errnum);

// ---- a seam for the tests: a failure at a chosen step, as a full disk would give it

enum class Stage {
    Create,  // the temporary file is made
    Write,   // bytes are handed to the system
    Sync,    // the file is flushed to the disk and closed
    Rename,  // it takes the final name
};
// Called before each step with the file's final path; an error number fails the step as
// the system would, 0 lets it run.
using Fault = std::function<int(Stage stage, const QString& path)>;
// Sets the seam (an empty one removes it) and returns the previous one.
Fault setFault(Fault fault);

class WholeFile : public QIODevice {
public:
    // Creates the temporary file beside `path` (its folder must exist). Throws Error.
    explicit WholeFile(const QString& path);
    // Removes the temporary file when the file was not installed.
    ~WholeFile() override;
    WholeFile(const WholeFile&) = delete;
    WholeFile& operator=(const WholeFile&) = delete;

    // The final name, and the temporary one (which a writer that insists on a file name,
    // such as the spreadsheet library, may open and fill itself before finish()).
    const QString& path() const { return m_path; }
    const QString& temporaryPath() const { return m_temp; }

    // Hands the bytes to the system; throws Error when it refuses them.
    void writeAll(const char* data, qint64 size);
    void writeAll(const QByteArray& bytes) { writeAll(bytes.constData(), bytes.size()); }
    // Bytes written so far.
    qint64 written() const { return m_written; }
    // Throws Error (and drops the temporary file) when a write through the device failed:
    // for a writer that reports only that it failed, so the user reads the system's reason.
    void check();

    // The file is whole at its temporary name: every write succeeded, the file is synced
    // and closed. Throws Error (the temporary file is then removed). Once is enough.
    void finish();
    // finish() when not done yet, then the rename over the final name. Throws Error.
    void install();
    // As install(), but an existing file of the final name is never replaced: false, and
    // the temporary file goes, when one is there.
    bool installNew();
    // Drops the temporary file; the old file stays. Never throws.
    void discard();

    bool isFinished() const { return m_finished; }
    bool isInstalled() const { return m_installed; }

    // Every file finished, then each renamed over its final name. When one fails, the ones
    // already renamed are put back as they were (the old file where there was one, no file
    // where there was none), the others discarded, and Error names the one that failed.
    friend void installAll(const std::vector<WholeFile*>& files);

    // QIODevice: writes go straight to the system (a failed one is reported by finish());
    // nothing can be read back.
    bool isSequential() const override { return false; }
    bool seek(qint64 pos) override;
    qint64 size() const override { return m_size; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override;

private:
    [[noreturn]] void fail(int errnum);
    int writeRaw(const char* data, qint64 size);  // 0 or the errno
    void closeFd();

    QString m_path;
    QString m_temp;
    int m_fd = -1;
    int m_errnum = 0;        // the first failure of a write through the device
    qint64 m_written = 0;
    qint64 m_size = 0;
    bool m_hadOld = false;   // a file of the final name was there
    bool m_finished = false;
    bool m_installed = false;
};

void installAll(const std::vector<WholeFile*>& files);

// The whole file at once: write(), finish(), install().
void write(const QString& path, const QByteArray& bytes);

}  // namespace wholefile
