// The generation window as the program opens it (on the data module, whose chart-of-accounts
// engine writes the current-account balances) running January on the demo installation:
// every check passes, every file the program builds is written, and the window writes what
// a run asked for directly with the month's defaults writes, byte for byte.
#include "base/Configuracao.h"
#include "base/Tdm.h"
#include "app/demo/DemoData.h"
#include "platform/messages/Mensagens.h"
#include "sagres/ExecucaoSagres.h"
#include "sagres/ui/FrmGeraArquivoTXT.h"
#include "tests/support/TestInstall.h"
#include "tests/ui/FrameSupport.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

using sagres::ui::TfrmGeraArquivoTXT;

QByteArray ler(const QString& arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente: ") + arquivo.toUtf8() + ">";
}

}  // namespace

TEST(GeraArquivoTXTDemoDb, JanuaryFromTheWindowWritesWhatTheRunWrites)
{
    TestInstall inst(demoInstallOptions());
    DefineLocalINI(inst.iniPath());
    msg::RecordingSink caixas;
    frame_teste::Vigia vigia;
    {
        Tdm data;
        ASSERT_TRUE(dm && dm->PCASP_OBJ);
        const QString pasta = inst.root() + QStringLiteral("/JANELA/");
        QDir().mkpath(pasta);

        auto* w = static_cast<TfrmGeraArquivoTXT*>(sagres::ui::criaFrmGeraArquivoTXT());
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        std::unique_ptr<TfrmGeraArquivoTXT> dono(w);
        w->hoje = [] { return QDate(2016, 1, 20); };
        w->base.logErros = inst.root() + QStringLiteral("/LOG_ERROS.XML");
        w->resize(1280, 720);
        w->show();
        w->edEmpresa->setText(QStringLiteral("1"));
        QTest::keyClick(w->edEmpresa, Qt::Key_Return);
        w->edCaminho->setText(pasta);
        ASSERT_EQ(w->cboMesSAGRES->currentText(), QStringLiteral("01 - Janeiro"));
        ASSERT_FALSE(w->edUnidade->text().isEmpty());

        QTest::mouseClick(w->btnGeraArq, Qt::LeftButton);
        frame_teste::salvaTela(w, QStringLiteral("FrmGeraArquivoTXT-demo"));

        // No check stopped or asked; every file the program builds is written.
        QStringList textos;
        for (const msg::Message& m : caixas.shown) {
            EXPECT_TRUE(m.id.isEmpty()) << m.text.toStdString();
            textos << m.text;
        }
        // Without errors.
        const sagres::ExecucaoSagres programa(dm->Conexao);
        EXPECT_TRUE(textos.contains(QStringLiteral("Arquivos Gerados Com Sucesso!"))) << textos.join(u'\n').toStdString();
        const QList<const sagres::Arquivo*> construidos = programa.arquivosDaReferencia(QStringLiteral("01"));
        ASSERT_EQ(w->lstStatus->topLevelItemCount(), construidos.size());
        EXPECT_TRUE(w->execucao().log().isEmpty());

        // The same request without the window's switches: the month's defaults.
        sagres::PedidoExecucao p;
        p.referencia = QStringLiteral("01");
        p.empresa = QStringLiteral("1");
        p.unidade = w->edUnidade->text();
        p.pasta = inst.root() + QStringLiteral("/DIRETO/");
        p.logErros = w->base.logErros;
        QDir().mkpath(p.pasta);
        caixas.shown.clear();
        sagres::ExecucaoSagres direta(dm->Conexao);
        ASSERT_EQ(direta.executa(p).desfecho, sagres::Desfecho::Concluida);
        for (int i = 0; i < w->lstStatus->topLevelItemCount(); ++i) {
            const QString caminho = w->lstStatus->topLevelItem(i)->text(TfrmGeraArquivoTXT::ArquivoGeradoEm);
            SCOPED_TRACE(caminho.toStdString());
            EXPECT_EQ(w->lstStatus->topLevelItem(i)->data(0, Qt::UserRole).toInt(), 1);  // written, with rows
            EXPECT_EQ(ler(caminho), ler(p.pasta + QFileInfo(caminho).fileName()));
        }
        EXPECT_TRUE(QFile::exists(pasta + w->execucao().ctx().PREFIXO + QStringLiteral("SaldosContasCorrentes.txt")));
    }
    DefineLocalINI(QString());
}
