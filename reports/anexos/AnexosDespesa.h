#pragma once
// The budget expense annexes of a month: V ("ANEXO TC-05", by unit and expense category),
// VI ("ANEXO TC-06", by budget record, three rows of five amounts a record) and XI ("ANEXO
// TC-11", by budget record in fourteen columns). Each line is a row of the allocations with
// the sums of the month and of the year up to it looked up by key (anexos::Buscas) and the
// amounts worked out from them; a sum with no row prints nothing and counts zero.
//
//   relatorios::AnexoV r;  r.Tag = 3;          // AnexoVI, AnexoXI alike: the month is required
//   report::save(r.executa(db).front(), "/tmp/anexo5.pdf");
//
// The month is a month of the working year's database: its sums need no year.

#include "reports/Relatorio.h"

namespace anexos {

// Annex V: CODLO, PODER, NOMEPODER, ORGAO, NOMEORGAO, NOMEUNIDADE, CATEC, NOMECATEC, DOTAC,
// the sums SUPLEPOSANT, SUPLENEGANT, SUPLEPOSMES, SUPLENEGMES, EMPMES, EMPACU, EMPRESERVA,
// EMPPAGMES, EMPPAGACU, SUBPAGMES, SUBPAGACU and the amounts DOTACAOATU, SUPLEMENTACAO,
// SALDODISPONIVEL, PAGOSMES, PAGOSACU, RESTOSPAGAR; ordered by unit and category.
report::Table linhasAnexoV(fb::Transaction& tr, int mes);
// The statement of one of Annex V's sums (EMPMES...) by unit and category; its "?" are the month.
QString sqlSomaAnexoV(const QString& campo);
// Annex VI: CODLO, PODER, NOMEPODER, ORGAO, NOMEORGAO, UNIDADE, NOMEUNIDADE, FUNCAO, PROJATIV,
// FICHA, CFPRO, SUBFUNCAO, PROGRAMA, CATEC, DOTAC, PROJETOATIVIDADE, CATEGORIA, the sixteen sums
// SUPLEPOSANT, SUPLENEGANT, SUPLEPOSMES, SUPLENEGMES, EMPMES, EMPANUMES, EMPACU, EMPANUACU,
// EMPPAGMES, EMPPAGACU, SUBPAGMES, SUBPAGACU, EMPLIQMES, EMPLIQACU, SUBLIQMES, SUBLIQACU and the
// amounts DOTACAOATU, SUPLEMENTACAO, TOTALCREDITOS, SALDODISPONIVEL, PAGOSMES, PAGOSACU,
// LIQUIDADOMES, LIQUIDADOACU, RESTOSPAGAR, PAGTOEFETUAR; ordered by unit, cfpro and category.
report::Table linhasAnexoVI(fb::Transaction& tr, int mes);
// Annex XI: PODER, NOMEPODER, ORGAO, NOMEORGAO, CODLO, NOMEUNIDADE, FUNCAO, PROJATIV, FICHA,
// CFPRO, SUBFUNCAO, PROGRAMA, CATEC, DOTAC, the sums SUPLEANT, SUPLEMES, EMPMES, EMPACU,
// PAGOSMES, PAGOSACU and the amounts DOTACAOATU, SUPLEMENTACAOACU, SALDODISPONIVEL, RESTOSPAGAR.
report::Table linhasAnexoXI(fb::Transaction& tr, int mes);

// The fifteen amounts of a line of Annex VI, in print order (three rows of five).
const QStringList& camposAnexoVI();

report::Report layoutAnexoV();
report::Report layoutAnexoVI();
report::Report layoutAnexoXI();

}  // namespace anexos

namespace relatorios {

class AnexoV : public Relatorio {
public:
    QString formulario() const override { return QStringLiteral("FrmAnexo_V"); }
    QString titulo() const override { return QStringLiteral("Anexo V - Demonstrativo da Despesa Realizada Por Categoria Econômica"); }
    bool exigeMes() const override { return true; }
    FormaMesRef formaMesRef() const override { return FormaMesRef::Mes; }

protected:
    std::vector<Impressao> monta(fb::Transaction& tr, const Cliente& cliente) override;
};

class AnexoVI : public Relatorio {
public:
    QString formulario() const override { return QStringLiteral("FrmAnexo_VI"); }
    QString titulo() const override { return QStringLiteral("Anexo VI - Balancete da Despesa"); }
    bool exigeMes() const override { return true; }
    FormaMesRef formaMesRef() const override { return FormaMesRef::Mes; }

protected:
    std::vector<Impressao> monta(fb::Transaction& tr, const Cliente& cliente) override;
};

class AnexoXI : public Relatorio {
public:
    QString formulario() const override { return QStringLiteral("FrmAnexo_XI"); }
    QString titulo() const override { return QStringLiteral("Anexo XI - Demonstrativo da Evolução e Execução Orçamentária"); }
    bool exigeMes() const override { return true; }
    FormaMesRef formaMesRef() const override { return FormaMesRef::Mes; }

protected:
    std::vector<Impressao> monta(fb::Transaction& tr, const Cliente& cliente) override;
};

}  // namespace relatorios
