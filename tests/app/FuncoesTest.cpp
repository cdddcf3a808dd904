// Shared routines of the windows: text routines, search conditions (also on a real
// database), help and title-click sorting.
#include "base/Funcoes.h"
#include "base/Documentos.h"

#include "platform/messages/Mensagens.h"
#include "tests/support/TestInstall.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace funcoes;

TEST(Funcoes, TextRoutines)
{
    // Every space becomes an underscore, leading and trailing ones included, and every dot is
    // dropped wherever it stands.
    EXPECT_EQ(TrocaEspacos(" a b "), "_a_b_");
    EXPECT_EQ(TiraPontos("1.2.3."), "123");

    EXPECT_TRUE(EmBranco(""));
    EXPECT_TRUE(EmBranco("   "));
    EXPECT_FALSE(EmBranco(" a"));
    // A tab is not blank: only the space character counts as empty.
    EXPECT_FALSE(EmBranco("\t"));
    EXPECT_TRUE(EmBranco(QString(255, u' ') + "a"));  // only the first 255 characters count

    EXPECT_TRUE(EhNumero("7"));
    EXPECT_TRUE(EhNumero("45"));
    EXPECT_FALSE(EhNumero("a"));
    EXPECT_FALSE(EhNumero(""));
    EXPECT_FALSE(EhNumero("54"));

    // A count larger than the text returns the whole text, and zero returns an empty string.
    EXPECT_EQ(Direita("ABC", 5), "ABC");
    EXPECT_EQ(Direita("ABCDE", 2), "DE");
    EXPECT_EQ(Direita("ABC", 0), "");

    // The dot is removed before padding, so 12.34 becomes 1234 and gains two leading zeros to
    // reach six; a text longer than the width keeps its rightmost characters, so 1234567 becomes
    // 4567.
    EXPECT_EQ(CompletaZeros("12.34", 6), "001234");
    EXPECT_EQ(CompletaZeros("1234567", 4), "4567");
    EXPECT_EQ(CompletaZeros("", 3), "000");
    EXPECT_EQ(CompletaZeros("12", 0), "");

    // A zero or negative count yields an empty string.
    EXPECT_EQ(Replica(3, u'-'), "---");
    EXPECT_EQ(Replica(0, u'-'), "");
    EXPECT_EQ(Replica(-1, u'-'), "");

    // The routines shared with the court's files are the same functions.
    EXPECT_EQ(&funcoes::SoNumeros, &tce::SoNumeros);
    EXPECT_EQ(&funcoes::Arredonda, &tce::Arredonda);
    EXPECT_EQ(&funcoes::UltimoDiaMes, &tce::UltimoDiaMes);
    FechaBancosBDE();
}

TEST(Funcoes, CpfAndCnpjCheckDigits)
{
    struct Caso {
        const char* texto;
        bool cpf;
        bool cnpj;
    };
    // A text is valid as at most one of the two, and any punctuation, letter, wrong length or
    // changed last digit makes both checks false.
    const Caso casos[] = {
        {"52998224725", true, false},         {"12345678909", true, false},
        {"52998224724", false, false},        {"529.982.247-25", false, false},  // digits only
        {"1234567890", false, false},         {"5299822472a", false, false},
        {"", false, false},                   {"11222333000181", false, true},
        {"11222333000182", false, false},     {"11.222.333/0001-81", false, false},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(CpfValido(QString::fromLatin1(c.texto)), c.cpf) << c.texto;
        EXPECT_EQ(CnpjValido(QString::fromLatin1(c.texto)), c.cnpj) << c.texto;
    }
    // Stripping the punctuation with SoNumeros first makes the formatted CPF valid.
    EXPECT_TRUE(CpfValido(SoNumeros(QStringLiteral("529.982.247-25"))));
    // DigitosCpf appends the two check digits to nine digits and DigitosCnpj to twelve, giving the
    // same numbers accepted above.
    EXPECT_EQ(DigitosCpf(QStringLiteral("123456789")), QStringLiteral("12345678909"));
    EXPECT_EQ(DigitosCnpj(QStringLiteral("112223330001")), QStringLiteral("11222333000181"));
}

TEST(Funcoes, FiltroPalavrasBindsEveryWord)
{
    // Words are split on ';' and trimmed. The first is bound as a prefix (word%) and each later
    // one as contained (%word%), all joined with AND. Each parameter is cast to a VARCHAR of its
    // own pattern length, so ana% is 4 and %silva% is 7.
    const SqlCondition c = FiltroPalavras("NOME", " ana ; silva ");
    EXPECT_EQ(c.sql, " (Upper(NOME) like Upper(CAST(? AS VARCHAR(4)))) AND  (Upper(NOME) like Upper(CAST(? AS VARCHAR(7))))");
    EXPECT_EQ(c.params, (fb::Params{"ana%", "%silva%"}));

    // An empty text still yields one condition, bound to '%'.
    const SqlCondition vazio = FiltroPalavras("T.NOME", "");
    EXPECT_EQ(vazio.sql, " (Upper(T.NOME) like Upper(CAST(? AS VARCHAR(1))))");
    EXPECT_EQ(vazio.params, (fb::Params{"%"}));

    // A leading ";" makes every word match anywhere.
    EXPECT_EQ(FiltroPalavras("NOME", ";d'arc").params, (fb::Params{"%", "%d'arc%"}));
}

TEST(Funcoes, FiltroCheckListBindsEveryItem)
{
    // An empty list yields an empty condition.
    EXPECT_TRUE(FiltroCheckList(QStringList{}, "X").isEmpty());

    // An empty item stands for NULL and is written as IS NULL, without a parameter.
    const SqlCondition nulo = FiltroCheckList(QStringList{""}, "X");
    EXPECT_EQ(nulo.sql, "(  X IS NULL)");
    EXPECT_TRUE(nulo.params.isEmpty());

    // Each other item becomes its own 'column = ?' bound to its text, joined with or inside one
    // pair of parentheses.
    const SqlCondition dois = FiltroCheckList(QStringList{"A", "B"}, "X");
    EXPECT_EQ(dois.sql, "(  X = ? or   X = ?)");
    EXPECT_EQ(dois.params, (fb::Params{"A", "B"}));

    // No limit on the number of ticked items.
    QStringList muitos;
    for (int i = 0; i < 40; ++i) muitos << QString::number(i);
    // Forty values plus the NULL item: every value gets its own placeholder, and the IS NULL test
    // closes the list.
    muitos << "";
    const SqlCondition todos = FiltroCheckList(muitos, "DESCON.TIPO");
    EXPECT_EQ(todos.params.size(), 40);
    EXPECT_EQ(todos.sql.count("DESCON.TIPO = ?"), 40);
    EXPECT_TRUE(todos.sql.endsWith("  DESCON.TIPO IS NULL)"));
}

namespace {

// Rows that remember how they were sorted.
class FakeRows : public SortableRows {
public:
    // When false, OrdenaGrid must not sort.
    bool isOpen() const override { return open; }
    int sortColumn() const override { return column; }
    bool sortAscending() const override { return ascending; }
    // Records the requested order and counts the calls, so a test can tell when no sort happened.
    void sortBy(int c, bool asc) override
    {
        column = c;
        ascending = asc;
        ++sorts;
    }

    bool open = true;
    // -1 means no column has been sorted yet.
    int column = -1;
    bool ascending = true;
    int sorts = 0;
};

}  // namespace

TEST(Funcoes, OrdenaGridTogglesTheClickedColumn)
{
    FakeRows rows;
    // The first click on a column sorts it ascending, a second click on the same column sorts it
    // descending, and a third sorts it ascending again; clicking another column starts ascending,
    // so column 2 ascends again after a click on 0.
    const struct {
        int click;
        int column;
        bool ascending;
    } clicks[] = {{2, 2, true}, {2, 2, false}, {2, 2, true}, {0, 0, true}, {2, 2, true}, {2, 2, false}, {0, 0, true}};
    for (const auto& c : clicks) {
        OrdenaGrid(&rows, c.click);
        EXPECT_EQ(rows.column, c.column);
        EXPECT_EQ(rows.ascending, c.ascending) << "click on " << c.click;
    }

    // Rows sorted descending on a column by other means: a click sorts it ascending.
    rows.column = 1;
    rows.ascending = false;
    OrdenaGrid(&rows, 1);
    EXPECT_TRUE(rows.ascending);

    // Closed rows and a null pointer are both ignored, so the sort count stays the same.
    const int sorts = rows.sorts;
    rows.open = false;
    OrdenaGrid(&rows, 1);
    OrdenaGrid(nullptr, 1);
    EXPECT_EQ(rows.sorts, sorts);
}

TEST(Funcoes, AbreAjudaWithoutTheHelpFileSaysSo)
{
    // The empty temporary folder holds no help file.
    QTemporaryDir pasta;
    msg::RecordingSink boxes;
    int opened = 0;
    // setHelpViewer installs a viewer that counts its calls and returns the previous viewer, which
    // is restored at the end so later tests see the original one.
    const HelpViewer previous = setHelpViewer([&](const QString&, const QString&) {
        ++opened;
        return true;
    });

    AbreAjuda("::/IDH_Topic30.htm", pasta.path());
    // With the file missing the viewer is never called, and a single warning box is shown instead.
    EXPECT_EQ(opened, 0);
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].title, "Arquivo de Ajuda");
    EXPECT_EQ(boxes.shown[0].icon, msg::Icon::Warning);
    EXPECT_EQ(boxes.shown[0].text,
              QStringLiteral("O Arquivo de Ajuda do QORN 8.0 (QORN9.chm), \r\nNão foi Encontrado, Faça uma Atualização "
                             "do Item \"Arquivo de Ajuda do QORN 8.0\"."));
    setHelpViewer(previous);
}

TEST(Funcoes, AbreAjudaOpensTheTopic)
{
    QTemporaryDir pasta;
    // An empty file is enough, since only its presence in the given folder is required before the
    // viewer gets the full path and the unchanged topic.
    QFile chm(QDir(pasta.path()).filePath("QORN9.chm"));
    ASSERT_TRUE(chm.open(QIODevice::WriteOnly));
    chm.close();

    msg::RecordingSink boxes;
    QString file, topic;
    bool ok = true;
    const HelpViewer previous = setHelpViewer([&](const QString& f, const QString& t) {
        file = f;
        topic = t;
        return ok;
    });

    AbreAjuda("::/IDH_Topic30.htm", pasta.path());
    EXPECT_EQ(file, QDir(pasta.path()).filePath("QORN9.chm"));
    EXPECT_EQ(topic, "::/IDH_Topic30.htm");
    EXPECT_TRUE(boxes.shown.isEmpty());

    // A viewer that cannot open it is not a silent failure.
    ok = false;
    AbreAjuda("::/IDH_Topic30.htm", pasta.path());
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_TRUE(boxes.shown[0].text.startsWith(QStringLiteral("Não foi possível abrir o Arquivo de Ajuda")));
    setHelpViewer(previous);

    // Without a folder argument, the help file name still ends the returned path.
    EXPECT_TRUE(ArquivoAjuda().endsWith("/QORN9.chm"));
}

namespace {

class FiltroPalavrasDb : public ::testing::Test {
protected:
    // Each test gets a fresh installation whose year database is seeded from filtro-palavras.sql.
    static TestInstallOptions options()
    {
        TestInstallOptions o;
        o.yearSeeds << QStringLiteral("filtro-palavras.sql");
        return o;
    }

    // The codes of the agents the condition finds, in code order.
    QList<int> codes(const SqlCondition& c)
    {
        // A new connection is opened for each call, and the condition's parameters are passed with
        // the query instead of being written into the SQL text.
        fb::Database db(install.yearParams());
        fb::Transaction tr = db.startTransaction();
        fb::Cursor cur = tr.query("SELECT CODIGO FROM QUELT_AGENTEPOLITICO WHERE " + c.sql + " ORDER BY CODIGO", c.params);
        QList<int> found;
        while (cur.next()) found << cur[0].toInt();
        return found;
    }

    TestInstall install{options()};
};

}  // namespace

TEST_F(FiltroPalavrasDb, FindsNamesWithApostrophesAndAccents)
{
    // Only the first word is anchored at the start, so d'arc alone finds nothing while ;d'arc
    // does. Upper folds case on both sides but not accents, so D'AVILA misses d'ávila. The text
    // with a quote and OR is bound as a parameter and matched literally, so it finds no row.
    const struct {
        const char* words;
        QList<int> codes;
    } cases[] = {
        {";d'arc", {1}},          // contains
        {"joana d'arc", {1}},     // begins with
        {"d'arc", {}},            // no name begins with it
        {";d'ávila", {3}},
        {";D'AVILA", {}},         // the accent matters
        {"joão", {2, 5}},         // any case, accented letters included
        {"JOÃO;silva", {2}},
        {"ana;silva", {4}},
        {";silva", {2, 4}},
        {" ; santos ", {4}},
        {"", {1, 2, 3, 4, 5}},     // every name, not the NULL one
        {"x') OR (1=1", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(codes(FiltroPalavras("NOME", QString::fromUtf8(c.words))), c.codes) << c.words;
    // Words as long as the column, with the wildcards around them, are no error.
    EXPECT_EQ(codes(FiltroPalavras("NOME", ";" + QString(60, u'A') + ";" + QString(200, u'B'))), QList<int>{});
}

TEST_F(FiltroPalavrasDb, FiltroCheckListFindsTickedNamesAndNull)
{
    // Ticked items match whole names exactly, and the empty item adds the row whose name is NULL,
    // here code 6, which the word filter never finds.
    EXPECT_EQ(codes(FiltroCheckList(QStringList{"JOANA D'ARC", "", "ANA SILVA SANTOS"}, "NOME")), (QList<int>{1, 4, 6}));
    EXPECT_EQ(codes(FiltroCheckList(QStringList{QStringLiteral("MARIA D'ÁVILA")}, "NOME")), (QList<int>{3}));
}
