// mirov: the desktop program.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TCE-PE"));
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("TCE-PE"));
    w.resize(1200, 760);
    w.show();
    return app.exec();
}
