#pragma once
// A laid-out report written to files. Each writer makes the whole file first, then replaces
// the target in one step (writeFile): a failure leaves what was there and throws
// report::Error with the reason.
//
// PDF and images are the pages as printed. The text and the spreadsheet are made from the
// report's data instead: a row per line of each band as it was printed (a blank line of the
// data stays a blank row), the texts whole (not broken into the page's lines) in the report's
// columns, amounts and dates as typed values. The court header and the column captions come
// once, at the top (the spreadsheet prints them again on each page); page footers and page
// numbers are left out.
//
//   report::save(doc, "/tmp/anexo1.xlsx");   // by the extension: .pdf .png .jpg .txt .xlsx

#include "platform/report/Layout.h"

#include <optional>

namespace report {

enum class FileFormat { Pdf, Png, Jpeg, Text, Xlsx };

// The format a file name asks for by its extension (".pdf", ".png", ".jpg"/".jpeg", ".txt",
// ".xlsx", in any case).
std::optional<FileFormat> formatForPath(const QString& path);

void writePdf(const Document& doc, const QString& path);

// One image per page. A one-page report goes to the path itself; otherwise page N goes to
// "<name>-N.<ext>" (N padded to the width of the page count). Returns the files written.
// The pages are a set, written whole or not at all: when one cannot be written, none of
// them is, and the files that were there keep their bytes.
QStringList writeImages(const Document& doc, const QString& path, FileFormat format = FileFormat::Png, double dpi = 150);

// The report as text: its rows in columns of characters, each column as wide as its widest
// value, amounts right-aligned on their column's edge.
QString plainText(const Document& doc);
void writeText(const Document& doc, const QString& path);  // UTF-8

// A spreadsheet: the same rows and columns, amounts and dates as numbers with their number
// formats, captions with their indentation, each column at least as wide as its widest value,
// line breaks of a text kept in its cell; printed on the report's paper and orientation,
// fitted to the page's width, with the header's rows on every page.
void writeXlsx(const Document& doc, const QString& path);

// Replaces the file with these bytes, whole: until they are all written the old file stays.
// Every writer above goes through it.
void writeFile(const QString& path, const QByteArray& bytes);

// Writes in the format of the path's extension; returns the files written.
QStringList save(const Document& doc, const QString& path);

}  // namespace report
