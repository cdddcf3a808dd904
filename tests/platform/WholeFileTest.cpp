// Every kind of file the program writes, whole or not at all: a write that fails (as on a
// full disk: while the bytes go out, when the file is synced, when it takes its name)
// keeps the old file byte for byte, leaves nothing else in the folder and says why, naming
// the file. Then the same on a real full disk (a small tmpfs), and on that disk made
// read-only, where the machine lets the test mount one.
#include "errors/Erros.h"
#include "platform/dataset/DataPacket.h"
#include "platform/dataset/DataSetError.h"
#include "platform/file/WholeFile.h"
#include "platform/ini/IniFile.h"
#include "platform/report/Errors.h"
#include "platform/report/Layout.h"
#include "platform/report/Output.h"
#include "platform/report/Report.h"
#include "sagres/CourtFile.h"
#include "sagres/LogErros.h"
#include "tests/support/Arquivos.h"
#include "tests/support/DiscoPequeno.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cerrno>
#include <functional>

namespace {

const report::Document& relatorio()
{
    static const report::Document doc = [] {
        report::Report r;
        report::Band& b = r.section().detail;
        b.height = 10;
        b.addText(QRectF(0, 0, 80, 8), report::text(QStringLiteral("Saldo das contas")));
        report::Table t({"N"});
        t.addRow({qint64(1)});
        return report::layout(r, report::Data(t));
    }();
    return doc;
}

// A kind of file: how the program writes it, and its failure's message.
struct Tipo {
    const char* nome;
    const char* arquivo;
    std::function<void(const QString&)> grava;
    bool pelosBytes = true;  // written through the program's own writes (not by a library by name)
};

const QList<Tipo>& tipos()
{
    static const QList<Tipo> t = {
        {"court file", "123456022016Programas.txt",
         [](const QString& p) {
             sagres::CourtFile f(p);
             for (int i = 0; i < 1000; ++i) f.write(QString(98, u'9'));
             f.close();
         }},
        {"error log", "LOG_ERROS.XML", [](const QString& p) { sagres::LogErros::recriaArquivo(p); }},
        {"settings file", "MIROVPARAM.ini",
         [](const QString& p) { IniFile::write(p, QStringLiteral("MIROV_2014"), QStringLiteral("CAMINHO"), QStringLiteral("/sagres/")); }},
        {"data packet", "MIROV_FONTE_RECURSO_2015.XML",
         [](const QString& p) {
             datapacket::save(p, datapacket::Packet{{FieldDef::string(QStringLiteral("CODIGO"), 10)}, {{QStringLiteral("01")}}});
         }},
        {"report in PDF", "anexo.pdf", [](const QString& p) { report::save(relatorio(), p); }},
        {"report in PNG", "anexo.png", [](const QString& p) { report::save(relatorio(), p); }},
        {"report in JPEG", "anexo.jpg", [](const QString& p) { report::save(relatorio(), p); }},
        {"report in text", "anexo.txt", [](const QString& p) { report::save(relatorio(), p); }},
        {"spreadsheet", "anexo.xlsx", [](const QString& p) { report::save(relatorio(), p); }, false},
    };
    return t;
}

// The message of any of the program's file errors.
QString mensagem(const std::function<void()>& f)
{
    try {
        f();
    } catch (const sagres::CourtFileError& e) {
        return e.message();
    } catch (const app::Erro& e) {
        return e.mensagem();
    } catch (const IniError& e) {
        return e.message();
    } catch (const DataSetError& e) {
        return e.portuguese();
    } catch (const report::Error& e) {
        return e.message();
    }
    return {};
}

QStringList arquivosDa(const QString& pasta)
{
    return QDir(pasta).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

}  // namespace

TEST(WholeFile, AFailedWriteKeepsTheOldFileOfEveryKind)
{
    using S = wholefile::Stage;
    const QByteArray antigo = "ANTERIOR\r\n";
    for (const Tipo& t : tipos()) {
        for (const S etapa : {S::Write, S::Sync, S::Rename}) {
            if (etapa == S::Write && !t.pelosBytes) continue;  // the library writes the temporary file by its name
            SCOPED_TRACE(std::string(t.nome) + " " + std::to_string(int(etapa)));
            QTemporaryDir dir;
            const QString caminho = dir.filePath(QString::fromLatin1(t.arquivo));
            gravaArquivo(caminho, antigo);
            const wholefile::Fault anterior =
                wholefile::setFault([etapa](S s, const QString&) { return s == etapa ? ENOSPC : 0; });
            const QString m = mensagem([&] { t.grava(caminho); });
            wholefile::setFault(anterior);

            EXPECT_TRUE(m.contains(QStringLiteral("Não foi possível gravar o arquivo \"%1\"").arg(caminho))) << m.toStdString();
            EXPECT_TRUE(m.contains(QStringLiteral("Não há espaço livre no disco."))) << m.toStdString();
            EXPECT_EQ(bytesDoArquivo(caminho), antigo);
            EXPECT_EQ(arquivosDa(dir.path()), QStringList{QString::fromLatin1(t.arquivo)});
        }

        // Without a failure the new file replaces the old one, and only it is there.
        QTemporaryDir dir;
        const QString caminho = dir.filePath(QString::fromLatin1(t.arquivo));
        gravaArquivo(caminho, antigo);
        EXPECT_TRUE(mensagem([&] { t.grava(caminho); }).isEmpty()) << t.nome;
        EXPECT_NE(bytesDoArquivo(caminho), antigo) << t.nome;
        EXPECT_EQ(arquivosDa(dir.path()), QStringList{QString::fromLatin1(t.arquivo)}) << t.nome;
    }
}

TEST(WholeFile, TheSystemsReasonInPortuguese)
{
    QTemporaryDir dir;
    try {
        wholefile::write(dir.filePath(QStringLiteral("nao-existe/A.TXT")), "x");
        ADD_FAILURE();
    } catch (const wholefile::Error& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Não foi possível gravar o arquivo \"%1\".\nA pasta não existe.")
                                   .arg(dir.filePath(QStringLiteral("nao-existe/A.TXT"))));
        EXPECT_EQ(e.errnum(), ENOENT);
    }
    EXPECT_EQ(wholefile::reason(EROFS), QStringLiteral("A pasta está num disco que só permite leitura."));
    EXPECT_EQ(wholefile::reason(EACCES), QStringLiteral("Permissão negada: o usuário não pode gravar nessa pasta ou nesse arquivo."));

    // The old file's permissions stay; a file installed only when new never replaces one.
    const QString a = dir.filePath(QStringLiteral("A.TXT"));
    gravaArquivo(a, "1");
    QFile::setPermissions(a, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    const QFile::Permissions antes = QFile::permissions(a);
    wholefile::write(a, "2");
    EXPECT_EQ(bytesDoArquivo(a), "2");
    EXPECT_EQ(QFile::permissions(a), antes);
    wholefile::WholeFile novo(a);
    novo.writeAll("3");
    EXPECT_FALSE(novo.installNew());
    EXPECT_EQ(bytesDoArquivo(a), "2");
    EXPECT_EQ(arquivosDa(dir.path()), QStringList{QStringLiteral("A.TXT")});

    // A writer that takes a device (an image): its bytes go straight out; a write the disk
    // refuses is reported with the disk's reason, and the old file stays.
    QImage imagem(40, 20, QImage::Format_RGB32);
    imagem.fill(Qt::red);
    const QString png = dir.filePath(QStringLiteral("A.PNG"));
    {
        wholefile::WholeFile f(png);
        ASSERT_TRUE(imagem.save(&f, "PNG"));
        f.install();
    }
    EXPECT_EQ(QImage(png).pixelColor(5, 5), QColor(Qt::red));
    const wholefile::Fault anterior =
        wholefile::setFault([](wholefile::Stage s, const QString&) { return s == wholefile::Stage::Write ? ENOSPC : 0; });
    {
        wholefile::WholeFile f(png);
        imagem.fill(Qt::blue);
        EXPECT_FALSE(imagem.save(&f, "PNG"));
        try {
            f.check();
            ADD_FAILURE();
        } catch (const wholefile::Error& e) {
            EXPECT_EQ(e.errnum(), ENOSPC);
        }
    }
    wholefile::setFault(anterior);
    EXPECT_EQ(QImage(png).pixelColor(5, 5), QColor(Qt::red));
    EXPECT_EQ(arquivosDa(dir.path()), (QStringList{QStringLiteral("A.PNG"), QStringLiteral("A.TXT")}));
}

// Runs on a small tmpfs filled to the last byte, inside a mount namespace of its own (see
// below); never on its own.
TEST(WholeFileDiscoCheio, DISABLED_Interno)
{
    const QString pasta = pastaDoDiscoPequeno();
    ASSERT_FALSE(pasta.isEmpty());
    const QByteArray antigo = "ANTERIOR\r\n";
    for (const Tipo& t : tipos()) gravaArquivo(QDir(pasta).filePath(QString::fromLatin1(t.arquivo)), antigo);
    encheDisco(pasta);
    for (const Tipo& t : tipos()) {
        SCOPED_TRACE(t.nome);
        const QString caminho = QDir(pasta).filePath(QString::fromLatin1(t.arquivo));
        const QString m = mensagem([&] { t.grava(caminho); });
        EXPECT_TRUE(m.contains(QStringLiteral("Não foi possível gravar o arquivo \"%1\"").arg(caminho))) << m.toStdString();
        EXPECT_EQ(bytesDoArquivo(caminho), antigo);
    }
    QStringList esperados{QStringLiteral("enche")};
    for (const Tipo& t : tipos()) esperados << QString::fromLatin1(t.arquivo);
    esperados.sort();
    EXPECT_EQ(arquivosDa(pasta), esperados);

    // The same disk made read-only: the reason says so.
    ASSERT_EQ(QProcess::execute(QStringLiteral("mount"), {"-o", "remount,ro", pasta}), 0);
    for (const Tipo& t : tipos()) {
        SCOPED_TRACE(t.nome);
        const QString caminho = QDir(pasta).filePath(QString::fromLatin1(t.arquivo));
        const QString m = mensagem([&] { t.grava(caminho); });
        EXPECT_EQ(m, QStringLiteral("Não foi possível gravar o arquivo \"%1\".\nA pasta está num disco que só permite leitura.")
                         .arg(caminho));
        EXPECT_EQ(bytesDoArquivo(caminho), antigo);
    }
}

// The libraries that write the images and the spreadsheet say nothing of their own on the
// terminal: the program's message is the one said.
TEST(WholeFileDiscoCheio, ARealFullDiskKeepsEveryOldFile)
{
    const DiscoPequeno r = rodaEmDiscoPequeno(QStringLiteral("WholeFileDiscoCheio.DISABLED_Interno"));
    if (!r.montado) GTEST_SKIP() << r.saida.toStdString();
    EXPECT_TRUE(r.passou) << r.saida.toStdString();
    for (const char* biblioteca : {"libpng", "qt.gui.imageio", "[ERROR]", "ZIP_ERRNO", "workbook_close"})
        EXPECT_FALSE(r.saida.contains(QLatin1String(biblioteca))) << r.saida.toStdString();
}
