#pragma once
// The report family. One class per report does what every report window does between "the
// menu hands over the period" and "the preview shows the pages": it checks what it was given,
// fills the header from the client row (CADCLI), runs its queries and builds the layout and
// the data the report engine prints. Windows around it only gather input and show the result
// (reports/ui/Visualizacao.h); mirov-cli writes it to a file.
//
//   class Anexo_X : public relatorios::Relatorio {
//   public:
//       QString formulario() const override { return QStringLiteral("FrmAnexo_X"); }
//       QString titulo() const override { return QStringLiteral("Anexo X"); }
//   protected:
//       std::vector<Impressao> monta(fb::Transaction& tr, const Cliente&) override
//       {
//           fb::Cursor c = tr.query(kSql, {inicio(), fim()});
//           return {{layoutDoAnexo(), report::Data(report::readTable(c))}};
//       }
//   };
//
//   Anexo_X r;
//   r.DTAINICIO = PeriodoInicial; r.DTAFIM = PeriodoFinal; r.Tag = 3;
//   std::vector<report::Document> docs = r.executa(db);   // RelatorioRecusado, fb::Error
//
// The header's parameters every layout may print: Nome (entity), MesRef (the period caption
// in the report's form), cidade, nomedata (today, long form), nome1/cargo1 (accountant),
// nome2/cargo2 (mayor), nome3/cargo3 (treasurer).
//
// A new report: its class here in reports/, one line in the catalogue (reports/Catalogo.cpp)
// under the name its menu row already gives (reports/MenuAnexos.cpp); choices beyond the
// period as opcoes()/defineOpcao() (mirov-cli "--nome valor"); and, only when it asks for
// them in a dialog before printing, the dialog in reports/ui/ with one line in the table of
// reports/ui/Visualizacao.cpp. Automatic reports need no window of their own. Its layout is
// a report::Listing or a layout by hand under the court's header block and with its
// signatures (platform/report/CourtForm.h); amounts, dates and computed totals go in the data
// as typed values (Decimal, QDate), parameters too, so that the spreadsheet gets numbers. The
// catalogue's test (tests/reports/CatalogoDbTest.cpp) then checks that every text of it fits
// its box with header fields of 80 characters; its own test calls expectFits()
// (tests/support/ReportFit.h) on its pages.
//
// Two things a report may need beyond its queries (the LC 101 reports use both):
// - The previous year's database, read-only, beside the working year's transaction: inside
//   monta(), leAnoAnterior() reads it, naming the months of that year the report prints, and
//   gives nothing when it cannot be opened or read (motivoAnoAnterior() says why). The windows
//   then print what they can, tell the user which months lack that year
//   (avisoAnoAnterior()) and keep no result file; mirov-cli (recusaSemAnoAnterior) refuses the
//   run before anything is written. The windows hand the run dm->ConexaoAnt
//   (conexaoAnterior); without one, the run connects by itself under the same rule
//   (Tdm::ConexaoAntBeforeConnect), as mirov-cli does.
//
//       const auto somas = leAnoAnterior({11, 12}, [](fb::Transaction& ant) { return leSomas(ant); });
//       if (!somas) nota = motivoAnoAnterior();   // only when the run goes on without them
//
// - A step after the report is shown: aposExibir(), called by the windows once the last
//   preview has closed and by mirov-cli once the report's files are written. It writes what
//   the run leaves behind (a result file) from what monta() kept, and names what it wrote.

#include "errors/Erros.h"
#include "platform/db/Firebird.h"
#include "platform/report/Layout.h"

#include <QDate>
#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

namespace relatorios {

// What stops a report before it runs: no month where it needs one, no period, a start after
// the end, an option it cannot take. The message is for the user (caption "Atenção").
class RelatorioRecusado : public app::Erro {
public:
    using app::Erro::Erro;
};

// The months of the previous year a run prints but could not read from that year's database,
// and why.
struct FaltaAnoAnterior {
    int ano = 0;              // the previous year
    std::vector<int> meses;   // 1..12, ascending; empty: the run lacks none
    QString arquivo;          // the database, as its connection names it (empty when unknown)
    QString causa;            // why it could not be read ("O arquivo não existe.")

    bool vazia() const { return meses.empty(); }
    // "dezembro de 2015", "novembro e dezembro de 2015", "julho a dezembro de 2015"
    QString mesesPorExtenso() const;
    // "\r\rArquivo: <arquivo>\r<causa>": where and why, as the database messages say it.
    QString ondeEPorque() const;
};

// The client row's values the headers print.
struct Cliente {
    int EMPRESA = 0;
    QString MEXER;          // the working year
    QString CLNT1;          // the entity's name
    QString CLNT2;          // its second name line
    QString CID;            // its city
    QString CONN, CON;      // accountant and title
    QString PREN, PRE;      // mayor and title
    QString TESN, TES;      // treasurer and title

    // The installation's one row of CADCLI; app::Erro when the table is empty.
    static Cliente le(fb::Transaction& tr);
};

// One document a report prints: its layout and the data it runs over.
struct Impressao {
    report::Report layout;
    report::Data dados;
};

// The form the header's period caption (`MesRef`) takes (reports/Periodo.h); MesFinal: the
// month of the period's end ("Março/2016").
enum class FormaMesRef { Periodo, Mes, MesDoMenu, Bimestre, MesFinal };

// A choice of a report beyond its period, settable as text (mirov-cli "--nome valor").
struct Opcao {
    QString nome;
    QString descricao;
    // What mirov-cli sets when the option is not given; empty: the report's own default.
    QString padraoArquivo;
    // The most characters its value can have (the column it is compared with); 0: no limit.
    int tamanho = 0;
};

class Relatorio {
public:
    virtual ~Relatorio() = default;

    // ---- What the menu hands over -------------------------------------------------------
    QString DTAINICIO;   // first day of the period, "dd.mm.yyyy" (never 1 January)
    QString DTAFIM;      // last day
    int Tag = -1;        // the month 1..12 (0 the blank item, -1 none chosen); Annex III: the bimester
    int empresa = 0;     // the entity asked for (reports porEntidade() only); 0 the client row's
    // The previous year's database the run reads when the report asks for it (dm->ConexaoAnt
    // in the windows; attached on first use). Empty: the run connects by itself through
    // Tdm::ConexaoAntBeforeConnect and lets go of it when done.
    fb::Database* conexaoAnterior = nullptr;
    // Whether a run that prints months of the previous year whose database cannot be opened or
    // read refuses (app::Erro naming the database and the months, before the report writes
    // anything: mirov-cli) rather than printing them without that year (the windows).
    bool recusaSemAnoAnterior = false;
    QDateTime agora = QDateTime::currentDateTime();  // what the header's date shows

    // ---- What each report says about itself ---------------------------------------------
    // The window's form name, which names its optional layout file ("FrmAnexo_Oficio").
    virtual QString formulario() const = 0;
    // The window's caption and the documents' title.
    virtual QString titulo() const = 0;
    // Whether the report needs a month (Tag 1..12).
    virtual bool exigeMes() const { return false; }
    // What the user is told when the report needs a month and has none.
    virtual QString mensagemSemMes() const;
    virtual FormaMesRef formaMesRef() const { return FormaMesRef::Periodo; }
    // Whether the report's figures are those of one entity: the one asked for (`empresa`,
    // mirov-cli --empresa), the client row's by default. A report whose figures are the
    // consolidated ones of every entity of the database says false, and takes no entity.
    virtual bool porEntidade() const { return false; }
    // Whether the report takes the period as the menu's two date edits show it (a chosen
    // month fills them with its first and last day), without the 2 January rule and without
    // the menu's checks: its own dialog asks for what is missing (periodoDigitado()).
    virtual bool tomaPeriodoDigitado() const { return false; }
    // A warning the wait notice shows while the report runs ("Pode Demorar Alguns Minutos");
    // empty: the notice's own text.
    virtual QString avisoDeEspera() const { return {}; }
    // The report's other choices, and setting one from text: RelatorioRecusado for an
    // unknown name or a value it cannot take.
    virtual std::vector<Opcao> opcoes() const { return {}; }
    virtual void defineOpcao(const QString& nome, const QString& valor);

    // ---- The run ----------------------------------------------------------------------
    // RelatorioRecusado when the report cannot run with what it was given.
    virtual void valida() const;
    // The period as dates (invalid when not given).
    QDate inicio() const;
    QDate fim() const;
    // Tag when it is a month, else 0.
    int mes() const;
    // The menu's month item: "03 - Março"; empty without a month.
    QString textoMesMenu() const;

    // Checks, reads the client row and runs the report's queries in one read-only
    // transaction; the documents with the header's parameters filled in.
    std::vector<Impressao> prepara(fb::Database& db);
    // The same, laid out (needs a QGuiApplication). A text the pages could not hold as
    // designed is printed nevertheless and noted on the log (see aviso()).
    std::vector<report::Document> executa(fb::Database& db);

    // The step after the report was shown (see above): the files it wrote, none by default.
    // Errors go on to the caller (the application's handler; mirov-cli's exit status 1).
    virtual QStringList aposExibir() { return {}; }

    // After a run: the months of the previous year it printed without reading them, and why.
    const FaltaAnoAnterior& faltaAnoAnterior() const { return m_falta; }
    // What the windows tell the user before the preview of such a run (which months, how they
    // print, the database and why it could not be read); empty when the run lacks none.
    virtual QString avisoAnoAnterior() const;

    // What to tell the user of the texts the documents could not hold as designed (too wide
    // for their box even in smaller letters, or past the end of a page); empty when none.
    static QString aviso(const std::vector<report::Document>& docs);

    // The header's parameters of this run.
    report::Params cabecalho(const Cliente& cliente) const;

    // The optional layout file: "MIROV_" + form name + ".RTM" in the report templates'
    // folder (RetornaCaminho("RTM")), matched without regard to case; empty when absent.
    QString arquivoModelo() const;
    // The layout file the last run found. Files of that format cannot be read here: the run
    // says so on the log and prints the report's own layout.
    const QString& modeloIgnorado() const { return m_modeloIgnorado; }

protected:
    // The report's queries and documents. The header's parameters are added afterwards to
    // each document's data (a value the report set itself stays).
    virtual std::vector<Impressao> monta(fb::Transaction& tr, const Cliente& cliente) = 0;

    // Inside monta(): what `le` reads on the previous year's database, through a read-only
    // transaction on it (begun on the first call, ended with the run), for a report that
    // prints the months `meses` (1..12) of that year from it. Nothing when the database cannot
    // be opened, or `le` fails on it (fb::Error): then, when `meses` is not empty, a run that
    // refuses (recusaSemAnoAnterior) throws app::Erro naming the database and the months, and
    // any other run notes them (faltaAnoAnterior()) and goes on without that year.
    template <class Le>
    auto leAnoAnterior(const std::vector<int>& meses, Le&& le) -> std::optional<std::invoke_result_t<Le&, fb::Transaction&>>
    {
        try {
            if (fb::Transaction* tr = anoAnterior()) return le(*tr);
        } catch (const fb::Error& e) {
            naoLido(e);
        }
        semAnoAnterior(meses);
        return std::nullopt;
    }
    // Why leAnoAnterior() gave nothing (for the report's note); empty otherwise.
    const QString& motivoAnoAnterior() const { return m_motivoAnoAnterior; }
    // avisoAnoAnterior()'s text: the months print `comoSaem` ("zerados"); `resultado`, when
    // given, is the result file the run then leaves as it was.
    QString textoAvisoAnoAnterior(const QString& comoSaem, const QString& resultado) const;

private:
    struct AnoAnterior;
    fb::Transaction* anoAnterior();
    void naoPodeSerLido(const QString& arquivo, const QString& causa, bool aoLer);
    void naoLido(const fb::Error& e);
    void semAnoAnterior(const std::vector<int>& meses);

    QString m_modeloIgnorado;
    std::shared_ptr<AnoAnterior> m_anoAnterior;  // during prepara() only
    int m_exercicio = 0;                         // the working year of the run
    QString m_motivoAnoAnterior;
    FaltaAnoAnterior m_falta;
};

}  // namespace relatorios
