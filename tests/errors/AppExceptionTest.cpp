// The handler of uncaught exceptions: each class and each known text gives its exact box.
#include "base/AppException.h"
#include "errors/Erros.h"
#include "base/TrataErrosBanco.h"
#include "platform/db/Firebird.h"
#include "platform/messages/Mensagens.h"
#include "tests/errors/ApoioErros.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// One row of the table that confere walks: a name for the trace, the exception to feed in, and the
// box expected from it, or no box at all.
struct Caso {
    const char* nome;
    // An exception_ptr rather than a std::exception, so a row can carry anything thrown, as the
    // "not a std exception" row does with an int.
    std::exception_ptr excecao;
    std::optional<Caixa> caixa;  // nothing shown when empty
};

// The box most texts map to: title Atenção and the Information icon. Rows that expect the Warning
// icon write their Caixa out in full instead.
Caixa atencao(const QString& t)
{
    return {u"Atenção"_s, msg::Icon::Information, t};
}

// Same icon as atencao; only the title differs. It is used for the boxes that tell the user to
// update the structure of the files.
Caixa estrutura(const QString& t)
{
    return {u"ERRO DE ESTRUTURA"_s, msg::Icon::Information, t};
}

// Wraps a value in an exception_ptr whose stored object has type E. When the handler rethrows it,
// a catch by class sees the derived class and not a base.
template <class E>
std::exception_ptr ex(E e)
{
    return std::make_exception_ptr(std::move(e));
}

// A class of another layer that AppException cannot know.
struct SemImpressoraDoRelatorio : std::runtime_error {
    SemImpressoraDoRelatorio() : std::runtime_error("no printer") {}
};

// Sets a known site and support contact, because several expected texts embed them. It also
// registers a fake main connection, so the reconnections that handlers ask for can be counted and
// no real database is touched.
class AppExceptionTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The current settings are kept so TearDown can put them back. Without that, tests that
        // run later in the same process would see this fixture's site and contact.
        anterior = app::configuracaoErros();
        app::setConfiguracaoErros({u"www.exemplo.com.br"_s, u"Fulano - fulano@exemplo.com.br"_s});
    }
    void TearDown() override
    {
        app::setConfiguracaoErros(anterior);
        // Clears every mapping added with traduzExcecao, so a mapping registered by one test
        // cannot change the box another test gets for the same class.
        app::removeTraducoes();
    }

    // Each row is checked twice. First, MensagemExcecao must give the box's text, or an empty
    // string when there is no box. Then AppException must record exactly one box with the expected
    // title, icon, text and only an Ok button, or no box at all.
    void confere(const std::vector<Caso>& casos)
    {
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nome);
            // A new sink for each row, so shown holds only what this row's call produced and the
            // count of 1 below is per row.
            msg::RecordingSink sink;
            // What mirov-cli prints is what the box says.
            EXPECT_EQ(app::MensagemExcecao(c.excecao), c.caixa ? c.caixa->texto : QString());
            // No parent is passed. The box is only recorded by the sink, never shown on screen.
            app::AppException(nullptr, c.excecao);
            // A row with no box, such as the empty ErroDados text, must leave the sink empty.
            if (!c.caixa) {
                EXPECT_TRUE(sink.shown.isEmpty());
                continue;
            }
            // ASSERT returns from confere itself, so the rows after a miscount are not checked.
            ASSERT_EQ(sink.shown.size(), 1);
            EXPECT_EQ(sink.shown[0].title, c.caixa->titulo);
            EXPECT_EQ(sink.shown[0].icon, c.caixa->icone);
            EXPECT_EQ(sink.shown[0].text, c.caixa->texto);
            EXPECT_EQ(sink.shown[0].buttons, msg::Buttons::Ok);
        }
    }

    // The settings found at SetUp, put back at TearDown.
    app::ConfiguracaoErros anterior;
    ConexaoFalsa conexao;
    // Declared after conexao, so it is constructed after and destroyed before the object whose
    // address it holds.
    app::RegistroConexaoPrincipal registro{&conexao};
};

// ErroDados boxes are chosen by the message text: by an exact match ("Key violation" alone gets a
// Warning box, while a longer text that starts with it gets another box), by a fragment, or by
// pieces cut out of the text such as field names and range bounds. Any other text is shown as it
// is. An empty text shows nothing.
TEST_F(AppExceptionTable, DataAccessLayerTexts)
{
    confere({
        {"field not found", ex(app::ErroDados(u"cdsLista: Field 'NOME' not found"_s)),
         estrutura(u"O Campo \"NOME\" não foi encontrado na tabela cdsLista!! \rAtualize a estrutura dos arquivos!!!\r"
                   u"Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!\r\r"
                   u"Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"TABDEF\" pelo "
                   u"\"ATUALIZADOR AUTOMÁTICO\" ou pela internet no site \"www.exemplo.com.br\" - \"Downloads\"."_s)},
        {"without a dataset name", ex(app::ErroDados(u"Field 'NOME' not found"_s)),
         estrutura(u"O Campo \"NOME\" não foi encontrado na tabela !! \rAtualize a estrutura dos arquivos!!!\r"
                   u"Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!\r\r"
                   u"Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"TABDEF\" pelo "
                   u"\"ATUALIZADOR AUTOMÁTICO\" ou pela internet no site \"www.exemplo.com.br\" - \"Downloads\"."_s)},
        {"field type changed", ex(app::ErroDados(u"cdsAGENTE: Type mismatch for field 'DATA', Field 'DATA' is not of the expected type"_s)),
         estrutura(u"O Tipo do Campo \"DATA\" foi modificado !!  \rAtualize a estrutura dos arquivos!!!\r"
                   u"Entre no \"Módulo Principal\"- Menu \"Utilitarios\"-\"Correção da Base de Dados\" - \"Correção da Estrutura\"!!!\r\r"
                   u"Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\" pela internet no site "
                   u"\"www.exemplo.com.br\" - \"Downloads\"."_s)},
        {"exactly Key violation", ex(app::ErroDados(u"Key violation"_s)),
         Caixa{u"Atenção"_s, msg::Icon::Warning, u"Não foi possível inserir este Registro. Violação de Chave!!"_s}},
        {"master has details", ex(app::ErroDados(u"Master has detail records. Cannot delete or modify."_s)),
         atencao(u"Não é possivel deletar este registro.\rEstá sendo utilizado em outro(s) cadastro(s).\r\rVerifique e tente novamente..."_s)},
        {"date", ex(app::ErroDados(u"'31/02/2016' is not a valid date"_s)), atencao(u"Data inválida, favor redigitá-la."_s)},
        {"must have a value", ex(app::ErroDados(u"Field 'CPF' must have a value"_s)),
         atencao(u"O Campo 'CPF' deve ser preenchido!!"_s)},
        {"record locked", ex(app::ErroDados(u"Record locked by another user. Table: AGENTE"_s)),
         atencao(u"Acesso ao registro foi negado.\r\rO mesmo esta em uso por outro usuário.\r\rVerifique, ou tente mais tarde."_s)},
        {"record deleted", ex(app::ErroDados(u"Record/Key deleted"_s)), atencao(u"Este registro foi excluído por outro usuário!!"_s)},
        {"field value required", ex(app::ErroDados(u"Field value required. Field: NOME"_s)),
         atencao(u"O Campo NOME deve ser preenchido!!"_s)},
        {"closed dataset", ex(app::ErroDados(u"Cannot perform this operation on a closed dataset"_s)),
         atencao(u"Um Arquivo utilizado por esta janela não está Aberto!!"_s)},
        {"no printer", ex(app::ErroDados(u"There is no default printer currently selected"_s)),
         atencao(u"ATENÇÃO! Não existe impressora instala ou definida como padrão."_s)},
        {"table does not exist", ex(app::ErroDados(u"Table does not exist. File: CADX.DB"_s)),
         atencao(u"O Arquivo não existe. -> CADX.DB"_s)},
        {"not in edit mode", ex(app::ErroDados(u"cdsAGENTE: Dataset not in edit or insert mode"_s)),
         atencao(u"O Arquivo não está em modo edição ou inserção!!"_s)},
        {"focus", ex(app::ErroDados(u"Cannot focus a disabled or invisible window"_s)),
         atencao(u"Não é possível focar uma janela invisível ou inexistente!!"_s)},
        {"empty dataset", ex(app::ErroDados(u"Cannot perform this operation on an empty dataset"_s)),
         atencao(u"Operação inválida em uma tabela vazia!!"_s)},
        {"circular", ex(app::ErroDados(u"Circular datalinks are not allowed"_s)), atencao(u"Ocorreu um Circular Datalink!!"_s)},
        {"floating point", ex(app::ErroDados(u"'12,3,4' is not a valid floating point value"_s)),
         atencao(u"Número inválido favor redigitá-lo!"_s)},
        {"longer key violation", ex(app::ErroDados(u"Key violation.\nCODIGO = 3"_s)),
         atencao(u"Violação de chave primária! Código já existe! Verifique! \rKey violation.\nCODIGO = 3"_s)},
        {"invalid input", ex(app::ErroDados(u"Invalid input value. Use escape key to abandon changes"_s)),
         atencao(u"Conteúdo do campo informado Inválido!! Após [Ok], Pressione [Esc] para retornar o conteúdo anterior"_s)},
        {"range", ex(app::ErroDados(u"150 is not a valid value for field 'Perda'. The allowed range is 0 to 100"_s)),
         atencao(u"O Valor Informado de: <150%> é Inválido!!  O Valor do Campo  <Perda>  deve estar entre  <0>  e  <100%>"_s)},
        {"PercPerda", ex(app::ErroDados(u"150 is not a valid value for field 'PercPerda'. The allowed range is 0 to 100"_s)),
         atencao(u"O Valor Informado de: <150%> é Inválido!!  O Valor do Campo  <Percentual da Perda>  deve estar entre  <0>  e  <100%>"_s)},
        {"PercConsumo", ex(app::ErroDados(u"7,5 is not a valid value for field 'PercConsumo'. The allowed range is 1 to 5"_s)),
         atencao(u"O Valor Informado de: <7,5%> é Inválido!!  O Valor do Campo  <Percentual de Consumo>  deve estar entre  <1>  e  <5%>"_s)},
        // A field whose name holds "to": the bounds are taken from that first "to".
        {"field with to", ex(app::ErroDados(u"5 is not a valid value for field 'Desconto'. The allowed range is 0 to 10"_s)),
         atencao(u"O Valor Informado de: <5%> é Inválido!!  O Valor do Campo  <Desconto>  deve estar entre  <>  e  <'. The allowed range is 0 to 10%>"_s)},
        {"other text", ex(app::ErroDados(u"Algo inesperado"_s)), atencao(u"Algo inesperado"_s)},
        {"empty text", ex(app::ErroDados(QString())), std::nullopt},
    });
    // None of these texts counts as a lost connection, so the fake connection was never asked to
    // reconnect.
    EXPECT_EQ(conexao.reconexoes, 0);
}

// Classes other than ErroDados. Erro, std exceptions and anything else thrown fall to the "O
// seguinte erro ocorreu" box with their what() text. A throw that is not a std::exception gets a
// fixed text instead. The structure boxes still come from "Table unknown" and "Column unknown"
// texts, even on a plain runtime_error.
TEST_F(AppExceptionTable, OtherClasses)
{
    confere({
        {"conversion", ex(app::ErroConversao(u"'abc' is not a valid integer value"_s)),
         atencao(u"Data ou Número Inválido.\r Verifique se os dados digitados estão dentro da faixa permitida! "
                 u"O seguinte Erro Ocorreu:'abc' is not a valid integer value"_s)},
        {"no printer class", ex(app::ErroSemImpressora()),
         atencao(u"ATENÇÃO! Não existe impressora instala ou definida como padrão."_s)},
        {"table unknown", ex(app::Erro(u"Table unknown\nCADX\nAt line 1, column 15"_s)),
         estrutura(u"A Tabela \"CADX\" não foi encontrada no banco de dados !! \rAtualize a estrutura dos arquivos!!!\r"
                   u"Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!\r\r"
                   u"Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"TABDEF\" pelo "
                   u"atualizador automático ou pela internet no site \"www.exemplo.com.br\" - \"Downloads\". "_s)},
        {"column unknown", ex(std::runtime_error("Column unknown\nNOMEX\nAt line 1, column 8")),
         estrutura(u"O Campo \"NOMEX\" não foi encontrado na tabela !! \rAtualize a estrutura dos arquivos!!!\r"
                   u"Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!\r\r"
                   u"Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"TABDEF\" através do "
                   u"módulo \"atualizador automático via internet\" ou pelo site \"www.exemplo.com.br\" - \"Downloads\"."_s)},
        {"program error", ex(app::Erro(u"Não é possível criar o diretório: /x/"_s)),
         atencao(u"O seguinte erro ocorreu.\rErro:Não é possível criar o diretório: /x/"_s)},
        {"std exception", ex(std::out_of_range("vector")), atencao(u"O seguinte erro ocorreu.\rErro:vector"_s)},
        {"not a std exception", ex(42), atencao(u"O seguinte erro ocorreu.\rErro:Erro interno desconhecido."_s)},
        // Texts of the data-access layer mean nothing on other classes.
        {"dataset text on another class", ex(app::Erro(u"Key violation"_s)),
         atencao(u"O seguinte erro ocorreu.\rErro:Key violation"_s)},
    });
}

// Both disk-full rows expect this text: the one carrying the system error number and the one
// carrying only the server's words.
const QString kDiscoCheio = u"A base de dados não pôde gravar no arquivo \"/d/QORN2016.FDB\". Não há espaço livre no disco. "
                            u"Libere espaço nesse disco e repita a operação."_s;

// fb::Error carries a main code and a message, and optionally a list of codes and, in two rows,
// two more numbers. The box is chosen from the codes, except where the server's wording decides
// it. Some boxes append the server text, and one appends the support contact from the
// configuration.
TEST_F(AppExceptionTable, DatabaseErrorsByStatusCode)
{
    // Its main code is the first in its list. The expected box is the update-conflict one, not a
    // deadlock message.
    const fb::Error deadlock(335544336, u"deadlock\nupdate conflicts with concurrent update\nconcurrent transaction number is 4"_s,
                             {335544336, 335544451, 335544878});
    confere({
        {"code of the table", ex(fb::Error(335544665, u"violation of PRIMARY or UNIQUE KEY constraint \"PK_X\" on table \"X\""_s)),
         atencao(u"Chave Primária já existente. Regitro não pode ser duplicado"_s)},
        {"row that appends the text", ex(fb::Error(335544517, u"exception 1\nE_X\nNão pode"_s)),
         atencao(u"Exceção encontrata no banco de dados. exception 1\nE_X\nNão pode"_s)},
        {"row with the support contact", ex(fb::Error(335544404, u"database file appears corrupt"_s)),
         atencao(u"Foi detecado corrupção no Banco de Dados.\r Anote o módulo que está operando e contate "
                 u"Fulano - fulano@exemplo.com.br"_s)},
        {"update conflict behind a deadlock", ex(deadlock),
         atencao(u"A atualização atual conflita com outro processo na rede\rO Registro pode estar sendo atualizado por outro Usuário"_s)},
        // Errors the server words in English only, in Portuguese.
        {"singleton", ex(fb::Error(335544652, u"multiple rows in singleton select"_s)),
         atencao(u"Uma consulta que deveria achar um só registro achou vários: há registros repetidos nas tabelas da "
                 u"base de dados."_s)},
        {"damaged pages, the file named", ex(fb::Error(335544335, u"database file appears corrupt (/d/QORN2016.FDB)\nwrong page type"_s,
                                                       {335544335, 335544333})),
         atencao(u"A base de dados \"/d/QORN2016.FDB\" está danificada. Restaure uma cópia de segurança ou peça ao suporte técnico "
                 u"que a corrija."_s)},
        // As the engine gives them: a page of a table overwritten; a write on a full disk, with
        // the system's error number (a database opened without a server), or in words (from a
        // server).
        {"damaged page", ex(fb::Error(335544335, u"database file appears corrupt (/d/QORN2016.FDB)\nwrong page type\npage 200 is of "
                                                 u"wrong type (expected data, found unknown (65))"_s,
                                      {335544335, 335544650, 335544403})),
         atencao(u"A base de dados \"/d/QORN2016.FDB\" está danificada (a página 200 do arquivo não é o que deveria ser). Restaure "
                 u"uma cópia de segurança ou peça ao suporte técnico que a corrija."_s)},
        {"disk full", ex(fb::Error(335544344, u"I/O error during \"write\" operation for file \"/d/QORN2016.FDB\"\nError while trying to "
                                              u"write to file\nNo space left on device"_s,
                                   {335544344, 335544737}, -902, 28)),
         atencao(kDiscoCheio)},
        {"disk full, from a server", ex(fb::Error(335544344, u"I/O error during \"write\" operation for file \"/d/QORN2016.FDB\"\nError while "
                                                             u"trying to write to file\nNo space left on device"_s,
                                                  {335544344, 335544737})),
         atencao(kDiscoCheio)},
        {"sort file on a full disk", ex(fb::Error(335544344, u"I/O error during \"write\" operation for file \"/tmp/firebird/fb_sort_x\"\n"
                                                             u"Error while trying to write to file\nNo space left on device"_s,
                                                  {335544344, 335544737}, -902, 28)),
         atencao(u"A base de dados não pôde gravar no arquivo \"/tmp/firebird/fb_sort_x\". Não há espaço livre no disco. Libere "
                 u"espaço nesse disco e repita a operação."_s)},
        {"write refused for another reason", ex(fb::Error(335544344, u"I/O error during \"write\" operation for file \"/d/Q.FDB\"\n"
                                                                     u"Error while trying to write to file\nInput/output error"_s,
                                                          {335544344, 335544737}, -902, 5)),
         atencao(u"A base de dados não pôde gravar no arquivo \"/d/Q.FDB\". Erro de leitura ou gravação no disco."_s)},
        {"database file marked read-only", ex(fb::Error(335544352, u"no permission for read-write access to database /d/Q.FDB"_s)),
         atencao(u"O programa não tem permissão para gravar no arquivo da base de dados (o arquivo está marcado somente para "
                 u"leitura ou pertence a outro usuário): libere-o para leitura e gravação."_s)},
        {"read-only database", ex(fb::Error(335544765, u"attempted update on read-only database"_s)),
         atencao(u"A base de dados está marcada somente para leitura: nada pode ser gravado nela. O responsável pela base "
                 u"pode liberá-la para gravação (gfix -mode read_write)."_s)},
        {"code not in the table", ex(fb::Error(335544558, u"Operation violates CHECK constraint CK_X on view or table X"_s)),
         atencao(u"O seguinte erro ocorreu.\rErro:Operation violates CHECK constraint CK_X on view or table X"_s)},
        {"unknown column from the server", ex(fb::Error(335544569, u"Dynamic SQL Error\nSQL error code = -206\nColumn unknown\nNADA\nAt line 1, column 8"_s,
                                                        {335544569, 335544436, 335544578})),
         estrutura(u"O Campo \"NADA\" não foi encontrado na tabela !! \rAtualize a estrutura dos arquivos!!!\r"
                   u"Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!\r\r"
                   u"Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"TABDEF\" através do "
                   u"módulo \"atualizador automático via internet\" ou pelo site \"www.exemplo.com.br\" - \"Downloads\"."_s)},
    });
    // No status code in this table counts as a lost connection.
    EXPECT_EQ(conexao.reconexoes, 0);
}

// Each lost-connection row shows exactly one box and asks the main connection to reconnect once.
// The counter is not reset between the confere calls, so it reads 1, 2, 3 and then 4.
TEST_F(AppExceptionTable, LostConnectionIsShownOnceAndReconnects)
{
    // From a status code, the connection-failure header is followed by \r and a Portuguese
    // explanation of the shutdown.
    confere({{"connection shutdown", ex(fb::Error(335544856, u"connection shutdown"_s)),
              atencao(u"FALHA DE CONEXÃO. TENTE NOVAMENTE!!\r"_s + u"A conexão com a base de dados foi encerrada: o servidor foi desligado ou reiniciado, ou o administrador encerrou a conexão."_s)}});
    EXPECT_EQ(conexao.reconexoes, 1);

    // A network failure of the server, even though its code has a row of its own.
    confere({{"network", ex(fb::Error(335544721, u"Unable to complete network request to host \"srv\"."_s)),
              atencao(u"FALHA DE CONEXÃO. TENTE NOVAMENTE!!\rO servidor \"srv\" não responde: o serviço do Firebird pode "
                      u"estar desligado, ou o endereço e a porta da chave Servidor do QORN.INI não são os dele."_s)}});
    // The server's host name is taken from inside the quotes of the message and put into the
    // Portuguese text.
    EXPECT_EQ(conexao.reconexoes, 2);

    // The data-access layer's text for it.
    confere({{"dataset layer text", ex(app::ErroDados(u"Unable to complete network request"_s)),
              atencao(u"FALHA DE CONEXÃO. TENTE NOVAMENTE!!Unable to complete network request"_s)}});
    // From the data-access layer, the header is followed directly by the original text, with no \r
    // between them.
    EXPECT_EQ(conexao.reconexoes, 3);

    // A main connection left closed by a failed reconnection is reconnected at its next error.
    conexao.aberta = false;
    // A code of 0 and a text of our own; the closed state set just above is what makes it a lost
    // connection. ConexaoFalsa::reconecta sets aberta back to true.
    confere({{"closed", ex(fb::Error(0, u"Conexão com o banco de dados não está aberta"_s)),
              atencao(u"FALHA DE CONEXÃO. TENTE NOVAMENTE!!Conexão com o banco de dados não está aberta"_s)}});
    EXPECT_EQ(conexao.reconexoes, 4);
}

// TearDown removes this mapping, so it does not change how SemImpressoraDoRelatorio is handled in
// other tests.
TEST_F(AppExceptionTable, ExceptionOfAnotherLayerIsMappedToOurs)
{
    // The foreign class comes first and the class it is treated as second. From then on, the
    // handler gives the foreign exception the box of the second class.
    app::traduzExcecao<SemImpressoraDoRelatorio, app::ErroSemImpressora>();
    confere({{"report engine", ex(SemImpressoraDoRelatorio()),
              atencao(u"ATENÇÃO! Não existe impressora instala ou definida como padrão."_s)},
             {"other classes untouched", ex(std::runtime_error("x")), atencao(u"O seguinte erro ocorreu.\rErro:x"_s)}});
}

// A plain test, with no settings swapped and no fake connection. It only checks that the installed
// handler can be called and that removing it leaves none.
TEST(AppExceptionHandler, InstalledOnceAndRemoved)
{
    // Removing first makes the empty check hold whatever ran earlier in this process.
    app::RemoveTratadorExcecao();
    EXPECT_FALSE(app::tratadorExcecao());
    app::InstalaTratadorExcecao();
    ASSERT_TRUE(app::tratadorExcecao());
    msg::RecordingSink sink;
    // The installed handler is called the way AppException is called, with no parent and an
    // exception_ptr, and gives the same generic box.
    app::tratadorExcecao()(nullptr, std::make_exception_ptr(app::Erro(u"falhou"_s)));
    ASSERT_EQ(sink.shown.size(), 1);
    EXPECT_EQ(sink.shown[0].text, u"O seguinte erro ocorreu.\rErro:falhou"_s);
    // Removed at the end so no later test finds a handler installed.
    app::RemoveTratadorExcecao();
    EXPECT_FALSE(app::tratadorExcecao());
}

}  // namespace
