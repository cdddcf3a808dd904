#pragma once
// The status list of a run (the window's "Arquivo Gerado" list): one row per court file,
// added when the writer starts and completed when it ends.

#include <QList>
#include <QString>

namespace sagres {

// The state image of a row; the numbers are the writers' file conditions.
enum class EstadoArquivo : int {
    DadosIncorretos = 0,     // "Dados incorretos no arquivo"
    Sucesso = 1,             // "Gerado com Sucesso"
    SendoPreenchido = 2,     // "Sendo Preenchido"
    NenhumaInformacao = 3,   // "Nenhuma Informação Encontrada"
};

// The legend of a state image.
QString legenda(EstadoArquivo e);

struct LinhaStatus {
    QString arquivo;   // "Arquivo Gerado": PREFIXO + the file's name (a group's caption
                       // in a file of record groups)
    QString linhas;    // "Linhas" (the rows a group's query read, in a file of groups)
    QString data;      // "Data": the day of the run, dd/mm/yyyy
    QString tamanho;   // "Tamanho": "1,5 Kb"
    QString caminho;   // "Arquivo Gerado em...": the full path
    QString erros;     // "Erros": the error rows the group logged (a file of groups)
    EstadoArquivo estado = EstadoArquivo::SendoPreenchido;
};

using ListaStatus = QList<LinhaStatus>;

// The lines of a file as a reader of text files counts them: a last line without a line
// end counts; 0 for an empty or missing file.
qint64 ContaLinhas(const QString& caminho);

// The size column: bytes / 1024 rounded to two decimals (half away from zero), decimal
// comma, no thousands separator, no trailing zeros, and " Kb": 1536 bytes is "1,5 Kb",
// 2048 "2 Kb", 128 "0,13 Kb".
QString TamanhoKb(qint64 bytes);

}  // namespace sagres
