// mirov: the desktop program.
#include "app/ui/Aplicacao.h"
#include "app/ui/Inicializacao.h"
#include "platform/db/Firebird.h"
#include "platform/messages/ui/MessageBoxSink.h"
#include "platform/sinais/EncerramentoPorSinal.h"


int main(int argc, char** argv)
{
    app::Aplicacao aplicacao(argc, argv);  // pt_BR, with Qt's own texts in Portuguese
    msg::MessageBoxSink caixas;
    msg::setSink(&caixas);
    // Sent SIGTERM or SIGINT, the program closes as if asked to. Until the main connection
    // is up the client library's own handlers are the ones in place: they close the
    // connections first, then this leaves.
    fb::aoEncerrarPorSinal([] { QMetaObject::invokeMethod(qApp, [] { QCoreApplication::exit(1); }, Qt::QueuedConnection); });
    int resultado = 1;
    if (auto programa = app::ui::IniciaPrograma(QApplication::arguments())) {
        EncerramentoPorSinal sinais;
        resultado = aplicacao.exec();
    }
    msg::setSink(nullptr);
    return resultado;
}
