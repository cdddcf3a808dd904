// mirov-cli writes the revenue, extra-budget and bank-account files (21 to 23, 29 to 31)
// alone on a copy of the demo for January, February, July and December: each ends without
// an error logged, every file has rows but the opening balances outside January, and the
// month-end balances close with the cash record.
#include "base/Configuracao.h"
#include "app/cli/SagresCommand.h"
#include "tests/support/TestInstall.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

TEST(DemoMovimentoDb, RevenueExtraBudgetAndBankFilesHaveRowsInEveryMonthTried)
{
    TestInstall demo(demoInstallOptions());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char* mes : {"01", "02", "07", "12"}) {
        SCOPED_TRACE(mes);
        const QString m = QString::fromLatin1(mes);
        const QString pasta = dir.path() + u'/' + m;
        ASSERT_TRUE(QDir().mkpath(pasta));
        QString saida, erros;
        QTextStream out(&saida), err(&erros);
        const int rc = cli::runSagres({QStringLiteral("--ini"), demo.iniPath(), QStringLiteral("--empresa"), QStringLiteral("1"),
                                       QStringLiteral("--mes"), m, QStringLiteral("--pasta"), pasta, QStringLiteral("--arquivos"),
                                       QStringLiteral("21,22,23,29,30,31"), QStringLiteral("--log-erros"),
                                       dir.path() + QStringLiteral("/LOG_ERROS.XML")},
                                      out, err);
        DefineLocalINI(QString());
        ASSERT_EQ(rc, 0) << erros.toStdString();
        // Six status rows, a blank line, the error log's header and no error.
        const QStringList linhas = saida.split(u'\n');
        ASSERT_EQ(linhas.size(), 10) << saida.toStdString();
        EXPECT_TRUE(linhas.at(8).startsWith(QStringLiteral("SEQ\t")));
        for (const QString& l : linhas.mid(1, 6)) {
            const bool vazio = l.contains(QStringLiteral("SaldoInicial.txt")) && m != u"01";
            EXPECT_TRUE(l.endsWith(vazio ? QStringLiteral("\t3") : QStringLiteral("\t1"))) << l.toStdString();
        }

        QFile f(pasta + QStringLiteral("/108001") + m + QStringLiteral("2016SaldoMensal.txt"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QList<QByteArray> registros = f.readAll().split('\n');
        ASSERT_EQ(registros.takeLast(), QByteArray());
        ASSERT_GE(registros.size(), 13);  // the 12 bank accounts of January, and the cash record
        EXPECT_TRUE(registros.last().startsWith("000000000000000000")) << registros.last().constData();
        EXPECT_TRUE(registros.last().endsWith("1000000\r")) << registros.last().constData();
    }
}

}  // namespace
