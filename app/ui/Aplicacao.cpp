/*
 * Sets the pt_BR locale and Qt's own Portuguese translations, and routes exceptions that escape
 * event delivery to a handler. The registered factory builds the hidden exception window on first
 * use and returns a handler bound to it. notify calls that handler, and frmAppException reaches
 * the window only while a handler is installed.
 */
#include "app/ui/Aplicacao.h"

#include "base/AppException.h"
#include "app/ui/FrmAppException.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace app {

Aplicacao::Aplicacao(int& argc, char** argv) : QApplication(argc, argv)
{
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    QLocale::setDefault(brasil);
    auto traducao = std::make_unique<QTranslator>();
    // The translator is kept only if it both loads and installs; otherwise it is destroyed at
    // scope end and a warning is printed.
    if (traducao->load(brasil, QStringLiteral("qtbase"), QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        && installTranslator(traducao.get()))
        m_traducao = std::move(traducao);
    else
        qWarning("As traduções do Qt para o português (qtbase_pt_BR.qm, pacote qt6-translations-l10n) não foram "
                 "encontradas: os diálogos padrão aparecerão em inglês.");

    setFabricaTratador([this]() -> TratadorExcecao {
        if (!m_janela) m_janela = std::make_unique<TfrmAppException>();
        TfrmAppException* janela = m_janela.get();
        return [janela](QObject* sender, std::exception_ptr e) { janela->AppException(sender, e); };
    });
}

Aplicacao::~Aplicacao()
{
    if (m_traducao) removeTranslator(m_traducao.get());
    // The handler and factory go before the window is destroyed, so no handler is left holding a
    // freed window.
    RemoveTratadorExcecao();
    setFabricaTratador({});
    m_janela.reset();
}

bool Aplicacao::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        // Copied: the handler may be replaced while it runs.
        const TratadorExcecao tratador = tratadorExcecao();
        // With no handler installed, the exception is rethrown as if notify were not overridden.
        if (!tratador) throw;
        tratador(receiver, std::current_exception());
        return true;  // dealt with: its failure has been reported
    }
}

}  // namespace app

TfrmAppException* frmAppException()
{
    auto* a = qobject_cast<app::Aplicacao*>(QCoreApplication::instance());
    return a && app::tratadorExcecao() ? a->janelaExcecao() : nullptr;
}
