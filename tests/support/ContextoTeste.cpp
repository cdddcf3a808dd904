/*
 * Builds a run's ContextoGeracao from the database for the writer tests. preparaGeracao checks the
 * folder, reads the working year, and looks up the entity with its unit code and type. It then
 * lets the context work out the entities, the commitment number form and the file names.
 * contextoDeTeste wraps that in a transaction of its own and fixes the lists and the day, so
 * outputs repeat from run to run. confereErros compares a log with the expected rows, one by one.
 */
#include "tests/support/ContextoTeste.h"

#include "errors/Erros.h"
#include "tests/support/TestInstall.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

namespace sagres {

ContextoGeracao preparaGeracao(fb::Transaction& tr, const PedidoGeracao& pedido)
{
    ContextoGeracao ctx;
    QString pasta = pedido.pasta;
    // Checked before any query, so a bad folder fails without touching the database.
    if (pasta.isEmpty() || !QFileInfo(pasta).isDir())
        throw app::Erro(QStringLiteral("Caminho Onde Serão Salvos o Arquivos Não Existe ou Está Inacessível!"));
    // Made absolute so the file names built later do not depend on the working directory.
    pasta = QDir(pasta).absolutePath();

    const QString ano = tr.queryValue(QStringLiteral("SELECT MEXER FROM CADCLI")).toString().trimmed();
    // The period is set from the month and the trimmed year before anything about the entity is
    // read.
    ctx.definePeriodo(pedido.mes, ano);

    const std::optional<fb::Row> ent = tr.queryRow(
        QStringLiteral("SELECT EMPRESA, NOME, CODAUDESP, TIPO FROM TABEMPRESA WHERE EMPRESA = ?"), {pedido.empresa});
    if (!ent)
        throw app::Erro(QStringLiteral("Entidade Contábil %1 não encontrada!").arg(pedido.empresa));
    bool ok = false;
    // The code is trimmed text parsed as an integer: " 0012 " gives 12, while empty or non-numeric
    // text, zero or a negative number is refused below.
    const int unidade = (*ent)["CODAUDESP"].toString().trimmed().toInt(&ok);
    if (!ok || unidade <= 0)
        throw app::Erro(QStringLiteral(
            "Antes de Gerar os Arquivos Certifique-se que os Relacionamentos da \"Unidade Gestora\"\r"
            "Estão Corretos e de Acordo Com os Códigos do S A G R E S!\r\rPara isso Utilize o Menu:\r"
            "   > Relacionamento das Tabelas\r"
            "   >> Relacionamento das Entidades Contábeis (QORN - SAGRES)"));
    const QString tipo = (*ent)["TIPO"].toString().trimmed();
    if (tipo.isEmpty())
        throw app::Erro(QStringLiteral(
            "Tipo da Entidade Não Definido!\rEntre no módulo contas, no menu \"Cadastro Auxiliares\" - "
            "\"14-Entidades Contábeis\" - \"TIPO DE ENTIDADE\""));

    ctx.empresa = pedido.empresa;
    ctx.unidade = unidade;
    // ctx.empresa and ctx.unidade are stored before this call; the type and the city-hall-only
    // flag decide which entities the run covers.
    ctx.defineEmpresas(tr, tipo, pedido.somentePrefeitura);

    const QString formato = tr.queryValue(QStringLiteral("SELECT FIRST 1 FORMATO_EMP FROM CADCLI")).toString();
    ctx.TipoNEMPG = formato.isEmpty() ? QStringLiteral("P") : formato;

    // A flag the request leaves unset keeps whatever value the context already holds.
    if (pedido.chINICIAL) ctx.chINICIAL = *pedido.chINICIAL;
    if (pedido.chElenco) ctx.chElenco = *pedido.chElenco;
    ctx.defineNomes(unidade, pasta);
    return ctx;
}

ContextoGeracao contextoDeTeste(fb::Database& db, const PedidoGeracao& pedido)
{
    ContextoGeracao ctx;
    {
        // The transaction lives only in this block and is never committed; it goes out of scope
        // before the fixture fields are set.
        fb::Transaction tr = db.startTransaction();
        ctx = preparaGeracao(tr, pedido);
    }
    ctx.elementosDespesa = codigosDaLista(TestInstall::testsPath(QStringLiteral("fixtures/tabdef/mirov_elementodesp_2015.xml")));
    ctx.pastaListas = TestInstall::testsPath(QStringLiteral("fixtures/tabdef/"));
    // A fixed day makes any date written into the files the same on every run.
    ctx.hoje = [] { return QDate(2016, 4, 5); };
    return ctx;
}

void confereErros(const LogErros& log, const QList<ErroEsperado>& esperados)
{
    // The count is asserted first, so the loop never indexes past the end of a shorter log.
    ASSERT_EQ(log.linhas().size(), esperados.size());
    for (qsizetype i = 0; i < esperados.size(); ++i) {
        const LinhaErro& l = log.linhas().at(i);
        const ErroEsperado& e = esperados.at(i);
        // Tags each failure below with the row's index, counted from 0.
        SCOPED_TRACE(i);
        EXPECT_EQ(l.SEQ, e.seq);
        EXPECT_EQ(l.TIPO, QString::fromUtf8(e.tipo));
        EXPECT_EQ(l.ID, QString::fromUtf8(e.id));
        EXPECT_EQ(l.ERRO, QString::fromUtf8(e.erro));
        if (e.solucao) EXPECT_EQ(l.SOLUCAO, QString::fromUtf8(e.solucao));
        EXPECT_EQ(l.STATUS, e.aviso ? QStringLiteral("A") : QStringLiteral("E"));
    }
}

}  // namespace sagres
