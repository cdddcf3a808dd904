// mirov-cli: the program's work without windows.
#include "app/cli/Cli.h"
#include "platform/db/Firebird.h"

#include <QGuiApplication>
#include <QLocale>

#include <malloc.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    // A command runs for seconds and then ends: the memory it frees stays with it for its next
    // allocations instead of going back to the system and being asked for again (a report's
    // PDF writer takes and gives back its buffers on every page).
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
    // Reports are laid out with real fonts, and no display is needed for that.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("mirov-cli"));
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    cli::terminaAoRetornar(true);
    const int status = cli::run(QCoreApplication::arguments());
    // The command is over: its files written whole and closed, its databases detached, what it
    // printed handed to the standard streams. The process ends here, with what it printed
    // flushed and the database library stopped, rather than take apart one by one the fonts,
    // plugins and libraries it no longer needs.
    std::fflush(nullptr);
    fb::encerraBiblioteca();
    std::_Exit(status);
}
