// The program's folders are layers: a file includes only its own folder, the folders of its
// own layer where they share one, and the layers below. The build refuses an upward include
// too (each layer's library sees only the include roots below it); this names every one.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>


namespace {

struct Camada {
    int nivel;
    QStringList pastas;  // top-level folders that may include one another
};

// Bottom to top. The subsystems are three groups of the same level: none includes another.
const Camada kCamadas[] = {
    {1, {QStringLiteral("platform")}},
    {2, {QStringLiteral("pcasp"), QStringLiteral("errors")}},
    {3, {QStringLiteral("base")}},
    {4, {QStringLiteral("registers")}},
    {4, {QStringLiteral("sagres")}},
    {4, {QStringLiteral("reports")}},
    {5, {QStringLiteral("app")}},
};
// Folders of the repository that are no layer of the program.
const QStringList kForaDasCamadas = {QStringLiteral("tests"), QStringLiteral("bench"), QStringLiteral("scripts")};

const Camada* camadaDe(const QString& pasta)
{
    for (const Camada& c : kCamadas)
        if (c.pastas.contains(pasta)) return &c;
    return nullptr;
}

// "folder/...": the folder an include names, or empty for an include without a folder.
QString pastaDoInclude(const QString& incluido)
{
    const qsizetype barra = incluido.indexOf(u'/');
    return barra < 0 ? QString() : incluido.left(barra);
}

// Why `arquivo` (in layer folder `pasta`) may not include `incluido`, or empty when it may.
QString violacao(const QString& pasta, const QString& incluido)
{
    const QString alvo = pastaDoInclude(incluido);
    if (alvo.isEmpty()) return {};
    const Camada* de = camadaDe(pasta);
    const Camada* para = camadaDe(alvo);
    if (!para) return QStringLiteral("a folder that is no layer");
    if (de == para) return {};
    if (para->nivel > de->nivel) return QStringLiteral("a higher layer");
    if (para->nivel == de->nivel) return QStringLiteral("another subsystem of the same layer");
    return {};
}

TEST(Camadas, TheRuleOfTheTable)
{
    struct Caso {
        const char* pasta;
        const char* incluido;
        bool permitido;
    };
    const Caso casos[] = {
        {"base", "platform/db/Firebird.h", true},
        {"base", "pcasp/IPCASP.h", true},
        {"pcasp", "errors/Erros.h", true},
        {"errors", "pcasp/PCASP.h", true},
        {"sagres", "base/ui/JanelaModal.h", true},
        {"app", "reports/Catalogo.h", true},
        {"sagres", "sagres/Gerador.h", true},
        {"sagres", "Payments.h", true},
        {"platform", "base/Tdm.h", false},
        {"pcasp", "base/Funcoes.h", false},
        {"base", "sagres/Gerador.h", false},
        {"sagres", "registers/Cadastro.h", false},
        {"reports", "sagres/Gerador.h", false},
        {"registers", "app/ui/FrmPrincipalPE2016.h", false},
        {"base", "tests/support/Linhas.h", false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(violacao(QString::fromLatin1(c.pasta), QString::fromLatin1(c.incluido)).isEmpty(), c.permitido)
            << c.pasta << " -> " << c.incluido;
}

TEST(Camadas, NoFileIncludesAFolderAboveItsLayer)
{
    const QDir raiz(QStringLiteral(MIROV_SOURCE_DIR));
    const QRegularExpression include(QStringLiteral(R"re(^\s*#\s*include\s*"([^"]+)")re"),
                                     QRegularExpression::MultilineOption);
    QStringList erros;
    int arquivos = 0;
    for (const QString& pasta : raiz.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (pasta.startsWith(u'.') || pasta.startsWith(QStringLiteral("build")) || kForaDasCamadas.contains(pasta))
            continue;
        if (!camadaDe(pasta)) {
            erros << QStringLiteral("%1/: a folder the table of layers does not place").arg(pasta);
            continue;
        }
        QDirIterator it(raiz.filePath(pasta), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString caminho = it.next();
            QFile f(caminho);
            if (!f.open(QIODevice::ReadOnly)) {
                erros << caminho + QStringLiteral(": cannot be read");
                continue;
            }
            ++arquivos;
            const QString texto = QString::fromUtf8(f.readAll());
            for (auto m = include.globalMatch(texto); m.hasNext();) {
                const QString incluido = m.next().captured(1);
                const QString por = violacao(pasta, incluido);
                if (!por.isEmpty())
                    erros << QStringLiteral("%1 includes %2: %3").arg(raiz.relativeFilePath(caminho), incluido, por);
            }
        }
    }
    EXPECT_GT(arquivos, 300);  // the tree was read
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
}

}  // namespace
