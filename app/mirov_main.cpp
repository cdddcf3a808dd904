// mirov: the desktop program.
#include "app/ui/Aplicacao.h"
#include "app/ui/Inicializacao.h"
#include "platform/messages/ui/MessageBoxSink.h"

#include <QLocale>

int main(int argc, char** argv)
{
    app::Aplicacao aplicacao(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    msg::MessageBoxSink caixas;
    msg::setSink(&caixas);
    int resultado = 1;
    if (auto programa = app::ui::IniciaPrograma(QApplication::arguments())) resultado = aplicacao.exec();
    msg::setSink(nullptr);
    return resultado;
}
