// An exception that escapes a slot of a window reaches the exception handler once, and the
// program goes on.
#include "base/AppException.h"
#include "errors/Erros.h"
#include "app/ui/Aplicacao.h"
#include "app/ui/FrmAppException.h"
#include "platform/db/Firebird.h"
#include "platform/messages/Mensagens.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

struct TratadorInstalado {
    TratadorInstalado() { app::InstalaTratadorExcecao(); }
    ~TratadorInstalado() { app::RemoveTratadorExcecao(); }
};

TEST(ExcecaoNoSlot, ReachesAppExceptionOnceAndTheProgramGoesOn)
{
    ASSERT_TRUE(qobject_cast<app::Aplicacao*>(QCoreApplication::instance()));
    TratadorInstalado tratador;
    msg::RecordingSink sink;

    QWidget janela;
    auto* falha = new QPushButton(u"Falha"_s);
    auto* certo = new QPushButton(u"Certo"_s);
    auto* layout = new QVBoxLayout(&janela);
    layout->addWidget(falha);
    layout->addWidget(certo);
    int falhas = 0;
    int certos = 0;
    QObject::connect(falha, &QPushButton::clicked, [&] {
        ++falhas;
        throw app::ErroConversao(u"'31/02/2016' is not a valid date"_s);
    });
    QObject::connect(certo, &QPushButton::clicked, [&] { ++certos; });
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));

    const QString caixa = u"Data ou Número Inválido.\r Verifique se os dados digitados estão dentro da faixa permitida! "
                          u"O seguinte Erro Ocorreu:'31/02/2016' is not a valid date"_s;
    QTest::mouseClick(falha, Qt::LeftButton);
    ASSERT_EQ(sink.shown.size(), 1);
    EXPECT_EQ(sink.shown[0].title, u"Atenção"_s);
    EXPECT_EQ(sink.shown[0].icon, msg::Icon::Information);
    EXPECT_EQ(sink.shown[0].text, caixa);

    // The window still answers, and fails again the same way.
    QTest::mouseClick(certo, Qt::LeftButton);
    EXPECT_EQ(certos, 1);
    QTest::keyClick(falha, Qt::Key_Space);
    EXPECT_EQ(falhas, 2);
    ASSERT_EQ(sink.shown.size(), 2);
    EXPECT_EQ(sink.shown[1].text, caixa);
    EXPECT_TRUE(janela.isVisible());

    // A queued call that fails, handled in the loop of a modal window, which goes on to close.
    QDialog dialogo(&janela);
    QMetaObject::invokeMethod(
        &dialogo, [] { throw fb::Error(335544665, u"violation of PRIMARY or UNIQUE KEY constraint"_s); }, Qt::QueuedConnection);
    QMetaObject::invokeMethod(&dialogo, &QDialog::accept, Qt::QueuedConnection);
    EXPECT_EQ(dialogo.exec(), QDialog::Accepted);
    ASSERT_EQ(sink.shown.size(), 3);
    EXPECT_EQ(sink.shown[2].text, u"Chave Primária já existente. Regitro não pode ser duplicado"_s);

    // The handler's window exists and is never shown.
    ASSERT_TRUE(frmAppException());
    EXPECT_FALSE(frmAppException()->isVisible());
    EXPECT_EQ(frmAppException()->windowTitle(), u"frmAppException"_s);
}

// Before the handler is installed (and after it is taken away) an exception goes on as it
// would without the program's application object.
TEST(ExcecaoNoSlot, WithoutTheHandlerTheExceptionGoesOn)
{
    struct Lanca : QObject {
        bool event(QEvent*) override { throw app::Erro(u"sem tratador"_s); }
    };
    app::RemoveTratadorExcecao();
    msg::RecordingSink sink;
    Lanca objeto;
    QEvent evento(QEvent::User);
    EXPECT_THROW(QCoreApplication::sendEvent(&objeto, &evento), app::Erro);
    EXPECT_TRUE(sink.shown.isEmpty());
}

}  // namespace
