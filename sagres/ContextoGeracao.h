#pragma once
// What every writer of the SAGRES files reads about the run: the reference and its period,
// the entities, the names of the files, the switches of the generation window, the code
// lists, and the two flags the writers and the window share (ARQUIVOEXPORTAR, Parar).
// The names are those the writers have always used.
//
//   ctx.PREFIXO            // "123456022016"
//   ctx.CaminhoTXT         // "/home/ana/sagres/123456022016"
//   ctx.sDtIni, ctx.sDtFim // "'01.02.2016'", "'29.02.2016'"
//   q << ctx.FILTRO_EMPRESA("D.EMPRESA");    // " AND (D.EMPRESA IN (?,?) OR D.EMPRESA IS NULL) "
//
// Dates and entity numbers reach the SQL as bound values: ini() and fim() are the days of
// sDtIni and sDtFim, FILTRO_EMPRESA binds the entity numbers.

#include "pcasp/IPCASP.h"
#include "sagres/Sql.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace sagres {

struct ContextoGeracao {
    // ---- reference and period
    QString mes;          // "01" to "12", or "13" (the annual reference)
    QString ANO;          // the working year (AnoSAGRES), four digits
    QDate DtIni, DtFim;   // first and last day: 2 January in January; 31 December for "13"
    QString sDtIni, sDtFim;  // the same as quoted SQL texts: "'01.01.2016'" (day 01 also in January)

    // ---- entities
    int empresa = 0;           // the chosen entity
    int unidade = 0;           // its court unit code (TABEMPRESA.CODAUDESP)
    QList<int> empresas;       // the entities the run covers (FILTRO_EMPRESA_IN)
    bool incluiSemEmpresa = false;  // rows without an entity count too (a city hall's run)
    QString TipoNEMPG = QStringLiteral("P");  // commitment number form (CADCLI.FORMATO_EMP)

    // ---- switches of the window
    bool chINICIAL = true;     // "Não Exportar Arquivos Iniciais"
    bool chElenco = false;     // "Exportar Elenco Contábil"

    // ---- names
    QString pasta;             // output folder, ending with "/"
    QString PREFIXO;           // unit code (six digits), reference and year: "123456022016"
    QString CaminhoTXT;        // pasta + PREFIXO; a file's path is CaminhoTXT + its name
    QString zeros = QStringLiteral("000000");

    // ---- the chart-of-accounts engine (the data module's PCASP_OBJ when not given): the
    // current-account balances file asks it for the key of each kind of current account
    std::shared_ptr<pcasp::IPCASP> PCASP_OBJ;

    // ---- court code lists the run loads
    QSet<QString> elementosDespesa;  // CODIGO of the court's expense elements (cdsElemXML)
    QSet<QString> fontesRecurso;     // CODIGO of the court's resource sources (cdsXML_FONTE)
    QString pastaListas;             // the folder of the lists (table definitions), ending with "/";
                                     // a writer that reads a list of its own looks for it there

    // ---- state shared with the writers and the window during the run
    Sql FILTRA_DATA;               // a writer's registration-date condition
    bool ARQUIVOEXPORTAR = false;  // some file of the run had rows
    bool Parar = false;            // the user asked to stop; seen at the end of each file

    // The day shown in the status list (the run's day); tests fix it.
    std::function<QDate()> hoje = [] { return QDate::currentDate(); };

    // Sets mes, DtIni, DtFim, sDtIni, sDtFim, ANO and the switches' defaults for the month
    // (January: chINICIAL off and chElenco on; other months and "13": the reverse).
    // app::Erro when the reference is not "01" to "13" or the year not four digits.
    void definePeriodo(const QString& referencia, const QString& ano);
    // A period of its own, from `inicio` to `fim` as they are (no 2 January rule: the Law
    // 4.320 file), in the working year `ano`; mes is the end's month.
    void definePeriodoLivre(const QDate& inicio, const QDate& fim, const QString& ano);
    // Sets unidade, pasta, PREFIXO and CaminhoTXT (definePeriodo first).
    void defineNomes(int codigoUnidade, const QString& pastaSaida);
    // The entities of the run (FILTRO_EMPRESA), for the chosen `empresa` of type `tipo` and
    // the court unit code `unidade` (set both first): a city hall ("1") or pension fund
    // ("8") covers every entity with its unit code and the rows without an entity, unless
    // only the city hall is asked for; any other entity only itself.
    void defineEmpresas(fb::Transaction& tr, const QString& tipo, bool somentePrefeitura);

    // Characters 5-6 of sDtIni are "01": January sends whole registers.
    bool janeiro() const;
    // The registration condition of a register writer on its DT_INSERIR column: nothing in
    // January (the whole register goes), otherwise `abre` + "col >= ? AND col<= ?)" for the
    // rows registered in the period. The January run's stamps (every row registered on 1
    // January) are committed only when the run ends, so no writer sees them: in January a
    // writer must not filter by DT_INSERIR at all, and this condition is the way to do it.
    Sql registradosNoMes(const char* abre, const char* coluna) const;
    // The days of sDtIni and sDtFim, bound.
    Sql::Valor ini() const;
    Sql::Valor fim() const;
    QDate dataIni() const;
    QDate dataFim() const;

    // The entity condition on a column: " AND (col IN (?,?) OR col IS NULL) " for a city
    // hall's run, " AND (col IN (?)) " otherwise.
    Sql FILTRO_EMPRESA(const QString& coluna) const;
    // "(1,2,5)", as the run's messages show it.
    QString FILTRO_EMPRESA_IN() const;
};

// The values of `campo` in the rows of a court code list (a client-dataset XML file such
// as "MIROV_ELEMENTODESP_2015.XML", its name matched without regard to case). app::Erro
// with the message for the user when it cannot be read.
QSet<QString> codigosDaLista(const QString& arquivo, const QString& campo = QStringLiteral("CODIGO"));
// The rows of a court code list, each with the values of `campos` in that order (a field
// the list lacks is app::Erro, as an unreadable file).
QList<QStringList> linhasDaLista(const QString& arquivo, const QStringList& campos);


}  // namespace sagres
