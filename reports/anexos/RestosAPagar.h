#pragma once
// The court's annexes of payables carried over (restos a pagar), rows 23 to 25 of the annex
// menu: V-A, those registered in the year by function, entity and resource; V-B, the same for
// the own pension regime's entity (TIPO 8); VI, those of earlier years paid or cancelled in
// the year. Each runs for a month (Tag): its cut-off is the month's last day.
//
//   relatorios::AnexoTC5A r;  r.Tag = 12;
//   report::save(r.executa(db).front(), "/tmp/tc5a.pdf");
//
// The queries read the raw columns; the order keys, the resource captions and the source
// names are worked out here (classificaRestos, nomeFonteTce), where a test reaches them. A
// payable whose function, sub-function or application link is missing from its table is
// listed all the same (under empty names, "Outras Fontes" and own resources): leaving it out
// would understate the payables.

#include "reports/Relatorio.h"
#include "platform/decimal/Decimal.h"

namespace relatorios {

// Where a payable stands in V-A and VI.
struct ClasseRestos {
    int ORDEM = 3;          // 1 function 10, 2 function 12, 3 the others
    int ORDER_RECUR = 1;
    QString TIPO_RECUR;
};

// The function (two characters), the TIPO of the commitment's application link ('R' or
// empty: own resources), the expense record's TIPO ('FO', 'FM') and the entity's name.
ClasseRestos classificaRestos(const QString& funcao, const QString& tipoVinculo, const QString& tipoFicha, const QString& entidade);

// The court's name of a resource source (VINCODIGO_TCE; empty counts as "99"); empty for a
// code the court's table lacks.
QString nomeFonteTce(const QString& codigo);

// 1 for the entities of TIPO 4 (funds), 2 for the others.
int ordemFundo(int tipoEntidade);

// The last day of month `mes` of the working year `exercicio`.
QDate dataDeCorte(int mes, const QString& exercicio);

// The statements the annexes read (their one "?" is the cut-off): V-A's payables (V-B's with
// `filtro` " AND E.TIPO = 8") and VI's payments and cancellations of earlier years.
QString sqlRestosAPagar(const QString& filtro = {});
QString sqlRestosAnteriores();

class AnexoTC5A : public Relatorio {
public:
    QString formulario() const override { return QStringLiteral("FrmAnexo_TC5A"); }
    QString titulo() const override { return QStringLiteral("Anexo TC - V-A - Restos a Pagar"); }
    bool exigeMes() const override { return true; }
    FormaMesRef formaMesRef() const override { return FormaMesRef::Mes; }

protected:
    std::vector<Impressao> monta(fb::Transaction& tr, const Cliente& cliente) override;
};

class AnexoTC5B : public Relatorio {
public:
    QString formulario() const override { return QStringLiteral("FrmAnexo_TC5B"); }
    QString titulo() const override { return QStringLiteral("Anexo TC - V-B - Restos a Pagar do RPPS"); }
    bool exigeMes() const override { return true; }
    FormaMesRef formaMesRef() const override { return FormaMesRef::Mes; }

protected:
    std::vector<Impressao> monta(fb::Transaction& tr, const Cliente& cliente) override;
};

class AnexoTC6 : public Relatorio {
public:
    QString formulario() const override { return QStringLiteral("FrmAnexo_TC6"); }
    QString titulo() const override { return QStringLiteral("Anexo TC - VI - Restos a Pagar de Exercícios Anteriores"); }
    bool exigeMes() const override { return true; }
    FormaMesRef formaMesRef() const override { return FormaMesRef::Mes; }

protected:
    std::vector<Impressao> monta(fb::Transaction& tr, const Cliente& cliente) override;
};

}  // namespace relatorios
