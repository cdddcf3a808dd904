/*
 * Finds a path on disk by matching each of its names without regard to case, walking one name at a
 * time from the root or from the current folder; exists() asks the same question of the path so
 * found.
 */
#include "platform/dataset/PathNoCase.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace pathnocase {

QString resolve(const QString& path)
{
    // An empty path, or one that exists exactly as written, comes back untouched, so folders are
    // only listed when the exact name fails.
    if (path.isEmpty() || QFileInfo::exists(path)) return path;
    const QString clean = QDir::cleanPath(path);
    const bool absolute = clean.startsWith(u'/');
    const QStringList parts = clean.split(u'/', Qt::SkipEmptyParts);
    QString current = absolute ? QStringLiteral("/") : QString();
    for (const QString& part : parts) {
        const QString base = current.isEmpty() ? QStringLiteral(".") : current;
        QString next = current.isEmpty() || current.endsWith(u'/') ? current + part : current + u'/' + part;
        if (!QFileInfo::exists(next)) {
            const QStringList entries = QDir(base).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            auto it = std::find_if(entries.begin(), entries.end(),
                                   [&](const QString& e) { return e.compare(part, Qt::CaseInsensitive) == 0; });
            // A single name with no match in its folder makes the whole path come back as given,
            // never a partly resolved one.
            if (it == entries.end()) return path;
            next = current.isEmpty() || current.endsWith(u'/') ? current + *it : current + u'/' + *it;
        }
        current = next;
    }
    return current;
}

bool exists(const QString& path)
{
    return QFileInfo::exists(resolve(path));
}

}  // namespace pathnocase
