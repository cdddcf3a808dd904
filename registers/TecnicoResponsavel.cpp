/*
 * Keeps the technician kinds and the required fields as function-local static lists, built on
 * first call and returned by reference, so every caller shares the same list in the same order.
 */
#include "registers/TecnicoResponsavel.h"

namespace registros::tecnicos {

const QList<ItemLista>& tipos()
{
    // These values match the CASE in kSqlLista: '1' lists as CONTADOR and '2' as TÉCNICO DE
    // CONTABILIDADE.
    static const QList<ItemLista> t = {
        {QStringLiteral("1"), QStringLiteral("Contador")},
        {QStringLiteral("2"), QStringLiteral("Técnico de Contabilidade")},
    };
    return t;
}

const QList<CampoRequerido>& camposRequeridos()
{
    static const QList<CampoRequerido> c = {
        {QStringLiteral("CPF"), QStringLiteral("CPF")},
        {QStringLiteral("NOME"), QStringLiteral("Nome do Responsável")},
        {QStringLiteral("EMAIL"), QStringLiteral("e-mail")},
        {QStringLiteral("MUNICIPIO"), QStringLiteral("Cidade")},
        {QStringLiteral("ESTADO"), QStringLiteral("UF")},
        {QStringLiteral("TIPO"), QStringLiteral("Tipo do Responsável")},
    };
    return c;
}

}  // namespace registros::tecnicos
