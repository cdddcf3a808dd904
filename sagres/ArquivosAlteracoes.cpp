// The changes of commitments in the period: annulments (15) and reinforcements (16) of the
// year's commitments, one record per changed commitment, number, day and expense record;
// annulments of restos a pagar (25), one record per annulment. A change is a DESPES row
// whose PKEMPA is the key of the commitment it changes; its number (and in file 25 its date
// and liquidation date) come from that row by a join on the key. None of them checks
// anything. The history is cleaned twice, once when it is read (as in every file) and
// once more in the record: a run of five or more blanks comes out shorter than in the
// liquidation files.

#include "sagres/Arquivos.h"
#include "sagres/ConsultasDespesa.h"
#include "sagres/Empenhos.h"
#include "base/FuncoesTce.h"

namespace sagres {

using namespace tce;

namespace {

const QString kHistorico = QStringLiteral("HISTORICO");
const QString kNaoInformado = QStringLiteral("NAO INFORMADO");

// What sets file 16 apart from file 15.
struct AlteracaoEmpenho {
    int numero;
    const char* nome;
    const char* titulo;
    const char* tipo;
    const char* valor;     // the amount: the annulments' sum turned positive
    const char* condicao;  // the rows the file takes
};

// Files 15 and 16: the changes summed by unit, number, day, changed commitment and
// expense record, with the history of the original commitment (the first row of its number
// and record). A change without PKEMPA, or whose PKEMPA matches no commitment, names the
// commitment as zeros.
Arquivo alteracaoEmpenho(const AlteracaoEmpenho& d)
{
    Arquivo a(d.numero, QString::fromLatin1(d.nome), QString::fromUtf8(d.titulo), d.numero, QString::fromUtf8(d.tipo), 214);
    const QString valor = QString::fromLatin1(d.valor);
    const QString condicao = QString::fromLatin1(d.condicao);
    a.consulta = [valor, condicao](ContextoGeracao& ctx) {
        Sql q;
        q << "SELECT G.*, E.NEMPG AS NUMEST, H.PRODU FROM (SELECT B.CODLO AS UNIDADE, A.NEMPG, A.DATAE, A.PKEMPA, A.FICHA, "
          << valor
          << " AS VADEM FROM DESPES A "
             "INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
             "INNER JOIN DESFOR C ON C.CODIF = A.CODIF "
             "WHERE "
          << condicao << ctx.FILTRO_EMPRESA(QStringLiteral("B.EMPRESA")) << "AND A.DATAE >= " << ctx.ini()
          << " AND A.DATAE <= " << ctx.fim() << " GROUP BY 1, 2, 3, 4, 5) G"
          << primeiraDespesa(QStringLiteral("H"), {ChaveDespesa::numero("NEMPG", "G.NEMPG"), ChaveDespesa::numero("FICHA", "G.FICHA")})
          << "LEFT JOIN DESPES E ON E.PKEMP = G.PKEMPA "
             "ORDER BY 1, 2, 3, 4, 5";
        return q;
    };
    a.aoLer = [](Registro& r) { r.define(kHistorico, historico(r["PRODU"], kNaoInformado)); };
    a.leiturasLimitadas = {{"PRODU", historicoDefinido}};
    a.campos = {
        campoZeros(),
        campoAno(),
        campoZerosEsquerda("UNIDADE", 10),
        campoEmpenho("NUMEST", 7),
        campoEmpenho("NEMPG", 7),
        campoData("DATAE"),
        campoValor("VADEM"),
        {kHistorico, 150, [](const Registro& r) { return Copy(LimpaTexto(r.calculado(kHistorico)), 1, 150); }},
        campoZeros(),
    };
    return a;
}

}  // namespace

Arquivo EmpenhoEstorno()
{
    return alteracaoEmpenho({15, "EmpenhoEstorno.txt", "15. EMPENHO ESTORNO ", "EMPENHO ESTORNO", "SUM(A.VADEM) * -1",
                             "A.VADEM < 0 AND B.EXTRA = 'N'"});
}

Arquivo EmpenhoReforco()
{
    return alteracaoEmpenho({16, "EmpenhoReforco.txt", "16. EMPENHO REFORÇO", "EMPENHO REFORÇO", "SUM(A.VADEM)",
                             "A.VADEM > 0 AND A.REFORCO = 'S' AND B.EXTRA = 'N'"});
}

Arquivo EstornoRestos()
{
    Arquivo a(25, QStringLiteral("EstornoRestos.txt"), QStringLiteral("25. ESTORNO DE RESTOS"), 25,
              QStringLiteral("ESTORNO DE RESTOS"), 188);
    // Each annulment of an expense record of restos a pagar, with the number, date and
    // liquidation date of the commitment it annuls.
    a.consulta = [](ContextoGeracao& ctx) {
        Sql q;
        q << "SELECT DISTINCT A.CODLO_ANT AS UNIDADE, M.NEMPG AS NUMEST, M.DATAE, M.DTLIQ, A.NEMPG, A.DATAE AS DATAEST, "
             "A.VADEM * -1 AS VALOR, A.PRODU, A.DTLIQ AS DTLIQEST "
             "FROM DESPES A "
             "INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
             "LEFT JOIN DESPES M ON M.PKEMP = A.PKEMPA "
             "WHERE A.VADEM < 0 AND A.DATAE >= "
          << ctx.ini() << " AND A.DATAE <= " << ctx.fim() << ctx.FILTRO_EMPRESA(QStringLiteral("B.EMPRESA"))
          << "AND B.BALCO LIKE '3211%' ORDER BY 1, 5, 6, 2, 7";
        return q;
    };
    a.aoLer = [](Registro& r) { r.define(kHistorico, Copy(historico(r["PRODU"], kNaoInformado), 1, 120)); };
    a.leiturasLimitadas = {{"PRODU", historicoDefinido}};
    a.campos = {
        campoZeros(),
        campoAnoDaData("DATAE"),
        campoZerosEsquerda("UNIDADE", 10),
        campoEmpenho("NUMEST", 10),
        campoEmpenho("NEMPG", 7),
        campoData("DATAEST"),
        campoValor("VALOR"),
        {kHistorico, 120, [](const Registro& r) { return LimpaTexto(r.calculado(kHistorico)); }},
        {QStringLiteral("zero"), 1, [](const Registro&) { return QStringLiteral("0"); }},
        campoZeros(),
    };
    return a;
}

}  // namespace sagres
