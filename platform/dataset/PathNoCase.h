#pragma once
// File names matched without regard to case, as the files shared with Windows programs
// expect: "Tabela.xml" finds "TABELA.XML".

#include <QString>

namespace pathnocase {

// The existing file or folder whose every name matches the path's without regard to case
// (the exact name first); the path as given when nothing matches.
QString resolve(const QString& path);
bool exists(const QString& path);

}  // namespace pathnocase
