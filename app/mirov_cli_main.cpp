// mirov-cli: the program's work without windows.
#include "app/cli/Cli.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("mirov-cli"));
    return cli::run(QCoreApplication::arguments());
}
