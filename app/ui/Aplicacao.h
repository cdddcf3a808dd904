#pragma once
// The windowed program's application object. An exception that escapes the handling of an
// event (a slot, a timer, a paint) is handed to the handler of uncaught exceptions once it
// is installed (app::InstalaTratadorExcecao): its message is shown once and the program
// goes on with the next event. Before that, the exception goes on as it would.

#include <QApplication>

#include <memory>

class TfrmAppException;

namespace app {

class Aplicacao : public QApplication {
    Q_OBJECT
public:
    Aplicacao(int& argc, char** argv);
    ~Aplicacao() override;

    bool notify(QObject* receiver, QEvent* event) override;

    // The hidden exception window, made when the handler is installed.
    TfrmAppException* janelaExcecao() const { return m_janela.get(); }

private:
    std::unique_ptr<TfrmAppException> m_janela;
};

}  // namespace app
