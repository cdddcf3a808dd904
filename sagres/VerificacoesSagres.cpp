/*
 * Runs the checks that must pass before a month's files are generated, in a fixed order, each
 * identified by the step number it stops at. executa clears the last stop and the cached ledger
 * totals, checks the typed inputs and stores them in the shared ContextoGeracao, then calls the
 * checks in a short-circuiting chain. Each check returns true to go on, or records its step and
 * field through para and returns false. Problems are shown as listings through the MostraListagem
 * callback, and some are put to the user as named yes/no questions whose answer decides whether
 * the run stops. The ledger totals are read once and read again after any question.
 */
#include "sagres/VerificacoesSagres.h"

#include "base/Configuracao.h"
#include "errors/Erros.h"
#include "base/Recusas.h"
#include "platform/dataset/PathNoCase.h"
#include "platform/ini/IniFile.h"
#include "platform/report/DbTable.h"
#include "platform/report/Format.h"
#include "sagres/ArquivosContas.h"
#include "base/FuncoesTce.h"
#include "sagres/GeraArquivoTXT.h"
#include "base/ParametrosMirov.h"

#include <QFileInfo>
#include <QSet>
#include <QStringList>

#include <algorithm>

namespace sagres {

namespace {

// Captions of the boxes: plain messages carry the program's title; the dialogs their kind.
const QString kPrograma = QStringLiteral("TCE-PE");
const QString kAtencao = QStringLiteral("Atenção");
const QString kInterrompido = QStringLiteral("Lançamento interrompido!!!");
const QString kInformacao = QStringLiteral("Informação");
const QString kAviso = QStringLiteral("Aviso");
const QString kErro = QStringLiteral("Erro");
const QString kConfirmacao = QStringLiteral("Confirmação");

// The names of the questions (mirov-cli's --responder).
const QString kUnidadesRestos = QStringLiteral("unidades-restos");
const QString kRateioPendente = QStringLiteral("rateio-pendente");
const QString kRateioDiferente = QStringLiteral("rateio-diferente");
const QString kVariosCheques = QStringLiteral("varios-cheques");
const QString kSemLancamentos = QStringLiteral("sem-lancamentos");
const QString kDiarioDesatualizado = QStringLiteral("diario-desatualizado");
const QString kRestosNoExercicio = QStringLiteral("restos-no-exercicio");
const QString kContasDuplicadas = QStringLiteral("contas-duplicadas");

// True only for a non-empty string of ASCII digits, so a sign, a space or any other digit form
// fails.
bool soDigitos(const QString& s)
{
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (c < u'0' || c > u'9') return false;
    return true;
}

// A number typed by the user: digits only, above zero.
std::optional<int> numeroDigitado(const QString& texto)
{
    const std::optional<int> n = numeroEmpresa(texto);
    // Zero and negative numbers are refused along with anything numeroEmpresa cannot read, so
    // entity or unit 0 is never accepted.
    if (!n || *n <= 0) return std::nullopt;
    return n;
}

ModalResult perguntaSimNao(const QString& chave, const QString& titulo, const QString& texto)
{
    msg::Message m;
    m.title = titulo;
    m.text = texto;
    m.icon = msg::Icon::Question;
    m.buttons = msg::Buttons::YesNo;
    // The id is the question's name from the list above, so the same question can be answered by
    // that name instead of through a dialog.
    m.id = chave;
    return msg::sink().show(m);
}

// The dialog of the commitment splits: "&Vou efetuar!" answers Yes, "&Já efetuei!" No; a
// dialog closed otherwise answers neither.
ModalResult dialogoRateio(const QString& chave, const QString& texto)
{
    msg::Message m;
    m.title = QStringLiteral("DIARIO TCE");
    m.text = texto;
    m.icon = msg::Icon::Information;
    m.buttons = msg::Buttons::YesNo;
    m.id = chave;
    m.captions = {{ModalResult::Yes, QStringLiteral("&Vou efetuar!")}, {ModalResult::No, QStringLiteral("&Já efetuei!")}};
    return msg::sink().show(m);
}

// A box with only an OK button: it informs and never asks.
void dialogo(const QString& titulo, const QString& texto, msg::Icon icone)
{
    msg::show(titulo, texto, icone, msg::Buttons::Ok);
}

// A total as the checks compare it: rounded to cents, nothing counting zero.
Decimal total(const fb::Value& v)
{
    // Both sides of each comparison in totaisDoDiario pass through this, so they are compared at
    // cents rather than at full precision.
    return tce::Arredonda(v.toDecimal(), 2);
}

}  // namespace

Sql consultaDoRazao(const ContextoGeracao& ctx)
{
    // Every figure is an aggregate over its own rows, so one pass over the ledger gives
    // them all.
    const Sql periodo = Sql("DATAE >= ") << Sql::valor(ctx.dataIni()) << " AND DATAE <= " << Sql::valor(ctx.dataFim());
    // Every time a piece is pasted in, its values are appended again. periodo brings its two dates
    // wherever it goes, and receita and despesa bring three values each, the entity included.
    const Sql receita = Sql() << periodo
                                << " AND ((BALCO LIKE '6212%') OR (BALCO LIKE '6213%')) AND IE NOT IN ('32', '33', '34') AND UG = "
                                << Sql::valor(ctx.empresa);
    const Sql despesa = Sql() << periodo << " AND BALCO LIKE '52292%' AND IE NOT IN ('32', '33', '34') AND UG = "
                                << Sql::valor(ctx.empresa);
    Sql q("SELECT COUNT(CASE WHEN (IE IN (1, 2, 3, 4)) AND (");
    // The final text has 14 marks, bound in order: 2 for the count, then 3 for each of the two
    // uses of receita and 3 for each of the two uses of despesa. ULTIMO looks at the whole ledger,
    // not only the period.
    q << periodo << ") THEN 1 END) AS LANCAMENTOS, "
      << "MAX(CASE WHEN IE > 3 AND IE < 32 THEN DATAE END) AS ULTIMO, "
      << "CAST(SUM(CASE WHEN " << receita << " THEN CREDI END) - SUM(CASE WHEN " << receita
      << " THEN DEBIT END) AS NUMERIC(14,2)) AS RECEITA, "
      << "SUM(CASE WHEN " << despesa << " THEN DEBIT END) - SUM(CASE WHEN " << despesa << " THEN CREDI END) AS DESPESA "
      << "FROM CONDIA_TCE";
    return q;
}

TotaisDoRazao leRazao(fb::Transaction& tr, const ContextoGeracao& ctx)
{
    const Sql q = consultaDoRazao(ctx);
    const std::optional<fb::Row> r = tr.queryRow(q.texto(), q.parametros());
    TotaisDoRazao t;
    if (!r) return t;
    t.lancamentosDoPeriodo = (*r)["LANCAMENTOS"].toInt64();
    t.ultimoLancamento = (*r)["ULTIMO"].toDate();
    // Receipts and expenses stay raw database values here; total() rounds them only when
    // totaisDoDiario compares them.
    t.receita = (*r)["RECEITA"];
    t.despesa = (*r)["DESPESA"];
    return t;
}

const QList<PerguntaExecucao>& perguntasDaExecucao()
{
    // In each entry the last value is an answer that stops the run, and the number is the step
    // para records when it does. For example, answering No to sem-lancamentos stops at step 19.
    static const QList<PerguntaExecucao> perguntas = {
        {kUnidadesRestos, 11, QStringLiteral("restos a pagar com unidade orçamentária inexistente: interromper? (sim interrompe)"),
         ModalResult::Yes},
        {kRateioPendente, 14, QStringLiteral("pagamentos sem rateio: sim = \"Vou efetuar!\", nao = \"Já efetuei!\" (ambos interrompem), "
                                             "fechar = seguir"),
         ModalResult::Yes},
        {kRateioDiferente, 15, QStringLiteral("rateio diferente do pago: sim = \"Vou efetuar!\" (interrompe), nao = \"Já efetuei!\", "
                                              "fechar = seguir"),
         ModalResult::Yes},
        {kVariosCheques, 18, QStringLiteral("ordens de pagamento com mais de um cheque: interromper? (sim interrompe)"),
         ModalResult::Yes},
        {kSemLancamentos, 19, QStringLiteral("sem lançamentos iniciais/mensais no diário: continuar? (nao interrompe)"),
         ModalResult::No},
        {kDiarioDesatualizado, 20, QStringLiteral("diário sem lançamentos até o fim do período: continuar? (nao interrompe)"),
         ModalResult::No},
        {kRestosNoExercicio, 24, QStringLiteral("restos a pagar com data no exercício: interromper? (sim interrompe)"),
         ModalResult::Yes},
        {kContasDuplicadas, 27, QStringLiteral("contas bancárias duplicadas no SAGRES: interromper? (sim interrompe)"),
         ModalResult::Yes},
    };
    return perguntas;
}

VerificacoesSagres::VerificacoesSagres(fb::Transaction& tr, ContextoGeracao& ctx, MostraListagem mostra)
    : m_tr(tr), m_ctx(ctx), m_mostra(std::move(mostra))
{
}

std::optional<Parada> VerificacoesSagres::executa(const PedidoExecucao& pedido)
{
    // Both are cleared so that a second run on the same object neither reports the last stop nor
    // reuses the last ledger totals. The client header in m_cabecalho is kept.
    m_parada.reset();
    m_razao.reset();
    // entradas must pass first: it fills the period, entity, folder and unit of m_ctx, which every
    // later check reads.
    if (!entradas(pedido)) return m_parada;
    // The folder and unit are saved only once the inputs are valid, and before any check that may
    // stop the run.
    gravaParametros(pedido);
    // The && chain stops at the first check that returns false, so the user meets the problems in
    // this order. Each false has already set m_parada through para.
    const bool segue = listasDoTribunal(pedido) && unidadesDeRestos() && cadastros() && tabelaDaReceita() && rateioPendente() &&
                       rateioDiferente() && tipoDaEntidade(pedido) && variosCheques() && lancamentosDoPeriodo() &&
                       diarioAtualizado() && entidadesSemCodigo() && ordenadoresSemUnidade() &&
                       unidadesComVariosOrdenadores() && restosNoExercicio();
    if (!segue) return m_parada;
    // The totals only warn, so their result does not decide whether the run goes on.
    totaisDoDiario();
    if (!balancetesDoMes() || !contasDuplicadas()) return m_parada;
    return std::nullopt;
}

bool VerificacoesSagres::para(int passo, CampoFoco foco)
{
    // Every stopping branch ends with return para(...), which records the step and the field to
    // focus and returns false to end the chain.
    m_parada = Parada{passo, foco};
    return false;
}

ModalResult VerificacoesSagres::pergunta(const QString& chave, const QString& titulo, const QString& texto)
{
    const ModalResult r = perguntaSimNao(chave, titulo, texto);
    m_razao.reset();  // the ledger may have been mended while the question was open
    return r;
}

const TotaisDoRazao& VerificacoesSagres::razao()
{
    // Read on first use and kept until executa or an answered question clears it, so consecutive
    // uses share one query.
    if (!m_razao) m_razao = leRazao(m_tr, m_ctx);
    return *m_razao;
}

// Without a callback the listings are skipped, but the checks still ask and stop as usual.
void VerificacoesSagres::mostra(const Listagem& l)
{
    if (m_mostra) m_mostra(l);
}

const CabecalhoListagem& VerificacoesSagres::cabecalho()
{
    // Read once per object and then reused by every listing of every run.
    if (!m_cabecalho) m_cabecalho = CabecalhoListagem::doCliente(m_tr, m_ctx.ANO);
    return *m_cabecalho;
}

bool VerificacoesSagres::entradas(const PedidoExecucao& p)
{
    // 1. The working year, read again for every run.
    const QString ano = m_tr.queryValue(QStringLiteral("SELECT MEXER FROM CADCLI")).toString().trimmed();

    // The reference is checked before the year, even though the year is read first, so an empty
    // month is reported even when the year is also wrong.
    const QString referencia = p.referencia.trimmed();
    if (referencia.isEmpty()) {
        msg::info(kAtencao, QStringLiteral("Escolha o Mês de Referência !"));
        return para(2, CampoFoco::Referencia);
    }
    if (ano.size() != 4 || !soDigitos(ano)) {
        msg::info(kAtencao, QStringLiteral("O Exercício (%1) não é Válido!").arg(ano));
        return para(3);
    }
    if (p.empresa.trimmed().isEmpty()) {
        msg::info(kAtencao, QStringLiteral("Entidade Contábil, Não Pode Ficar Vázio!"));
        return para(4, CampoFoco::Empresa);
    }
    // Only a two-digit reference counts as a month: "03" gives 3 and "13" gives 13, while "3" or
    // "03 - Março" give 0 and are refused, like "14".
    const int mes = soDigitos(referencia) && referencia.size() == 2 ? referencia.toInt() : 0;
    if (mes < 1 || mes > 13) {
        msg::info(kAtencao, QStringLiteral("Selecione uma Referência Válida!"));
        return para(5, CampoFoco::Referencia);
    }
    // The period is set before the entity is known; later steps read the dates and m_ctx.mes from
    // it.
    m_ctx.definePeriodo(referencia, ano);
    // Flags left unset in the request keep the values m_ctx already holds.
    if (p.chINICIAL) m_ctx.chINICIAL = *p.chINICIAL;
    if (p.chElenco) m_ctx.chElenco = *p.chElenco;

    // The entity typed must be a number of an entity that exists.
    const std::optional<int> empresa = numeroDigitado(p.empresa);
    if (!empresa) {
        msg::warning(kAtencao, QStringLiteral("Entidade Contábil Inválida: \"%1\"!\rInforme o número da Entidade Contábil.")
                                   .arg(p.empresa.trimmed()));
        return para(4, CampoFoco::Empresa);
    }
    const std::optional<fb::Row> entidade = m_tr.queryRow(
        QStringLiteral("SELECT EMPRESA, NOME, CODAUDESP, TIPO FROM TABEMPRESA WHERE EMPRESA = ?"), {*empresa});
    if (!entidade) {
        msg::warning(kAtencao, app::mensagemEntidadeNaoCadastrada(*empresa));
        return para(4, CampoFoco::Empresa);
    }
    m_ctx.empresa = *empresa;
    // The type is kept for the month-13 rule, the unit-sharing rule below and tipoDaEntidade.
    m_tipo = (*entidade)["TIPO"].toString().trimmed();

    // Month 13 is accepted only for an entity of type 1, and only once the journal has an IE 33 or
    // 34 entry dated on the period's last day.
    if (m_ctx.mes == u"13") {
        if (m_tipo != u"1") {
            msg::info(kAtencao, QStringLiteral("A competência 13 (Final Anual) deverá ser enviada apenas pelas prefeituras e os "
                                               "dados deverão consolidar todos os poderes!"));
            return para(6, CampoFoco::Empresa);
        }
        if (!m_tr.queryRow(QStringLiteral("SELECT * FROM CONDIA_TCE WHERE IE IN (33, 34) AND DATAE = ?"), {m_ctx.DtFim})) {
            dialogo(kInformacao,
                    QStringLiteral("Efetue a Finalização do Diário antes de efetuar o envio da Referência 13 (Final Anual)!"),
                    msg::Icon::Information);
            return para(7);
        }
    }

    // 8. The folder, typed with its final separator or without it, there to be written.
    QString caminho = p.pasta.trimmed();
    // A separator is added so the path stored in m_ctx always ends with '/', typed or not. The
    // message shows the folder as it was typed.
    if (!caminho.isEmpty() && !caminho.endsWith(u'/')) caminho += u'/';
    const QFileInfo pasta(caminho);
    if (caminho.isEmpty() || !pasta.isDir() || !pasta.isWritable()) {
        msg::info(kAtencao, QStringLiteral("Caminho Onde Serão Salvos o Arquivos Não Existe ou Está Inacessível!\r\r") + p.pasta);
        return para(8, CampoFoco::Pasta);
    }
    m_ctx.pasta = caminho;

    // The unit code typed names the files and the entities of the run: it must be the
    // entity's own, or the files would carry another unit's code and data.
    const std::optional<int> unidade = numeroDigitado(p.unidade);
    if (!unidade) {
        msg::warning(kAtencao, QStringLiteral("Código da Unidade Gestora Inválido: \"%1\"!\rInforme o código do SAGRES da Unidade "
                                              "Gestora, somente com números.")
                                   .arg(p.unidade.trimmed()));
        return para(8, CampoFoco::Unidade);
    }
    // An entity whose CODAUDESP is 0 can never match, because numeroDigitado refuses 0. The
    // message then prints "sem código" instead of the number.
    const int codigoDaEntidade = (*entidade)["CODAUDESP"].toInt();
    if (*unidade != codigoDaEntidade) {
        msg::warning(kAtencao,
                     QStringLiteral("O Código da Unidade Gestora informado (%1) não é o da Entidade Contábil %2 (%3)!\r\r"
                                    "Informe o código da entidade ou corrija o relacionamento no Menu:\r"
                                    "   > Relacionamento das Tabelas\r"
                                    "   >> Relacionamento das Entidades Contábeis (QORN - SAGRES)")
                         .arg(*unidade)
                         .arg(*empresa)
                         .arg(codigoDaEntidade > 0 ? QString::number(codigoDaEntidade) : QStringLiteral("sem código")));
        return para(8, CampoFoco::Unidade);
    }
    // An entity of another type that shares the unit code of a city hall or pension fund is
    // sent with that entity's run: a run of its own would replace that entity's month (its
    // files and its current-account balances) with a part of it. A city hall and a pension
    // fund each gather every entity of their code, so either one's run sends the whole month.
    const bool consolidaAUnidade = m_tipo == u"1" || m_tipo == u"8";
    // Types 1 and 8 skip the query. For any other type, the lowest-numbered other entity of type 1
    // or 8 with the same unit code is named as the one to run.
    const std::optional<fb::Row> dona =
        consolidaAUnidade ? std::nullopt
                          : m_tr.queryRow(QStringLiteral("SELECT FIRST 1 EMPRESA, NOME FROM TABEMPRESA WHERE CODAUDESP = ? "
                                                         "AND EMPRESA <> ? AND TRIM(TIPO) IN ('1', '8') ORDER BY EMPRESA"),
                                          {*unidade, *empresa});
    if (dona) {
        msg::warning(kAtencao, QStringLiteral("A Entidade Contábil %1 usa o Código da Unidade Gestora %2, que é o da Entidade "
                                              "Contábil %3 - %4.\r\rOs dados da Entidade %1 são enviados junto com os da "
                                              "Entidade %3: gere os arquivos pela Entidade Contábil %3.")
                                   .arg(*empresa)
                                   .arg(*unidade)
                                   .arg((*dona)["EMPRESA"].toInt())
                                   .arg((*dona)["NOME"].toString().trimmed()));
        return para(8, CampoFoco::Empresa);
    }
    // The unit is stored only after the ownership check has passed.
    m_ctx.unidade = *unidade;
    return true;
}

void VerificacoesSagres::gravaParametros(const PedidoExecucao& p)
{
    // A settings file that cannot be written does not stop the run; the user is told.
    try {
        // An empty parametros path falls back to the default settings file.
        const ParametrosMirov parametros(p.parametros.isEmpty() ? ParametrosMirov::arquivoPadrao() : p.parametros);
        parametros.gravaCaminhoUnidade(p.pasta, p.unidade.trimmed());
    } catch (const IniError& e) {
        // Only these two error kinds are caught; anything else thrown while saving leaves executa.
        msg::warning(kAtencao, e.message());
    } catch (const app::Erro& e) {
        msg::warning(kAtencao, e.mensagem());
    }
}

bool VerificacoesSagres::listasDoTribunal(const PedidoExecucao& p)
{
    // Without a folder in the request, the lists are looked for under the path RetornaCaminho
    // gives for "TD".
    QString pasta = p.listas.isEmpty() ? RetornaCaminho(QStringLiteral("TD")) : p.listas;
    if (!pasta.endsWith(u'/')) pasta += u'/';
    // The folder is stored even when a list turns out to be missing.
    m_ctx.pastaListas = pasta;
    const struct {
        const char* arquivo;
        QSet<QString>* codigos;
    } listas[] = {
        {"MIROV_ELEMENTODESP_2015.XML", &m_ctx.elementosDespesa},
        {"MIROV_FONTE_RECURSO_2015.XML", &m_ctx.fontesRecurso},
    };
    for (const auto& l : listas) {
        const QString arquivo = pasta + QString::fromLatin1(l.arquivo);
        // The name is matched without regard to case, and resolve gives the file's real path
        // before it is read.
        if (!pathnocase::exists(arquivo)) {
            msg::info(QStringLiteral("ATENÇÃO"), kListaNaoEncontrada + QStringLiteral("\r\r") + arquivo);
            // A list that is missing or unreadable stops the run at step 10. A set filled before
            // the failure keeps its new contents.
            return para(10);
        }
        try {
            *l.codigos = codigosDaLista(pathnocase::resolve(arquivo));
        } catch (const app::Erro& e) {
            msg::error(QStringLiteral("ATENÇÃO"), e.mensagem());
            return para(10);
        }
    }
    return true;
}

bool VerificacoesSagres::unidadesDeRestos()
{
    const report::Table linhas = unidadesDeRestosInexistentes(m_tr, m_ctx.ANO);
    // An empty table passes silently. Otherwise the listing is shown before the question, so the
    // user sees the units while deciding.
    if (linhas.isEmpty()) return true;
    msg::info(kPrograma, QStringLiteral("Foi Encontrado Problemas nas Undiades Orçamentárias de Restos a Pagar!"));
    Listagem l = relatorioProblemasEncontrados(linhas, cabecalho());
    // mirov-cli writes this listing under this name.
    l.nome = QStringLiteral("problemas-encontrados");
    mostra(l);
    if (pergunta(kUnidadesRestos, kConfirmacao,
                 QStringLiteral("Foi Encontrado Problemas nos Códigos de Unidades Orçamentárias!, Deseja Interromper a Exportação?")) ==
        ModalResult::Yes)
        return para(11);
    return true;
}

bool VerificacoesSagres::cadastros()
{
    const struct {
        const char* tabela;
        const char* mensagem;
    } cadastros[] = {
        {"QUELT_AGENTEPOLITICO",
         "Não foi Encontrado Nenhum Agente Político Cadastro, Cadastre-os antes de Continuar!\r"
         "Acesse o Menu \"Cadastros Auxiliares\" > \"Cadastro de Agentes Políticos\""},
        {"QUELT_ORDENADOR",
         "Não foi Encontrado Nenhum Ordenador de Despesa Cadastro, Cadastre-os antes de Continuar!\r"
         "Acesse o Menu \"Cadastros Auxiliares\" > \"Cadastro de Ordenadores de Despesas\""},
        {"QUELT_GESTOR",
         "Não foi Encontrado Nenhum Gestor Cadastro, Cadastre-os antes de Continuar!\r"
         "Acesse o Menu \"Cadastros Auxiliares\" > \"Cadastro de Gestores\""},
    };
    // The tables are checked in this order and only the first empty one is reported, so fixing it
    // may reveal the next one on the following run.
    for (const auto& c : cadastros) {
        const QString sql = QStringLiteral("SELECT COUNT(*) TOT FROM ") + QString::fromLatin1(c.tabela);
        if (m_tr.queryValue(sql).toInt64() == 0) {
            msg::warning(kInterrompido, QString::fromUtf8(c.mensagem));
            return para(12);
        }
    }
    return true;
}

bool VerificacoesSagres::tabelaDaReceita()
{
    const qint64 n = m_tr.queryValue(QStringLiteral("SELECT COUNT(*) AS TOT_REC FROM RECTAB R "
                                                    "WHERE (R.VALIDO = 'S') AND (R.CODRE_ORIGEM LIKE '1721.33.1%')"))
                         .toInt64();
    if (n != 0) return true;
    msg::warning(kInterrompido, QStringLiteral("A tabela da Receita Está DESATUALIZADA!, Para Corrigir Acesse:\"\r"
                                               "No Módulo Contas o Menu \"Cadastros Auxiliares\" > \"Tabela da Receita\" >> "
                                               "Clique em \"ATUALIZAR RECEITA\""));
    return para(13);
}

// Each order of the period appears once with flag 0 and once more for each split with flag 1.
// MAX(flag) = 0 after grouping keeps exactly the orders with no split: an order with two splits
// gives 0, 1, 1 and is dropped.
bool VerificacoesSagres::rateioPendente()
{
    // The payment orders of the period without any split row: those that do not come back
    // once joined with their splits. Written so that the database can hash the join, as the
    // split table need not be indexed by order (an outer join would read it once per order).
    const std::optional<fb::Row> r = m_tr.queryRow(
        QStringLiteral("WITH O AS (SELECT ORDPG, ORDPGSEQ, EMPRESA FROM ORDPAG "
                       "WHERE COMP = 'S' AND EMPRESA = ? AND DTPAG >= ? AND DTPAG <= ?) "
                       "SELECT G.ORDPG, G.ORDPGSEQ, G.EMPRESA FROM ("
                       "SELECT O.ORDPG, O.ORDPGSEQ, O.EMPRESA, 0 AS COM_RATEIO FROM O "
                       "UNION ALL "
                       "SELECT O.ORDPG, O.ORDPGSEQ, O.EMPRESA, 1 FROM O INNER JOIN RATEIO_PAGAMENTO RP ON RP.ORDPG = O.ORDPG) G "
                       "GROUP BY G.ORDPG, G.ORDPGSEQ, G.EMPRESA HAVING MAX(G.COM_RATEIO) = 0"),
        {m_ctx.empresa, m_ctx.dataIni(), m_ctx.dataFim()});
    // Only the first order without a split is fetched; it is the one the No answer names.
    if (!r) return true;
    const ModalResult resposta = dialogoRateio(
        kRateioPendente,
        QStringLiteral("Foram encontrados alguns pagamentos sem especificação do empenho!\r"
                       "Entre no módulo contas, no menu \"Conta Corrente\" - \"6-Ordem de pagamento\" - "
                       "\"6-Efetuar Rateio dos cheques p/ empenhos\"!"));
    // Both buttons stop at step 14, No after naming the order to check. Only closing the dialog
    // lets the run go on.
    if (resposta == ModalResult::Yes) return para(14);
    if (resposta == ModalResult::No) {
        msg::warning(kAtencao, QStringLiteral("Se o Rateio já foi efetuado. Então verifique um possível problema com a ORDEM DE "
                                              "PAGAMENTO N.%1 ENTIDADE:%2!")
                                   .arg((*r)["ORDPGSEQ"].toString(), (*r)["EMPRESA"].toString()));
        return para(14);
    }
    return true;
}

// Each commitment with splits appears once with 0 paid, and once more with its paid sum when it
// has sub-entries paid in the period. DESSUB is therefore that sum or 0: splits of 100.00 against
// 80.00 paid give DIF 20.00.
bool VerificacoesSagres::rateioDiferente()
{
    // Per commitment, the splits of the period against what its sub-entries paid in the
    // period. The two sums are made apart and joined by hash: neither table need be indexed
    // by commitment (a sub-query per commitment would read the sub-entries once per split).
    const std::optional<fb::Row> r = m_tr.queryRow(
        QStringLiteral("WITH R AS (SELECT B.PKEMP, B.NEMPG, CAST(SUM(B.VALOR) AS NUMERIC(14,2)) AS RATEIO "
                       "FROM RATEIO_PAGAMENTO B WHERE B.DTLAN >= ? AND B.DTLAN <= ? AND ITEM <> '99999' "
                       "GROUP BY B.PKEMP, B.NEMPG), "
                       "S AS (SELECT A.PKEMP, SUM(A.VAPAG) AS VAPAG FROM DESSUB A "
                       "WHERE A.DTPAG >= ? AND A.DTPAG <= ? GROUP BY A.PKEMP), "
                       "T AS (SELECT R.PKEMP, R.NEMPG, R.RATEIO, CAST(0 AS NUMERIC(18,2)) AS VAPAG FROM R "
                       "UNION ALL "
                       "SELECT R.PKEMP, R.NEMPG, R.RATEIO, S.VAPAG FROM R INNER JOIN S ON S.PKEMP = R.PKEMP) "
                       "SELECT X.PKEMP, X.NEMPG, X.RATEIO, X.DESSUB, X.RATEIO - X.DESSUB AS DIF FROM ("
                       "SELECT T.PKEMP, T.NEMPG, T.RATEIO, CAST(SUM(T.VAPAG) AS NUMERIC(14,2)) AS DESSUB "
                       "FROM T GROUP BY T.PKEMP, T.NEMPG, T.RATEIO) X "
                       "WHERE X.RATEIO <> X.DESSUB"),
        {m_ctx.dataIni(), m_ctx.dataFim(), m_ctx.dataIni(), m_ctx.dataFim()});
    if (!r) return true;
    const ModalResult resposta = dialogoRateio(
        kRateioDiferente,
        QStringLiteral("Foram encontrados alguns Empenhos com problemas no rateio de pagamento!\r"
                       "Entre no módulo contas, no menu \"Conta Corrente\" - \"6-Ordem de pagamento\" - "
                       "\"6-Efetuar Rateio dos cheques p/ empenhos\"!"));
    // Only Yes stops here. No names the first mismatched commitment and goes on, and closing the
    // dialog goes on without a message.
    if (resposta == ModalResult::Yes) return para(15);
    if (resposta == ModalResult::No)
        msg::warning(kAtencao, QStringLiteral("Se o Rateio já foi efetuado. Então verifique um possível problema com o empenho N. %1!")
                                   .arg((*r)["NEMPG"].toString()));
    return true;
}

bool VerificacoesSagres::tipoDaEntidade(const PedidoExecucao& p)
{
    // The type was read in entradas; an entity without one stops at step 16 before defineEmpresas
    // would use it.
    if (m_tipo.isEmpty()) {
        msg::warning(kInterrompido, QStringLiteral("Tipo da Entidade Não Definido!\rEntre no módulo contas, no menu \"Cadastro "
                                                   "Auxiliares\" - \"14-Entidades Contábeis\" - \"TIPO DE ENTIDADE\""));
        return para(16, CampoFoco::Empresa);
    }
    // m_ctx's entities are set here from the type and the flag. variosCheques,
    // unidadesComVariosOrdenadores and contasDuplicadas, all run later, filter by them through
    // FILTRO_EMPRESA.
    m_ctx.defineEmpresas(m_tr, m_tipo, p.somentePrefeitura);

    // 17. The commitment number form.
    const QString formato =
        m_tr.queryValue(QStringLiteral("SELECT COALESCE(FORMATO_EMP, 'P') AS \"FORMATO_EMP\" FROM CADCLI")).toString();
    // COALESCE covers a null form and this covers an empty one, so TipoNEMPG is "P" in both cases.
    m_ctx.TipoNEMPG = formato.isEmpty() ? QStringLiteral("P") : formato;
    return true;
}

bool VerificacoesSagres::variosCheques()
{
    Sql q("SELECT C.CODLO, A.ORDPG, A.EMPRESA, A.NEMPG, A.NUMSUB, EXTRACT(YEAR FROM A.DTLAN) AS ANO, COUNT(*) "
          "FROM RATEIO_PAGAMENTO A "
          "INNER JOIN DESPES B ON B.PKEMP = A.PKEMP "
          "INNER JOIN DESFOR D ON D.CODIF = B.CODIF "
          "INNER JOIN DESDIS C ON C.FICHA = B.FICHA "
          "INNER JOIN DESCON E ON E.CONTA = A.CONTA "
          "INNER JOIN VINCODIGO G ON G.VINGRUPO = B.VINGRUPO AND G.VINCODIGO = B.VINCODIGO "
          "WHERE A.DTLAN >= ");
    // Split rows are grouped by unit, order, entity, commitment, sub-entry and year; a group with
    // more than one row is listed. Discount rows and commitments whose VADEM is not above zero are
    // left out.
    q << m_ctx.ini() << " AND A.DTLAN <= " << m_ctx.fim() << " AND B.VADEM > 0 AND A.CHEQN <> 'DESCONTO'"
      << m_ctx.FILTRO_EMPRESA(QStringLiteral("A.EMPRESA")) << "GROUP BY 1, 2, 3, 4, 5, 6 HAVING COUNT(*) > 1";
    fb::Cursor c = m_tr.query(q.texto(), q.parametros());
    report::Table linhas = report::readTable(c);
    if (linhas.isEmpty()) return true;
    msg::info(kPrograma, QStringLiteral("Reveja os pagamentos efetuado com vários cheque ou várias \rcontas numa mesma ordem de "
                                        "pagamento. Faça uma parcela para \rcada cheque e/ou conta individualmente.\r\r"
                                        "A seguir será demostrado um relatório com as Ordens de pagamentos que \r"
                                        "estão nessa situação"));
    // The listing is shown before the question, whatever the answer.
    mostra(listagemCheques(cabecalho(), std::move(linhas)));
    if (pergunta(kVariosCheques, kAtencao, QStringLiteral("Deseja interromper a exportação dos Arquivos ?")) == ModalResult::Yes)
        return para(18);
    return true;
}

bool VerificacoesSagres::lancamentosDoPeriodo()
{
    // A count of zero means the period has no entry with IE 1 to 4.
    if (razao().lancamentosDoPeriodo != 0) return true;
    if (pergunta(kSemLancamentos, kConfirmacao,
                 QStringLiteral("Não Encontrados os lançamentos iniciais/mensais do Diário,\r\né Importante efetuar os lançamentos "
                                "iniciais/mensais antes de gerar os Arquivos!\r\n\r\nMesmo assim Deseja Continuar ?")) ==
        ModalResult::No)
        return para(19);
    return true;
}

bool VerificacoesSagres::diarioAtualizado()
{
    // The last day of the period against the last routine entry of the journal, by year
    // and month.
    const QDate ultimo = razao().ultimoLancamento;
    const QDate fim = m_ctx.DtFim;
    // Months are compared as year * 12 + month. A period ending 31/03/2016 gives 24195, so a last
    // entry on 15/03/2016 (24195) passes and one on 28/02/2016 (24194) asks. A ledger with no such
    // entry always asks.
    if (ultimo.isValid() && fim.year() * 12 + fim.month() <= ultimo.year() * 12 + ultimo.month()) return true;
    if (pergunta(kDiarioDesatualizado, kConfirmacao,
                 QStringLiteral("A data final informada para geração dos arquivos é maior que a ultima data encontrada nos\r"
                                "lançamentos do Diário [QORN], esses arquivos só poderão ser gerados no período informado após\r"
                                "efetuar os lançamentos de rotina para o mesmo período!\r\n\r\nMesmo assim Deseja Continuar ?")) ==
        ModalResult::No)
        return para(20);
    return true;
}

bool VerificacoesSagres::entidadesSemCodigo()
{
    // Every entity in TABEMPRESA is counted, not only those of the run, so one entity without a
    // code anywhere stops the run at step 21.
    const qint64 n = m_tr.queryValue(QStringLiteral("SELECT COUNT(*) AS QTD FROM TABEMPRESA "
                                                    "WHERE (TABEMPRESA.CODAUDESP IS NULL) OR (TABEMPRESA.CODAUDESP = 0)"))
                         .toInt64();
    if (n == 0) return true;
    msg::info(kPrograma, QStringLiteral("Existem Entidades sem o Relacionamento com os Códigos do SAGRES \rPara Corrigir Acesse o "
                                        "Menu \"Relacionamento das Tabelas\" item \"Relacionamento das Entidades Contábeis "
                                        "(QORN - SAGRES)\""));
    return para(21);
}

bool VerificacoesSagres::ordenadoresSemUnidade()
{
    // Officers are matched only by the month of their start date, in any year, against the
    // period's first month. A null or empty unit counts.
    const qint64 n = m_tr.queryValue(QStringLiteral("SELECT COUNT(*) TOT FROM QUELT_ORDENADOR O "
                                                    "INNER JOIN QUELT_AGENTEPOLITICO A ON O.CODIGO_AG = A.CODIGO "
                                                    "WHERE ((EXTRACT(MONTH FROM O.DTINI)) = ?) "
                                                    "AND ((O.UNIDADE IS NULL) OR (O.UNIDADE = ''))"),
                                     {m_ctx.dataIni().month()})
                         .toInt64();
    if (n == 0) return true;
    msg::info(kPrograma, QStringLiteral("Existem Ordenadores e ou Gestores Com Preenchimento Incorreto!\ras colunas \"COD\" e "
                                        "\"UNIDADE\" devem ficar preenchidas, verifique\rPara Corrigir Acesse o Menu \"Cadastros "
                                        "Auxiliares\" itens:\r     \"Cadastro de Ordenadores de Despesas (por Unidade "
                                        "Orçamentária)\"\r     \"Cadastro de Gestores (por Unidade Orçamentária)\""));
    return para(22);
}

bool VerificacoesSagres::unidadesComVariosOrdenadores()
{
    // An officer without an end date serves from its first day on.
    Sql q("SELECT DISTINCT B.EMPRESA, B.CODLO AS UNIDADE "
          "FROM DESPES A INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
          "WHERE A.VADEM > 0 AND B.EXTRA = 'N' AND A.DATAE >= ");
    // An officer counts for a commitment when the commitment's date falls within the officer's
    // term. A unit is listed when it has more than one such officer on any commitment date of the
    // period.
    q << m_ctx.ini() << " AND A.DATAE <= " << m_ctx.fim() << m_ctx.FILTRO_EMPRESA(QStringLiteral("B.EMPRESA"))
      << "AND (SELECT COUNT(*) FROM QUELT_ORDENADOR Z "
         "INNER JOIN QUELT_AGENTEPOLITICO X ON Z.CODIGO_AG = X.CODIGO "
         "WHERE A.DATAE >= Z.DTINI AND (Z.DTFIM IS NULL OR A.DATAE <= Z.DTFIM) "
         "AND Z.UNIDADE = B.CODLO) > 1";
    fb::Cursor c = m_tr.query(q.texto(), q.parametros());
    // The units are gathered as text, such as "[12] [30] ", so an empty string means none was
    // found.
    QString unidades;
    while (c.next()) unidades += u'[' + c["UNIDADE"].toString() + QStringLiteral("] ");
    if (unidades.isEmpty()) return true;
    dialogo(kAviso,
            QStringLiteral("Existem mais de um Ordenador de Despesa para a(s) Unidade(s) listadas abaixo:\r\n\r\n") + unidades +
                QStringLiteral("\r\n\r\nCorrija nesse módulo em \"Cadastro\" >\"Ordenadores por Unidade Orçamentária\"\r\n\r\n"
                               "Operação será cancelada!"),
            msg::Icon::Warning);
    // This warning stops the run at step 23 without a question.
    return para(23);
}

bool VerificacoesSagres::restosNoExercicio()
{
    // Commitments under accounts starting with 3211 that are dated in the working year itself. The
    // query reads the year from CADCLI rather than from m_ctx.
    fb::Cursor c = m_tr.query(QStringLiteral("SELECT D.EMPRESA, A.NEMPG, A.DATAE, A.VADEM, A.ANO_RESTO "
                                             "FROM DESPES A INNER JOIN DESDIS D ON D.FICHA = A.FICHA "
                                             "WHERE D.BALCO LIKE '3211%' AND EXTRACT(YEAR FROM A.DATAE) = (SELECT MEXER FROM CADCLI) "
                                             "AND A.VADEM > 0 "
                                             "ORDER BY D.EMPRESA, A.NEMPG"));
    report::Table linhas = report::readTable(c);
    if (linhas.isEmpty()) return true;
    msg::info(kPrograma, QStringLiteral("Existem Restos à Pagar com Data do Empenho Dentro do Exercício Atual!\rSerá Necessário "
                                        "Corrigir Essas Informações Antes de Continuar\r\rSerá Exibido a Seguir uma Lista com "
                                        "Todos Esses Empenhos Relacionados\rNão é Recomendado Continuar Sem Corrigir Esse Problema!"));
    mostra(listagemRestos(cabecalho(), std::move(linhas)));
    if (pergunta(kRestosNoExercicio, kConfirmacao,
                 QStringLiteral("Foi Encontrado Problemas nos Restos à Pagar!, Deseja Interromper a Exportação?")) == ModalResult::Yes)
        return para(24);
    return true;
}

void VerificacoesSagres::totaisDoDiario()
{
    // The values follow the marks of both queries below: the two dates, then the entity.
    const fb::Params periodo{m_ctx.dataIni(), m_ctx.dataFim(), m_ctx.empresa};
    // Only the run's own entity is summed (RECDIS.EMPRESA), matching the UG condition of the
    // ledger query.
    const Decimal receita = total(m_tr.queryValue(
        QStringLiteral("SELECT CAST(SUM(VAREC) AS NUMERIC(14,2)) TOTAL "
                       "FROM RECEIT INNER JOIN RECDIS ON RECDIS.FICHA = RECEIT.FICHA "
                       "WHERE RECEIT.DTLAN >= ? AND RECEIT.DTLAN <= ? AND EXTRA = 'N' AND RECDIS.EMPRESA = ?"),
        periodo));
    const Decimal receitaDiario = total(razao().receita);
    // A mismatch only warns, and the run goes on either way.
    if (receita != receitaDiario)
        msg::warning(kAtencao,
                     QStringLiteral("Receitas orçamentárias lançadas no periodo não estão atualizadas no diário Razão.\r"
                                    "Efetue novamente no diário razão os lançamentos de rotina do periodo! \r\r"
                                    "----------------TOTAL ORÇAMENTÁRIO DE RECEITAS---------------\r"
                                    "MÓDULO CONTAS           = %1\r"
                                    "MÓDULO DIÁRIO-PCASP = %2\r"
                                    "-------------------------------------------------------------")
                         .arg(report::formatNumber(receita, 2), report::formatNumber(receitaDiario, 2)));

    // Only zero VADEM is excluded, so negative values lower the total.
    const Decimal despesa = total(m_tr.queryValue(
        QStringLiteral("SELECT SUM(DESPES.VADEM) TOTAL "
                       "FROM DESPES INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA "
                       "WHERE DESPES.DATAE >= ? AND DESPES.DATAE <= ? AND EXTRA = 'N' AND VADEM <> 0 "
                       "AND DESDIS.EMPRESA = ?"),
        periodo));
    const Decimal despesaDiario = total(razao().despesa);
    if (despesa != despesaDiario)
        msg::warning(kAtencao,
                     QStringLiteral("Despesas orçamentárias (OR,GL,ES,AD) lançadas no periodo não estão atualizadas no diário "
                                    "Razão. \rEfetue novamente no diário razão os lançamentos de rotina do periodo!\r\r"
                                    "-------------TOTAL ORÇAMENTÁRIO DE DESPESAS EMPENHADAS-----------\r"
                                    "MÓDULO CONTAS           = %1\r"
                                    "MÓDULO DIÁRIO-PCASP = %2\r"
                                    "-----------------------------------------------------------------")
                         .arg(report::formatNumber(despesa, 2), report::formatNumber(despesaDiario, 2)));
}

bool VerificacoesSagres::balancetesDoMes()
{
    // The two characters from position 4 of sDtIni are bound as text to CONPLA_TCE_MES.MES.
    const QString mes = m_ctx.sDtIni.mid(4, 2);
    QList<int> entidades;
    {
        // Every entity that shares the run's unit code is checked, not only the entity typed.
        fb::Cursor c = m_tr.query(QStringLiteral("SELECT EMPRESA FROM TABEMPRESA WHERE CODAUDESP = ? ORDER BY 1"), {m_ctx.unidade});
        while (c.next()) entidades << c[0].toInt();
    }
    // Both statements are prepared once and opened for each entity.
    fb::Statement balancete = m_tr.prepare(
        QStringLiteral("SELECT COUNT(*) AS TOT FROM CONPLA_TCE_MES WHERE CONPLA_TCE_MES.MES = ? AND CONPLA_TCE_MES.UG = ?"));
    fb::Statement lancamentos = m_tr.prepare(QStringLiteral("SELECT COUNT(*) AS TOT FROM CONDIA_TCE WHERE IE > 3 AND UG = ?"));
    auto conta = [](fb::Statement& st, const fb::Params& p) {
        fb::Cursor c = st.open(p);
        return c.next() ? c[0].toInt64() : 0;
    };
    QStringList faltam;
    // An entity lacks its balance sheet only when it has none for the month but does have entries
    // with IE > 3. An entity with no such entries is not asked for one.
    for (int e : entidades)
        if (conta(balancete, {mes, e}) == 0 && conta(lancamentos, {e}) > 0) faltam << QString::number(e);
    if (faltam.isEmpty()) return true;
    dialogo(kErro,
            QStringLiteral("Não foi encontrado o Balancete Mensal para a(s) entidade(s): \r(%1)\r\r"
                           "Recalcule os Balancetes no Diário antes de Gerar o Arquivos para o SAGRES")
                .arg(faltam.join(QStringLiteral(", "))),
            msg::Icon::Error);
    return para(26);
}

bool VerificacoesSagres::contasDuplicadas()
{
    // Accounts whose BALCO_TCE starts with 111110100 are left out of the comparison.
    Sql q("SELECT DESCON.CONTA, DESCON.BANCO, DESCON.AGENCIA, DESCON.RECUR, DESCON.BALCO_TCE, "
          "DESCON.EMPRESA, DESCON.CONTAC, DESCON.CLASSPI, TABEMPRESA.CODAUDESP "
          "FROM DESCON INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = DESCON.EMPRESA "
          "WHERE DESCON.BALCO_TCE NOT LIKE '111110100%'");
    q << m_ctx.FILTRO_EMPRESA(QStringLiteral("DESCON.EMPRESA"));
    fb::Cursor c = m_tr.query(q.texto(), q.parametros());

    // Accounts by the number the court knows them by; the numbers seen twice are listed.
    struct Conta {
        QString sagres, empresa, banco, agencia, conta, contac, recur;
    };
    QList<Conta> contas;
    QSet<QString> vistas, duplicadas;
    while (c.next()) {
        Conta k;
        // The accounts are compared by this key, which chaveContaBancaria derives from the account
        // number. The raw number is kept in conta for the listing.
        k.sagres = chaveContaBancaria(c["CONTA"].toString());
        k.empresa = c["EMPRESA"].toString();
        k.banco = c["BANCO"].toString();
        k.agencia = c["AGENCIA"].toString();
        k.conta = c["CONTA"].toString();
        k.contac = c["CONTAC"].toString();
        k.recur = c["RECUR"].toString();
        // Each account whose key was already seen marks that key, so keys A, B, A give duplicadas
        // {A}.
        if (vistas.contains(k.sagres)) duplicadas.insert(k.sagres);
        vistas.insert(k.sagres);
        contas << k;
    }
    if (duplicadas.isEmpty()) return true;

    // The stable sort brings accounts with the same key together and keeps their read order. Only
    // keys in duplicadas become rows, so with A, B, A both A accounts are listed and B is not.
    std::stable_sort(contas.begin(), contas.end(), [](const Conta& a, const Conta& b) { return a.sagres < b.sagres; });
    report::Table linhas(QStringList{QStringLiteral("sagres"), QStringLiteral("empresa"), QStringLiteral("banco"),
                                     QStringLiteral("agencia"), QStringLiteral("conta"), QStringLiteral("contac"),
                                     QStringLiteral("recur")});
    for (const Conta& k : contas)
        if (duplicadas.contains(k.sagres)) linhas.addRow({k.sagres, k.empresa, k.banco, k.agencia, k.conta, k.contac, k.recur});

    msg::info(kPrograma, QStringLiteral("Foram encontrado contas bancárias em duplicidade, é de estrema importância eliminar essa "
                                        "duplicidade, \rpara tanto será necessário alterar uma ou mais contas para que assim "
                                        "possam ficar diferentes.\r\rA seguir será demostrado um relatório com as contas "
                                        "bancárias que \restão nessa situação"));
    mostra(listagemContasDuplicadas(cabecalho(), std::move(linhas)));
    // Yes stops at step 27; No lets the run finish with the duplicates in place.
    if (pergunta(kContasDuplicadas, kAtencao, QStringLiteral("Deseja interromper a exportação dos Arquivos ?")) == ModalResult::Yes)
        return para(27);
    return true;
}

}  // namespace sagres
