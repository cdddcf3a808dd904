// The report family without a database: what a report refuses to run with, and the header's
// period caption in its four forms.
#include "reports/Relatorio.h"

#include "platform/report/Format.h"

#include <gtest/gtest.h>

using namespace relatorios;

namespace {

// Lets each case switch whether a month is required and how the period caption is formed. monta
// returns nothing because only validation and the header are exercised.
class Teste : public Relatorio {
public:
    bool mesObrigatorio = false;
    FormaMesRef forma = FormaMesRef::Periodo;

    QString formulario() const override { return QStringLiteral("FrmTeste"); }
    QString titulo() const override { return QStringLiteral("Teste"); }
    bool exigeMes() const override { return mesObrigatorio; }
    FormaMesRef formaMesRef() const override { return forma; }

protected:
    std::vector<Impressao> monta(fb::Transaction&, const Cliente&) override { return {}; }
};

// The client row feeds the header. CONN and CON become nome1 and cargo1, PREN and PRE become nome2
// and cargo2, and TESN and TES become nome3 and cargo3.
Cliente cliente()
{
    Cliente c;
    c.MEXER = QStringLiteral("2016");
    c.CLNT1 = QStringLiteral("PREFEITURA MUNICIPAL DE TESTE");
    c.CID = QStringLiteral("Recife");
    c.CONN = QStringLiteral("JOSÉ");
    c.CON = QStringLiteral("Contador");
    c.PREN = QStringLiteral("MARIA");
    c.PRE = QStringLiteral("Prefeita");
    c.TESN = QStringLiteral("JOÃO");
    c.TES = QStringLiteral("Tesoureiro");
    return c;
}

}  // namespace

// Tag carries the chosen month. 0, -1 and 13 all count as no month when one is required. A
// required month with empty dates runs, so the month stands in for the period. When the month is
// not required, empty dates are refused even with Tag 3. 30.02.2016 is no date, so it counts as a
// missing period. A reversed period is refused even when a month is set.
TEST(Relatorio, RefusesAMissingMonthAMissingPeriodAndAReversedOne)
{
    struct Caso {
        const char* nome;
        bool exigeMes;
        const char *ini, *fim;
        int tag;
        QString recusa;  // empty: runs
    };
    const QString semMes = QStringLiteral("É Necessário Escolher o Mês de Referência para Esse Relatório!");
    const QString semPeriodo = QStringLiteral("Especifique um Periodo ou Escolha o Mês de Referência!");
    const QString invertido = QStringLiteral("A Data Inicial do Período é Maior que a Data Final!");
    const Caso casos[] = {
        {"a period", false, "01.03.2016", "31.03.2016", 0, {}},
        {"a month and its period", true, "01.03.2016", "31.03.2016", 3, {}},
        {"a month alone", true, "", "", 3, {}},
        {"no month: blank item", true, "01.03.2016", "31.03.2016", 0, semMes},
        {"no month: never chosen", true, "01.03.2016", "31.03.2016", -1, semMes},
        {"no month: out of range", true, "01.03.2016", "31.03.2016", 13, semMes},
        {"no period", false, "", "", 3, semPeriodo},
        {"half a period", false, "01.03.2016", "", 0, semPeriodo},
        {"a date that is none", false, "30.02.2016", "31.03.2016", 0, semPeriodo},
        {"reversed", false, "31.03.2016", "01.03.2016", 0, invertido},
        {"reversed with a month", true, "31.03.2016", "01.03.2016", 3, invertido},
    };
    for (const Caso& c : casos) {
        // A fresh report for each case, so no setting carries over from the one before.
        Teste r;
        r.mesObrigatorio = c.exigeMes;
        r.DTAINICIO = QString::fromUtf8(c.ini);
        r.DTAFIM = QString::fromUtf8(c.fim);
        r.Tag = c.tag;
        try {
            r.valida();
            // Reaching here means valida did not throw, which fails any case that expected a
            // refusal.
            EXPECT_TRUE(c.recusa.isEmpty()) << c.nome << ": ran";
        } catch (const RelatorioRecusado& e) {
            EXPECT_EQ(e.mensagem(), c.recusa) << c.nome;
        }
    }
}

TEST(Relatorio, HeaderFromTheClientRowWithTheReportsCaptionForm)
{
    Teste r;
    r.DTAINICIO = QStringLiteral("02.01.2016");
    r.DTAFIM = QStringLiteral("31.03.2016");
    r.Tag = 3;
    // Fixing the clock makes the long date deterministic: 5 April 2016 gives "terça-feira, 5 de
    // abril de 2016".
    r.agora = QDateTime(QDate(2016, 4, 5), QTime(10, 0));
    const report::Params cab = r.cabecalho(cliente());
    const auto h = [&](const char* nome) { return report::toText(cab.value(QString::fromLatin1(nome))); };
    EXPECT_EQ(h("Nome"), QStringLiteral("PREFEITURA MUNICIPAL DE TESTE"));
    // The Periodo form turns the dotted dates into day/month/year joined by "até".
    EXPECT_EQ(h("MesRef"), QStringLiteral("02/01/2016 até 31/03/2016"));
    EXPECT_EQ(h("cidade"), QStringLiteral("Recife"));
    EXPECT_EQ(h("nomedata"), QStringLiteral("terça-feira, 5 de abril de 2016"));
    EXPECT_EQ(h("nome1") + h("cargo1"), QStringLiteral("JOSÉContador"));
    EXPECT_EQ(h("nome2") + h("cargo2"), QStringLiteral("MARIAPrefeita"));
    EXPECT_EQ(h("nome3") + h("cargo3"), QStringLiteral("JOÃOTesoureiro"));

    // The same header is rebuilt under each form with Tag 3. Both month forms give the month's
    // name and year.
    const std::pair<FormaMesRef, QString> formas[] = {
        {FormaMesRef::Mes, QStringLiteral("Março/2016")},
        {FormaMesRef::MesDoMenu, QStringLiteral("Março/2016")},
        {FormaMesRef::Bimestre, QStringLiteral("3º Bimestre de 2016")},
    };
    for (const auto& [forma, texto] : formas) {
        r.forma = forma;
        EXPECT_EQ(report::toText(r.cabecalho(cliente()).value(QStringLiteral("MesRef"))), texto);
    }
    // The menu text is the two-digit month and its name, and it is empty when Tag is 0.
    EXPECT_EQ(r.textoMesMenu(), QStringLiteral("03 - Março"));
    r.Tag = 0;
    EXPECT_EQ(r.textoMesMenu(), QString());
}

TEST(Relatorio, AReportWithoutOptionsRefusesOne)
{
    Teste r;
    EXPECT_TRUE(r.opcoes().empty());
    try {
        // The message quotes the report's title and the option's name.
        r.defineOpcao(QStringLiteral("variante"), QStringLiteral("grupo"));
        ADD_FAILURE() << "took an option it does not have";
    } catch (const RelatorioRecusado& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("O relatório \"Teste\" não tem a opção variante."));
    }
}

// What the user is told of the texts the pages could not hold: nothing when all fit; the
// first ten, page and text, and how many more.
TEST(Relatorio, TheWarningNamesTheTextsThatDidNotFit)
{
    report::Document cabe;
    // A document with no unfit texts gives an empty warning.
    EXPECT_EQ(Relatorio::aviso({cabe}), QString());

    report::Document naoCabe;
    // Twelve texts go on page indexes i/5, so 0 to 4 land on index 0, 5 to 9 on index 1 and 10 and
    // 11 on index 2. The warning prints the index plus one and the sizes with one decimal in mm.
    // With the overflow entry that makes thirteen: one heading line, the first ten and "... e mais
    // 3." for twelve lines. TEXTO 9 lands on "Página 2".
    for (int i = 0; i < 12; ++i) naoCabe.unfit.push_back({i / 5, QStringLiteral("TEXTO %1").arg(i), 30, 20, false});
    // The last flag set gives the message for a text past the end of the page instead of the one
    // about its box.
    naoCabe.unfit.push_back({2, QStringLiteral("ASSINATURA"), 290, 273, true});
    const QStringList linhas = Relatorio::aviso({cabe, naoCabe}).split(u'\n');
    ASSERT_EQ(linhas.size(), 12);
    EXPECT_TRUE(linhas[0].startsWith(QStringLiteral("Textos que não couberam no relatório como previsto")));
    EXPECT_EQ(linhas[1], QStringLiteral("Página 1: o texto \"TEXTO 0\" não coube na sua caixa, nem em letra menor (precisa de 30.0 mm, tem 20.0 mm)."));
    EXPECT_TRUE(linhas[10].startsWith(QStringLiteral("Página 2: o texto \"TEXTO 9\"")));
    EXPECT_EQ(linhas[11], QStringLiteral("... e mais 3."));
    EXPECT_EQ(naoCabe.unfit.back().message(), QStringLiteral("Página 3: o texto \"ASSINATURA\" passou do fim da página."));
}

// The months of the previous year a run lacks, as the messages name them: one, two, a run of
// them up to December, or (never so far) months apart.
TEST(Relatorio, TheMonthsOfThePreviousYearInWords)
{
    // One month stands alone and two are joined by "e". A run that reaches December is written
    // "first a dezembro". Other sets are listed with commas and a final "e". The year comes last,
    // and no months gives empty text with vazia true.
    struct Caso {
        std::vector<int> meses;
        const char* texto;
    } casos[] = {
        {{12}, "dezembro de 2015"},
        {{11, 12}, "novembro e dezembro de 2015"},
        {{3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, "março a dezembro de 2015"},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, "janeiro a dezembro de 2015"},
        {{1, 5, 12}, "janeiro, maio e dezembro de 2015"},
        {{}, ""},
    };
    for (const Caso& c : casos) {
        FaltaAnoAnterior f;
        f.ano = 2015;
        f.meses = c.meses;
        EXPECT_EQ(f.mesesPorExtenso(), QString::fromUtf8(c.texto));
        EXPECT_EQ(f.vazia(), c.meses.empty());
    }
}
