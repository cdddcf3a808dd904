#include "sagres/Arquivo.h"

#include "sagres/FuncoesTce.h"
#include "sagres/Gerador.h"

namespace sagres {

const ContextoGeracao& Registro::ctx() const
{
    return m_execucao.ctx();
}

int Arquivo::larguraCampos() const
{
    int soma = 0;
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
    return {QString::fromLatin1(coluna), largura,
            [coluna, largura](const Registro& r) { return tce::FormataCodigo(r[coluna], largura); }};
}

Campo campoZerosEsquerda(const char* coluna, int largura)
{
    return {QString::fromLatin1(coluna), largura,
            [coluna, largura](const Registro& r) { return tce::ZerosEsquerda(r[coluna], largura); }};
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
    return {QString::fromLatin1(coluna), largura, [coluna, largura](const Registro& r) {
                return tce::FormataValor(tce::ValorTexto(r.decimal(coluna), 2), largura);
            }};
}

}  // namespace sagres
