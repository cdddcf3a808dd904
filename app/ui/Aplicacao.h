#pragma once
// The windowed program's application object. It speaks Portuguese from the start: the
// locale is pt_BR whatever the machine's (decimal comma, dd/mm/yyyy) and Qt's own texts
// (the buttons of message boxes, file dialogs, context menus) come from Qt's pt_BR
// translations (Debian's qt6-translations-l10n).
//
// An exception that escapes the handling of an
// event (a slot, a timer, a paint) is handed to the handler of uncaught exceptions once it
// is installed (app::InstalaTratadorExcecao): its message is shown once and the program
// goes on with the next event. Before that, the exception goes on as it would.

#include <QApplication>

#include <memory>

class QTranslator;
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

    // Whether Qt's pt_BR translations were found and loaded.
    bool traduzida() const { return static_cast<bool>(m_traducao); }

private:
    std::unique_ptr<TfrmAppException> m_janela;
    std::unique_ptr<QTranslator> m_traducao;
};

}  // namespace app
