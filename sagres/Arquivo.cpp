/*
 * Implements what the declarations share: a Registro's column lookup, the check that a file's
 * field widths add up, and the ready-made field forms. Each campo function names its Campo after
 * the column and captures the column and width in the lambda that makes the field's text from a
 * Registro. The forms for codes and amounts set `corta` and `exato`, so any value wider than them
 * is an error. valorNaoCabe and valorNegativoSemSinal hand the field, value and message to the
 * row's Execucao to log.
 */
#include "sagres/Arquivo.h"

#include "base/FuncoesTce.h"
#include "sagres/Gerador.h"

namespace sagres {

const ContextoGeracao& Registro::ctx() const
{
    return m_execucao.ctx();
}

const fb::Value& Registro::valor(const char* coluna) const
{
    // A position below zero means the file's query has no column by that name.
    const int i = m_execucao.posicao(m_row, coluna);
    return i >= 0 ? m_row[i] : m_row[coluna];  // an unknown name: the row's own error
}

int Arquivo::larguraCampos() const
{
    int soma = 0;
    // For Fornecedores, 6+14+80+1+2+60+6 gives 169, the record width its declaration gives.
    for (const Campo& c : campos) soma += c.largura;
    return soma;
}

QString zeros(const Registro& r)
{
    return r.ctx().zeros;
}

QString ano(const Registro& r)
{
    return r.ctx().ANO;
}

bool vazio(const QString& texto)
{
    return tce::Trim(texto).isEmpty();
}

Campo campoZeros()
{
    return {QStringLiteral("zeros"), 6, zeros};
}

Campo campoAno()
{
    return {QStringLiteral("ano"), 4, ano};
}

Campo campoColuna(const char* coluna, int largura)
{
    return {QString::fromLatin1(coluna), largura, [coluna](const Registro& r) { return r[coluna]; }};
}

Campo campoCodigo(const char* coluna, int largura)
{
    // The two trues are `corta` and `exato`: a code wider than the field is an error whatever
    // characters it holds.
    return {QString::fromLatin1(coluna), largura,
            [coluna, largura](const Registro& r) { return tce::FormataCodigo(r[coluna], largura); }, true, true};
}

Campo campoZerosEsquerda(const char* coluna, int largura)
{
    return {QString::fromLatin1(coluna), largura, [coluna, largura](const Registro& r) {
                // The length is checked on the trimmed text, so blanks around a code never count:
                // "12345" in a field of 4 is logged, " 123 " is not.
                const QString v = r[coluna];
                // ZerosEsquerda keeps the first characters of a longer code.
                if (tce::Trim(v).size() > largura) valorNaoCabe(r, QString::fromLatin1(coluna), largura, tce::Trim(v));
                return tce::ZerosEsquerda(v, largura);
            }};
}

Campo campoZerosDireita(const char* coluna, int largura)
{
    return {QString::fromLatin1(coluna), largura,
            [coluna, largura](const Registro& r) { return tce::ZerosDireita(r[coluna], largura); }};
}

Campo campoDigitos(const char* coluna, int largura)
{
    return {QString::fromLatin1(coluna), largura,
            [coluna, largura](const Registro& r) { return tce::ZerosDireita(tce::SoNumeros(r[coluna]), largura); }};
}

Campo campoTexto(const char* coluna, int largura)
{
    return {QString::fromLatin1(coluna), largura, [coluna](const Registro& r) { return tce::LimpaTexto(r[coluna]); }};
}

Campo campoData(const char* coluna)
{
    return {QString::fromLatin1(coluna), 8, [coluna](const Registro& r) { return tce::DataDDMMAAAA(r.data(coluna)); }};
}

Campo campoValor(const char* coluna, int largura)
{
    return {QString::fromLatin1(coluna), largura,
            [coluna, largura](const Registro& r) {
                const Decimal v = r.decimal(coluna);
                const QString texto = tce::ValorTexto(v, 2);
                // The notice is logged before formatting, with the signed text, so the log shows
                // the value that was read.
                if (v.isNegative()) valorNegativoSemSinal(r, QString::fromLatin1(coluna), texto);
                return tce::FormataValor(texto, largura);
            },
            true, true};
}

Campo campoValorSemSinal(const char* coluna, int largura)
{
    return {QString::fromLatin1(coluna), largura,
            [coluna, largura](const Registro& r) { return tce::FormataValor(tce::ValorTexto(r.decimal(coluna), 2), largura); },
            true, true};
}

Campo campoValorComSinal(const char* coluna, int largura)
{
    return {QString::fromLatin1(coluna), largura,
            [coluna, largura](const Registro& r) { return tce::FormataValorSinal(tce::ValorTexto(r.decimal(coluna), 2), largura); },
            true, true};
}

Campo campoEmpenho(const char* coluna, int largura)
{
    return {QString::fromLatin1(coluna), largura,
            [coluna, largura](const Registro& r) {
                // The entity's commitment form comes first; FormataCodigo then fits that result to
                // the field's width.
                return tce::FormataCodigo(tce::FormataEmpenho(r[coluna], r.ctx().TipoNEMPG), largura);
            },
            true, true};
}

Campo campoAnoDaData(const char* coluna)
{
    return {QString::fromLatin1(coluna), 4, [coluna](const Registro& r) {
                const QDate d = r.data(coluna);
                // An invalid (NULL) date falls back to the zero date; rightJustified pads a year
                // under four digits with zeros.
                return QString::number((d.isValid() ? d : tce::DataZero()).year()).rightJustified(4, u'0');
            }};
}

void valorNaoCabe(const Registro& r, const QString& campo, int largura, const QString& valor)
{
    // The message takes the value, the width, then the field and the file's name, in that order.
    r.execucao().foraDoCampo(campo, valor,
                             QStringLiteral("O VALOR %1 NÃO CABE NAS %2 POSIÇÕES DO CAMPO %3 DO ARQUIVO %4 E FOI GRAVADO CORTADO")
                                 .arg(valor)
                                 .arg(largura)
                                 .arg(campo, r.execucao().arquivo().nome));
}

void valorNegativoSemSinal(const Registro& r, const QString& campo, const QString& valor)
{
    r.execucao().semSinal(campo, valor,
                          QStringLiteral("O VALOR %1 DO CAMPO %2 DO ARQUIVO %3 É NEGATIVO E FOI GRAVADO SEM O SINAL")
                              .arg(valor, campo, r.execucao().arquivo().nome));
}

}  // namespace sagres
