/*
 * Defines the "extrato" command as a front for the "extrato" report. It declares its own options
 * and help, then rebuilds a command line for that report and hands it to executaRelatorio. The
 * shared options (ini, period, output) go in as ordinary options, and the report's own choices go
 * in as free options. executaRelatorio then checks the free options against the report's option
 * list and length limits, and its exit status becomes this command's.
 */
#include "app/cli/ExtratoCommand.h"

#include "app/cli/RelatorioCommand.h"

namespace cli {

using namespace Qt::StringLiterals;

Comando comandoExtrato()
{
    Comando c;
    c.nome = u"extrato"_s;
    c.resumo = u"grava o extrato de contas correntes de um período (.pdf .png .jpg .txt .xlsx)"_s;
    c.descricao = u"O \"Extrato Bancário\" do menu dos anexos: os movimentos do período de cada conta corrente, ou de uma\n"
                  u"conta, ou das contas de um banco, com o saldo anterior, o saldo após cada movimento e o saldo atual."_s;
    c.opcoes = {
        opcaoIni(),
        {u"de"_s, u"dd/mm/aaaa"_s, u"o início do período (1º de janeiro inclusive)"_s, Opcao::Obrigatoria},
        {u"ate"_s, u"dd/mm/aaaa"_s, u"o fim do período"_s, Opcao::Obrigatoria},
        {u"conta"_s, u"C"_s, u"só a conta corrente C"_s},
        {u"banco"_s, u"B"_s, u"só as contas do banco B"_s},
        {u"ordem"_s, u"cheque|valor"_s, u"a ordem dos movimentos de cada conta (padrão: cheque)"_s},
        {u"sem-caixa"_s, {}, u"não mostra as contas de tesouraria/caixa"_s},
        {u"sem-descontos"_s, {}, u"não mostra os lançamentos de descontos (conta caixa)"_s},
        {u"pagina-por-conta"_s, {}, u"cada conta começa numa página nova"_s},
        {u"saida"_s, u"ARQUIVO"_s, u".pdf, .png, .jpg, .txt ou .xlsx (como em mirov-cli relatorio)"_s, Opcao::Obrigatoria},
    };
    c.epilogo = [] {
        return u"\nSaída padrão: os arquivos gravados, um por linha.\n"
               u"Situação de saída: 0 gravado, 1 uso errado ou falha, 2 sem movimentação no período ou uma conta\n"
               u"(mais de 20 caracteres) ou um banco (mais de 3) que nenhum cadastro guarda.\n"_s;
    };
    c.executa = [](const LinhaDeComando& l, QTextStream& out, QTextStream& err) {
        // The two filters exclude each other, so the check runs before anything is built and
        // neither option reaches the report.
        if (l.tem(u"conta"_s) && l.tem(u"banco"_s)) throw ErroUso(u"Use --conta ou --banco, não os dois."_s);
        // "relatorio extrato" with these options; what it finds wrong is answered with this
        // command's usage.
        LinhaDeComando r;
        r.argumentos = {u"extrato"_s};
        // These are the options executaRelatorio reads itself with tem/valor. --mes is not offered
        // here, so the period always comes from --de and --ate, both required.
        for (const QString& o : {u"ini"_s, u"de"_s, u"ate"_s, u"saida"_s})
            if (l.tem(o)) r.opcoes.append({o, l.valor(o)});
        // Free options are checked by executaRelatorio against the report's declared options,
        // including each one's maximum length, before they are handed to it.
        for (const QString& o : {u"conta"_s, u"banco"_s, u"ordem"_s})
            if (l.tem(o)) r.livres.append({o, l.valor(o)});
        // A flag has no value of its own, so "sim" is passed in its place to the report's
        // defineOpcao.
        for (const QString& o : {u"sem-caixa"_s, u"sem-descontos"_s, u"pagina-por-conta"_s})
            if (l.tem(o)) r.livres.append({o, u"sim"_s});
        return executaRelatorio(r, out, err);
    };
    return c;
}

}  // namespace cli
