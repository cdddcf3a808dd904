/*
 * Gives the status list the caption of each file state, a file's line count and its size in
 * kilobytes.
 */
#include "sagres/ListaStatus.h"

#include "platform/decimal/Decimal.h"

#include <QFile>

namespace sagres {

QString legenda(EstadoArquivo e)
{
    switch (e) {
    case EstadoArquivo::DadosIncorretos: return QStringLiteral("Dados incorretos no arquivo");
    case EstadoArquivo::Sucesso: return QStringLiteral("Gerado com Sucesso");
    case EstadoArquivo::SendoPreenchido: return QStringLiteral("Sendo Preenchido");
    case EstadoArquivo::NenhumaInformacao: return QStringLiteral("Nenhuma Informação Encontrada");
    }
    return {};
}

qint64 ContaLinhas(const QString& caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return 0;
    qint64 linhas = 0;
    char ultimo = '\n';
    char bloco[64 * 1024];
    qint64 n;
    while ((n = f.read(bloco, sizeof bloco)) > 0) {
        for (qint64 i = 0; i < n; ++i)
            if (bloco[i] == '\n') ++linhas;
        ultimo = bloco[n - 1];
    }
    // An unreadable or empty file gives 0, since ultimo starts as a newline, and a last line
    // without a newline still counts.
    return ultimo == '\n' ? linhas : linhas + 1;
}

QString TamanhoKb(qint64 bytes)
{
    // 1/1024 is 0.0009765625: bytes * 9765625 at scale 10 is the exact quotient.
    QString s = Decimal(bytes * 9765625, 10).rounded(2).rescaled(2).toStringComma();
    while (s.endsWith(u'0')) s.chop(1);
    if (s.endsWith(u',')) s.chop(1);
    return s + QStringLiteral(" Kb");
}

}  // namespace sagres
