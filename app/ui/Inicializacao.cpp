/*
 * Builds the program in order (names, arguments, data module, main window shown maximised) and
 * returns it. On any failure it shows the reason, unless the failure is FimDoPrograma, and returns
 * null.
 */
#include "app/ui/Inicializacao.h"

#include "base/AppException.h"
#include "base/Argumentos.h"
#include "base/Configuracao.h"
#include "errors/Erros.h"
#include "app/ui/FrmPrincipalPE2016.h"

#include <QApplication>

namespace app::ui {

Programa::~Programa()
{
    // Windows go before the connections they use.
    principal.reset();
    dados.reset();
}

std::unique_ptr<Programa> IniciaPrograma(const QStringList& argumentos)
{
    QApplication::setApplicationName(QStringLiteral("TCE-PE"));
    QApplication::setApplicationDisplayName(QStringLiteral("TCE-PE"));
    const Argumentos a = separaArgumentos(argumentos);
    defineArgumentos(a.restantes);
    // Made before the try block so that a failure part-way destroys it, and its destructor resets
    // whatever was already built.
    auto p = std::make_unique<Programa>();
    try {
        InstalaTratadorExcecao();
        if (!a.ini.isEmpty()) DefineLocalINI(a.ini);
        p->dados = std::make_unique<Tdm>();
        p->principal = std::make_unique<TFrmPrincipalPE2016>();
        p->principal->showMaximized();
    } catch (const FimDoPrograma&) {
        // FimDoPrograma ends the start without a message; any other exception is shown by
        // AppException first. Either way the caller gets null.
        return nullptr;
    } catch (...) {
        AppException(nullptr, std::current_exception());
        return nullptr;
    }
    return p;
}

}  // namespace app::ui
