// The period's movements that are not commitments: the budget revenue by revenue code,
// unit and application link, with the deductions under their code of 9 (21); the
// extra-budget revenue (22) and expense (23) by court account, court code and unit, the
// expense's court code checked against the court's extra-expense list.

#include "sagres/ArquivosMovimento.h"

#include "errors/Erros.h"
#include "platform/dataset/PathNoCase.h"
#include "base/ListasTribunal.h"
#include "sagres/Arquivos.h"
#include "base/FuncoesTce.h"
#include "sagres/Gerador.h"
#include "sagres/VerificacoesSagres.h"

#include <QSet>

#include <any>

namespace sagres {

using namespace tce;

QString sinalReceitaOrcamentaria(const QString& codigo, const Decimal& valor)
{
    const QString inicio = Copy(codigo, 1, 2);
    if (inicio == u"97" || inicio == u"95") return QStringLiteral("1");
    return sinalExtraOrcamentario(valor);
}

QString sinalExtraOrcamentario(const Decimal& valor)
{
    return valor.sign() > 0 ? QStringLiteral("1") : QStringLiteral("2");
}

const ContaTribunalExtra& contaReceitaExtra()
{
    static const ContaTribunalExtra c{{{"3237", nullptr, "451120100"}}, "X.BALCO_TCE", "B.BALCO_TCE", "451120100"};
    return c;
}

const ContaTribunalExtra& contaDespesaExtra()
{
    static const ContaTribunalExtra c{
        {{"3237", nullptr, "351120100"}, {"3211", "N", "531200000"}, {"3211", "S", "532200000"}}, "B.BALCO_TCE", "X.BALCO_TCE", "351120100"};
    return c;
}

QString contaTribunalExtra(const ContaTribunalExtra& c, const QString& balco, const QString& rproc, const QString& primeira,
                           const QString& segunda)
{
    for (const RegraContaExtra& r : c.regras)
        if (!balco.isNull() && Copy(balco, 1, 4) == QLatin1String(r.balco) && (!r.rproc || rproc == QLatin1String(r.rproc)))
            return QString::fromLatin1(r.conta);
    if (!primeira.isNull()) return primeira;
    if (!segunda.isNull()) return segunda;
    return QString::fromLatin1(c.padrao);
}

QString sqlContaTribunalExtra(const ContaTribunalExtra& c)
{
    QString s = QStringLiteral("CASE");
    for (const RegraContaExtra& r : c.regras) {
        s += QStringLiteral(" WHEN SUBSTRING(B.BALCO FROM 1 FOR 4) = '%1'").arg(QLatin1String(r.balco));
        if (r.rproc) s += QStringLiteral(" AND B.RPROC = '%1'").arg(QLatin1String(r.rproc));
        s += QStringLiteral(" THEN '%1'").arg(QLatin1String(r.conta));
    }
    return s + QStringLiteral(" ELSE COALESCE(%1, %2, '%3') END")
                   .arg(QLatin1String(c.primeira), QLatin1String(c.segunda), QLatin1String(c.padrao));
}

Arquivo ReceitaOrcamentaria()
{
    Arquivo a(21, QStringLiteral("ReceitaOrcamentaria.txt"), QStringLiteral("21. RECEITAORCAMENTARIA"), 21,
              QStringLiteral("RECEITA ORCAMENTARIA"), 52);
    // The revenue of the period by record (the 9510 deduction records left out), then the
    // deduction entries under "9" and characters 2 to 13 of the code they deduct from.
    a.consulta = [](ContextoGeracao& ctx) {
        const Sql entidades = ctx.FILTRO_EMPRESA(QStringLiteral("E.EMPRESA"));
        Sql q;
        q << "SELECT A.N7 AS CODRE, E.CODAUDESP, (R.VINGRUPO || R.VINCODIGO) AS VINCODIGO_TCE, SUM(A.MES) AS VAREC "
             "FROM RECEITA_NIVEL("
          << ctx.ini() << ", " << ctx.fim()
          << ") A "
             "INNER JOIN RECDIS R ON R.FICHA = A.FICHA "
             "INNER JOIN TABEMPRESA E ON E.EMPRESA = R.EMPRESA "
             "INNER JOIN VINCODIGO V ON V.VINGRUPO = R.VINGRUPO AND V.VINCODIGO = R.VINCODIGO "
             "WHERE R.EXTRA = 'N' AND A.MES <> 0 AND SUBSTRING(R.CODRE FROM 1 FOR 4) <> '9510' AND A.N7 IS NOT NULL"
          << entidades
          << "GROUP BY A.N7, E.CODAUDESP, (R.VINGRUPO || R.VINCODIGO) "
             "UNION "
             "SELECT CAST('9' || SUBSTRING(D.CODRE FROM 2 FOR 12) AS VARCHAR(15)) AS CODRE, E.CODAUDESP, "
             "(R.VINGRUPO || R.VINCODIGO) AS VINCODIGO_TCE, SUM(A.VAREC) AS VAREC "
             "FROM RECEIT A "
             "INNER JOIN RECORC_DEDUCOES D ON D.FICHA = A.FICHADEDUZ "
             "INNER JOIN RECDIS R ON R.FICHA = D.FICHA "
             "INNER JOIN RECTAB T ON T.CODRE = D.CODRE "
             "INNER JOIN TABEMPRESA E ON E.EMPRESA = R.EMPRESA "
             "INNER JOIN VINCODIGO V ON V.VINGRUPO = R.VINGRUPO AND V.VINCODIGO = R.VINCODIGO "
             "WHERE R.EXTRA = 'N' AND SUBSTRING(D.CODRE_REF FROM 1 FOR 4) = '9510' AND T.VALIDO = 'S' "
             "AND A.DTLAN >= "
          << ctx.ini() << " AND A.DTLAN <= " << ctx.fim() << entidades
          << "GROUP BY CAST('9' || SUBSTRING(D.CODRE FROM 2 FOR 12) AS VARCHAR(15)), E.CODAUDESP, (R.VINGRUPO || R.VINCODIGO)";
        return q;
    };
    a.campos = {
        campoZeros(),
        campoDigitos("CODRE", 11),
        {QStringLiteral("SINAL"), 1, [](const Registro& r) { return sinalReceitaOrcamentaria(r["CODRE"], r.decimal("VAREC")); }},
        campoValorSemSinal("VAREC"),  // the sign is the field before
        campoCodigo("CODAUDESP", 6),
        campoColuna("VINCODIGO_TCE", 6),
        campoZeros(),
    };
    return a;
}

namespace {

// The query of the extra-budget records marked for sending, with the court account each
// one goes under, summed by account, court code and unit (a zero sum is not sent).
//   `movimento`: the entries and their day and amount columns; `fichas`: the records.
Sql movimentoExtra(ContextoGeracao& ctx, const ContaTribunalExtra& conta, const char* movimento, const char* fichas, const char* dia,
                   const char* valor)
{
    Sql q;
    q << "SELECT DISTINCT " << sqlContaTribunalExtra(conta) << " AS BALCO_TCE, B.COD_TCE, E.CODAUDESP, SUM(A." << valor << ") AS " << valor
      << " FROM " << movimento << " A "
      << "INNER JOIN " << fichas << " B ON B.FICHA = A.FICHA "
      << "INNER JOIN TABEMPRESA E ON E.EMPRESA = B.EMPRESA "
         "INNER JOIN EXTRA X ON X.EXTRA = B.FICHA_EXTRA AND X.EMPRESA = B.EMPRESA "
         "WHERE B.EXTRA = 'S' AND B.EXP_TCE = 'S' AND A."
      << dia << " >= " << ctx.ini() << " AND A." << dia << " <= " << ctx.fim() << ctx.FILTRO_EMPRESA(QStringLiteral("B.EMPRESA"))
      << "GROUP BY 1, 2, 3 HAVING SUM(A." << valor << ") <> 0";
    return q;
}

// The fields of files 22 and 23 (63 positions), the court code in its form.
QList<Campo> camposExtra(const char* valor, Campo codigo)
{
    return {
        campoZeros(),
        campoZerosDireita("BALCO_TCE", 20),
        {QStringLiteral("SINAL"), 1, [valor](const Registro& r) { return sinalExtraOrcamentario(r.decimal(valor)); }},
        campoValorSemSinal(valor),  // the sign is the field before
        campoCodigo("CODAUDESP", 6),
        std::move(codigo),
        campoZeros(),
    };
}

const char* const kSolucaoDespesaExtra =
    "INFORME NO MODULO [MIROV] MENU \"Relacionamentos SAGRES\" > \"Relacionamento das Despesas Extra\", ALTERE E CORRIJA O "
    "CÓDIGO TCE";

}  // namespace

Arquivo ReceitaExtra()
{
    Arquivo a(22, QStringLiteral("ReceitaExtra.txt"), QStringLiteral("22. RECEITAEXTRA"), 22, QStringLiteral("RECEITA EXTRA"), 63);
    a.consulta = [](ContextoGeracao& ctx) { return movimentoExtra(ctx, contaReceitaExtra(), "RECEIT", "RECDIS", "DTLAN", "VAREC"); };
    a.campos = camposExtra("VAREC", campoCodigo("COD_TCE", 8));
    return a;
}

Arquivo DespesaExtra()
{
    Arquivo a(23, QStringLiteral("DespesaExtra.txt"), QStringLiteral("23. DESPESAEXTRA"), 23, QStringLiteral("DESPESA EXTRA"), 63);
    // The court's extra-expense list, whose codes the records are checked against. Without
    // it the run stops: a file checked against nothing would be sent as if it were right.
    a.antes = [](Execucao& e) {
        const QString arquivo = e.ctx().pastaListas + listas::kDespesaExtra;
        if (!pathnocase::exists(arquivo)) throw app::Erro(kListaNaoEncontrada + QStringLiteral("\r\r") + arquivo);
        QSet<QString> codigos;
        for (const QString& c : codigosDaLista(pathnocase::resolve(arquivo))) codigos.insert(Trim(c));
        e.dados = codigos;
    };
    a.consulta = [](ContextoGeracao& ctx) { return movimentoExtra(ctx, contaDespesaExtra(), "VIEWVAPAG", "DESDIS", "DTPAG", "VAPAG"); };
    a.verificacoes = {
        {[](const Registro& r) {
             const auto* codigos = std::any_cast<QSet<QString>>(&r.execucao().dados);
             return !codigos || !codigos->contains(SoNumeros(r["COD_TCE"]));
         },
         [](const Registro& r) { return QStringLiteral("CÓDIGO TCE: ") + r["COD_TCE"]; }, QStringLiteral("CÓDIGO TCE INVÁLIDO"),
         QString::fromUtf8(kSolucaoDespesaExtra)},
    };
    a.campos = camposExtra("VAPAG", campoColuna("COD_TCE", 8));
    return a;
}

}  // namespace sagres
