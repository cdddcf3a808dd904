// mirov: the desktop program.
#include "app/AppException.h"
#include "app/ui/Aplicacao.h"
#include "platform/messages/ui/MessageBoxSink.h"

#include <QMainWindow>

int main(int argc, char** argv)
{
    app::Aplicacao app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TCE-PE"));
    msg::MessageBoxSink caixas;
    msg::setSink(&caixas);
    app::InstalaTratadorExcecao();
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("TCE-PE"));
    w.resize(1200, 760);
    w.show();
    const int resultado = app.exec();
    msg::setSink(nullptr);
    return resultado;
}
