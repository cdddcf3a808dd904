#pragma once
// The program's command line, as the windows read it. The option "--ini PATH" (which
// QORN.INI to use) is taken out first; what is left keeps its order, so `argumento(1)` is
// the first argument after the program's name.

#include <QString>
#include <QStringList>

namespace app {

struct Argumentos {
    QString ini;            // the path given with --ini, empty when absent
    QStringList restantes;  // the program's name, then the other arguments in order
};

// Separates "--ini PATH" (or "--ini=PATH") from the other arguments.
Argumentos separaArgumentos(const QStringList& todos);

// The arguments the program was started with (without --ini), kept for the windows.
void defineArgumentos(const QStringList& restantes);
// Argument n (0 is the program's name); empty when absent.
QString argumento(int n);

}  // namespace app
