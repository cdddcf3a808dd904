// mirov-cli: the program's work without windows.
#include "app/cli/Cli.h"
#include "platform/db/Firebird.h"

#include <QGuiApplication>
#include <QLocale>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    // Reports are laid out with real fonts, and no display is needed for that.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("mirov-cli"));
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const int status = cli::run(QCoreApplication::arguments());
    // The command is over: its files written whole and closed, its databases detached, what it
    // printed handed to the standard streams. The process ends here, with what it printed
    // flushed and the database library stopped, rather than take apart one by one the fonts,
    // plugins and libraries it no longer needs.
    std::fflush(nullptr);
    fb::encerraBiblioteca();
    std::_Exit(status);
}
