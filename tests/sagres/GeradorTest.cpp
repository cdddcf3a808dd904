// The common steps of the writers, through a probe file over a table of its own: the bytes
// written, the status row, the error log, an empty query, a file that is not generated, a
// failure in the middle of a file (the old file stays), the order of the file's steps and
// its commit, a file refused by its writer, values that do not fit their fields (and the
// files of no checks of their own that log them by the same rule), a stop
// asked for by the user, a long text read only in part, and column positions kept per name.
#include "errors/Erros.h"
#include "platform/file/WholeFile.h"
#include "sagres/Arquivos.h"
#include "sagres/Empenhos.h"
#include "base/FuncoesTce.h"
#include "sagres/Gerador.h"
#include "tests/support/TestInstall.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <array>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>

using namespace sagres;

namespace {

const char* kSonda = R"(
CREATE TABLE SONDA (COD VARCHAR(10), NOME VARCHAR(60), VALOR NUMERIC(15,2), N INTEGER, F VARCHAR(10), EMPRESA INTEGER);
COMMIT;
INSERT INTO SONDA VALUES ('1', 'Ação Social', 1500, 1, '1', 1);
INSERT INTO SONDA VALUES ('2', '', 10.5, 2, '2', 1);
INSERT INTO SONDA VALUES ('3', 'D''Ávila', -3, 3, 'X', NULL);
INSERT INTO SONDA VALUES ('   ', NULL, 0.01, 4, '4', 1);
INSERT INTO SONDA VALUES ('', '  ', 0, 5, '5', 1);
INSERT INTO SONDA VALUES ('9', 'OUTRA ENTIDADE', 1, 9, '9', 2);
COMMIT;
)";

// A file of 52 positions: zeros, code (4), name (20), amount (16), zeros.
Arquivo sonda(const char* valor = "VALOR")
{
    Arquivo a(90, QStringLiteral("Sonda.txt"), QStringLiteral("90. SONDA"), 90, QStringLiteral("SONDA"), 52);
    const QString coluna = QString::fromLatin1(valor);
    a.consulta = [coluna](ContextoGeracao& ctx) {
        Sql q;
        q << "SELECT COD, NOME, " << coluna << " AS VALOR FROM SONDA WHERE 1 = 1" << ctx.FILTRO_EMPRESA(QStringLiteral("EMPRESA"))
          << " ORDER BY N";
        return q;
    };
    a.verificacoes = {{[](const Registro& r) { return vazio(r["NOME"]); }, [](const Registro& r) { return VAZIO(r["COD"]); },
                       QStringLiteral("NOME INVALIDO"), QStringLiteral("INFORME O NOME")}};
    a.campos = {
        {"zeros", 6, zeros},
        {"COD", 4, [](const Registro& r) { return tce::FormataCodigo(r["COD"], 4); }},
        {"NOME", 20, [](const Registro& r) { return tce::LimpaTexto(r["NOME"]); }},
        {"VALOR", 16, [](const Registro& r) { return tce::FormataValor(tce::ValorTexto(r.decimal("VALOR"), 2), 16); }},
        {"zeros", 6, zeros},
    };
    return a;
}

class Registrador : public ObservadorGeracao {
public:
    void linhaStatus(int indice, const LinhaStatus& l) override { eventos << QStringLiteral("status %1 %2").arg(indice).arg(int(l.estado)); }
    void titulo(const QString& t) override { eventos << QStringLiteral("titulo ") + t; }
    void progressoArquivo(qint64 n) override { ultimoRegistro = n; }
    void progressoGeral(int feitos, int total) override { eventos << QStringLiteral("geral %1/%2").arg(feitos).arg(total); }
    void erroRegistrado(const LinhaErro& e) override { eventos << QStringLiteral("erro ") + e.ID; }
    void processaEventos() override
    {
        ++pausas;
        if (pararNaPausa && pausas == pararNaPausa) ctx->Parar = true;
    }

    QStringList eventos;
    qint64 ultimoRegistro = -1;
    int pausas = 0;
    int pararNaPausa = 0;
    ContextoGeracao* ctx = nullptr;
};

class GeradorDb : public ::testing::Test {
protected:
    void SetUp() override
    {
        install.execYear(QString::fromUtf8(kSonda));
        db.attach(install.yearParams());
        ctx.definePeriodo(QStringLiteral("03"), QStringLiteral("2016"));
        ctx.empresas = {1};
        ctx.incluiSemEmpresa = true;
        ctx.hoje = [] { return QDate(2016, 4, 5); };
        pasta = install.root() + QStringLiteral("/saida/");
        QDir().mkpath(pasta);
        ctx.defineNomes(123456, pasta);
        observador.ctx = &ctx;
    }

    QByteArray conteudo(const QString& nome) const
    {
        QFile f(ctx.CaminhoTXT + nome);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
    }

    TestInstall install;
    fb::Database db;
    ContextoGeracao ctx;
    LogErros log;
    Registrador observador;
    QString pasta;
};

// The records, written by hand from the probe's layout.
const QByteArray kRegistro1 = "000000" "0001" "ACAO SOCIAL         " "0000000001500,00" "000000" "\r\n";
const QByteArray kRegistro2 = "000000" "0002" "                    " "0000000000010,50" "000000" "\r\n";
const QByteArray kRegistro3 = "000000" "0003" "D AVILA             " "0000000000003,00" "000000" "\r\n";
const QByteArray kRegistro4 = "000000" "0000" "                    " "0000000000000,01" "000000" "\r\n";
const QByteArray kRegistro5 = "000000" "0000" "                    " "0000000000000,00" "000000" "\r\n";

}  // namespace

TEST_F(GeradorDb, WritesEachRowAndLogsItsChecksOncePerKey)
{
    const Arquivo a = sonda();
    Gerador g(db, ctx, log, &observador);
    g.escreve({&a});

    EXPECT_EQ(conteudo(QStringLiteral("Sonda.txt")), kRegistro1 + kRegistro2 + kRegistro3 + kRegistro4 + kRegistro5);
    EXPECT_TRUE(ctx.ARQUIVOEXPORTAR);
    EXPECT_EQ(observador.ultimoRegistro, 5);

    // Rows 4 and 5 have blank codes: one "VÁZIO" row for both.
    ASSERT_EQ(log.linhas().size(), 2);
    EXPECT_EQ(log.linhas().at(0).ID, QStringLiteral("2"));
    EXPECT_EQ(log.linhas().at(1).ID, QStringLiteral("VÁZIO"));
    for (const LinhaErro& e : log.linhas()) {
        EXPECT_EQ(e.SEQ, 90);
        EXPECT_EQ(e.TIPO, QStringLiteral("SONDA"));
        EXPECT_EQ(e.ERRO, QStringLiteral("NOME INVALIDO"));
        EXPECT_EQ(e.SOLUCAO, QStringLiteral("INFORME O NOME"));
    }
    EXPECT_TRUE(log.erroGeracao());

    ASSERT_EQ(g.status().size(), 1);
    const LinhaStatus& s = g.status().front();
    EXPECT_EQ(s.arquivo, QStringLiteral("123456032016Sonda.txt"));
    EXPECT_EQ(s.linhas, QStringLiteral("5"));
    EXPECT_EQ(s.data, QStringLiteral("05/04/2016"));
    EXPECT_EQ(s.tamanho, QStringLiteral("0,26 Kb"));  // 270 bytes
    EXPECT_EQ(s.caminho, pasta + QStringLiteral("123456032016Sonda.txt"));
    EXPECT_EQ(s.estado, EstadoArquivo::DadosIncorretos);

    EXPECT_EQ(observador.eventos, (QStringList{"geral 0/1", "status 0 2", "titulo 90. SONDA", "erro 2", "erro VÁZIO",
                                               "geral 1/1", "status 0 0"}));
}

TEST_F(GeradorDb, CheckTextsMadeFromTheRowAndTheRun)
{
    Arquivo a = sonda();
    a.verificacoes = {{[](const Registro& r) { return vazio(r["NOME"]); }, [](const Registro& r) { return VAZIO(r["COD"]); },
                       [](const Registro& r) { return QStringLiteral("NOME DO CODIGO %1 INVALIDO").arg(r["COD"].trimmed()); },
                       [](const Registro& r) { return QStringLiteral("INFORME O NOME EM %1").arg(r.ctx().ANO); }}};
    Gerador g(db, ctx, log, &observador);
    g.escreve({&a});

    // Each key logs once, with the text of its first failing row.
    ASSERT_EQ(log.linhas().size(), 2);
    EXPECT_EQ(log.linhas().at(0).ERRO, QStringLiteral("NOME DO CODIGO 2 INVALIDO"));
    EXPECT_EQ(log.linhas().at(1).ERRO, QStringLiteral("NOME DO CODIGO  INVALIDO"));
    for (const LinhaErro& e : log.linhas()) EXPECT_EQ(e.SOLUCAO, QStringLiteral("INFORME O NOME EM 2016"));
}

TEST_F(GeradorDb, OnlyTheEntitiesOfTheRun)
{
    ctx.empresas = {2};
    ctx.incluiSemEmpresa = false;
    Gerador g(db, ctx, log);
    const Arquivo a = sonda();
    g.escreve(a);
    EXPECT_EQ(conteudo(a.nome), QByteArray("000000" "0009" "OUTRA ENTIDADE      " "0000000000001,00" "000000" "\r\n"));
    EXPECT_EQ(g.status().front().estado, EstadoArquivo::Sucesso);
    EXPECT_EQ(g.status().front().tamanho, QStringLiteral("0,05 Kb"));
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(GeradorDb, AnEmptyQueryGivesAnEmptyFileInState3)
{
    ctx.empresas = {7};
    ctx.incluiSemEmpresa = false;
    // An old file of the same name is replaced.
    {
        QFile velho(ctx.CaminhoTXT + QStringLiteral("Sonda.txt"));
        ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
        velho.write("000000 antigo\r\n");
    }
    Gerador g(db, ctx, log, &observador);
    const Arquivo a = sonda();
    g.escreve({&a});
    EXPECT_EQ(conteudo(a.nome), QByteArray());
    EXPECT_FALSE(ctx.ARQUIVOEXPORTAR);
    const LinhaStatus& s = g.status().front();
    EXPECT_EQ(s.estado, EstadoArquivo::NenhumaInformacao);
    EXPECT_EQ(s.linhas, QString());
    EXPECT_EQ(s.caminho, QString());
    EXPECT_TRUE(observador.eventos.contains(QStringLiteral("geral 1/1")));
    EXPECT_EQ(observador.ultimoRegistro, -1);
}

TEST_F(GeradorDb, AFileThatIsNotGeneratedRunsNoQuery)
{
    Arquivo a = sonda();
    a.consulta = [](ContextoGeracao&) { return Sql("SELECT * FROM TABELA_QUE_NAO_EXISTE"); };
    a.gera = [](const ContextoGeracao& c) { return !c.chINICIAL; };
    bool depois = false;
    a.depois = [&depois](Execucao&) { depois = true; };
    Gerador g(db, ctx, log);
    g.escreve(a);
    EXPECT_TRUE(QFileInfo::exists(ctx.CaminhoTXT + a.nome));
    EXPECT_EQ(conteudo(a.nome), QByteArray());
    EXPECT_EQ(g.status().front().estado, EstadoArquivo::NenhumaInformacao);
    EXPECT_FALSE(depois);
}

TEST_F(GeradorDb, RowsLeftOutByTheFilesOwnRule)
{
    // Every row left out: an empty file in state 3, though the query had rows.
    Arquivo a = sonda();
    a.pula = [](const Registro&) { return true; };
    Gerador g(db, ctx, log);
    g.escreve(a);
    EXPECT_EQ(conteudo(a.nome), QByteArray());
    EXPECT_EQ(g.status().front().estado, EstadoArquivo::NenhumaInformacao);
    EXPECT_TRUE(ctx.ARQUIVOEXPORTAR);
    EXPECT_TRUE(log.isEmpty());  // rows left out are not checked

    // Work done before the query is seen by it.
    Arquivo b = sonda();
    b.antes = [](Execucao& e) {
        e.tr().execute(QStringLiteral("INSERT INTO SONDA VALUES ('7', 'NOVA', 7, 7, '7', 1)"));
    };
    b.pula = [](const Registro& r) { return r["COD"] != u"7"; };
    g.escreve(b);
    EXPECT_EQ(conteudo(b.nome), QByteArray("000000" "0007" "NOVA                " "0000000000007,00" "000000" "\r\n"));
    EXPECT_EQ(g.status().back().estado, EstadoArquivo::Sucesso);
}

TEST_F(GeradorDb, AFailureInTheMiddleKeepsTheOldFile)
{
    // The third row's F is "X": reading it as a number fails on that row. The file of an
    // earlier run keeps its bytes and nothing else is left in the folder.
    const Arquivo a = sonda("CAST(F AS INTEGER)");
    {
        QFile velho(ctx.CaminhoTXT + a.nome);
        ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
        velho.write("000000 antigo\r\n");
    }
    Gerador g(db, ctx, log, &observador);
    EXPECT_THROW(g.escreve({&a}), fb::Error);
    EXPECT_EQ(conteudo(a.nome), QByteArray("000000 antigo\r\n"));
    EXPECT_EQ(QDir(pasta).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("123456032016Sonda.txt")});
    ASSERT_EQ(g.status().size(), 1);
    EXPECT_EQ(g.status().front().estado, EstadoArquivo::SendoPreenchido);
}

TEST_F(GeradorDb, WhatAFileWritesToTheDatabaseCommitsWhenTheFileIsWholeAndBeforeItsName)
{
    // A file whose rows also go to a table (as the current-account balances do): the
    // steps of the file and the commit, in order, and what a failure at each leaves.
    install.execYear(QStringLiteral(
        "CREATE TABLE SONDA_COPIA (COD VARCHAR(10));"
        "CREATE EXCEPTION SONDA_COMMIT 'commit recusado';"
        "COMMIT;"
        "SET TERM ^;"
        "CREATE TRIGGER SONDA_NO_COMMIT ON TRANSACTION COMMIT AS BEGIN"
        "  IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'RECUSA') = '1') THEN EXCEPTION SONDA_COMMIT; END^"
        "SET TERM ;^"));
    // An attachment reads the database's triggers when it begins.
    db.detach();
    db.attach(install.yearParams());
    QStringList passos;
    bool recusaCommit = false;
    Arquivo a = sonda();
    a.depois = [&](Execucao& e) {
        e.tr().execute(QStringLiteral("INSERT INTO SONDA_COPIA SELECT COD FROM SONDA"));
        if (recusaCommit) e.tr().queryValue(QStringLiteral("SELECT RDB$SET_CONTEXT('USER_TRANSACTION', 'RECUSA', '1') FROM RDB$DATABASE"));
        passos << QStringLiteral("tabela");
    };
    const auto copias = [&] {
        fb::Database d(install.yearParams());
        fb::Transaction tr = d.startTransaction();
        return tr.queryValue(QStringLiteral("SELECT COUNT(*) FROM SONDA_COPIA")).toInt();
    };
    const QByteArray velho = "000000 antigo\r\n";
    const auto antigo = [&] {
        QFile f(ctx.CaminhoTXT + a.nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(velho);
    };
    struct Caso {
        const char* nome;
        std::optional<wholefile::Stage> falha;  // the step of the file that fails (ENOSPC)
        bool recusaCommit;
        QStringList passos;
        int copias;       // rows of the table afterwards
        bool arquivoNovo; // the new file under its name
    };
    using S = wholefile::Stage;
    const Caso casos[] = {
        {"whole, committed, renamed", std::nullopt, false, {"tabela", "write", "sync", "rename"}, 6, true},
        {"the disk fills while the blocks go out", S::Write, false, {"tabela", "write"}, 0, false},
        {"the disk fills when the file is synced", S::Sync, false, {"tabela", "write", "sync"}, 0, false},
        {"the commit fails: the whole file goes", std::nullopt, true, {"tabela", "write", "sync"}, 0, false},
        {"the rename fails after the commit", S::Rename, false, {"tabela", "write", "sync", "rename"}, 6, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        install.execYear(QStringLiteral("DELETE FROM SONDA_COPIA;"));
        antigo();
        passos.clear();
        recusaCommit = c.recusaCommit;
        const wholefile::Fault anterior = wholefile::setFault([&](S etapa, const QString&) {
            if (etapa == S::Write && passos.contains(QStringLiteral("write"))) return 0;
            passos << QString::fromLatin1(etapa == S::Write ? "write" : etapa == S::Sync ? "sync" : etapa == S::Rename ? "rename" : "create");
            return c.falha && *c.falha == etapa ? ENOSPC : 0;
        });
        passos.clear();
        Gerador g(db, ctx, log);
        bool falhou = false;
        try {
            g.escreve(a);
        } catch (const sagres::CourtFileError& e) {
            falhou = true;
            EXPECT_TRUE(e.message().contains(QStringLiteral("Não há espaço livre no disco."))) << e.what();
        } catch (const fb::Error& e) {
            falhou = true;
            EXPECT_TRUE(e.message().contains(QStringLiteral("commit recusado"))) << e.what();
        }
        wholefile::setFault(anterior);
        passos.removeAll(QStringLiteral("create"));
        EXPECT_EQ(falhou, c.falha.has_value() || c.recusaCommit);
        // The records go out in one block, after the table's rows; the commit falls between
        // the sync and the rename (the commit that fails leaves no rename).
        EXPECT_EQ(passos, c.passos);
        EXPECT_EQ(copias(), c.copias);
        EXPECT_EQ(conteudo(a.nome) == velho, !c.arquivoNovo);
        EXPECT_EQ(QDir(pasta).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("123456032016Sonda.txt")});
    }
}

TEST_F(GeradorDb, AFileRefusedByItsWriterIsNotWritten)
{
    {
        QFile velho(ctx.CaminhoTXT + QStringLiteral("Sonda.txt"));
        ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
        velho.write("000000 antigo\r\n");
    }
    Arquivo a = sonda();
    bool consultou = false;
    a.antes = [](Execucao& e) {
        e.tr().execute(QStringLiteral("DELETE FROM SONDA"));
        e.erro(QStringLiteral("PLANO"), QStringLiteral("SEM PLANO"), QStringLiteral("INFORME O PLANO"));
        e.recusaArquivo();
    };
    a.depois = [&consultou](Execucao&) { consultou = true; };
    Gerador g(db, ctx, log, &observador);
    g.escreve({&a});
    EXPECT_FALSE(consultou);
    EXPECT_EQ(conteudo(a.nome), QByteArray("000000 antigo\r\n"));
    fb::Transaction tr = db.startTransaction();
    EXPECT_EQ(tr.queryValue(QStringLiteral("SELECT COUNT(*) FROM SONDA")).toInt(), 6);  // rolled back
    const LinhaStatus& s = g.status().front();
    EXPECT_EQ(s.estado, EstadoArquivo::DadosIncorretos);
    EXPECT_TRUE(s.linhas.isEmpty());
    EXPECT_TRUE(s.caminho.isEmpty());
    ASSERT_EQ(log.linhas().size(), 1);
    EXPECT_EQ(observador.eventos.last(), QStringLiteral("status 0 0"));
}

TEST_F(GeradorDb, AValueThatDoesNotFitItsFieldIsLoggedAndWrittenAsItsFormGivesIt)
{
    // Each case: a field of the probe, the row's values, the record's bytes of the field,
    // and the row logged (none for a text cut to its width): an error, or a notice for a
    // negative amount written without its sign, which leaves the file's state and the run's
    // error flag alone (and never stands for an error of the same record).
    install.execYear(QStringLiteral("DELETE FROM SONDA;"));
    struct Caso {
        const char* nome;
        Campo campo;          // six positions
        const char* valores;  // COD, NOME, VALOR of the one row
        QByteArray bytes;
        const char* id;
        const char* erro;
        bool aviso = false;
        int linhas = 1;  // rows logged, the one above the last
    };
    const Caso casos[] = {
        {"an amount within its width", campoValor("VALOR", 6), "'1', 'A', 123.45", "123,45", nullptr, nullptr},
        {"an amount wider than its field", campoValor("VALOR", 6), "'1', 'A', 1234.50", "1234,5", "CAMPO VALOR: 1234,50",
         "O VALOR 1234,50 NÃO CABE NAS 6 POSIÇÕES DO CAMPO VALOR DO ARQUIVO Sonda.txt E FOI GRAVADO CORTADO"},
        {"a negative amount in a field without sign", campoValor("VALOR", 6), "'1', 'A', -3", "003,00", "CAMPO VALOR: -3,00",
         "O VALOR -3,00 DO CAMPO VALOR DO ARQUIVO Sonda.txt É NEGATIVO E FOI GRAVADO SEM O SINAL", true},
        {"a negative amount wider than its field", campoValor("VALOR", 6), "'1', 'A', -1234.5", "1234,5",
         "CAMPO VALOR: 1234,50",
         "O VALOR 1234,50 NÃO CABE NAS 6 POSIÇÕES DO CAMPO VALOR DO ARQUIVO Sonda.txt E FOI GRAVADO CORTADO", false, 2},
        {"a code longer than its field", campoCodigo("COD", 6), "'12.345.67', 'A', 0", "123456", "CAMPO COD: 1234567",
         "O VALOR 1234567 NÃO CABE NAS 6 POSIÇÕES DO CAMPO COD DO ARQUIVO Sonda.txt E FOI GRAVADO CORTADO"},
        {"a code with letters longer than its field", campoCodigo("COD", 6), "'AB12345', 'A', 0", "AB1234", "CAMPO COD: AB12345",
         "O VALOR AB12345 NÃO CABE NAS 6 POSIÇÕES DO CAMPO COD DO ARQUIVO Sonda.txt E FOI GRAVADO CORTADO"},
        {"a code cut by its form", campoZerosEsquerda("COD", 6), "'0200100', 'A', 0", "020010", "CAMPO COD: 0200100",
         "O VALOR 0200100 NÃO CABE NAS 6 POSIÇÕES DO CAMPO COD DO ARQUIVO Sonda.txt E FOI GRAVADO CORTADO"},
        {"a field of its own holding a number", {QStringLiteral("NUM"), 6, [](const Registro& r) { return r["COD"]; }},
         "'-12345,6', 'A', 0", "-12345", "CAMPO NUM: -12345,6",
         "O VALOR -12345,6 NÃO CABE NAS 6 POSIÇÕES DO CAMPO NUM DO ARQUIVO Sonda.txt E FOI GRAVADO CORTADO"},
        {"a text is cut without a word", campoTexto("NOME", 6), "'1', 'NOME LONGO', 0", "NOME L", nullptr, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        install.execYear(QStringLiteral("DELETE FROM SONDA; INSERT INTO SONDA (COD, NOME, VALOR, N, EMPRESA) VALUES (%1, 1, 1);")
                             .arg(QLatin1String(c.valores)));
        Arquivo a(90, QStringLiteral("Sonda.txt"), QStringLiteral("90. SONDA"), 90, QStringLiteral("SONDA"), 18);
        a.consulta = [](ContextoGeracao&) { return Sql("SELECT COD, NOME, VALOR FROM SONDA"); };
        a.campos = {campoZeros(), c.campo, campoZeros()};
        log.limpa();
        Gerador g(db, ctx, log);
        g.escreve(a);
        EXPECT_EQ(conteudo(a.nome), "000000" + c.bytes + "000000\r\n");
        if (!c.id) {
            EXPECT_TRUE(log.isEmpty());
            EXPECT_EQ(g.status().front().estado, EstadoArquivo::Sucesso);
            continue;
        }
        ASSERT_EQ(log.linhas().size(), c.linhas);
        const LinhaErro& l = log.linhas().back();
        EXPECT_EQ(l.SEQ, 90);
        EXPECT_EQ(l.TIPO, QStringLiteral("SONDA"));
        EXPECT_EQ(l.ID, QString::fromUtf8(c.id));
        EXPECT_EQ(l.ERRO, QString::fromUtf8(c.erro));
        EXPECT_EQ(l.STATUS, c.aviso ? QStringLiteral("A") : QStringLiteral("E"));
        EXPECT_EQ(log.erroGeracao(), !c.aviso);
        EXPECT_EQ(g.status().front().estado, c.aviso ? EstadoArquivo::Sucesso : EstadoArquivo::DadosIncorretos);
    }
}

TEST_F(GeradorDb, CourtFilesOfNoChecksLogByTheSameRule)
{
    // The declarations of files that check nothing of their own, over one row made up for
    // each case: a negative amount written without its sign is a notice and the file stays
    // in state 1 (its cash record keeps its sign and logs nothing); a number cut to its
    // field is an error and the file ends in state 0.
    struct Caso {
        const char* nome;
        int numero;
        const char* linha;  // the row's columns
        const char* id;     // the key logged, nullptr for none
        bool aviso;
    };
    const char* const decreto = "'1' AS TIPO_DECRETO, '7' AS LEI, CAST('2016-04-01' AS DATE) AS DTLAN";
    const char* const item = "'1' AS GRUPO, 'TARIFA' AS NOME, CAST('2016-04-01' AS DATE) AS DTLAN, '' AS CHEQN, '1' AS CLASSPI";
    const char* const divida = "'2016' AS ANO, '1' AS TIPO, '12' AS LEI, CAST('2015-03-01' AS DATE) AS DTLEI, '9' AS CONTRATO, "
                               "CAST(0 AS NUMERIC(15,2)) AS VLR_INSCRICAO, CAST(0 AS NUMERIC(15,2)) AS VLR_BAIXA";
    const Caso casos[] = {
        {"13: a decree number of six digits", 13, "'123456' AS DECRETO", "CAMPO DECRETO: 1234562016", false},
        {"29: a negative item", 29, "'1234-5' AS CONTA, CAST(-10 AS NUMERIC(15,2)) AS VALOR", "CAMPO VALOR: -10,00", true},
        {"29: an account number of thirteen digits", 29, "'1234567890123' AS CONTA, CAST(10 AS NUMERIC(15,2)) AS VALOR",
         "CAMPO CONTA: 1234567890123", false},
        {"30: a negative opening balance", 30,
         "'1234-5' AS CONTA, CAST(-10 AS NUMERIC(15,2)) AS SALDOINICIAL, '1' AS CLASSPI", "CAMPO SALDOINICIAL: -10,00", true},
        {"31: an overdrawn bank account", 31, "0 AS CAIXA, '1234-5' AS CONTA, CAST(-10 AS NUMERIC(15,2)) AS SALDO, '1' AS CLASSPI",
         "CAMPO SALDO: -10,00", true},
        {"31: the cash accounts overdrawn", 31,
         "1 AS CAIXA, '000000000000' AS CONTA, CAST(-10 AS NUMERIC(15,2)) AS SALDO, '1' AS CLASSPI", nullptr, false},
        {"31: an account number of thirteen digits", 31,
         "0 AS CAIXA, '1234567890123' AS CONTA, CAST(10 AS NUMERIC(15,2)) AS SALDO, '1' AS CLASSPI",
         "CAMPO CONTA: 1234567890123", false},
        {"49: a negative balance of a loan", 49, "CAST(-10 AS NUMERIC(15,2)) AS VLR_SALDO", "CAMPO VLR_SALDO: -10,00", true},
        {"49: a balance wider than its field", 49, "CAST(123456789012345.67 AS NUMERIC(18,2)) AS VLR_SALDO",
         "CAMPO VLR_SALDO: 123456789012345,67", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Arquivo a = *arquivoSagres(c.numero);
        QString colunas = QString::fromLatin1(c.linha);
        if (c.numero == 13) colunas += QStringLiteral(", ") + QLatin1String(decreto);
        if (c.numero == 29) colunas += QStringLiteral(", ") + QLatin1String(item);
        if (c.numero == 49) colunas += QStringLiteral(", ") + QLatin1String(divida);
        a.consulta = [colunas](ContextoGeracao&) { return Sql("SELECT " + colunas + " FROM RDB$DATABASE"); };
        a.gera = nullptr;
        log.limpa();
        Gerador g(db, ctx, log);
        g.escreve(a);
        EXPECT_EQ(g.status().front().estado, c.id && !c.aviso ? EstadoArquivo::DadosIncorretos : EstadoArquivo::Sucesso);
        EXPECT_EQ(log.erroGeracao(), c.id && !c.aviso);
        ASSERT_EQ(log.linhas().size(), c.id ? 1 : 0);
        if (!c.id) continue;
        EXPECT_EQ(log.linhas().front().SEQ, c.numero);
        EXPECT_EQ(log.linhas().front().ID, QString::fromLatin1(c.id));
        EXPECT_EQ(log.linhas().front().STATUS, c.aviso ? QStringLiteral("A") : QStringLiteral("E"));
    }
}

TEST_F(GeradorDb, AStopIsSeenAfterTheCurrentFile)
{
    Arquivo a = sonda();
    Arquivo b = sonda();
    b.numero = 91;
    b.nome = QStringLiteral("Sonda2.txt");
    // Pauses: after file a's row is added (1), after file a (2).
    observador.pararNaPausa = 1;
    Gerador g(db, ctx, log, &observador);
    EXPECT_THROW(g.escreve({&a, &b}), GeracaoCancelada);
    EXPECT_EQ(conteudo(a.nome), kRegistro1 + kRegistro2 + kRegistro3 + kRegistro4 + kRegistro5);
    EXPECT_FALSE(QFileInfo::exists(ctx.CaminhoTXT + b.nome));
    ASSERT_EQ(g.status().size(), 1);
    EXPECT_EQ(g.status().front().estado, EstadoArquivo::DadosIncorretos);
}

TEST_F(GeradorDb, RefusesADeclarationWhoseFieldsDoNotFillTheRecord)
{
    Arquivo a = sonda();
    a.largura = 53;
    Gerador g(db, ctx, log);
    EXPECT_THROW(g.escreve(a), app::Erro);
    EXPECT_FALSE(QFileInfo::exists(ctx.CaminhoTXT + a.nome));
    EXPECT_TRUE(g.status().isEmpty());
}

// A long history (a BLOB) is read in chunks only until its cleaned cut is settled, and the
// record is the one the whole text gives: removals and blanks right at the cut, a removed
// run longer than a chunk, a text whose cleaning is shorter than the field, a short text,
// NULL.
TEST_F(GeradorDb, ALongHistoryIsReadOnlyAsFarAsItsFieldKeeps)
{
    const QList<QString> textos = {
        QString(505, u'a') + QStringLiteral("- - -\r\n  x_y'z") + QString(3000, u'w'),
        QString(509, u'b') + QString(2000, u'-') + QString(2000, u' ') + u'c' + QString(5000, u'd'),
        QString(509, u'e') + QString(3000, u' '),
        QString(509, u'f') + QString(700, u'\n') + QStringLiteral("ghi") + QString(2000, u'j'),
        QStringLiteral("curto - texto"),
        QString(),
    };
    db.executeCommitted(QStringLiteral("CREATE TABLE HIST (N INTEGER, PRODU BLOB SUB_TYPE TEXT)"));
    {
        fb::Transaction tr = db.startTransaction();
        for (int i = 0; i < textos.size(); ++i)
            tr.execute(QStringLiteral("INSERT INTO HIST VALUES (?, ?)"),
                       {i, textos[i].isNull() ? fb::Value() : fb::Value(textos[i])});
        tr.commit();
    }

    Arquivo a(91, QStringLiteral("Historicos.txt"), QStringLiteral("91. HISTORICOS"), 91, QStringLiteral("HISTORICOS"), 516);
    a.consulta = [](ContextoGeracao&) { return Sql("SELECT N, PRODU FROM HIST ORDER BY N"); };
    QList<qsizetype> lidos;
    a.aoLer = [&lidos](Registro& r) { lidos << r["PRODU"].size(); };
    a.leiturasLimitadas = {{"PRODU", historicoDefinido, 100}};
    a.campos = {campoZeros(), {QStringLiteral("PRODU"), 510, [](const Registro& r) { return historico(r["PRODU"], QString()); }}};
    Gerador g(db, ctx, log);
    g.escreve(a);

    const auto registro = [](const QString& historico) {
        return "000000" + tce::EspacosDireita(510, historico).toLatin1() + "\r\n";
    };
    EXPECT_EQ(conteudo(a.nome), registro(QString(505, u'A') + QStringLiteral(" XY Z")) + registro(QString(509, u'B') + u' ') +
                                    registro(QString(509, u'E')) + registro(QString(509, u'F') + u'G') +
                                    registro(QStringLiteral("CURTO TEXTO")) + registro(QString()));
    ASSERT_EQ(lidos.size(), textos.size());
    // Read 100, 200, 400... characters until settled.
    EXPECT_EQ(lidos[0], 800);   // settled at its 519th character, the "z"
    EXPECT_EQ(lidos[1], 6400);  // at the "c" after the removed run
    EXPECT_EQ(lidos[2], textos[2].size());  // never settled: read whole
    EXPECT_EQ(lidos[3], 1600);
    EXPECT_EQ(lidos[4], textos[4].size());
    EXPECT_EQ(lidos[5], 0);
}

// A column's position is kept by the address of its name for all the rows; a name at an
// address that later holds another name is looked up again.
TEST_F(GeradorDb, ANameAtAReusedAddressIsLookedUpAgain)
{
    Arquivo a = sonda();
    auto nome = std::make_shared<std::array<char, 8>>();
    a.campos[1].valor = [nome](const Registro& r) {
        std::strcpy(nome->data(), "COD");
        return tce::FormataCodigo(r[nome->data()], 4);
    };
    a.campos[2].valor = [nome](const Registro& r) {
        std::strcpy(nome->data(), "nome");
        return tce::LimpaTexto(r[nome->data()]);
    };
    Gerador g(db, ctx, log);
    g.escreve(a);
    EXPECT_EQ(conteudo(QStringLiteral("Sonda.txt")), kRegistro1 + kRegistro2 + kRegistro3 + kRegistro4 + kRegistro5);
}
