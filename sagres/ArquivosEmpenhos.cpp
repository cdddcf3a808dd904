// The commitment files: the month's commitments (14) and, in January, the restos a pagar
// inscribed at the start of the year (24). Both derive their values the same way
// (Empenhos.h), file 24 by its variant; each reads the court's sub-element list and the
// ordering officers once, before its rows.

#include "sagres/Arquivos.h"
#include "sagres/ArquivosOrcamento.h"
#include "sagres/ConsultasDespesa.h"
#include "sagres/Empenhos.h"
#include "base/FuncoesTce.h"
#include "sagres/Gerador.h"
#include "sagres/LogErros.h"

#include <any>
#include <optional>

namespace sagres {

using namespace tce;

namespace {

// What a commitment file reads once, before its rows.
struct Consulta {
    std::optional<ListaSubElementos> subElementos;  // nothing validated without the list
    Ordenadores ordenadores;
};

// Called as the `antes` step of files 14 and 24, before any row is read. It puts one Consulta into
// `e.dados`, so the sub-element list and the ordering officers are loaded once per file. Each row
// then reaches them through consulta().
void preparaConsulta(Execucao& e)
{
    e.dados = Consulta{ListaSubElementos::daPasta(e.ctx().pastaListas), Ordenadores::carrega(e.tr())};
}

// The reference `any_cast` throws `std::bad_any_cast` if `dados` holds no Consulta. Any file whose
// rows call deriva must therefore set `antes = preparaConsulta`.
const Consulta& consulta(const Registro& r)
{
    return std::any_cast<const Consulta&>(r.execucao().dados);
}

// The names of what aoLer works out for the checks and the fields.
const QString kProcesso = QStringLiteral("PROCESSO");
const QString kLicitacao = QStringLiteral("LICITACAO");
const QString kTipoEmpenho = QStringLiteral("TIPO_EMPENHO");
const QString kDocumento = QStringLiteral("DOCUMENTO");
const QString kCredorInvalido = QStringLiteral("CREDOR_INVALIDO");
const QString kCpf = QStringLiteral("AG_CPF");
const QString kHistorico = QStringLiteral("HISTORICO");
const QString kSubElemento = QStringLiteral("SUBELEMENTO");
const QString kSubInformado = QStringLiteral("SUB_INFORMADO");
const QString kSubInvalido = QStringLiteral("SUB_INVALIDO");
// `kSim` is the one value sim() reads as true. simOuNao() writes it for true and an empty QString
// for false.
const QString kSim = QStringLiteral("S");

// True only when the value stored under `nome` by `r.define` equals "S". Any other text counts as
// false.
bool sim(const Registro& r, const QString& nome)
{
    return r.calculado(nome) == kSim;
}

QString simOuNao(bool v)
{
    return v ? kSim : QString();
}

// The derivations both files share, for the row's unit and day.
void deriva(Registro& r, const VarianteEmpenho& v, const QDate& diaDoOrdenador, bool unidadeValida)
{
    // The licitation modality is worked out first because the process number stored under PROCESSO
    // depends on it. Every value is stored with `r.define`, and the checks and fields read it back
    // by the same name.
    const QString modalidade = modalidadeLicitacao(r["LICIT"], v);
    r.define(kLicitacao, modalidade);
    r.define(kProcesso, processoNoRegistro(numeroProcesso(r["NUMLIC"]), modalidade));
    r.define(kTipoEmpenho, tipoEmpenho(r["TPEM"], v));
    // When the unit is not valid, neither DOCUMENTO nor CREDOR_INVALIDO is defined for the row. In
    // file 24, the checks that read them are gated by the unit test for this reason.
    if (unidadeValida) {
        // The creditor's document is derived from the full element code (category, group, modality
        // and element), the creditor's INSMF and CODIF, and the working year as an integer.
        const DocumentoCredor d = documentoCredor(codigoElemento(r["CATEGORIA"], r["GRUPO"], r["MODALIDADE"], r["ELEMENTO"]),
                                                  r["INSMF"], r["CODIF"], r.ctx().ANO.toInt(), v);
        r.define(kDocumento, d.documento);
        r.define(kCredorInvalido, simOuNao(d.invalido));
    }
    const Consulta& c = consulta(r);
    // The officer's CPF is looked up for the row's unit on the given day. File 14 passes the
    // commitment's date; file 24 passes the first day of the period.
    r.define(kCpf, c.ordenadores.cpf(r["UNIDADE"], diaDoOrdenador));
    r.define(kHistorico, historico(r["PRODU"], v));
    // When the list is absent, subElemento receives nullptr rather than a pointer into the
    // optional.
    const SubElemento s = subElemento(r["ELEMENTO"], r["DESDOBRO"], c.subElementos ? &*c.subElementos : nullptr, v);
    r.define(kSubElemento, s.valor);
    r.define(kSubInformado, s.informado);
    r.define(kSubInvalido, simOuNao(s.invalido));
}

// A blank element is never flagged. Any other trimmed code must appear in `ctx.elementosDespesa`.
// Unlike verificacaoElemento in the budget files, "00" is checked against the list like any other
// code.
bool elementoInvalido(const Registro& r)
{
    const QString e = Trim(r["ELEMENTO"]);
    return !e.isEmpty() && !r.ctx().elementosDespesa.contains(e);
}

QString textoSubElemento(const Registro& r)
{
    // The message shows the full element code, and in parentheses the sub-element as informed in
    // the commitment, read back from SUB_INFORMADO.
    return QStringLiteral("SUBELEMENTO INFORMADO NO EMPENHO - [%1 (%2) ] NÃO É VÁLIDO")
        .arg(codigoElemento(r["CATEGORIA"], r["GRUPO"], r["MODALIDADE"], r["ELEMENTO"]), r.calculado(kSubInformado));
}

const char* const kSolucaoElemento =
    "INFORME NO MODULO CONTAS MENU DESPESA > \"EMPENHOS\", ALTERE E CORRIJA O ELEMENTO DE DESPESA";
const char* const kSolucaoCredor = "INFORME NO MODULO CONTAS MENU CADASTROS AUXILIARES, 3-FORNECEDORES";
const char* const kErroOrdenador = "UNIDADE ORÇ. SEM ORDENADOR DE DESPESA";
const char* const kSolucaoOrdenador =
    "INFORME NESSE MÓDULO NO MENU \"CADASTROS AUXILIARES\"> \"CADASTRO DE ORDENADORES DE DESPESA\"";
const char* const kSolucaoEmpenho = "INFORME NO MODULO CONTAS MENU \"DESPESA\", 1-EMPENHOS";
const char* const kHistorioCurto = "HISTÓRIO MENOR QUE 50 CARACTERES";

// A field that sends, at width `largura`, the value aoLer stored under `nome`.
Campo campoCalculado(const QString& nome, int largura)
{
    return {nome, largura, [nome](const Registro& r) { return r.calculado(nome); }};
}

// Same as campoCalculado, but the stored value passes through FormataCodigo at the field's width.
// File 14 and file 24 use it for the licitation modality.
Campo campoCalculadoCodigo(const QString& nome, int largura)
{
    return {nome, largura, [nome, largura](const Registro& r) { return FormataCodigo(r.calculado(nome), largura); }, true, true};
}

// The classification of the budget line, as files 5 and 12 send it.
QList<Campo> camposClassificacao()
{
    // The fields come in this order: unit zero-filled to 10, function 2, subfunction 3, programme
    // 4, project or activity 6, action type 1, a zeros field, category 1, group 1, modality 2. The
    // link code is not part of it, unlike camposLinhaOrcamentaria.
    return {
        campoZerosEsquerda("UNIDADE", 10), campoCodigo("FUNCAO", 2), campoCodigo("SUBFUNCAO", 3),
        campoCodigo("PROGRAMA", 4),        campoCodigo("PROJATIV", 6), campoCodigo("TIPO_ACAO", 1),
        campoZeros(),                      campoCodigo("CATEGORIA", 1), campoCodigo("GRUPO", 1),
        campoCodigo("MODALIDADE", 2),
    };
}

// In both queries, alias E is TABPROJATIV. TIPO 1 gives 1, 2 gives 2, 3 or 4 give 9, and any other
// value gives NULL. File 24 LEFT JOINs E, so a project missing from the table also yields NULL.
const char* const kTipoAcao =
    "CASE WHEN E.TIPO = '1' THEN '1' WHEN E.TIPO = '2' THEN '2' WHEN E.TIPO IN (3, 4) THEN '9' ELSE NULL END AS TIPO_ACAO";

}  // namespace

// File 14 runs in this order: `antes` loads the shared look-ups, `consulta` selects the period's
// commitments, `aoLer` derives each row's values, `verificacoes` report faults and `campos` write
// the line.
Arquivo Empenhos()
{
    Arquivo a(14, QStringLiteral("Empenhos.txt"), QStringLiteral("14. EMPENHOS "), 14, QStringLiteral("EMPENHOS"), 643);
    a.antes = preparaConsulta;
    // The history is the original commitment's (the first row of its number and record).
    a.consulta = [](ContextoGeracao& ctx) {
        // Only first commitments are kept: positive amount, not a reinforcement (REFORCO null or
        // empty), and a budget record (EXTRA 'N'), dated within `ini`..`fim`. The INNER JOINs drop
        // a commitment whose creditor, link or project is missing. The history row H is joined by
        // commitment number and record.
        Sql q;
        q << "SELECT DISTINCT B.CODLO AS UNIDADE, B.FUNCAO, B.SUBFUNCAO, B.PROGRAMA, B.PROJATIV, "
             "A.CATEGORIA, A.GRUPO, A.MODALIDADE, A.ELEMENTO, A.DESDOBRO, B.ELEMENTO AS ELEMENTO_DOTACAO, A.LICIT, "
             "COALESCE(A.PROCLIC, '') AS NUMLIC, A.NEMPG, A.TPEM, A.DATAE, A.VADEM, C.INSMF, C.CODIF, "
             "(A.VINGRUPO || A.VINCODIGO) AS VINCODIGO_TCE, "
          << kTipoAcao
          << ", H.PRODU "
             "FROM DESPES A "
             "INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
             "INNER JOIN DESFOR C ON C.CODIF = A.CODIF "
             "INNER JOIN VINCODIGO V ON V.VINGRUPO = A.VINGRUPO AND V.VINCODIGO = A.VINCODIGO "
             "INNER JOIN TABPROJATIV E ON E.PROJATIV = B.PROJATIV"
          << primeiraDespesa(QStringLiteral("H"), {ChaveDespesa::numero("NEMPG", "A.NEMPG"), ChaveDespesa::numero("FICHA", "A.FICHA")})
          << "LEFT JOIN CADOBRA O ON O.SEQUENCIAL = A.CODOBRA "
             "WHERE A.VADEM > 0 AND (A.REFORCO IS NULL OR A.REFORCO = '') AND B.EXTRA = 'N'"
          << ctx.FILTRO_EMPRESA(QStringLiteral("B.EMPRESA")) << "AND A.DATAE >= " << ctx.ini() << " AND A.DATAE <= " << ctx.fim()
          << " ORDER BY A.NEMPG";
        return q;
    };
    // This uses the file-14 variant, with the commitment's own date for the officer. Every unit is
    // treated as valid, so the creditor document is always derived.
    a.aoLer = [](Registro& r) { deriva(r, varianteEmpenhos(), r.data("DATAE"), true); };
    a.leiturasLimitadas = {{"PRODU", historicoDefinido}};
    const auto nempg = [](const Registro& r) { return VAZIO(r["NEMPG"]); };
    // Each entry gives a condition, the key shown, the message and the solution. The creditor
    // check is keyed by CODIF, the officer check by unit, and the element, history and sub-element
    // checks by commitment number.
    a.verificacoes = {
        {elementoInvalido, [](const Registro& r) { return QStringLiteral("EMPENHO: ") + VAZIO(r["NEMPG"]); },
         QStringLiteral("ELEMENTO DE DESPESA INVÁLIDO"), kSolucaoElemento},
        {[](const Registro& r) { return sim(r, kCredorInvalido); }, [](const Registro& r) { return VAZIO(r["CODIF"]); },
         QStringLiteral("CPF/CNPJ DO CREDOR INVALIDO"), kSolucaoCredor},
        {[](const Registro& r) { return semOrdenador(r.calculado(kCpf)); }, [](const Registro& r) { return VAZIO(r["UNIDADE"]); },
         kErroOrdenador, kSolucaoOrdenador},
        {[](const Registro& r) { return historicoCurto(r.calculado(kHistorico)); }, nempg, kHistorioCurto, kSolucaoEmpenho},
        {[](const Registro& r) { return sim(r, kSubInvalido); }, nempg, textoSubElemento, kSolucaoEmpenho},
    };
    a.campos = {campoZeros(), campoAnoDaData("DATAE")};
    a.campos << camposClassificacao();
    // ELEMENTO_DOTACAO goes through campoElemento, which sends "99" for a blank or "00" element.
    // The commitment's own ELEMENTO is sent again at the end at two digits. The number is 7 wide
    // here and 10 wide in file 24.
    a.campos << QList<Campo>{
        campoElemento("ELEMENTO_DOTACAO"),
        campoCalculado(kSubElemento, 3),
        campoCalculadoCodigo(kLicitacao, 2),
        campoEmpenho("NEMPG", 7),
        campoCalculado(kTipoEmpenho, 1),
        campoData("DATAE"),
        campoValor("VADEM"),
        campoCalculado(kHistorico, 510),
        campoCalculado(kDocumento, 14),
        campoCalculado(kProcesso, 9),
        campoColuna("VINCODIGO_TCE", 6),
        {kCpf, 11, [](const Registro& r) { return cpfOrdenador(r.calculado(kCpf), varianteEmpenhos()); }, true, true},
        campoCodigo("ELEMENTO", 2),
        campoZeros(),
    };
    return a;
}

namespace {

// A unit of the restos that the court takes: neither empty nor one of the "99" units.
bool unidadeRestosValida(const Registro& r)
{
    // Only the "99" prefix is tested. An empty unit returns true here and is reported by the vazio
    // test in file 24's first check instead.
    return !r["UNIDADE"].startsWith(QStringLiteral("99"));
}

QString idRestos(const Registro& r)
{
    // This is the key of most file-24 messages: commitment number and entity, with two spaces
    // before the dash.
    return QStringLiteral("EMPENHO: %1  - ENTIDADE: %2").arg(r["NEMPG"], r["EMPRESA"]);
}

const char* const kSolucaoClassificacao = "INFORME NO MODULO CONTAS MENU DESPESA > \"EMPENHOS\"";
const char* const kSolucaoHistorico =
    "INFORME NO MODULO CONTAS MENU DESPESA > \"EMPENHOS\", ALTERE E CORRIJA O HISTORICO DE DESPESA";

}  // namespace

Arquivo RestosInscritos()
{
    Arquivo a(24, QStringLiteral("RestosInscritos.txt"), QStringLiteral("24. RESTOSINSCRITOS"), 24,
              QStringLiteral("RESTOS INSCRITOS"), 686);
    // Sent in January; the other months' file is empty.
    a.gera = [](const ContextoGeracao& ctx) { return ctx.janeiro(); };
    // File 24 shares the same look-ups as file 14, read once before its rows.
    a.antes = preparaConsulta;
    // The restos at the start of the year by commitment, with the history of the original
    // commitment (the first row of its number and former unit).
    a.consulta = [](ContextoGeracao& ctx) {
        // The rows are the start-of-year balances from CALCULA_APAGAR(ini) on records whose BALCO
        // begins with 3211. They are summed over the 22 non-aggregate columns, and GROUP BY 1 to
        // 22 must grow if a column is added before the sums. CFPRO_ANT is cut by position:
        // "04.122.0001.2001" gives function "04", subfunction "122", programme "0001", project
        // "2001". CATEC_ANT "3.3.90.39.01" gives category "3", group "3", modality "90", element
        // "39", sub-entry "01".
        Sql q;
        q << "SELECT G.*, H.PRODU FROM (SELECT D.CODLO_ANT AS UNIDADE, B.EMPRESA, "
             "SUBSTRING(COALESCE(D.CFPRO_ANT, '') FROM 1 FOR 2) AS FUNCAO, "
             "SUBSTRING(COALESCE(D.CFPRO_ANT, '') FROM 4 FOR 3) AS SUBFUNCAO, "
             "SUBSTRING(COALESCE(D.CFPRO_ANT, '') FROM 8 FOR 4) AS PROGRAMA, "
             "SUBSTRING(COALESCE(D.CFPRO_ANT, '') FROM 13 FOR 4) AS PROJATIV, "
             "E.PROJATIV AS PROJATIV_VALID, "
             "SUBSTRING(COALESCE(D.CATEC_ANT, '') FROM 1 FOR 1) AS CATEGORIA, "
             "SUBSTRING(COALESCE(D.CATEC_ANT, '') FROM 3 FOR 1) AS GRUPO, "
             "SUBSTRING(COALESCE(D.CATEC_ANT, '') FROM 5 FOR 2) AS MODALIDADE, "
             "SUBSTRING(COALESCE(D.CATEC_ANT, '') FROM 8 FOR 2) AS ELEMENTO, "
             "SUBSTRING(COALESCE(D.CATEC_ANT, '') FROM 11 FOR 2) AS DESDOBRO, "
             "D.LICIT, COALESCE(D.PROCLIC, '') AS NUMLIC, D.NEMPG, D.TPEM, D.DATAE, F.INSMF, F.CODIF, "
             "(B.VINGRUPO || B.VINCODIGO) AS VINCODIGO_TCE, D.REFORCO, "
          << kTipoAcao
          << ", 0 AS EMP_REFORCO, SUM(D.VADEM) AS VADEM, SUM(A.PROCESSADO) AS PROCESSADO, "
             "SUM(A.NPROCESSADO) AS NPROCESSADO "
             "FROM CALCULA_APAGAR("
          << ctx.ini()
          << ") A "
             "INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
             "INNER JOIN DESPES D ON D.PKEMP = A.PKEMP "
             "INNER JOIN DESFOR F ON F.CODIF = A.CODIF "
             "INNER JOIN VINCODIGO V ON V.VINGRUPO = B.VINGRUPO AND V.VINCODIGO = B.VINCODIGO "
             "LEFT JOIN TABPROJATIV E ON E.PROJATIV = SUBSTRING(COALESCE(D.CFPRO_ANT, '') FROM 13 FOR 4) "
             "WHERE B.BALCO LIKE '3211%' AND A.VADEM > 0"
          << ctx.FILTRO_EMPRESA(QStringLiteral("B.EMPRESA"))
          << "GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22) G"
          << primeiraDespesa(QStringLiteral("H"), {ChaveDespesa::numero("NEMPG", "G.NEMPG"), ChaveDespesa::texto("CODLO_ANT", "G.UNIDADE")})
          << "ORDER BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22";
        return q;
    };
    // This uses the restos variant, with the period's first day for the officer. The creditor
    // document is derived only for units that do not begin with "99".
    a.aoLer = [](Registro& r) { deriva(r, varianteRestos(), r.ctx().dataIni(), unidadeRestosValida(r)); };
    a.leiturasLimitadas = {{"PRODU", historicoDefinido}};
    // Wraps a check so that it fires only when the unit passes unidadeRestosValida. A "99" row
    // then gets only the unit error, and checks that read CREDOR_INVALIDO never see a row where
    // deriva left it undefined.
    const auto classificacao = [](bool (*falha)(const Registro&)) {
        return [falha](const Registro& r) { return unidadeRestosValida(r) && falha(r); };
    };
    // The element, history and sub-element checks are not gated by the unit. A blank history gets
    // only the mandatory message, because the short-history check requires a non-empty one.
    a.verificacoes = {
        {[](const Registro& r) { return vazio(r["UNIDADE"]) || !unidadeRestosValida(r); },
         [](const Registro& r) {
             // For an empty unit, the number goes through VAZIO. Otherwise the key is idRestos.
             return vazio(r["UNIDADE"]) ? QStringLiteral("EMPENHO: %1  - ENTIDADE: %2").arg(VAZIO(r["NEMPG"]), r["EMPRESA"]) : idRestos(r);
         },
         QStringLiteral("EMPENHO/ENTIDADE - UNIDADE ORÇAMENTÁRIA INVÁLIDA"),
         QStringLiteral("INFORME NO MODULO CONTAS MENU DESPESA > \"EMPENHOS\", ALTERE E CORRIJA A UNIDADE ORÇAMENTÁRIA")},
        {classificacao([](const Registro& r) {
             // The check fails when any one of the four classification parts cut from CFPRO_ANT is
             // blank.
             return vazio(r["FUNCAO"]) || vazio(r["SUBFUNCAO"]) || vazio(r["PROGRAMA"]) || vazio(r["PROJATIV"]);
         }),
         idRestos, QStringLiteral("EMPENHO - FUNCAO, SUB, PROG,PROJATIV IVALIDO"), kSolucaoClassificacao},
        {classificacao([](const Registro& r) { return r.isNull("PROJATIV_VALID") && !vazio(r["PROJATIV"]); }), idRestos,
         [](const Registro& r) { return QStringLiteral("EMPENHO - PROJETO ATIVIDADE INVALIDO(%1)").arg(r["PROJATIV"]); },
         kSolucaoClassificacao},
        {classificacao([](const Registro& r) { return r.isNull("PROJATIV_VALID") && vazio(r["PROJATIV"]); }), idRestos,
         QStringLiteral("EMPENHO - PROJETO ATIVIDADE NAO PODE SER VAZIO"), kSolucaoClassificacao},
        {elementoInvalido, idRestos, QStringLiteral("ELEMENTO DE DESPESA INVÁLIDO"), kSolucaoElemento},
        {classificacao([](const Registro& r) { return sim(r, kCredorInvalido); }), [](const Registro& r) { return r["CODIF"]; },
         QStringLiteral("CPF/CNPJ CREDOR INVALIDO"), kSolucaoCredor},
        {classificacao([](const Registro& r) { return semOrdenador(r.calculado(kCpf)); }),
         [](const Registro& r) { return r["UNIDADE"]; }, kErroOrdenador, kSolucaoOrdenador},
        {[](const Registro& r) { return r.calculado(kHistorico).isEmpty(); }, idRestos,
         QStringLiteral("HISTÓRICO É DE PREENCHIMENTO OBRIGATÓRIO"), kSolucaoHistorico},
        {[](const Registro& r) { return !r.calculado(kHistorico).isEmpty() && historicoCurto(r.calculado(kHistorico)); }, idRestos,
         kHistorioCurto, kSolucaoHistorico},
        {[](const Registro& r) { return sim(r, kSubInvalido); }, [](const Registro& r) { return r["NEMPG"]; }, textoSubElemento,
         kSolucaoEmpenho},
    };
    // The layout differs from file 14 in four places: the commitment's ELEMENTO stands where file
    // 14 has the appropriation's, the number is 10 wide, PROCESSADO and NPROCESSADO follow the
    // link, and the process and a fixed eight-zero field come after the CPF.
    a.campos = {campoZeros(), campoAnoDaData("DATAE")};
    a.campos << camposClassificacao();
    a.campos << QList<Campo>{
        campoCodigo("ELEMENTO", 2),
        campoCalculado(kSubElemento, 3),
        campoCalculadoCodigo(kLicitacao, 2),
        campoEmpenho("NEMPG", 10),
        campoCalculado(kTipoEmpenho, 1),
        campoData("DATAE"),
        campoValor("VADEM"),
        campoCalculado(kHistorico, 510),
        campoCalculado(kDocumento, 14),
        campoColuna("VINCODIGO_TCE", 6),
        campoValor("PROCESSADO"),
        campoValor("NPROCESSADO"),
        {kCpf, 11, [](const Registro& r) { return cpfOrdenador(r.calculado(kCpf), varianteRestos()); }, true, true},
        campoCalculado(kProcesso, 9),
        campoCodigo("ELEMENTO", 2),
        {QStringLiteral("zeros"), 8, [](const Registro&) { return QStringLiteral("00000000"); }},
        campoZeros(),
    };
    return a;
}

}  // namespace sagres
