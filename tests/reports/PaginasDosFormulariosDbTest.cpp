// The court forms as they print: the text of each PDF (pdftotext -layout, which keeps where
// every text sits on the page) is the one in tests/expected/reports. A change of the report
// engine or of the header block that moves a text shows here. A text that differs is left in
// the build folder (report-out/) beside the expected one's name.
#include "base/Configuracao.h"
#include "app/cli/RelatorioCommand.h"
#include "tests/support/ReportFit.h"
#include "tests/support/TestInstall.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

QString esperado(const QString& nome)
{
    QFile f(TestInstall::testsPath(QStringLiteral("expected/reports/") + nome));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Writes the report through mirov-cli and compares its PDF's text with the expected one.
void confere(const QString& ini, const QString& nome, QStringList args)
{
    SCOPED_TRACE(nome.toStdString());
    const QString pdf = reportOutputDir() + u'/' + nome + QStringLiteral(".pdf");
    QFile::remove(pdf);
    args << QStringLiteral("--ini") << ini << QStringLiteral("--saida") << pdf;
    QString s, e;
    QTextStream out(&s), err(&e);
    ASSERT_EQ(cli::runRelatorio(args, out, err), 0) << e.toStdString();
    const QString texto = pdfText(pdf);
    ASSERT_FALSE(texto.isEmpty());
    const QString antes = esperado(nome + QStringLiteral(".txt"));
    if (texto != antes) {
        QFile f(reportOutputDir() + u'/' + nome + QStringLiteral(".txt"));
        if (f.open(QIODevice::WriteOnly)) f.write(texto.toUtf8());
    }
    EXPECT_EQ(texto.toStdString(), antes.toStdString());
}

}  // namespace

TEST(PaginasDosFormulariosDb, AnnexIPrintsAsBefore)
{
    TestInstallOptions marco;
    marco.yearSeeds << QStringLiteral("anexo1-marco.sql");
    TestInstall inst(marco);
    for (const char* tipo : {"orcamentario", "funcao", "grupo"})
        confere(inst.iniPath(), QStringLiteral("anexo1-%1").arg(QLatin1String(tipo)),
                {QStringLiteral("anexo1"), QStringLiteral("--mes"), QStringLiteral("03"), QStringLiteral("--tipo"), QString::fromLatin1(tipo)});
    confere(inst.iniPath(), QStringLiteral("anexo1-periodo"),
            {QStringLiteral("anexo1"), QStringLiteral("--de"), QStringLiteral("01/03/2016"), QStringLiteral("--ate"), QStringLiteral("31/03/2016")});
    DefineLocalINI(QString());
}

TEST(PaginasDosFormulariosDb, CoverLetterPrintsAsBefore)
{
    TestInstall inst;
    for (const char* timbrado : {"N", "S"})
        confere(inst.iniPath(), QStringLiteral("oficio-timbrado-%1").arg(QLatin1String(timbrado)),
                {QStringLiteral("oficio"), QStringLiteral("--mes"), QStringLiteral("03"), QStringLiteral("--numero"), QStringLiteral("15/2016"),
                 QStringLiteral("--data"), QStringLiteral("31/03/2016"), QStringLiteral("--timbrado"), QString::fromLatin1(timbrado)});
    DefineLocalINI(QString());
}
