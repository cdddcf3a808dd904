#pragma once
// The reports of the regional menu that read the accounting database, each for the month the
// menu chose (Tag); the cut-off is the month's last day in the working year.
//
//   relatorios::Tabela_I t1;  t1.Tag = 3;          // suppliers of element 3x up to the cut-off
//   relatorios::Tabela_II t2; t2.Tag = 3;          // committed, liquidated and paid by supplier
//   relatorios::AnexoExtra a; a.Tag = 3; a.defineOpcao("tipo", "restos");
//   report::save(t1.executa(db).front(), "/tmp/tabela1.pdf");
//
// Table III (the procurement processes the user keeps) is reports/regionais/ProcessoLicitatorio.h.

#include "reports/Relatorio.h"

namespace relatorios {

// Table I's address: the street, then " - " complement, " - " city, "/" state, " - " postal
// code, each only when it is not empty.
QString cpEndereco(const QString& ENDER, const QString& COMPL, const QString& CEPCI, const QString& UF, const QString& CEP);
// Table I's procurement column: "não há" for a waiver ("DISPENSA"), else the modality and
// the process number.
QString cpLicitacao(const QString& LICIT, const QString& NUMLIC);
// "03/2016": the regional tables' month caption.
QString mesRefRegional(int mes, const QString& exercicio);

class Tabela_I : public Relatorio {
public:
    QString formulario() const override { return QStringLiteral("Tabela_I"); }
    QString titulo() const override { return QStringLiteral("Tabela I"); }
    bool exigeMes() const override { return true; }
    QString mensagemSemMes() const override;

protected:
    std::vector<Impressao> monta(fb::Transaction& tr, const Cliente& cliente) override;
};

class Tabela_II : public Relatorio {
public:
    QString formulario() const override { return QStringLiteral("Tabela_II"); }
    QString titulo() const override { return QStringLiteral("Tabela II"); }
    bool exigeMes() const override { return true; }
    QString mensagemSemMes() const override;

protected:
    std::vector<Impressao> monta(fb::Transaction& tr, const Cliente& cliente) override;
};

// The monthly annex of commitments, liquidations and payments ("ANEXO EXTRA").
enum class TipoEmpenhos { Orcamentarios, Extra, Restos };

// The condition on the expense record (DESDIS) of each kind.
QString condicaoTipoEmpenhos(TipoEmpenhos tipo);
// The annex's period of month `mes`: its first day (2 January in January) to its last.
std::pair<QDate, QDate> periodoAnexoExtra(int mes, int ano);

class AnexoExtra : public Relatorio {
public:
    TipoEmpenhos tipo = TipoEmpenhos::Orcamentarios;

    QString formulario() const override { return QStringLiteral("FRMANEXO_EXTRA"); }
    QString titulo() const override { return QStringLiteral("Anexo Extra - Empenhos/Liquidações/Pagamentos"); }
    bool exigeMes() const override { return true; }
    QString mensagemSemMes() const override;
    std::vector<Opcao> opcoes() const override;
    // "tipo": "orcamentarios", "extra" or "restos" (accents and letter case do not matter).
    void defineOpcao(const QString& nome, const QString& valor) override;

protected:
    std::vector<Impressao> monta(fb::Transaction& tr, const Cliente& cliente) override;
};

}  // namespace relatorios
