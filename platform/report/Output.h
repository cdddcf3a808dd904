#pragma once
// A laid-out report written to files. Each writer replaces the target only once the new file
// is complete: a failure leaves what was there and throws report::Error with the reason.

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
QStringList writeImages(const Document& doc, const QString& path, FileFormat format = FileFormat::Png, double dpi = 150);

// A readable text rendering: each page's texts placed in lines and columns by their
// positions, pages separated by a form feed.
QString plainText(const Document& doc);
QString plainText(const Page& page);
void writeText(const Document& doc, const QString& path);  // UTF-8

// A spreadsheet: a row per line of each band (page headers of the first page only, no page
// footers, no repeated headers), texts in the report's columns, amounts and dates as numbers
// with their number formats.
void writeXlsx(const Document& doc, const QString& path);

// Writes in the format of the path's extension; returns the files written.
QStringList save(const Document& doc, const QString& path);

}  // namespace report
