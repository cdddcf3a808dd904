// The chart and bank-account files: the court's chart of accounts with the level and
// superior account of each account (6), the bank accounts registered in the month (7) and
// the revenue codes with the court's codes they come from (8).

#include "sagres/ArquivosContas.h"

#include "sagres/Arquivos.h"
#include "base/FuncoesTce.h"
#include "sagres/Gerador.h"
#include "sagres/LogErros.h"

#include <algorithm>

namespace sagres {

using namespace tce;

// Works out an account's level and superior account from its digits. Only the first nine digits
// count, padded with zeros on the right, so an empty string becomes nine zeros. Example:
// "103000000" has zeros in positions 4 to 9, which gives level 3 with superior "10" followed by
// seven zeros; position 2 is zero, so the level ends at 2. Nine zeros reach level 1, and the zero
// first digit then drops it to 0.
NivelConta nivelConta(const QString& digitos)
{
    const QString d = Copy(digitos, 1, 9).leftJustified(9, u'0');
    // Positions `de` to 9 hold only zeros.
    auto zerosDesde = [&d](int de) { return d.mid(de - 1).count(u'0') == 10 - de; };
    auto zeros = [](int n) { return QString(n, u'0'); };
    NivelConta n;
    // A digit other than zero in position 8 or 9 gives level 7 before any zero test. Otherwise the
    // branches test ever shorter all-zero tails, and the first tail that holds only zeros picks
    // the level.
    if (Copy(d, 8, 2) != u"00") {
        n = {7, Trim(Copy(d, 1, 7)) + zeros(2)};
    } else if (zerosDesde(2)) {
        n = {1, zeros(10)};
    } else if (zerosDesde(3)) {
        n = {2, Copy(d, 1, 1) + zeros(8)};
    } else if (zerosDesde(4)) {
        n = {3, Copy(d, 1, 2) + zeros(7)};
    } else if (zerosDesde(5)) {
        n = {4, Copy(d, 1, 3) + zeros(6)};
    } else if (zerosDesde(6)) {
        n = {5, Copy(d, 1, 4) + zeros(6)};
    } else {
        n = {6, Copy(d, 1, 5) + zeros(4)};
    }
    // A level whose last digit of its own is a zero is the level above it.
    const int calculado = n.nivel;
    auto digito = [&d](int posicao) { return d.at(posicao - 1); };
    // Each adjustment lowers the level by one at most and leaves the superior as the branch set
    // it. Level 6 also drops to 5 when position 4 is zero, even if position 5 is not.
    if (calculado <= 6 && digito(std::max(calculado - 1, 1)) == u'0') n.nivel = calculado - 1;
    if (calculado == 6 && digito(4) == u'0') n.nivel = 5;
    if (calculado == 7 && digito(5) == u'0') n.nivel = 6;
    return n;
}

// File 7 uses this one key both for the written CONTA field and for its length check, so the check
// tests exactly the string that is written.
QString chaveContaBancaria(const QString& conta)
{
    return FormataCodigo(FormataConta(conta), 12);
}

namespace {

// What file 6 works out of an account, for its fields.
const QString kDigitos = QStringLiteral("D");
const QString kNivel = QStringLiteral("NIVEL");
const QString kSuperior = QStringLiteral("SUPERIOR");
const QString kDescricao = QStringLiteral("DESCRICAO");

// Runs as the file's aoLer step and stores the digits, level, superior and description on the
// record. The fields built with calculado read these values back, so they depend on this step
// having defined them. An empty description becomes a placeholder, and a long one is cut to 200
// characters.
void aoLerConta(Registro& r)
{
    const QString d = SoNumeros(RemoveEnter(LimpaTexto(r["BALCO"])));
    const NivelConta n = nivelConta(d);
    QString f = Copy(LimpaTexto(RemoveEnter(r["FUNCAO"])), 1, 200);
    if (f.isEmpty()) f = QStringLiteral("SEM DESCRIÇÃO INFORMADA");
    r.define(kDigitos, d);
    r.define(kNivel, QString::number(n.nivel));
    r.define(kSuperior, n.superior);
    r.define(kDescricao, RemoveEnter(LimpaTexto(f)));
}

// Builds a field of the given width from a value that aoLerConta stored on the record, passed
// through `forma`. The name is captured by value, so the lambda does not depend on the caller's
// string.
Campo calculado(const QString& nome, int largura, std::function<QString(const QString&)> forma)
{
    return {nome, largura, [nome, forma](const Registro& r) { return forma(r.calculado(nome)); }};
}

// Writes a stored value unchanged, for the description fields of widths 120 and 200.
QString comoLido(const QString& v)
{
    return v;
}

}  // namespace

Arquivo ElencoContas()
{
    Arquivo a(6, QStringLiteral("ElencoContas.txt"), QStringLiteral("6. ELENCO CONTA CONTABIL"), 6,
              QStringLiteral("ELENCO CONTA CONTABIL"), 472);
    // The chart is written only when ctx.chElenco is set.
    a.gera = [](const ContextoGeracao& ctx) { return ctx.chElenco; };
    a.aguarde = true;
    // In the query, nature D gives 0, C gives 1 and anything else gives 2. Type 'A' is bookkept
    // ('S'). Group O gives system 1, C gives 4, and every other group gives 3. The second
    // character of ESPECIFIC is used, or '99' when it is null or empty.
    a.consulta = [](ContextoGeracao&) {
        return Sql(
            "SELECT CONPLA_TCE.BALCO, CONPLA_TCE.TITCO, "
            "CASE CONPLA_TCE.D_C WHEN 'D' THEN '0' WHEN 'C' THEN '1' ELSE '2' END AS NATUREZA, "
            "CASE CONPLA_TCE.TIPO WHEN 'A' THEN 'S' ELSE 'N' END AS ESCRITURACAO, "
            "CONPLA_TCE.FUNCAO, "
            "CASE CONPLA_TCE.GRUPO WHEN 'O' THEN '1' WHEN 'C' THEN '4' WHEN 'P' THEN '3' ELSE '3' END AS SISTEMA, "
            "CASE WHEN CONPLA_TCE.ESPECIFIC IS NULL OR SUBSTRING(CONPLA_TCE.ESPECIFIC FROM 2 FOR 1) = '' "
            "THEN '99' ELSE SUBSTRING(CONPLA_TCE.ESPECIFIC FROM 2 FOR 1) END AS ESPECIFIC "
            "FROM CONPLA_TCE ORDER BY 1");
    };
    a.aoLer = aoLerConta;
    // An account that fails is left out whole, and the user is told which.
    a.guarda = [](const Registro& r) { return QStringLiteral("Erro na Conta: ") + r["BALCO"]; };
    // The stored digits feed three fields: the full code padded to 20, its first 8 digits, and its
    // first digit. The description is written twice, at two widths.
    a.campos = {
        campoZeros(),
        campoAno(),
        calculado(kDigitos, 20, [](const QString& d) { return ZerosDireita(d, 20); }),
        {QStringLiteral("TITCO"), 80, [](const Registro& r) { return RemoveEnter(LimpaTexto(r["TITCO"])); }},
        calculado(kDigitos, 8, [](const QString& d) { return Copy(d, 1, 8); }),
        calculado(kDescricao, 120, comoLido),
        campoColuna("NATUREZA", 1),
        calculado(kDescricao, 200, comoLido),
        campoColuna("ESCRITURACAO", 1),
        campoColuna("SISTEMA", 1),
        calculado(kDigitos, 1, [](const QString& d) { return Copy(d, 1, 1); }),  // the class
        calculado(kSuperior, 20, [](const QString& s) { return ZerosDireita(s, 20); }),
        calculado(kNivel, 2, [](const QString& n) { return FormataCodigo(n, 2); }),
        campoCodigo("ESPECIFIC", 2),
        campoZeros(),
    };
    return a;
}

namespace {

const char* const kSolucaoConta = "INFORME NO MODULO CONTAS MENU CONTAS CORRENTES, MANUTENCAO";

QString idConta(const Registro& r)
{
    return VAZIO(r["CONTA"]);
}

QString idContaEntidade(const Registro& r)
{
    return VAZIO(r["CONTA"]) + QStringLiteral(" ENTIDADE = ") + r["EMPRESA"];
}

}  // namespace

Arquivo CadastroContas()
{
    Arquivo a(7, QStringLiteral("CadastroContas.txt"), QStringLiteral("7. CADASTRO DE CONTA BANCÁRIA"), 7,
              QStringLiteral("CADASTRO DE CONTA BANCARIA"), 120);
    // The accounts registered in the month; in January every account (the run stamps them
    // all with 1 January, which it commits only when it ends: the writers do not see it).
    a.consulta = [](ContextoGeracao& ctx) {
        // The exclusion opens the WHERE clause, so the month filter must be appended after it with
        // " AND (".
        ctx.FILTRA_DATA = Sql(" WHERE DESCON.BALCO_TCE NOT LIKE '111110100%'");
        ctx.FILTRA_DATA << ctx.registradosNoMes(" AND (", "DESCON.DT_INSERIR");
        Sql q("SELECT  DESCON.CONTA, DESCON.BANCO, DESCON.AGENCIA, DESCON.RECUR,  DESCON.BALCO_TCE, DESCON.EMPRESA, "
              "DESCON.CONTAC, DESCON.CLASSPI,  TABEMPRESA.CODAUDESP FROM DESCON "
              "INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = DESCON.EMPRESA ");
        // The entity filter comes last, after the date filter, on the account's entity.
        q << ctx.FILTRA_DATA << ctx.FILTRO_EMPRESA(QStringLiteral("DESCON.EMPRESA"));
        return q;
    };
    const QString solucao = QString::fromUtf8(kSolucaoConta);
    a.verificacoes = {
        {[](const Registro& r) {
             const QString banco = SoNumeros(r["BANCO"]);
             // Fails only when the bank number has digits and all of them are zeros, such as
             // "000". A bank number with no digits passes this check.
             return !banco.isEmpty() && banco.count(u'0') == banco.size() && Copy(r["BALCO_TCE"], 1, 9) != u"111110100";
         },
         idConta, QStringLiteral("NUMERO DO BANCO INVALIDO"), solucao},
        {[](const Registro& r) { return FormataConta(r["CONTA"]).size() < 3; }, idContaEntidade,
         [](const Registro& r) {
             return QStringLiteral("NÚMERO DA CONTA INVALIDO ") + FormataConta(r["CONTA"]) +
                    QStringLiteral("(MENOR QUE 3 CARACTERES), CONSIDERAR NÚMEROS!");
         },
         solucao},
        // The account is written whole (the court's key, by which the run also looks for
        // duplicates): the user sees the record before the court refuses it.
        {[](const Registro& r) { return chaveContaBancaria(r["CONTA"]).size() > 12; }, idContaEntidade,
         QStringLiteral("NÚMERO DA CONTA MAIOR QUE 12 CARACTERES"), solucao},
        {[](const Registro& r) { return vazio(r["AGENCIA"]); }, idConta, QStringLiteral("NUMERO DA AGENCIA INVALIDO"), solucao},
        {[](const Registro& r) { return Trim(r["RECUR"]).size() < 5; }, idConta, QStringLiteral("TITULO DA CONTA INVALIDO"),
         solucao},
        {[](const Registro& r) { return vazio(r["CLASSPI"]); }, idConta, QStringLiteral("CLASSIF. PE NÃO INFORMADA"), solucao},
        {[](const Registro& r) {
             bool numero = false;
             // An empty class is already reported by the check above, so this check tests only a
             // filled class. That class must read as a whole number from 1 to 6, so "7" or "A"
             // fails.
             const int classe = Trim(r["CLASSPI"]).toInt(&numero);
             return !vazio(r["CLASSPI"]) && !(numero && classe >= 1 && classe <= 6);
         },
         idConta, QStringLiteral("CLASSIF. PE INVÁLIDA"), solucao},
    };
    a.campos = {
        campoZeros(),
        {QStringLiteral("CONTA"), 12, [](const Registro& r) { return chaveContaBancaria(r["CONTA"]); }, false},
        campoZerosEsquerda("BANCO", 3),
        {QStringLiteral("AGENCIA"), 6, [](const Registro& r) { return ZerosEsquerda(Trim(FormataAgencia(r["AGENCIA"])), 6); }},
        campoTexto("RECUR", 60),
        campoZerosDireita("BALCO_TCE", 20),
        campoColuna("CLASSPI", 1),
        campoCodigo("CODAUDESP", 6),
        campoZeros(),
    };
    return a;
}

Arquivo RelacionamentoReceitaOrcamentaria()
{
    Arquivo a(8, QStringLiteral("RelacionamentoReceitaOrcamentaria.txt"),
              QStringLiteral("8. RELACIONAMENTO RECEITA ORÇAMENTÁRIA"), 8,
              QStringLiteral("RELACIONAMENTO RECEITA ORÇAMENTÁRIA"), 134);
    a.marcaExportacao = false;
    // "Não Exportar Arquivos Iniciais": the revenue records registered in the month;
    // otherwise the whole revenue table with the deductions.
    a.consulta = [](ContextoGeracao& ctx) {
        // With the initial files left out, only the revenue records registered in the month are
        // sent, joined to their names.
        if (ctx.chINICIAL) {
            // In January every record (stamped with 1 January by the run).
            Sql q("SELECT   R.CODRE,   T.NOMRE,   SUBSTRING(T.CODRE_ORIGEM FROM 1 FOR 10) AS CODRE_ORIGEM "
                  "FROM RECDIS R INNER JOIN RECTAB T ON T.CODRE  = R.CODRE");
            q << ctx.registradosNoMes(" WHERE (", "R.DT_INSERIR");
            return q;
        }
        // The valid revenue codes that do not start with 9 come first. The deductions whose
        // reference starts with 9510 are added, each with its first digit replaced by 9, and UNION
        // drops any rows that repeat.
        return Sql(
            "SELECT R.CODRE, R.NOMRE, SUBSTRING(R.CODRE_ORIGEM FROM 1 FOR 10) AS CODRE_ORIGEM FROM RECTAB R "
            "WHERE R.VALIDO = 'S' AND NOT R.CODRE LIKE '9%' "
            "UNION "
            "SELECT DISTINCT '9' || SUBSTRING(D.CODRE FROM 2 FOR 12), T.NOMRE, D.COD_TCE FROM RECORC_DEDUCOES D "
            "INNER JOIN RECDIS R ON R.FICHA = D.FICHA "
            "INNER JOIN RECTAB T ON T.CODRE  = D.CODRE "
            "WHERE (R.EXTRA = 'N') AND (SUBSTRING(D.CODRE_REF FROM 1 FOR 4) = '9510') AND (T.VALIDO = 'S') "
            "ORDER BY 1");
    };
    // A row whose origin code, reduced to digits, equals this code is left out of the file.
    a.pula = [](const Registro& r) { return Trim(SoNumeros(r["CODRE_ORIGEM"])) == u"73329900"; };
    a.campos = {
        campoZeros(),
        campoDigitos("CODRE", 11),
        {QStringLiteral("NOMRE"), 80,
         [](const Registro& r) {
             // A name of four characters or fewer has seven dots appended before it is cleaned, so
             // "IPTU" is written with trailing dots instead of being sent that short.
             const QString nome = LimpaTexto(r["NOMRE"]);
             return nome.size() > 4 ? nome : LimpaTexto(r["NOMRE"] + QStringLiteral("......."));
         }},
        {QStringLiteral("CODRE_ORIGEM"), 11, [](const Registro& r) { return SoNumeros(r["CODRE_ORIGEM"]); }},
        {QStringLiteral("CONTA"), 20, [](const Registro&) { return ZerosDireita(QStringLiteral("621200000"), 20); }},
        campoZeros(),
    };
    return a;
}

}  // namespace sagres
