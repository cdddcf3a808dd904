#pragma once
// The spreadsheet library's setup, in one place for every workbook the program writes (a
// report saved as .xlsx, a relation filled cell by cell): the library writes only to a file
// name, so the workbook is made in a folder of its own inside the system's temporary folder
// (the library's own temporary files go there too), checked whole, and its bytes then go to
// the target whole (wholefile::WholeFile, in blocks): a failure leaves what was there and
// throws report::Error, in Portuguese, naming the temporary folder when the failure was there
// (a full disk, a folder the user may not write to).
//
// The library says its failures on stderr, in English, before it returns them: while it works
// here, what it says goes to memory and is dropped, and the program says it in its own words.
//
//   report::xlsx::Book book;                       // the workbook, in its temporary folder
//   lxw_worksheet* sheet = book.addSheet("Plan1");
//   worksheet_write_string(sheet, 0, 0, "EMPENHO", nullptr);
//   book.install(path);                            // closes it and writes the target whole

#include <QByteArray>
#include <QDate>
#include <QString>

#include <Qt>
#include <xlsxwriter.h>

#include <map>
#include <vector>

namespace report::xlsx {

class Book {
public:
    // Throws report::Error (naming `target`, when given) when no workbook can be made.
    // `rowByRow`: the library's constant-memory mode, each row going to the temporary folder
    // once the next one is begun; rows must then be written in order, a row's cells before
    // any cell of a later row.
    explicit Book(const QString& target = {}, bool rowByRow = false);
    ~Book();
    Book(const Book&) = delete;
    Book& operator=(const Book&) = delete;

    lxw_workbook* get() const { return m_wb; }
    // Throws report::Error when the library cannot make the sheet.
    lxw_worksheet* addSheet(const QString& name);

    // One format per combination asked for, made once.
    lxw_format* format(const QString& numberFormat, bool bold = false, bool wrap = false, Qt::Alignment align = {}, int indent = 0);

    // Closes the workbook, checks it whole and writes its bytes to `path` whole. Throws
    // report::Error.
    void install(const QString& path);

    // The folder the workbooks are made in: the system's temporary folder ($TMPDIR, else /tmp).
    static QString temporaryFolder();

private:
    [[noreturn]] void failInTemporaryFolder(const QString& target, int errnum) const;

    QString m_dir;  // the workbook's own folder, removed with it
    QString m_file;
    QByteArray m_tmpdir;
    lxw_workbook* m_wb = nullptr;
    bool m_rowByRow = false;
    std::vector<lxw_worksheet*> m_sheets;
    std::map<QString, lxw_format*> m_formats;
};

// A date as the library takes it (midnight).
lxw_datetime dateTime(const QDate& date);

}  // namespace report::xlsx
