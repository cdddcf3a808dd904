#pragma once
// The listing annexes: IV ("ANEXO TC-04", the extra-budget ledger accounts of a period: the
// balance before it, its entries and write-offs, the balance after it) and IX ("ANEXO TC-09",
// each budget record's authorised and executed expense up to a date) and X ("ANEXO TC-10",
// the supplementations and reductions of each record in the month and up to it), XII and XIII
// ("ANEXO TC-12" and "ANEXO TC-13", the payments of the period by commitment and by payment
// order), XIV ("ANEXO TC-14", personnel expense by organ in the month and up to it) and XVI
// ("ANEXO TC-16", the additional credits opened up to the month) and XVII ("ANEXO TC-17", the
// extra-budget revenue accounts of a period).
//
//   relatorios::AnexoIV r;  r.DTAINICIO = "01.03.2016";  r.DTAFIM = "31.03.2016";
//   report::save(r.executa(db).front(), "/tmp/anexo4.pdf");

#include "reports/Relatorio.h"

namespace anexos {

// Annex IV: one line per ledger account of the extra-budget allocation records (BALCO, TITCO)
// with ANTCRE and ANTDEB (credits and debits before the period), INSCRICAO and BAIXA (credits
// and debits in it) and, from f = ANTCRE - ANTDEB + INSCRICAO - BAIXA, ATUDEV := f when f >= 0,
// else ATUCRED := -f (the other null).
report::Table linhasAnexoIV(fb::Transaction& tr, const QDate& inicio, const QDate& fim);

report::Report layoutAnexoIV();

// Annex IX: one line per budget record with a functional code, by unit, code and category:
// ORG, ORGAO (power and its name), UNID, UNIDADE (organ), CODLO, LOCAL (unit), CFPRO, NOMECFPRO
// (the action's name when characters 18-21 of CFPRO are not "0000", else, or when the action
// has no name, the project's or activity's), CATEC, CATEGORIA, FICHA, DOTAC; the sums up to `data` REALIZADA (commitments),
// ORCAMAIS, ORCAMENOS (changes of records with an appropriation), EXTRAMAIS, EXTRAMENOS (of
// records without one, a null counting as none); ORCAMENTARIO = DOTAC + ORCAMAIS + ORCAMENOS,
// EXTRAORCAMENTARIO = EXTRAMAIS + EXTRAMENOS, TOTAL, DIFERENCA = TOTAL - REALIZADA.
report::Table linhasAnexoIX(fb::Transaction& tr, const QDate& data);

report::Report layoutAnexoIX();

// Annex X: one line per budget record with changes up to the month, by unit: PODER, NOMEPODER,
// ORGAO, NOMEORGAO, CODLO, NOMEUNIDADE, FICHA, CATEC, CATEGORIA (names null where the
// registers lack them) and SUPLEPOSPER, SUPLENEGPER (in the month), SUPLEPOSATU, SUPLENEGATU
// (up to it); reductions as positive amounts.
report::Table linhasAnexoX(fb::Transaction& tr, int mes);

report::Report layoutAnexoX();

// Annex XII: one line per payment of the period (VIEWVAPAG_ORDPG), by day and commitment: DIA,
// NEMPG, DATAE, CATEC, PROJATIV, VENCI, DTPAG, CODIF, NOME (creditor), VAPAG, SUBEM, PROC and
// CONTA (the account of the order's lowest cheque).
report::Table linhasAnexoXII(fb::Transaction& tr, const QDate& inicio, const QDate& fim);
// Annex XIII: the same payments by date, order and account: DTPAG, VAPAG, PRODU (the order's
// object), NOME, ORDPG, CONTA and CHEQN (the order's lowest cheque and its account).
report::Table linhasAnexoXIII(fb::Transaction& tr, const QDate& inicio, const QDate& fim);
// XIII's payments as read, before their cheques: one row per payment and per row of its order
// (ORDPAG): DTPAG, VAPAG, PRODU (null when the order has none), NOME, ORDPG; by date, order,
// commitment and sub-commitment.
std::vector<QList<fb::Value>> pagamentosAnexoXIII(fb::Transaction& tr, const QDate& inicio, const QDate& fim);

report::Report layoutAnexoXII();
report::Report layoutAnexoXIII();

// Annex XIV: one line per organ with personnel records (category 3.1...): ORGAO (power and
// organ), NOME, and the sums of those records EMP_NO_MES, EMP_ATE_MES (committed in the month,
// up to it), PAG_NO_MES, PAG_ATE_MES (paid).
report::Table linhasAnexoXIV(fb::Transaction& tr, int mes);

report::Report layoutAnexoXIV();

// Annex XVI: one row per credit (a positive change of a record) up to the month, by month,
// kind of resource, date and decree: LEI, DTLEI (the budget law), DECRETO, MES, NOMEMES, IE,
// ESPECIE (the kind's text; a kind outside 1-5 its number), VALOR, DOTAC, FICHA, DTLAN and
// SUPLEMENTAR (VALOR when the record has an appropriation) or ESPECIAL (when it has none).
report::Table linhasAnexoXVI(fb::Transaction& tr, int mes);
// The text of a kind of resource.
QString especieDeRecurso(int ie);

// One line per run of one kind within a month: the detail is hidden.
report::Report layoutAnexoXVI();

// Annex XVII: one line per extra-budget revenue account (313..., 321... to 324...) and entity
// of the journal: BALCO, TITCO, EMPRESA (0 for none), ANTERIOR (credits less debits before the
// period; the credits alone when write-offs are not processed), INSCRICAO, BAIXA (credits and
// debits in it) and ATUAL = ANTERIOR + INSCRICAO - BAIXA (without the write-offs when they are
// not processed).
report::Table linhasAnexoXVII(fb::Transaction& tr, const QDate& inicio, const QDate& fim, bool baixa);

// Without the "Baixa" column when write-offs are not processed.
report::Report layoutAnexoXVII(bool baixa);

}  // namespace anexos

namespace relatorios {

class AnexoIV : public Relatorio {
public:
    QString formulario() const override { return QStringLiteral("FrmAnexo_IV"); }
    QString titulo() const override { return QStringLiteral("Anexo IV - Balancete Extra-Orçamentário"); }

protected:
    std::vector<Impressao> monta(fb::Transaction& tr, const Cliente& cliente) override;
};

class AnexoIX : public Relatorio {
public:
    QString formulario() const override { return QStringLiteral("FrmAnexo_IX"); }
    QString titulo() const override { return QStringLiteral("Anexo IX - Comparativo da Despesa Autorizada com a Realizada"); }
    // The month of the period's end.
    FormaMesRef formaMesRef() const override { return FormaMesRef::MesFinal; }

protected:
    std::vector<Impressao> monta(fb::Transaction& tr, const Cliente& cliente) override;
};

class AnexoX : public Relatorio {
public:
    QString formulario() const override { return QStringLiteral("FrmAnexo_X"); }
    QString titulo() const override { return QStringLiteral("Anexo X - Suplementações e Reduções Orçamentárias"); }
    bool exigeMes() const override { return true; }
    FormaMesRef formaMesRef() const override { return FormaMesRef::Mes; }

protected:
    std::vector<Impressao> monta(fb::Transaction& tr, const Cliente& cliente) override;
};

class AnexoXII : public Relatorio {
public:
    QString formulario() const override { return QStringLiteral("FrmAnexo_XII"); }
    QString titulo() const override { return QStringLiteral("Anexo XII - Relação dos Pagamentos Efetuados no Mês"); }

protected:
    std::vector<Impressao> monta(fb::Transaction& tr, const Cliente& cliente) override;
};

class AnexoXIII : public Relatorio {
public:
    QString formulario() const override { return QStringLiteral("FrmAnexo_XIII"); }
    QString titulo() const override { return QStringLiteral("Anexo XIII - Relação dos Pagamentos Efetuados no Mês"); }

protected:
    std::vector<Impressao> monta(fb::Transaction& tr, const Cliente& cliente) override;
};

class AnexoXIV : public Relatorio {
public:
    QString formulario() const override { return QStringLiteral("frmAnexo_XIV"); }
    QString titulo() const override { return QStringLiteral("Anexo XIV - Quadro Demonstrativo da Despesa com Pessoal"); }
    bool exigeMes() const override { return true; }
    FormaMesRef formaMesRef() const override { return FormaMesRef::MesDoMenu; }

protected:
    std::vector<Impressao> monta(fb::Transaction& tr, const Cliente& cliente) override;
};

class AnexoXVI : public Relatorio {
public:
    QString formulario() const override { return QStringLiteral("FrmAnexo_XVI"); }
    QString titulo() const override { return QStringLiteral("Anexo XVI - Quadro de Detalhamento de Créditos Adicionais"); }
    bool exigeMes() const override { return true; }
    FormaMesRef formaMesRef() const override { return FormaMesRef::Mes; }

protected:
    std::vector<Impressao> monta(fb::Transaction& tr, const Cliente& cliente) override;
};

class AnexoXVII : public Relatorio {
public:
    QString formulario() const override { return QStringLiteral("FrmAnexo_XVII"); }
    QString titulo() const override { return QStringLiteral("Anexo XVII - Relação Analítica de Receita Extra-Orçamentária"); }
    // "processar": inscricao ("Só Inscrição") or baixa ("Inscrição e Baixa", the default).
    std::vector<Opcao> opcoes() const override;
    void defineOpcao(const QString& nome, const QString& valor) override;

    bool baixa = true;  // write-offs processed

protected:
    std::vector<Impressao> monta(fb::Transaction& tr, const Cliente& cliente) override;
};

}  // namespace relatorios
