// The pieces of a run that need no database: the period of a reference, the names of the
// files, the entity condition, the error log, the status list's columns and the file
// declarations' widths.
#include "errors/Erros.h"
#include "sagres/Arquivos.h"
#include "sagres/ContextoGeracao.h"
#include "sagres/ListaStatus.h"
#include "sagres/LogErros.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

using namespace sagres;

TEST(PeriodoGeracao, DatesAndSwitchesOfEachReference)
{
    // One reference month with the SQL literals, dates and switches that definePeriodo must set
    // from it.
    struct Caso {
        const char* mes;
        const char* sDtIni;
        const char* sDtFim;
        QDate DtIni;
        QDate DtFim;
        bool chINICIAL;
        bool chElenco;
        bool janeiro;
    };
    // chINICIAL is false and chElenco true only for January. Reference 13 spans the single day of
    // 31 December.
    const Caso casos[] = {
        {"03", "'01.03.2016'", "'31.03.2016'", {2016, 3, 1}, {2016, 3, 31}, true, false, false},
        // January begins on the 2nd (the 1st holds the opening entries), its SQL text on the 1st.
        {"01", "'01.01.2016'", "'31.01.2016'", {2016, 1, 2}, {2016, 1, 31}, false, true, true},
        {"02", "'01.02.2016'", "'29.02.2016'", {2016, 2, 1}, {2016, 2, 29}, true, false, false},
        {"12", "'01.12.2016'", "'31.12.2016'", {2016, 12, 1}, {2016, 12, 31}, true, false, false},
        {"13", "'31.12.2016'", "'31.12.2016'", {2016, 12, 31}, {2016, 12, 31}, true, false, false},
    };
    for (const Caso& c : casos) {
        // A fresh context for each case, so no value carries over from the previous reference.
        ContextoGeracao ctx;
        ctx.definePeriodo(QString::fromLatin1(c.mes), QStringLiteral("2016"));
        SCOPED_TRACE(c.mes);
        EXPECT_EQ(ctx.sDtIni, QString::fromLatin1(c.sDtIni));
        EXPECT_EQ(ctx.sDtFim, QString::fromLatin1(c.sDtFim));
        EXPECT_EQ(ctx.DtIni, c.DtIni);
        EXPECT_EQ(ctx.DtFim, c.DtFim);
        EXPECT_EQ(ctx.chINICIAL, c.chINICIAL);
        EXPECT_EQ(ctx.chElenco, c.chElenco);
        EXPECT_EQ(ctx.janeiro(), c.janeiro);
        // The bound days are those of the SQL texts.
        EXPECT_EQ(ctx.dataIni(), QDate::fromString(QString::fromLatin1(c.sDtIni).mid(1, 10), QStringLiteral("dd.MM.yyyy")));
        EXPECT_EQ(ctx.dataFim(), c.DtFim);
    }
}

TEST(PeriodoGeracao, RefusesAReferenceOrYearThatMakesNoSense)
{
    ContextoGeracao ctx;
    // Only two-digit references from 01 to 13 are taken: "1", "00", "14", an empty text and
    // letters all throw app::Erro.
    for (const char* mes : {"00", "14", "1", "==", "", "ab"})
        EXPECT_THROW(ctx.definePeriodo(QString::fromLatin1(mes), QStringLiteral("2016")), app::Erro) << mes;
    // The try and catch check the exact message for a two-digit year. FAIL() is reached only if
    // nothing was thrown.
    try {
        ctx.definePeriodo(QStringLiteral("02"), QStringLiteral("16"));
        FAIL();
    } catch (const app::Erro& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("O Exercício (16) não é Válido!"));
    }
}

TEST(PeriodoGeracao, NamesOfTheFiles)
{
    ContextoGeracao ctx;
    ctx.definePeriodo(QStringLiteral("02"), QStringLiteral("2016"));
    ctx.defineNomes(23001, QStringLiteral("/tmp/sagres"));
    // The entity number is padded to six digits and followed by month and year: 023001 with 02 and
    // 2016.
    EXPECT_EQ(ctx.PREFIXO, QStringLiteral("023001022016"));
    EXPECT_EQ(ctx.CaminhoTXT + QStringLiteral("Programas.txt"), QStringLiteral("/tmp/sagres/023001022016Programas.txt"));
    EXPECT_EQ(ctx.zeros, QStringLiteral("000000"));
    ctx.definePeriodo(QStringLiteral("13"), QStringLiteral("2016"));
    ctx.defineNomes(123456, QStringLiteral("/tmp/sagres/"));
    // CaminhoTXT is the folder, one slash and the prefix. A folder given with a trailing slash
    // does not get a second one.
    EXPECT_EQ(ctx.CaminhoTXT, QStringLiteral("/tmp/sagres/123456132016"));
}

TEST(PeriodoGeracao, EntityConditionBindsTheEntityNumbers)
{
    ContextoGeracao ctx;
    ctx.empresas = {1, 2, 5};
    ctx.incluiSemEmpresa = true;
    // One "?" per entity number, bound in the same order. The text starts with " AND " and ends
    // with a blank so it can be appended to a query.
    Sql s = ctx.FILTRO_EMPRESA(QStringLiteral("D.EMPRESA"));
    EXPECT_EQ(s.texto(), QStringLiteral(" AND (D.EMPRESA IN (?,?,?) OR D.EMPRESA IS NULL) "));
    EXPECT_EQ(s.parametros(), (fb::Params{1, 2, 5}));
    // FILTRO_EMPRESA_IN writes the numbers into the text itself instead of binding them.
    EXPECT_EQ(ctx.FILTRO_EMPRESA_IN(), QStringLiteral("(1,2,5)"));

    ctx.empresas = {3};
    ctx.incluiSemEmpresa = false;
    // Without incluiSemEmpresa the IS NULL branch is left out.
    s = ctx.FILTRO_EMPRESA(QStringLiteral("E.UG"));
    EXPECT_EQ(s.texto(), QStringLiteral(" AND (E.UG IN (?)) "));
    EXPECT_EQ(s.parametros(), (fb::Params{3}));
}

TEST(LogErros, OneRowPerTipoAndIdWithoutRegardToCase)
{
    struct Chamada {
        int seq;
        const char* tipo;
        const char* id;
        bool adiciona;
    };
    // The key is TIPO with ID, compared without case, including accented letters. SEQ is not part
    // of the key, so the same key from file 5 adds nothing.
    const Chamada chamadas[] = {
        {3, "PROGRAMAS", "0010", true},
        {3, "PROGRAMAS", "0010", false},      // the same key again
        {3, "programas", "0010", false},      // the same key in other letters
        {3, "PROGRAMAS", "0020", true},       // another key
        {5, "PROGRAMAS", "0020", false},      // another file, the same key
        {2, "UNIDADE ORÇAMENTÁRIA", "ação", true},
        {2, "unidade orçamentária", "AÇÃO", false},  // accented letters compare without case too
        {4, "ACAO", "0020", true},            // the same ID of another TIPO
    };
    LogErros log;
    // ESCREVE_ERRO answers true only when it adds a row.
    for (const Chamada& c : chamadas)
        EXPECT_EQ(log.ESCREVE_ERRO(c.seq, QString::fromUtf8(c.tipo), QString::fromUtf8(c.id), QStringLiteral("ERRO"),
                                   QStringLiteral("SOLUÇÃO")),
                  c.adiciona)
            << c.tipo << " " << c.id;
    ASSERT_EQ(log.linhas().size(), 4);
    // The second row is the first call with "0020", keeping its SEQ of 3 and the error status "E".
    EXPECT_EQ(log.linhas().at(1).ID, QStringLiteral("0020"));
    EXPECT_EQ(log.linhas().at(1).SEQ, 3);
    EXPECT_EQ(log.linhas().at(1).STATUS, QStringLiteral("E"));
    EXPECT_TRUE(log.erroGeracao());
    // limpa empties the rows and clears the error flag.
    log.limpa();
    EXPECT_TRUE(log.isEmpty());
    EXPECT_FALSE(log.erroGeracao());
}

TEST(LogErros, ANoticeIsARowOfItsOwnKindThatSetsNoErrorFlag)
{
    LogErros log;
    const QString tipo = QStringLiteral("SALDO MENSAL");
    const QString id = QStringLiteral("CAMPO SALDO: -250,75");
    EXPECT_TRUE(log.ESCREVE_AVISO(31, tipo, id, QStringLiteral("NEGATIVO"), QStringLiteral("CONFIRA")));
    // A notice with the same key in other letters adds nothing, even with an empty solution.
    EXPECT_FALSE(log.ESCREVE_AVISO(31, tipo, id.toLower(), QStringLiteral("NEGATIVO"), {}));  // once per key
    EXPECT_FALSE(log.erroGeracao());
    ASSERT_EQ(log.linhas().size(), 1);
    EXPECT_EQ(log.linhas().front().STATUS, QStringLiteral("A"));
    EXPECT_TRUE(log.linhas().front().aviso());
    // An error of the same key is logged all the same, and sets the flag.
    EXPECT_TRUE(log.ESCREVE_ERRO(31, tipo, id, QStringLiteral("ERRO"), {}));
    EXPECT_TRUE(log.erroGeracao());
    ASSERT_EQ(log.linhas().size(), 2);
    EXPECT_EQ(log.linhas().back().STATUS, QStringLiteral("E"));
}

TEST(LogErros, KeysAreKeptToTheirWidthAndBlankKeysAreVazio)
{
    // A null or all-blank key becomes "VÁZIO". Any other key is kept as it is, blanks included.
    EXPECT_EQ(VAZIO(QString()), QStringLiteral("VÁZIO"));
    EXPECT_EQ(VAZIO(QStringLiteral("   ")), QStringLiteral("VÁZIO"));
    EXPECT_EQ(VAZIO(QStringLiteral(" 1 ")), QStringLiteral(" 1 "));

    LogErros log;
    const QString longo = QString(60, u'A');
    EXPECT_TRUE(log.ESCREVE_ERRO(5, QStringLiteral("DOTAÇÃO"), longo + QStringLiteral("1"), QString(300, u'E'),
                                 QString(400, u'S')));
    // Kept as 60 characters, so a key that differs only after them is the same key.
    EXPECT_FALSE(log.ESCREVE_ERRO(5, QStringLiteral("DOTAÇÃO"), longo + QStringLiteral("2"), QStringLiteral("E"), {}));
    // ID is kept to 60 characters and ERRO cut to 256, while SOLUCAO keeps all 400. CORRIGIR gives
    // 250.
    const LinhaErro& l = log.linhas().front();
    EXPECT_EQ(l.ID, longo);
    EXPECT_EQ(l.ERRO.size(), 256);
    EXPECT_EQ(l.SOLUCAO.size(), 400);
    EXPECT_EQ(l.CORRIGIR().size(), 250);
}

TEST(LogErros, FileHoldsTheEmptyStructure)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("LOG_ERROS.XML"));
    {
        // An old file holding one row, so the test shows recriaArquivo replaces it instead of
        // appending.
        QFile velho(arquivo);
        ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
        velho.write("<DATAPACKET><ROWDATA><ROW SEQ=\"1\"/></ROWDATA></DATAPACKET>");
    }
    LogErros::recriaArquivo(arquivo);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&f);
    QStringList campos;
    int linhas = 0;
    // Collects the attrname of each FIELD and counts the ROW elements in the rewritten file.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == u"FIELD") campos << xml.attributes().value(QStringLiteral("attrname")).toString();
        if (xml.name() == u"ROW") ++linhas;
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(campos, (QStringList{"SEQ", "STATUS", "TIPO", "ID", "ERRO", "SOLUCAO"}));
    EXPECT_EQ(linhas, 0);

    // A folder that does not exist makes recriaArquivo throw app::Erro.
    EXPECT_THROW(LogErros::recriaArquivo(dir.filePath(QStringLiteral("NAO_EXISTE/LOG_ERROS.XML"))), app::Erro);
}

TEST(ListaStatus, LinesAndSizeColumns)
{
    QTemporaryDir dir;
    struct Caso {
        QByteArray conteudo;
        qint64 linhas;
    };
    const Caso casos[] = {
        {"A\r\nB\r\n", 2},
        {"A", 1},               // a last line without a line end counts
        {"A\r\nB", 2},
        {"", 0},
        {"\r\n", 1},
        {QByteArray(70000, 'x') + "\r\n" + QByteArray(70000, 'y'), 2},  // across read blocks
    };
    int i = 0;
    for (const Caso& c : casos) {
        const QString arquivo = dir.filePath(QString::number(i++));
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.conteudo);
        f.close();
        // Lines end in CR LF, and a last line without one still counts. An empty file counts 0.
        EXPECT_EQ(ContaLinhas(arquivo), c.linhas) << c.conteudo.left(10).constData();
    }
    // A file that does not exist counts 0 lines.
    EXPECT_EQ(ContaLinhas(dir.filePath(QStringLiteral("nao-existe"))), 0);

    // Bytes are divided by 1024 and rounded to two decimals, with a comma and trailing zeros
    // dropped. So 128 bytes, 0.125 Kb, gives "0,13", and 5 bytes, about 0.0049 Kb, gives "0".
    // 1234567 bytes are about 1205.63 Kb.
    const std::pair<qint64, const char*> tamanhos[] = {
        {1536, "1,5 Kb"}, {2048, "2 Kb"}, {128, "0,13 Kb"}, {67, "0,07 Kb"},
        {0, "0 Kb"},      {5, "0 Kb"},    {1048576, "1024 Kb"}, {1234567, "1205,63 Kb"},
    };
    for (const auto& [bytes, texto] : tamanhos) EXPECT_EQ(TamanhoKb(bytes), QString::fromLatin1(texto)) << bytes;
    EXPECT_EQ(legenda(EstadoArquivo::NenhumaInformacao), QStringLiteral("Nenhuma Informação Encontrada"));
}

TEST(ArquivosSagres, FieldWidthsAddUpToEachRecord)
{
    ASSERT_FALSE(arquivosDeclarados().isEmpty());
    QSet<int> numeros;
    // For each declared file, the field widths must add up to the record width. Its number must be
    // unique and it must have a query. Its title must start with "N. ", its name must end in
    // ".txt" and every field must be wider than 0. It must also be run by reference 02 or 13.
    for (const Arquivo& a : arquivosDeclarados()) {
        EXPECT_EQ(a.larguraCampos(), a.largura) << a.numero << " " << a.nome.toStdString();
        EXPECT_FALSE(numeros.contains(a.numero)) << "file " << a.numero << " declared twice";
        numeros.insert(a.numero);
        EXPECT_TRUE(a.consulta) << a.numero;
        EXPECT_TRUE(a.titulo.startsWith(QString::number(a.numero) + QStringLiteral(". "))) << a.numero;
        EXPECT_TRUE(a.nome.endsWith(QStringLiteral(".txt"))) << a.numero;
        for (const Campo& c : a.campos) EXPECT_GT(c.largura, 0) << a.numero << " " << c.nome.toStdString();
        EXPECT_TRUE(ordemDaReferencia(QStringLiteral("02")).contains(a.numero) ||
                    ordemDaReferencia(QStringLiteral("13")).contains(a.numero));
    }
}

TEST(ArquivosSagres, OrderOfARun)
{
    // A month's run has 44 files. It starts with 1 to 8 and then 11, leaves out 9 and 10, and ends
    // with 46.
    const QList<int> mes = ordemDaReferencia(QStringLiteral("02"));
    EXPECT_EQ(mes.size(), 44);
    EXPECT_EQ(mes.mid(0, 9), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 11}));
    EXPECT_FALSE(mes.contains(9));
    EXPECT_FALSE(mes.contains(10));
    EXPECT_EQ(mes.back(), 46);
    // Reference 13 runs 45 to 50, so 46 is in both orders.
    EXPECT_EQ(ordemDaReferencia(QStringLiteral("13")), (QList<int>{45, 46, 47, 48, 49, 50}));
}
