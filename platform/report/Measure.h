#pragma once
// Text measures in millimetres, taken on a fixed 1200 dpi reference so that a layout comes
// out the same on every screen. Fonts are unhinted, so their widths scale with the device.

#include "platform/report/Report.h"

#include <QFont>

namespace report::detail {

QFont font(const Style& style);
double lineHeight(const QFont& f);
double textWidth(const QString& text, const QFont& f);
// Breaks the text into lines no wider than the width (explicit line breaks kept; a word too
// long for a line is broken inside).
QStringList wrap(const QString& text, const QFont& f, double width);

}  // namespace report::detail
