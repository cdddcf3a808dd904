// The database-error translator on message texts: every fragment gives its box, in order.
#include "base/TrataErrosBanco.h"
#include "platform/messages/Mensagens.h"
#include "tests/errors/ApoioErros.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The box TrataErroBanco shows for each fragment: title Erro and the Error icon. The deadlock box
// is the only one built differently, with a Warning icon.
Caixa erro(const QString& t)
{
    return {u"Erro"_s, msg::Icon::Error, t};
}

// The deadlock box shows this prefix followed by the whole message, unchanged.
const QString kDeadlock =
    u"Ocorreram Problemas e o sistema será finalizado!\r\rTente novamente! Se persistir o problema entre em contato com "
    u"seu representante ou suporte técnico, informando o problema abaixo.\r\rDescrição do problema: \r"_s;
// Followed by what ExtraiAteAspas gives from where the constraint name starts: a newline, the
// name, and the closing quote if there is one.
const QString kChaveEstrangeira =
    u"Atenção!!! \r\rExistem Registros que dependem do Registro que você está tentando alterar ou excluir...\r"
    u"A Operação será cancelada.\r\r Erro de chave estrangeira:"_s;
// Followed by the whole message in upper case, unlike the foreign-key name, which keeps its case.
const QString kChavePrimaria = u"Atenção!!! \r\rViolação de Chave Primária! Registro já Existe...\r\rA Operação será cancelada.\r"_s;
const QString kObrigatorio = u"Atenção!!! \r\rCampo de Preencimento Obrigatório!!!\r\rFavor Informar um Valor"_s;
// Also followed by the whole message in upper case: "Column unknown\ncpf2" becomes "COLUMN
// UNKNOWN\nCPF2".
const QString kColuna =
    u"Atenção!!! \r\rCampo não encontrado na Tabela do Banco de Dados...\rEfetuar Atualização do TABDEF...\r\r"
    u"Pode ser Necessário Atualizar o Banco do Exercicio Anterior\r\rErro Campo Não Encontrado:"_s;

// Replaces the program's finalization with a counter, so a deadlock does not end the test run. The
// fake connection counts the closing and the lock look-ups.
class TrataErroBancoTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        // setFinalizacao returns the action it replaces, which is kept here and restored in
        // TearDown.
        anterior = app::setFinalizacao([this] { ++finalizacoes; });
    }
    void TearDown() override { app::setFinalizacao(anterior); }

    // TrataErroBanco returns true for every message here. Boxes are compared by position, so the
    // order in which the fragments are checked is part of what is tested.
    void confere(const QString& m, const QList<Caixa>& esperadas)
    {
        SCOPED_TRACE(m.toStdString());
        msg::RecordingSink sink;
        EXPECT_TRUE(app::TrataErroBanco(m));
        ASSERT_EQ(sink.shown.size(), esperadas.size());
        for (qsizetype i = 0; i < esperadas.size(); ++i) {
            EXPECT_EQ(sink.shown[i].title, esperadas[i].titulo) << i;
            EXPECT_EQ(sink.shown[i].icon, esperadas[i].icone) << i;
            EXPECT_EQ(sink.shown[i].text, esperadas[i].texto) << i;
        }
    }

    int finalizacoes = 0;
    app::Finalizacao anterior;
    ConexaoFalsa conexao;
    // The fake's parametrosBancoAno throws, so every lock look-up made through it fails.
    app::RegistroConexaoPrincipal registro{&conexao};
};

TEST_F(TrataErroBancoTable, EachFragmentGivesItsBox)
{
    // The name after "Checagem:" is cut with the same ExtraiAteAspas rule: a newline, the name,
    // and the closing quote.
    const QString anulado = u"Operation violates CHECK constraint \"VALOR_MENOR_ANULADO\" on view or table \"DESDIS\""_s;
    confere(anulado,
            {erro(u"Atenção!!! \r\rErro de checagem! Com essa alteração o valor poderá ficar negativo devido já existir "
                  u"uma anulação! \rA Operação será cancelada.\r\r Checagem:\nVALOR_MENOR_ANULADO\""_s)});
    // The name is taken from the message as given, not upper-cased.
    const QString fk = u"violation of FOREIGN KEY constraint \"fk_Ordenador\" on table \"QUELT_ORDENADOR\""_s;
    confere(fk, {erro(kChaveEstrangeira + u"\nfk_Ordenador\""_s)});
    // Without a closing quote the name runs to the end.
    confere(u"constraint FK_SEM_ASPAS falhou"_s, {erro(kChaveEstrangeira + u"\nFK_SEM_ASPAS falhou"_s)});
    // The name here is in lower case, but the box quotes the whole message in upper case.
    confere(u"violation of PRIMARY or UNIQUE KEY constraint \"pk_x\""_s,
            {erro(kChavePrimaria + u"VIOLATION OF PRIMARY OR UNIQUE KEY CONSTRAINT \"PK_X\""_s)});
    confere(u"attempt to store duplicate value in unique index \"IX_NOME\""_s,
            {erro(kChavePrimaria + u"ATTEMPT TO STORE DUPLICATE VALUE IN UNIQUE INDEX \"IX_NOME\""_s)});
    confere(u"Field 'CPF' must have a value"_s, {erro(kObrigatorio)});
    confere(u"Column unknown\ncpf2"_s, {erro(kColuna + u"COLUMN UNKNOWN\nCPF2"_s)});
    // A message with no known fragment gets "Ocorreram Problemas...\r" followed by the text as it
    // is.
    confere(u"algo diferente"_s, {erro(u"Ocorreram Problemas...\ralgo diferente"_s)});
    // The server's words of a full disk and of a damaged database, in Portuguese.
    confere(u"I/O error during \"write\" operation for file \"/d/QORN2016.FDB\"\nError while trying to write to file\n"
            u"No space left on device"_s,
            {erro(u"Ocorreram Problemas...\rA base de dados não pôde gravar no arquivo \"/d/QORN2016.FDB\". Não há espaço livre no "
                  u"disco. Libere espaço nesse disco e repita a operação."_s)});
    confere(u"database file appears corrupt (/d/QORN2016.FDB)\nwrong page type\npage 200 is of wrong type (expected data, found "
            u"unknown (65))"_s,
            {erro(u"Ocorreram Problemas...\rA base de dados \"/d/QORN2016.FDB\" está danificada (a página 200 do arquivo não é o "
                  u"que deveria ser). Restaure uma cópia de segurança ou peça ao suporte técnico que a corrija."_s)});
    // None of these messages ends the program or closes the main connection.
    EXPECT_EQ(finalizacoes, 0);
    EXPECT_EQ(conexao.encerramentos, 0);
}

TEST_F(TrataErroBancoTable, SeveralFragmentsGiveEveryBoxInOrder)
{
    // The boxes come in the same fixed order whatever order the fragments appear in the text:
    // foreign key, primary key, required field, unknown column. u is m in upper case, as quoted by
    // the primary-key and column boxes.
    const QString m = u"Column unknown, field must have a value, PK_A, FK_B\" and UNIQUE INDEX"_s;
    const QString u = u"COLUMN UNKNOWN, FIELD MUST HAVE A VALUE, PK_A, FK_B\" AND UNIQUE INDEX"_s;
    // The foreign-key name runs from "FK_" up to and including the first quote after it, giving
    // "\nFK_B\"".
    confere(m, {erro(kChaveEstrangeira + u"\nFK_B\""_s), erro(kChavePrimaria + u), erro(kObrigatorio), erro(kColuna + u)});
    EXPECT_EQ(finalizacoes, 0);
}

TEST_F(TrataErroBancoTable, DeadlockRollsBackAndEndsTheProgramAfterEveryBox)
{
    const QString m = u"deadlock\nviolation of FOREIGN KEY constraint \"FK_X\" on table \"Y\""_s;
    // The deadlock box comes first, then the boxes for the rest of the text. The connection is
    // closed once and the finalization runs once, only after all the boxes.
    confere(m, {Caixa{u"Atenção"_s, msg::Icon::Warning, kDeadlock + m}, erro(kChaveEstrangeira + u"\nFK_X\""_s)});
    EXPECT_EQ(conexao.encerramentos, 1);
    EXPECT_EQ(finalizacoes, 1);
}

TEST_F(TrataErroBancoTable, LockTextWithoutALookUpIsTheGeneralMessage)
{
    // The look-up cannot connect: the general message instead.
    const QString bloqueio = u"exception 1\nE_BANCO_BLOQUEADO\nOperação não permitida, banco de dados bloqueado!"_s;
    // One look-up was tried for the lock text; the fake threw, so the general message is shown.
    confere(bloqueio, {erro(u"Ocorreram Problemas...\r"_s + bloqueio)});
    EXPECT_EQ(conexao.consultasParametros, 1);
    const QString catastrofica = u"Falha catastrófica"_s;
    // This text also leads to a look-up, and it is shown as the general message when the look-up
    // fails.
    confere(catastrofica, {erro(u"Ocorreram Problemas...\r"_s + catastrofica)});
    EXPECT_EQ(conexao.consultasParametros, 2);
    // Written with accented capitals, the text is not the lock's: no look-up at all.
    const QString maiusculas = u"OPERAÇÃO NÃO PERMITIDA, BANCO DE DADOS BLOQUEADO!"_s;
    // Still 2: no look-up was made for the upper-case text.
    confere(maiusculas, {erro(u"Ocorreram Problemas...\r"_s + maiusculas)});
    EXPECT_EQ(conexao.consultasParametros, 2);
}

// No fixture, so no main connection is registered and the finalization is left as it was.
TEST(TrataErroBancoNoConnection, LockLookUpWithoutAMainConnectionIsTheGeneralMessage)
{
    msg::RecordingSink sink;
    const QString m = u"Operação não permitida, banco de dados bloqueado!"_s;
    app::TrataErroBanco(m);
    ASSERT_EQ(sink.shown.size(), 1);
    EXPECT_EQ(sink.shown[0].text, u"Ocorreram Problemas...\r"_s + m);
}

// The position is 1-based: 1 starts at 'a' and 4 at 'c'. The result opens with a newline and
// includes the closing quote. With no quote it runs to the end ("\nbc"), and from past the end it
// is the newline alone.
TEST(ExtraiAteAspas, FromThePositionUpToTheQuote)
{
    EXPECT_EQ(app::ExtraiAteAspas(u"ab\"cd\"ef"_s, 1), u"\nab\""_s);
    EXPECT_EQ(app::ExtraiAteAspas(u"ab\"cd\"ef"_s, 4), u"\ncd\""_s);
    EXPECT_EQ(app::ExtraiAteAspas(u"abc"_s, 2), u"\nbc"_s);
    EXPECT_EQ(app::ExtraiAteAspas(u"abc"_s, 9), u"\n"_s);
}

}  // namespace
