#pragma once
// The generation's error log as a report: the first of the program's reports on the engine,
// kept here as the engine's worked example. Rows: SEQ (the court file's number), TIPO (the
// file or register at fault), ID (the record's key), ERRO and SOLUCAO.

#include "platform/report/Listing.h"

namespace example {

inline report::Report errorLogReport()
{
    using namespace report;
    return Listing(QStringLiteral("RELATORIO DE ERROS EXPORTAÇÃO SAGRES"))
        .headerLine(QStringLiteral("{Nome}"), Qt::AlignHCenter, true)
        .headerLine(QStringLiteral("{Endereco}  -  CNPJ: {CNPJ}"), Qt::AlignHCenter)
        .headerLine(QStringLiteral("Exercício: {Exercicio}     Referência: {Referencia}"), Qt::AlignHCenter)
        .columns({
            {.caption = QStringLiteral("Arquivo"), .field = QStringLiteral("SEQ"), .width = 16, .align = Qt::AlignRight,
             .format = Format::integer(2)},
            {.caption = QStringLiteral("Erro"), .field = QStringLiteral("ERRO"), .width = 0, .wrap = true},
            {.caption = QStringLiteral("Solução"), .field = QStringLiteral("SOLUCAO"), .width = 0, .wrap = true},
        })
        .group(QStringLiteral("TIPO"), QStringLiteral("Tipo: {TIPO}"), QStringLiteral("{count} erro(s) em {TIPO}"))
        .group(QStringLiteral("ID"), QStringLiteral("ID: {ID}"))
        .whenEmpty(QStringLiteral("Nenhum erro encontrado."))
        .build();
}

inline report::Table errorLogTable()
{
    return report::Table({"SEQ", "TIPO", "ID", "ERRO", "SOLUCAO"});
}

}  // namespace example
