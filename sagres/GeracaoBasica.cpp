/*
 * Runs one generation from the window's choices. It checks them in order and stops at the first
 * that fails, with a message and the field to focus. It then prepares the context in a committed
 * transaction, fills blank file paths with the installation's defaults, saves the folder and unit
 * to the settings, loads the expense element codes, re-creates the error log, and hands the
 * reference's files to a Gerador. A Cancel seen before the first file, or GeracaoCancelada from
 * the writer, ends the run early. Otherwise the closing message depends on the log's errors and
 * ctx.ARQUIVOEXPORTAR.
 */
#include "sagres/GeracaoBasica.h"

#include "app/Configuracao.h"
#include "app/Erros.h"
#include "platform/dataset/PathNoCase.h"
#include "platform/db/Firebird.h"
#include "platform/ini/IniFile.h"
#include "platform/messages/Mensagens.h"
#include "sagres/Arquivos.h"
#include "sagres/GeraArquivoTXT.h"
#include "sagres/ParametrosMirov.h"

#include <QFileInfo>

namespace sagres {

namespace {

using Fim = ResultadoGeracao::Fim;

// Shows an information box, then returns a Parada result carrying the field the window should
// focus; every check before the files stops through here.
ResultadoGeracao parada(const QString& titulo, const QString& texto, CampoGeracao foco)
{
    msg::info(titulo, texto);
    return {Fim::Parada, foco};
}

// The declared writers of the reference, in the run's order.
QList<const Arquivo*> arquivosDaReferencia(const QString& mes, const QList<int>& somente)
{
    // Keeps ordemDaReferencia's order and skips numbers with no declared writer; a non-empty
    // `somente` filters further, e.g. order {1,2,3} with somente {3,1} gives 1 then 3.
    QList<const Arquivo*> lista;
    for (int n : ordemDaReferencia(mes))
        if (const Arquivo* a = arquivoSagres(n); a && (somente.isEmpty() || somente.contains(n))) lista << a;
    return lista;
}

}  // namespace

ResultadoGeracao geraArquivosBasico(fb::Database& db, const EscolhasGeracao& escolhas, ContextoGeracao& ctx,
                                    LogErros& log, ObservadorGeracao& observador, const ArquivosGeracao& arquivos)
{
    // Order matters: a blank reference gets its own message before the separator check, and a
    // blank entity is reported as empty before numeroEmpresa could call it not found.
    if (escolhas.referencia.isEmpty())
        return parada(kTituloAtencao, QStringLiteral("Escolha o Mês de Referência !"), CampoGeracao::Referencia);
    if (escolhas.empresa.trimmed().isEmpty())
        return parada(kTituloAtencao, QStringLiteral("Entidade Contábil, Não Pode Ficar Vázio!"), CampoGeracao::Empresa);
    if (ehSeparador(escolhas.referencia))
        return parada(kTituloAtencao, QStringLiteral("Selecione uma Referência Válida!"), CampoGeracao::Referencia);
    // numeroEmpresa takes digits only, so "12a" stops here as not found, quoting the trimmed text.
    const std::optional<int> empresa = numeroEmpresa(escolhas.empresa);
    if (!empresa)
        return parada(kTituloAtencao, QStringLiteral("Entidade Contábil %1 não encontrada!").arg(escolhas.empresa.trimmed()),
                      CampoGeracao::Empresa);
    // A blank path stops before QFileInfo; a path naming an existing file, not a folder, stops
    // too.
    if (escolhas.pasta.trimmed().isEmpty() || !QFileInfo(escolhas.pasta).isDir())
        return parada(kTituloAtencao, QStringLiteral("Caminho Onde Serão Salvos o Arquivos Não Existe ou Está Inacessível!"),
                      CampoGeracao::Caminho);

    // Local copies, so the defaults filled in below leave the caller's ArquivosGeracao untouched.
    QString elementos = arquivos.elementos;
    QString logErros = arquivos.logErros;
    QString parametros = arquivos.parametros;
    try {
        PedidoGeracao pedido;
        pedido.mes = escolhas.referencia;
        pedido.empresa = *empresa;
        pedido.pasta = escolhas.pasta;
        pedido.somentePrefeitura = escolhas.somentePrefeitura;
        pedido.chINICIAL = escolhas.chINICIAL;
        pedido.chElenco = escolhas.chElenco;
        fb::Transaction tr = db.startTransaction();
        // ctx is assigned only when preparaGeracao returns, so an app::Erro thrown inside leaves
        // ctx as it was.
        ctx = preparaGeracao(tr, pedido);
        tr.commit();

        // An empty path means the installation's file, e.g. an empty elementos becomes the TD
        // folder + MIROV_ELEMENTODESP_2015.XML.
        if (parametros.isEmpty()) parametros = ParametrosMirov::arquivoPadrao();
        if (elementos.isEmpty()) elementos = RetornaCaminho(QStringLiteral("TD")) + QStringLiteral("MIROV_ELEMENTODESP_2015.XML");
        if (logErros.isEmpty()) logErros = LogErros::caminhoPadrao();
    } catch (const app::Erro& e) {
        // A message starting "O Exercício" concerns the year, so no field gets focus; any other
        // preparation error points at the entity.
        const bool doAno = e.mensagem().startsWith(QStringLiteral("O Exercício"));
        return parada(kTituloAtencao, e.mensagem(), doAno ? CampoGeracao::Nenhum : CampoGeracao::Empresa);
    }

    try {
        // Saving the folder and unit is best effort: an IniError is only shown as a warning.
        ParametrosMirov(parametros).gravaCaminhoUnidade(escolhas.pasta, escolhas.unidade);
    } catch (const IniError& e) {
        msg::warning(kTituloAtencao, e.message());  // the settings are not the run's data: it goes on
    }

    // The element list must exist before any file is written; without it the run stops with no
    // field to focus.
    if (!pathnocase::exists(elementos))
        return parada(QStringLiteral("ATENÇÃO"),
                      QStringLiteral("Arquivo XML não encontrado, faça o Download do Módulo:\r\rArquivos Auxiliares (Tabdef)\r\r"
                                     "Instale a Atualização "),
                      CampoGeracao::Nenhum);
    try {
        // The log file is re-created only after the list loads, so a failed list leaves the
        // previous log file as it was.
        ctx.elementosDespesa = codigosDaLista(pathnocase::resolve(elementos));
        LogErros::recriaArquivo(logErros);
    } catch (const app::Erro& e) {
        return parada(kTituloAtencao, e.mensagem(), CampoGeracao::Nenhum);
    }

    // Both flags are reset before events are handled, so only a Cancel still pending now stops the
    // run before the first file.
    log.limpa();
    ctx.ARQUIVOEXPORTAR = false;
    ctx.Parar = false;
    observador.processaEventos();
    if (ctx.Parar) return parada(kTituloAtencao, QStringLiteral("Operação Cancelada!!"), CampoGeracao::Nenhum);

    try {
        // Only a user cancel becomes a result here; database and file errors from the writer pass
        // on to the caller.
        Gerador gerador(db, ctx, log, &observador);
        gerador.escreve(arquivosDaReferencia(ctx.mes, arquivos.somente));
    } catch (const GeracaoCancelada& e) {
        msg::error(QStringLiteral("Gerando Arquivo"), QString::fromUtf8(e.what()));
        return {Fim::Cancelada, CampoGeracao::Nenhum};
    }

    // Logged errors win over success, so a run that exported data but logged errors gets the
    // warning; ARQUIVOEXPORTAR was set by the writer at the first row of a file that counts.
    if (log.erroGeracao())
        msg::warning(QStringLiteral("Resultado..."),
                     QStringLiteral("Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!"));
    else if (ctx.ARQUIVOEXPORTAR)
        msg::info(QStringLiteral("Resultado..."), QStringLiteral("Arquivos Gerados Com Sucesso!"));
    else
        msg::warning(QStringLiteral("Resultado"), QStringLiteral("Nenhum Arquivo para Ser Exportado!"));
    return {Fim::Concluida, CampoGeracao::Nenhum};
}

}  // namespace sagres
