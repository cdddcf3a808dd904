// "--sql-log ARQUIVO" on the commands other than sagres: the log holds the statements the
// command ran on the working year's database, with their values, and isql-fb (here: the
// same statements through the database layer) runs them again as they stand.
#include "app/cli/Cli.h"
#include "tests/support/TestInstall.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace Qt::StringLiterals;

namespace {

struct Caso {
    QStringList comando;  // after "mirov-cli", before --ini and --sql-log; "SAIDA" is the output's place
    QString lida;         // a statement the log must hold, with its values in it
};

TEST(CliSqlLogDb, EachCommandsLogRunsAgainOnTheDatabase)
{
    TestInstall inst(demoInstallOptions());
    const QList<Caso> casos{
        {{u"relatorio"_s, u"anexo1"_s, u"--mes"_s, u"03"_s, u"--saida"_s, u"SAIDA.pdf"_s}, u"SELECT * FROM CADCLI;\n"_s},
        {{u"planilha"_s, u"--mes"_s, u"03"_s, u"--saida"_s, u"SAIDA.xlsx"_s}, u"'2016-03-31'"_s},
        {{u"lei4320"_s, u"--empresa"_s, u"1"_s, u"--mes"_s, u"03"_s, u"--saida"_s, u"SAIDA.txt"_s}, u"DATE '2016-03-01'"_s},
        {{u"extrato"_s, u"--de"_s, u"01/03/2016"_s, u"--ate"_s, u"31/03/2016"_s, u"--saida"_s, u"SAIDA.pdf"_s},
         u"DATE '2016-03-31'"_s},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.comando.join(u' ').toStdString());
        const QString registro = inst.root() + u"/"_s + c.comando.first() + u".sql"_s;
        QStringList args{u"mirov-cli"_s};
        for (const QString& a : c.comando) args << QString(a).replace(u"SAIDA"_s, inst.root() + u"/"_s + c.comando.first());
        args << u"--ini"_s << inst.iniPath() << u"--sql-log"_s << registro;
        QString saida, erros;
        QTextStream out(&saida), err(&erros);
        ASSERT_EQ(cli::run(args, out, err), 0) << erros.toStdString();

        QFile f(registro);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString texto = QString::fromUtf8(f.readAll());
        EXPECT_TRUE(texto.endsWith(u";\n"_s));
        EXPECT_TRUE(texto.contains(c.lida)) << texto.left(2000).toStdString();
        EXPECT_GT(inst.replayOnYear(texto), 1);
    }
}

TEST(CliSqlLogDb, ALogThatCannotBeCreatedStopsTheCommandBeforeItRuns)
{
    TestInstall inst(demoInstallOptions());
    const QString pdf = inst.root() + u"/anexo1.pdf"_s;
    QString saida, erros;
    QTextStream out(&saida), err(&erros);
    EXPECT_EQ(cli::run({u"mirov-cli"_s, u"relatorio"_s, u"anexo1"_s, u"--mes"_s, u"03"_s, u"--saida"_s, pdf, u"--ini"_s, inst.iniPath(),
                        u"--sql-log"_s, inst.root() + u"/nao-existe/log.sql"_s},
                       out, err),
              1);
    EXPECT_TRUE(erros.contains(u"Não foi possível criar o arquivo"_s)) << erros.toStdString();
    EXPECT_FALSE(QFile::exists(pdf));
}

}  // namespace
