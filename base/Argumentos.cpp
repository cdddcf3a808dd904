/*
 * Takes --ini out of the command line and keeps the rest in a file-level list; argumento reads
 * that list by index.
 */
#include "base/Argumentos.h"

namespace app {

namespace {
QStringList g_argumentos;
}

Argumentos separaArgumentos(const QStringList& todos)
{
    Argumentos a;
    for (qsizetype i = 0; i < todos.size(); ++i) {
        const QString& s = todos.at(i);
        // Index 0 is the program's name and never counts as --ini; a final --ini with no path
        // after it stays among the others.
        if (i > 0 && s == u"--ini" && i + 1 < todos.size()) {
            a.ini = todos.at(++i);
        } else if (i > 0 && s.startsWith(u"--ini=")) {
            a.ini = s.mid(6);
        } else {
            a.restantes.append(s);
        }
    }
    return a;
}

void defineArgumentos(const QStringList& restantes)
{
    g_argumentos = restantes;
}

QString argumento(int n)
{
    return n >= 0 && n < g_argumentos.size() ? g_argumentos.at(n) : QString();
}

}  // namespace app
