// A workbook is made in the system's temporary folder before it goes to its file: when that
// folder's disk is full (or only nearly: the library's own temporary files cut short), or it
// cannot be written to, the message names the folder and the reason in Portuguese, the old
// file keeps its bytes, nothing is left in the temporary folder, and nothing of the library's
// own English reaches the terminal. On a small disk of the test's own (tests/support/
// DiscoPequeno.h).
#include "platform/planilha/Planilha.h"
#include "platform/report/Errors.h"
#include "platform/report/Layout.h"
#include "platform/report/Output.h"
#include "platform/report/Report.h"
#include "tests/support/Arquivos.h"
#include "tests/support/DiscoPequeno.h"
#include "tests/support/Zip.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <functional>

namespace {

const QByteArray kAntigo = "ANTERIOR\r\n";

// A report of `linhas` rows.
report::Document relatorio(int linhas)
{
    report::Report r;
    report::Band& b = r.section().detail;
    b.height = 6;
    b.addText(QRectF(0, 0, 30, 5), report::field(QStringLiteral("N")));
    b.addText(QRectF(30, 0, 120, 5), report::field(QStringLiteral("TEXTO")));
    report::Table t({"N", "TEXTO"});
    for (int i = 0; i < linhas; ++i) t.addRow({qint64(i), QStringLiteral("Linha %1 de um relatório qualquer, com acentuação").arg(i)});
    return report::layout(r, report::Data(t));
}

// A relation written cell by cell, a row at a time.
void relacao(const QString& caminho, int linhas)
{
    auto app = planilha::aplicacaoXlsx();
    planilha::Pasta& pasta = app->adicionaPasta();
    for (int l = 1; l <= linhas; ++l) {
        pasta.celula(l, 1, qint64(l));
        pasta.celula(l, 2, QStringLiteral("Empenho %1 de um credor qualquer, com acentuação").arg(l));
    }
    pasta.salvarComo(caminho);
    pasta.fechar();
}

struct Tipo {
    const char* nome;
    std::function<void(const QString&, int)> grava;
};

const QList<Tipo>& tipos()
{
    static const QList<Tipo> t = {
        {"report", [](const QString& p, int linhas) { report::save(relatorio(linhas), p); }},
        {"relation", relacao},
    };
    return t;
}

QString mensagem(const std::function<void()>& f)
{
    try {
        f();
    } catch (const report::Error& e) {
        return e.message();
    }
    return {};
}

QString falhaNaPasta(const QString& arquivo, const QString& pasta, const QString& motivo)
{
    return QStringLiteral("Não foi possível gravar o arquivo \"%1\".\nA planilha é montada antes na pasta temporária \"%2\", e lá não "
                          "foi possível gravá-la: %3\nO arquivo que havia com esse nome foi mantido.")
        .arg(arquivo, pasta, motivo);
}

}  // namespace

// Inside a mount namespace of its own, on a small disk taken as the temporary folder; never
// on its own.
TEST(PlanilhaPastaTemporaria, DISABLED_Interno)
{
    const QString pasta = pastaDoDiscoPequeno();
    ASSERT_FALSE(pasta.isEmpty());
    QTemporaryDir destino;  // on the machine's own disk
    qputenv("TMPDIR", QFile::encodeName(pasta));
    ASSERT_EQ(QDir::tempPath(), pasta);

    // Full to the last byte.
    encheDisco(pasta);
    for (const Tipo& t : tipos()) {
        SCOPED_TRACE(t.nome);
        const QString caminho = destino.filePath(QStringLiteral("anexo.xlsx"));
        gravaArquivo(caminho, kAntigo);
        EXPECT_EQ(mensagem([&] { t.grava(caminho, 2000); }), falhaNaPasta(caminho, pasta, QStringLiteral("Não há espaço livre no disco.")));
        EXPECT_EQ(bytesDoArquivo(caminho), kAntigo);
        EXPECT_EQ(QDir(pasta).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{QStringLiteral("enche")});
    }

    // Nearly full: each workbook is either whole, or not written with the message above.
    for (const qint64 livre : {8, 16, 24, 32, 48, 64, 96, 128, 192, 256, 384, 512}) {
        QFile::remove(QDir(pasta).filePath(QStringLiteral("enche")));
        encheDisco(pasta, livre * 1024);
        for (const Tipo& t : tipos()) {
            SCOPED_TRACE(std::string(t.nome) + " " + std::to_string(livre) + " kB free");
            const QString caminho = destino.filePath(QStringLiteral("anexo.xlsx"));
            gravaArquivo(caminho, kAntigo);
            const QString m = mensagem([&] { t.grava(caminho, 3000); });
            if (m.isEmpty()) {
                const QByteArray folha = testzip::member(caminho, QStringLiteral("xl/worksheets/sheet1.xml"));
                EXPECT_TRUE(folha.trimmed().endsWith("</worksheet>")) << folha.right(200).toStdString();
                EXPECT_TRUE(folha.contains("2999")) << "the rows are all there";
            } else {
                EXPECT_EQ(m.section(u'\n', 0, 0), QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(caminho));
                EXPECT_TRUE(m.contains(QStringLiteral("pasta temporária \"%1\"").arg(pasta))) << m.toStdString();
                EXPECT_EQ(bytesDoArquivo(caminho), kAntigo);
            }
            EXPECT_EQ(QDir(pasta).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{QStringLiteral("enche")});
        }
    }

    // A folder that cannot be written to. A relation finds it at its first cell, before it
    // knows the file it will be saved as.
    QFile::remove(QDir(pasta).filePath(QStringLiteral("enche")));
    ASSERT_EQ(QProcess::execute(QStringLiteral("mount"), {"-o", "remount,ro", pasta}), 0);
    const QString caminho = destino.filePath(QStringLiteral("anexo.xlsx"));
    gravaArquivo(caminho, kAntigo);
    EXPECT_EQ(mensagem([&] { tipos()[0].grava(caminho, 10); }),
              falhaNaPasta(caminho, pasta, QStringLiteral("A pasta está num disco que só permite leitura.")));
    EXPECT_EQ(mensagem([&] { tipos()[1].grava(caminho, 10); }),
              QStringLiteral("Não foi possível montar a planilha.\nA planilha é montada antes na pasta temporária \"%1\", e lá não foi "
                             "possível gravá-la: A pasta está num disco que só permite leitura.")
                  .arg(pasta));
    EXPECT_EQ(bytesDoArquivo(caminho), kAntigo);
}

TEST(PlanilhaPastaTemporaria, AFullTemporaryFolderIsNamedAndTheOldFileKept)
{
    const DiscoPequeno r = rodaEmDiscoPequeno(QStringLiteral("PlanilhaPastaTemporaria.DISABLED_Interno"), QStringLiteral("2m"));
    if (!r.montado) GTEST_SKIP() << r.saida.toStdString();
    EXPECT_TRUE(r.passou) << r.saida.toStdString();
    for (const char* biblioteca : {"[ERROR]", "[WARNING]", "ZIP_ERRNO", "workbook_close", "tmpfile"})
        EXPECT_FALSE(r.saida.contains(QLatin1String(biblioteca))) << r.saida.toStdString();
}
