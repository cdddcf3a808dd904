// The liquidations of the period (VIEWLIQ, an annulment with a negative amount): those of
// the year's commitments (17) and their annulments (34), those of the restos a pagar
// (expense records whose account begins with 3211: 43) and their annulments (44). Each
// pair is one builder; the restos member takes the commitment's former unit (CODLO_ANT)
// and writes its number ten wide. None of them checks anything.

#include "sagres/Arquivos.h"
#include "sagres/Empenhos.h"

namespace sagres {

namespace {

const QString kHistorico = QStringLiteral("HISTORICO");

// What sets the restos member of a pair apart.
struct Liquidacoes {
    int numero;
    const char* nome;
    const char* titulo;
    const char* tipo;
    int largura;
    bool restos;
};

// The records of the restos, or of the year's commitments outside the extra-budget ones.
const char* selecao(bool restos)
{
    return restos ? "B.BALCO LIKE '3211%'" : "B.EXTRA = 'N' AND (B.BALCO NOT LIKE '3211%' OR B.BALCO IS NULL)";
}

// A fixed text, in a field of its own width or of `largura`.
Campo campoFixo(const char* nome, const char* texto, int largura = 0)
{
    const QString t = QString::fromLatin1(texto);
    return {QString::fromLatin1(nome), largura ? largura : static_cast<int>(t.size()), [t](const Registro&) { return t; }};
}

// Files 17 and 43: the liquidations summed by unit, commitment, sub-entry, day, history and
// link. The joins to the creditor and the link leave out a liquidation whose commitment
// lacks either.
Arquivo liquidacao(const Liquidacoes& d)
{
    Arquivo a(d.numero, QString::fromLatin1(d.nome), QString::fromLatin1(d.titulo), d.numero, QString::fromUtf8(d.tipo), d.largura);
    const bool restos = d.restos;
    a.consulta = [restos](ContextoGeracao& ctx) {
        Sql q;
        q << "SELECT " << (restos ? "EXTRACT(YEAR FROM P.DATAE) AS ANOEMPENHO, P.CODLO_ANT" : "B.CODLO")
          << " AS UNIDADE, P.NEMPG, A.NUMSUB, A.DATAE, A.PRODU, (B.VINGRUPO || B.VINCODIGO) AS VINCODIGO_TCE, "
             "SUM(A.VADEM) AS VALOR "
             "FROM VIEWLIQ A "
             "INNER JOIN DESPES P ON P.PKEMP = A.PKEMP "
             "INNER JOIN DESDIS B ON B.FICHA = P.FICHA "
             "INNER JOIN DESFOR C ON C.CODIF = P.CODIF "
             "INNER JOIN VINCODIGO V ON V.VINGRUPO = B.VINGRUPO AND V.VINCODIGO = B.VINCODIGO "
             "WHERE A.DATAE >= "
          << ctx.ini() << " AND A.DATAE <= " << ctx.fim() << " AND " << selecao(restos) << " AND A.VADEM > 0"
          << ctx.FILTRO_EMPRESA(QStringLiteral("B.EMPRESA"))
          << (restos ? "GROUP BY 1, 2, 3, 4, 5, 6, 7 ORDER BY 1, 2, 3, 4, 5" : "GROUP BY 1, 2, 3, 4, 5, 6 ORDER BY 1, 2, 3, 4");
        return q;
    };
    a.aoLer = [](Registro& r) { r.define(kHistorico, historico(r["PRODU"], varianteEmpenhos())); };
    a.leiturasLimitadas = {{"PRODU", historicoDefinido}};
    const Campo historicoCampo{kHistorico, 510, [](const Registro& r) { return r.calculado(kHistorico); }};
    if (restos) {
        a.campos = {
            campoZeros(),          campoColuna("ANOEMPENHO", 4),  campoZerosEsquerda("UNIDADE", 10),
            campoEmpenho("NEMPG", 10), campoCodigo("NUMSUB", 7),  campoData("DATAE"),
            campoValor("VALOR"),   campoColuna("VINCODIGO_TCE", 6), historicoCampo,
            campoZeros(),
        };
    } else {
        a.campos = {
            campoZeros(),
            campoAno(),
            campoZerosEsquerda("UNIDADE", 10),
            campoEmpenho("NEMPG", 7),
            campoCodigo("NUMSUB", 7),
            campoData("DATAE"),
            campoValor("VALOR"),
            campoFixo("nove", "9"),
            campoFixo("zeros20", "00000000000000000000"),
            campoFixo("zeros5", "00000"),
            campoFixo("zeros2", "00"),
            historicoCampo,
            campoColuna("VINCODIGO_TCE", 6),
            campoZeros(),
        };
    }
    return a;
}

// Files 34 and 44: the annulments summed by unit, commitment's date and number, sub-entry
// and day, turned positive; each annulment row counts once.
Arquivo liquidacaoEstorno(const Liquidacoes& d)
{
    Arquivo a(d.numero, QString::fromLatin1(d.nome), QString::fromLatin1(d.titulo), d.numero, QString::fromUtf8(d.tipo), d.largura);
    const bool restos = d.restos;
    a.consulta = [restos](ContextoGeracao& ctx) {
        Sql q;
        q << "SELECT " << (restos ? "D.CODLO_ANT" : "B.CODLO")
          << " AS UNIDADE, D.DATAE AS DTEMP, D.NEMPG, A.NUMSUB, A.DATAE AS DTLIQ, SUM(A.VADEM) * -1 AS VALOR "
             "FROM VIEWLIQ A "
             "INNER JOIN DESPES D ON D.PKEMP = A.PKEMP "
             "INNER JOIN DESDIS B ON B.FICHA = D.FICHA "
             "INNER JOIN DESFOR C ON C.CODIF = D.CODIF "
             "WHERE A.DATAE >= "
          << ctx.ini() << " AND A.DATAE <= " << ctx.fim() << " AND " << selecao(restos) << " AND A.VADEM < 0"
          << ctx.FILTRO_EMPRESA(QStringLiteral("B.EMPRESA")) << "GROUP BY 1, 2, 3, 4, 5 ORDER BY 1, 3, 4, 5";
        return q;
    };
    a.campos = {
        campoZeros(),
        campoAnoDaData("DTEMP"),
        campoZerosEsquerda("UNIDADE", 10),
        campoEmpenho("NEMPG", restos ? 10 : 7),
        campoCodigo("NUMSUB", 7),
        campoData("DTLIQ"),
        campoValor("VALOR"),
        campoFixo("historico", "NADA INFORMADO", 150),
        campoZeros(),
    };
    return a;
}

}  // namespace

Arquivo Liquidacao()
{
    return liquidacao({17, "Liquidacao.txt", "17. LIQUIDACAO ", "LIQUIDACAO", 608, false});
}

Arquivo LiquidacaoEstorno()
{
    return liquidacaoEstorno({34, "LiquidacaoEstorno.txt", "34. LIQUIDACAO ESTORNO", "LIQUIDACAO ESTORNO", 214, false});
}

Arquivo LiquidacaoRestos()
{
    return liquidacao({43, "LiquidacaoRestos.txt", "43. LIQUIDACAO DE RESTOS ", "LIQUIDACAO DE RESTOS", 583, true});
}

Arquivo LiquidacaoRestosEstorno()
{
    return liquidacaoEstorno({44, "LiquidacaoRestosEstorno.txt", "44. LIQUIDACAO ESTORNO", "LIQUIDACAO RESTOS ESTORNO", 217, true});
}

}  // namespace sagres
