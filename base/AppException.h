#pragma once
// The application's handler of exceptions that no code caught: every such exception ends
// in a fixed Portuguese message (or, for a few, in nothing) and the program goes on.
//
// The windowed program's application object hands every exception that escapes an event
// (a slot, a timer, a paint) to the installed handler; see app/ui/Aplicacao.h.

#include <QObject>
#include <QString>

#include <exception>
#include <functional>

namespace app {

// Shows the message for the exception. Never throws.
void AppException(QObject* sender, std::exception_ptr e) noexcept;
// The text AppException would show for the exception, without showing it or acting on it;
// empty when it shows nothing. mirov-cli prints it in place of the server's English.
QString MensagemExcecao(std::exception_ptr e);
// An exception object of its own class (not a reference to a base class).
template <class E>
void AppException(QObject* sender, const E& e) noexcept
{
    AppException(sender, std::make_exception_ptr(e));
}

// The handler of uncaught exceptions; empty until InstalaTratadorExcecao.
using TratadorExcecao = std::function<void(QObject* sender, std::exception_ptr e)>;
const TratadorExcecao& tratadorExcecao();

// Makes AppException the handler of uncaught exceptions, through the hidden exception
// window when the windowed program registered a maker for it. Called at every look-up of
// the configuration file; does nothing once installed.
void InstalaTratadorExcecao();
// Takes the handler away (the application object going away, tests).
void RemoveTratadorExcecao();
// The windowed program's maker of its exception window: it makes the window and gives the
// handler that calls it. An empty function removes the maker.
void setFabricaTratador(std::function<TratadorExcecao()> fabrica);

// Lets AppException know the exceptions of a layer that cannot include errors/Erros.h: before
// routing, an exception of class `De` becomes a `Para` made from its what() text.
//   app::traduzExcecao<report::NoPrinterError, app::ErroSemImpressora>();
using Traducao = std::function<std::exception_ptr(std::exception_ptr)>;  // nullptr: not mine
void registraTraducao(Traducao t);
void removeTraducoes();

template <class De, class Para>
void traduzExcecao()
{
    registraTraducao([](std::exception_ptr p) -> std::exception_ptr {
        try {
            std::rethrow_exception(p);
        } catch (const De& e) {
            return std::make_exception_ptr(Para(QString::fromUtf8(e.what())));
        } catch (...) {
            return nullptr;
        }
    });
}

}  // namespace app
