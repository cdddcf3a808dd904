// The supplier gathering (SAGRES_FORNECEDOR) and the suppliers file (32).
//
// Everything runs in the file's transaction: the January emptying, each reference's delete
// and its inserts commit with the file or not at all. A refused insert is undone alone (a
// failed statement leaves the transaction's other work in place), logged, and the
// gathering goes on.

#include "sagres/Fornecedores.h"

#include "base/Documentos.h"
#include "errors/Erros.h"
#include "sagres/Arquivos.h"
#include "base/FuncoesTce.h"
#include "base/TrataErrosBanco.h"
#include "sagres/Gerador.h"
#include "sagres/LogErros.h"

#include <QSet>

#include <utility>

namespace sagres {

using namespace tce;

namespace {

const int kSeq = 32;
const QString kTipo = QStringLiteral("FORNECEDORES");
const QString kSolucao = QStringLiteral("INFORME NO MODULO CONTAS MENU CADASTROS AUXILIARES, 3-FORNECEDORES");
const QString kCodigoFolha = QStringLiteral("0");  // the payroll's internal creditor

// The columns both halves of the creditors' query give; the city and state default to the
// client's.
const char* const kColunas =
    "SELECT DISTINCT A.INSMF, A.NOME, A.CODIF, A.ENDER, A.NUMERO, A.BAIRRO, A.CEP, A.TELEF, "
    "COALESCE(A.CEPCI, (SELECT FIRST 1 CADCLI.CID FROM CADCLI)) AS CEPCI, "
    "COALESCE(A.UF, (SELECT FIRST 1 CADCLI.EST FROM CADCLI)) AS UF ";

// Personnel commitments keep the first half to the creditors of types '01' and '02'. The
// sub-query does not look at the creditor's own commitments: when the year holds any
// personnel commitment (the usual case), it keeps only those types.
const char* const kPessoal =
    "AND ((NOT EXISTS( SELECT DESPES.NEMPG FROM DESPES INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA "
    "WHERE (DESPES.VADEM <> 0) AND ((DESDIS.EXTRA = 'N') OR (DESDIS.BALCO LIKE '3211%')) AND ("
    "((DESPES.CATEGORIA = '3') AND (DESPES.GRUPO = '1') AND (DESPES.ELEMENTO IN ('01','03','04','05','10','11','16','92'))) OR "
    "((DESPES.CATEGORIA = '3') AND (DESPES.GRUPO = '3') AND (DESPES.ELEMENTO IN ('18','46','48'))) OR "
    "((SUBSTRING(DESPES.CATEC_ANT FROM 1 FOR 1) = '3') AND (SUBSTRING(DESPES.CATEC_ANT FROM 3 FOR 1) = '1') AND "
    "(SUBSTRING(DESPES.CATEC_ANT FROM 8 FOR 2) IN ('01','03','04','05','10','11','16','92'))) OR "
    "((SUBSTRING(DESPES.CATEC_ANT FROM 1 FOR 1) = '3') AND (SUBSTRING(DESPES.CATEC_ANT FROM 3 FOR 1) = '3') AND "
    "(SUBSTRING(DESPES.CATEC_ANT FROM 8 FOR 2) IN ('18','46','48')))))) "
    "OR (A.CODTIP in ('01','02'))) ";

// The creditors of a period: with commitments of the year up to its end, or named by the
// journal in it, of the run's entities.
Sql credores(const ContextoGeracao& ctx, const QDate& inicio, const QDate& fim)
{
    Sql q;
    q << kColunas
      << "FROM DESFOR A INNER JOIN DESPES E ON E.CODIF = A.CODIF INNER JOIN DESDIS D ON D.FICHA = E.FICHA "
         "WHERE (E.DATAE <= "
      << Sql::valor(fim) << ") AND ((D.EXTRA = 'N') OR (D.BALCO LIKE '3211%')) AND (E.VADEM <> 0) " << kPessoal
      << ctx.FILTRO_EMPRESA(QStringLiteral("D.EMPRESA")) << "UNION " << kColunas
      << "FROM DESFOR A INNER JOIN CONDIA_TCE E ON E.FORN_IDENT = A.AUDESP_NUMERO "
         "WHERE (E.DATAE >= "
      << Sql::valor(inicio) << " AND E.DATAE <= " << Sql::valor(fim)
      << ") AND ((NOT A.INSMF IS NULL) and (A.INSMF <> '')) " << ctx.FILTRO_EMPRESA(QStringLiteral("E.UG"));
    return q;
}

// The days whose creditors a reference gathers: the run's period for its own reference,
// else the whole month named.
std::pair<QDate, QDate> periodo(const ContextoGeracao& ctx, const QString& REFERENCIA)
{
    if (REFERENCIA == referenciaFornecedores(ctx)) return {ctx.dataIni(), ctx.dataFim()};
    const QDate inicio = QDate::fromString(QStringLiteral("01.") + REFERENCIA, QStringLiteral("dd.MM.yyyy"));
    if (!inicio.isValid() || REFERENCIA.size() != 7)
        throw app::Erro(QStringLiteral("Referência dos fornecedores inválida: %1").arg(REFERENCIA));
    return {inicio, inicio.addMonths(1).addDays(-1)};
}

// Every accounting entity must be registered as a creditor, and no two creditors may share
// a document (but the blank "00.000.000/0000-00").
void verificaCadastro(Execucao& e)
{
    fb::Transaction& tr = e.tr();
    // NOT EXISTS rather than NOT IN: a city hall or chamber without a CGC would otherwise
    // leave every other entity unchecked.
    fb::Cursor c = tr.query(QStringLiteral(
        "SELECT E.CGC, E.NOME FROM TABEMPRESA E WHERE E.TIPO IN (1,2) UNION "
        "SELECT E.CGC, E.NOME FROM TABEMPRESA E WHERE E.CGC IS NOT NULL "
        "AND NOT EXISTS (SELECT 1 FROM TABEMPRESA J WHERE J.TIPO IN (1,2) AND J.CGC = E.CGC)"));
    while (c.next()) {
        const QString cgc = c["CGC"].toString();
        const std::optional<fb::Row> n = e.consultaLinha(
            QStringLiteral("SELECT COUNT(*) EXISTE FROM DESFOR WHERE DESFOR.AUDESP_NUMERO = ?"), {SoNumeros(cgc)});
        if (n && (*n)["EXISTE"].toInt64() > 0) continue;
        e.erro(kSeq, kTipo, VAZIO(cgc), QStringLiteral("FORNECEDOR NÃO CADASTRADO [") + c["NOME"].toString() + u']',
               QStringLiteral("FAÇA O CADASTRO NO MODULO CONTAS MENU CADASTROS AUXILIARES, 3-FORNECEDORES"));
    }
    c.close();

    c = tr.query(QStringLiteral("SELECT     A.INSMF, COUNT(*) FROM DESFOR A WHERE NOT A.INSMF IS NULL GROUP BY A.INSMF "
                                "HAVING COUNT(*) > 1 ORDER BY 2"));
    while (c.next()) {
        const QString insmf = c["INSMF"].toString();
        if (insmf == u"00.000.000/0000-00") continue;
        e.erro(kSeq, kTipo, VAZIO(insmf), QStringLiteral("FORNECEDOR EM DUPLICIDADE"),
               QStringLiteral("INFORME NESSE MESMO MÓDULO EM UTILITÁRIOS > ACERTA CADASTRO DUPLICADOS"));
    }
    c.close();
}

// The checks of one creditor; the first error of a creditor is the one its code keeps.
void verificaCredor(Execucao& e, const fb::Row& r, const DocumentoFornecedor& doc)
{
    const QString codif = r["CODIF"].toString();
    const QString insmf = r["INSMF"].toString();
    auto erro = [&](const QString& texto) { e.erro(kSeq, kTipo, codif, texto, kSolucao); };
    const QString documentoInvalido = QStringLiteral("CPF/CNPJ DO FORNECEDOR INVALIDO");
    if (vazio(insmf))
        erro(documentoInvalido);
    else if (vazio(r["NOME"].toString()))
        erro(QStringLiteral("NOME DO FORNECEDOR INVALIDO"));
    else if (insmf.size() < 14)
        erro(documentoInvalido);

    // Without a city or state: the creditor's register, or for the payroll's creditor the
    // client's (the query's default).
    auto local = [&](const char* coluna, const QString& texto) {
        if (!vazio(r[coluna].toString())) return;
        if (codif != kCodigoFolha)
            erro(texto);
        else
            e.erro(kSeq, kTipo, QStringLiteral("FOLHA (INTERNO)"), texto,
                   QStringLiteral("*INFORME NO MODULO CONTAS MENU PARAMETROS 5-SISTEMA >> 2-INFORMAÇÕES DA ENTIDADE"));
    };
    local("CEPCI", QStringLiteral("CIDADE DO FORNECEDOR INVALIDO"));
    local("UF", QStringLiteral("UF DO FORNECEDOR INVALIDO"));

    if (doc.digitosInvalidos) erro(documentoInvalido);
}

const QString kInsere = QStringLiteral(
    "INSERT INTO SAGRES_FORNECEDOR (CPFCNPJ, REF, NOME, ENDERECO, NUMERO, BAIRRO, CEP, FONE, TIPO, UF, CIDADE) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");

}  // namespace

DocumentoFornecedor documentoFornecedor(const QString& INSMF, const QString& CODIF)
{
    DocumentoFornecedor d;
    d.TIPO = INSMF.size() == 14 ? QStringLiteral("1") : QStringLiteral("2");
    if (CODIF != kCodigoFolha) {
        const QString digitos = SoNumeros(Trim(INSMF));
        if (d.TIPO == u"1")
            d.digitosInvalidos = !funcoes::CpfValido(digitos);
        else if (INSMF.size() == 18)
            d.digitosInvalidos = !funcoes::CnpjValido(digitos);
    }
    if (LimpaTexto(INSMF).isEmpty()) {
        d.TIPO = QStringLiteral("3");
        d.chave = FormataCodigo(LimpaTexto(CODIF), 14);
    } else {
        d.chave = FormataCodigo(INSMF, d.TIPO == u"1" ? 11 : 14);
    }
    return d;
}

QString referenciaFornecedores(const ContextoGeracao& ctx)
{
    return ctx.DtFim.toString(QStringLiteral("MM.yyyy"));
}

void GRAVA_Fornecedores(Execucao& e, const QString& REFERENCIA)
{
    ContextoGeracao& ctx = e.ctx();
    fb::Transaction& tr = e.tr();
    const auto [inicio, fim] = periodo(ctx, REFERENCIA);
    e.titulo(QStringLiteral("10. GRAVANDO ... FORNECEDORES"));

    tr.execute(QStringLiteral("DELETE FROM SAGRES_FORNECEDOR WHERE REF = ?"), {REFERENCIA});
    verificaCadastro(e);

    const Sql q = credores(ctx, inicio, fim);
    fb::Cursor c = tr.query(q.texto(), q.parametros());
    if (!c.next()) return;
    ctx.ARQUIVOEXPORTAR = true;
    e.progresso(0);

    // The creditors every other reference of the year already sent.
    QSet<QString> enviados;
    {
        fb::Cursor k = tr.query(QStringLiteral("SELECT CPFCNPJ FROM SAGRES_FORNECEDOR"));
        while (k.next()) enviados.insert(Trim(k[0].toString()));
    }
    fb::Statement insere = tr.prepare(kInsere);
    qint64 feitos = 0;
    do {
        const fb::Row& r = c.row();
        const QString insmf = r["INSMF"].toString();
        const DocumentoFornecedor doc = documentoFornecedor(insmf, r["CODIF"].toString());
        verificaCredor(e, r, doc);

        if (!enviados.contains(doc.chave)) {
            enviados.insert(doc.chave);
            try {
                insere.execute({doc.chave, REFERENCIA, LimpaTexto(r["NOME"].toString()), r["ENDER"], r["NUMERO"], r["BAIRRO"],
                                r["CEP"], r["TELEF"], doc.TIPO, LimpaTexto(r["UF"].toString()),
                                LimpaTexto(r["CEPCI"].toString())});
            } catch (const fb::Error& erro) {
                if (erro.isConnectionLost()) throw;
                e.erro(kSeq, kTipo, doc.chave, QStringLiteral("FORNECEDOR NÃO GRAVADO"), app::TextoErroBancoEmLinha(erro));
            }
        }
        e.progresso(++feitos);
        e.processaEventos();
    } while (c.next());
    c.close();
    e.processaEventos();
}

Arquivo Fornecedores()
{
    Arquivo a(32, QStringLiteral("Fornecedores.txt"), QStringLiteral("32. FORNECEDORES"), kSeq, kTipo, 169);
    // The table holds the current year only: January starts it afresh. A reference after
    // January first has January's creditors gathered when January has none, so that they
    // count as sent there; then the reference's own.
    a.antes = [](Execucao& e) {
        ContextoGeracao& ctx = e.ctx();
        fb::Transaction& tr = e.tr();
        if (ctx.janeiro()) tr.execute(QStringLiteral("DELETE FROM SAGRES_FORNECEDOR"));
        const QString janeiro = QStringLiteral("01.") + ctx.ANO;
        const QString referencia = referenciaFornecedores(ctx);
        bool janeiroReunido = false;
        if (tr.queryValue(QStringLiteral("SELECT count(*) AS TOT FROM SAGRES_FORNECEDOR WHERE REF = ?"), {janeiro}).toInt64() == 0) {
            GRAVA_Fornecedores(e, janeiro);
            janeiroReunido = true;
        }
        // In January that was the reference itself: gathering it again would give the same rows.
        if (!(janeiroReunido && referencia == janeiro)) GRAVA_Fornecedores(e, referencia);
        e.titulo(e.arquivo().titulo);
    };
    a.consulta = [](ContextoGeracao& ctx) {
        Sql q("SELECT * FROM SAGRES_FORNECEDOR WHERE REF = ");
        q << Sql::valor(referenciaFornecedores(ctx)) << " ORDER BY CPFCNPJ";
        return q;
    };
    a.campos = {
        campoZeros(),
        {QStringLiteral("CPFCNPJ"), 14, [](const Registro& r) { return FormataCodigo(LimpaTexto(r["CPFCNPJ"]), 14); }},
        campoTexto("NOME", 80),
        campoColuna("TIPO", 1),
        campoTexto("UF", 2),
        campoTexto("CIDADE", 60),
        campoZeros(),
    };
    return a;
}

}  // namespace sagres
