#pragma once
// The run's error log (the table cdsXML_Erros of the generation window): one row per data
// error found while writing the court's files, kept once per TIPO and ID.
//
//   log.ESCREVE_ERRO(3, "PROGRAMAS", VAZIO(nome), "DENOMINACAO DO PROGRAMA INVALIDO", "INFORME ...");
//   log.ESCREVE_AVISO(31, "SALDO MENSAL", "CAMPO SALDO: -250,75", "... GRAVADO SEM O SINAL", "CONFIRA ...");
//   log.erroGeracao()   // the run's error flag: some error row was added
//
// A row is an error (STATUS "E") or a notice (STATUS "A"). An error is something the court
// would refuse or read wrong: its file ends in state 0, and the run's error flag keeps the
// diary lock where it is. A notice tells what the file wrote as the court's layout has it
// but the user may not expect (a negative amount in a field without sign written without
// it): its file keeps its state and the flag stays as it was.
//
// The rows live in memory for the window's grid and print. The file LOG_ERROS.XML holds the
// table's empty structure only, written when a run starts (recriaArquivo).

#include "platform/dataset/Field.h"

#include <QList>
#include <QSet>
#include <QString>

namespace sagres {

struct LinhaErro {
    int SEQ = 0;                          // number of the court file whose check failed
    QString STATUS = QStringLiteral("E"); // "E" an error, "A" a notice
    QString TIPO;                         // the file or register at fault (60)
    QString ID;                           // the key of the record at fault (60)
    QString ERRO;                         // what is wrong (256)
    QString SOLUCAO;                      // where to correct it
    // The grid's column: the first 250 characters of SOLUCAO.
    QString CORRIGIR() const { return SOLUCAO.left(250); }
    bool aviso() const { return STATUS == u"A"; }
};

// Where the program keeps a file of its own (the error log, diagnostic files): its own
// folder when it can write there, else the user's data folder.
QString arquivoDoPrograma(const QString& nome);

// The text, or "VÁZIO" when it holds nothing but blanks: the key of a record without one.
QString VAZIO(const QString& TEXTO);

class LogErros {
public:
    // Adds a row unless one with the same TIPO and ID (without regard to case) is there;
    // sets the error flag when it adds. TIPO and ID are kept to 60 characters and ERRO to
    // 256, and the comparison is made on what is kept. Returns whether a row was added.
    bool ESCREVE_ERRO(int SEQ, const QString& TIPO, const QString& ID, const QString& Erro, const QString& Solucao);
    // The same for a notice: kept once per TIPO and ID among the notices (a notice never
    // stands for an error of the same key), and the error flag is left as it was.
    bool ESCREVE_AVISO(int SEQ, const QString& TIPO, const QString& ID, const QString& Aviso, const QString& Solucao);

    const QList<LinhaErro>& linhas() const { return m_linhas; }
    bool isEmpty() const { return m_linhas.isEmpty(); }

    // The run's error flag: an error row was added since the last limpa().
    bool erroGeracao() const { return m_erro; }
    // Empties the log and clears the flag (a new run).
    void limpa();

    // The log's fields: SEQ, STATUS (1), TIPO (60), ID (60), ERRO (256), SOLUCAO (memo).
    static FieldDefs campos();
    // LOG_ERROS.XML: the file is written again holding the log's empty structure (a
    // client-dataset XML packet), replacing the old one only when whole. Throws app::Erro
    // when it cannot be written (the old file then stays).
    static void recriaArquivo(const QString& caminho);
    // Where the program keeps LOG_ERROS.XML: its own folder when it can write there, else
    // the user's data folder.
    static QString caminhoPadrao();

private:
    bool adiciona(const QString& STATUS, int SEQ, const QString& TIPO, const QString& ID, const QString& Texto,
                  const QString& Solucao);

    QList<LinhaErro> m_linhas;
    QSet<QString> m_chaves;
    bool m_erro = false;
};

}  // namespace sagres
