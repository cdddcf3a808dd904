// mirov-cli: the program's work without windows.
#include "app/cli/Cli.h"

#include <QGuiApplication>
#include <QLocale>

int main(int argc, char** argv)
{
    // Reports are laid out with real fonts, and no display is needed for that.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("mirov-cli"));
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    return cli::run(QCoreApplication::arguments());
}
