#pragma once
// The declaration of one SAGRES court file: what its writer is, as data. The common steps
// (status row, file re-created, query, checks logged, records written, progress, final
// state, the stop flag) belong to the Gerador; a declaration gives only the file's own
// parts, and a hook where the file departs from those steps.
//
//   Arquivo a(3, "Programas.txt", "3. PROGRAMAS", 3, "PROGRAMAS", 236);  // number, name, title, SEQ, TIPO, width
//   a.consulta = [](ContextoGeracao& ctx) { return Sql("SELECT ..."); };
//   a.verificacoes = {{[](const Registro& r) { return vazio(r["NOME"]); },
//                      [](const Registro& r) { return VAZIO(r["NOME"]); },
//                      "DENOMINACAO DO PROGRAMA INVALIDO", "INFORME NO MODULO ..."}};
//   a.campos = {{"zeros", 6, zeros}, {"PROGRAMA", 4, [](const Registro& r) { ... }}, ...};
//
// Every field is cut and blank-padded to its width (EspacosDireita), unless it says it is
// not cut; the widths must add up to the record's width (larguraCampos() == largura,
// checked before writing and by a test over every declaration).
//
// A value that does not fit its field is logged as an error (SEQ and TIPO of the file, the
// field's name and the value; the file ends in state 0) and the record is written all the
// same, as the field's form gives it: a number or code wider than the field (any field
// whose value is made of digits, a sign and a decimal comma, and every field of
// campoCodigo and campoValor, whatever it holds), a code cut by campoZerosEsquerda. A
// negative amount in a campoValor field is written without its sign, as the court's layout
// has that field, and logged as a notice (the same key; the file keeps its state:
// LogErros.h); campoValorSemSinal, where the record tells the sign in another field, logs
// nothing. Text fields (names, descriptions) are cut to their width without a word, and a
// field that is not cut logs nothing (its file does).
//
// Where a file departs from the common steps it says so with a hook or a switch of its
// declaration: a gate (`gera`), work before the query (`antes`), rows left out by its own
// rule (`pula`), look-ups per row (`aoLer`), work after the rows (`depois`), rows that do
// not count as data exported (`marcaExportacao`), the wait notice while its query opens
// (`aguarde`), a guard around each row (`guarda`).

#include "platform/db/Firebird.h"
#include "platform/decimal/Decimal.h"
#include "sagres/ContextoGeracao.h"
#include "sagres/CourtFile.h"
#include "sagres/Sql.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <type_traits>
#include <utility>

namespace sagres {

class Execucao;

// One row of a writer's query, as its checks and fields read it.
class Registro {
public:
    Registro(Execucao& execucao, const fb::Row& row) : m_execucao(execucao), m_row(row) {}

    // The column as text: "" for NULL, numbers in the plain form ("12", "1500.00").
    QString operator[](QStringView coluna) const { return m_row[coluna].toString(); }
    QString operator[](const char* coluna) const { return valor(coluna).toString(); }
    // An invalid date for NULL.
    QDate data(const char* coluna) const { return valor(coluna).toDate(); }
    // Exact; 0 for NULL.
    Decimal decimal(const char* coluna) const { return valor(coluna).toDecimal(); }
    bool isNull(const char* coluna) const { return valor(coluna).isNull(); }
    // The column by a name the file's declaration holds: its position is looked up once
    // for all the rows of the file (Execucao::posicao).
    const fb::Value& valor(const char* coluna) const;

    // Values the file's aoLer hook works out for the row, for its checks and fields.
    void define(const QString& nome, const QString& valor) { m_calculados.insert(nome, valor); }
    QString calculado(const QString& nome) const { return m_calculados.value(nome); }

    const ContextoGeracao& ctx() const;
    Execucao& execucao() const { return m_execucao; }
    const fb::Row& row() const { return m_row; }

private:
    Execucao& m_execucao;
    const fb::Row& m_row;
    QHash<QString, QString> m_calculados;
};

// The error or solution text of a check: fixed ("NOME INVALIDO"), or made from the row
// and the run ([](const Registro& r) { return "SUB-ELEMENTO " + r["SUB"] + " ..."; }).
class TextoVerificacao {
public:
    TextoVerificacao() = default;
    TextoVerificacao(const QString& fixo) : m_fixo(fixo) {}
    TextoVerificacao(const char* fixo) : m_fixo(QString::fromUtf8(fixo)) {}
    template <class F>
        requires std::is_invocable_r_v<QString, const F&, const Registro&>
    TextoVerificacao(F daLinha) : m_daLinha(std::move(daLinha))
    {
    }

    QString operator()(const Registro& r) const { return m_daLinha ? m_daLinha(r) : m_fixo; }

private:
    QString m_fixo;
    std::function<QString(const Registro&)> m_daLinha;
};

// A check of each row: when `falha` holds, the error is logged with the row's key and the
// file ends in state 0; the record is written all the same.
struct Verificacao {
    std::function<bool(const Registro&)> falha;
    std::function<QString(const Registro&)> id;
    TextoVerificacao erro;
    TextoVerificacao solucao;
    QString tipo = {};  // the file's TIPO when empty
    int seq = 0;        // the file's SEQ when 0
};

// A field of the record: its value is cut and blank-padded to the width. A field that is
// not cut (`corta` false) is written whole when its value is longer, and the rest of the
// record shifts: a file whose layout says so, which then logs the record itself.
struct Campo {
    QString nome;
    int largura = 0;
    std::function<QString(const Registro&)> valor;
    bool corta = true;
    // A value wider than the field is an error whatever it holds (codes, amounts); without
    // it, only a value made of digits (with a sign and a decimal comma) is.
    bool exato = false;
};

// A text BLOB column read only as far as the file needs: its first `trecho` characters,
// then each time as many again as were read, until `basta(lido)` holds (the row then holds
// that beginning of the text; a shorter text is read whole). `basta` must hold only when every value the file makes from the column
// is the same for the part read as for the whole text.
struct LeituraLimitada {
    const char* coluna;
    std::function<bool(const QString& lido)> basta;
    qsizetype trecho = 1024;
};

struct Arquivo {
    Arquivo() = default;
    Arquivo(int numero, const QString& nome, const QString& titulo, int seq, const QString& tipo, int largura)
        : numero(numero), nome(nome), titulo(titulo), seq(seq), tipo(tipo), largura(largura)
    {
    }

    int numero = 0;       // the court file's number (1 to 50)
    QString nome;         // "Programas.txt": the file is CaminhoTXT + nome (in a file of
                          // record groups, Gerador::escreveGrupos, the group's status caption)
    QString titulo;       // the status title, "3. PROGRAMAS"
    int seq = 0;          // SEQ and TIPO of its errors
    QString tipo;
    int largura = 0;      // the record's width
    CourtFile::LineEnd fimDeLinha = CourtFile::LineEnd::CrLf;

    // The query; a writer that sends only rows registered in the month sets
    // ctx.FILTRA_DATA here and appends it.
    std::function<Sql(ContextoGeracao&)> consulta;
    QList<Verificacao> verificacoes;
    QList<Campo> campos;

    // ---- departures from the common steps
    // False: the query is not run, the file stays empty and ends in state 3.
    std::function<bool(const ContextoGeracao&)> gera;
    // After the file is created and before the query (work the file needs done first; a
    // long one shows its title and steps through Execucao::titulo and progresso).
    std::function<void(Execucao&)> antes;
    // Only the first row of the query is written.
    bool somentePrimeiraLinha = false;
    // Rows the file leaves out by its own rule: neither checked nor written. A file whose
    // rows are all left out is empty and ends in state 3.
    std::function<bool(const Registro&)> pula;
    // Before the checks of each row (look-ups whose results the checks and fields share).
    std::function<void(Registro&)> aoLer;
    // When the query has no row (before the state becomes 3).
    std::function<void(Execucao&)> semLinhas;
    // After the records, also when there were none (not when `gera` said no).
    std::function<void(Execucao&)> depois;
    // False: the file's rows do not count as data exported (ARQUIVOEXPORTAR stays as the
    // files before it left it), so the run's closing message and the diary lock do not
    // rest on them.
    bool marcaExportacao = true;
    // The wait notice (ObservadorGeracao::aguarde) is shown while the query opens: until
    // its first row comes, or it turns out to have none.
    bool aguarde = false;
    // Long text columns (BLOBs) of which the file uses a bounded part: each is read in
    // chunks until its `basta` says the part read gives all the file makes of it.
    QList<LeituraLimitada> leiturasLimitadas;
    // A guard around each row: an error while the row is checked and its record made
    // leaves that record out whole (nothing of it reaches the file), the observer is told
    // (falhaNoRegistro) guarda(row) + "\r" + the error's text, and the file goes on with
    // the next row. Without it such an error ends the run. A lost connection always does.
    std::function<QString(const Registro&)> guarda;

    int larguraCampos() const;
};

// ---- pieces the declarations share

// The six zeros that open and close a record.
QString zeros(const Registro& r);
// The working year.
QString ano(const Registro& r);
// Blank or empty text.
bool vazio(const QString& texto);

// Fields of the usual forms, named after the column they show.
Campo campoZeros();                                    // "000000" (6)
Campo campoAno();                                      // the working year (4)
Campo campoColuna(const char* coluna, int largura);    // the column as read
Campo campoCodigo(const char* coluna, int largura);    // FormataCodigo
Campo campoZerosEsquerda(const char* coluna, int largura);  // ZerosEsquerda
Campo campoZerosDireita(const char* coluna, int largura);   // ZerosDireita
Campo campoDigitos(const char* coluna, int largura);        // ZerosDireita(SoNumeros): "1112.04.99" to 11 is "11120499000"
Campo campoTexto(const char* coluna, int largura);     // LimpaTexto
Campo campoData(const char* coluna);                   // DataDDMMAAAA (8)
Campo campoValor(const char* coluna, int largura = 16);  // FormataValor(ValorTexto(v, 2)): "0000000001500,00"
// The same for an amount whose sign another field of the record tells (a reduction by its
// type of update): a negative amount is written without its sign and is no error.
Campo campoValorSemSinal(const char* coluna, int largura = 16);
// FormataValorSinal(ValorTexto(v, 2)): a negative amount keeps its "-", "-000000000030,00".
Campo campoValorComSinal(const char* coluna, int largura = 16);
// The commitment number in the entity's form (FormataEmpenho with ctx.TipoNEMPG), then
// FormataCodigo: 7 in the files of the year's commitments, 10 in those of restos a pagar.
Campo campoEmpenho(const char* coluna, int largura);
// The year of a date column, "2015" (4); a missing date is the zero date's year, "1899".
Campo campoAnoDaData(const char* coluna);

// Logs that the row's value does not fit the field (an error), or that a negative amount
// was written without its sign (a notice); for fields of a form of their own, as the
// helpers above and the Gerador call them already.
void valorNaoCabe(const Registro& r, const QString& campo, int largura, const QString& valor);
void valorNegativoSemSinal(const Registro& r, const QString& campo, const QString& valor);

}  // namespace sagres
