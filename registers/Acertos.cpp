/*
 * Backs the repair window and its look-up. Each group is a fixed Definicao: texts, a check, an
 * update and look-up SQL. executa checks the input, binds the entry as the column's type, then
 * checks, updates and commits in one transaction. It reduces every outcome to a Resultado, which
 * mensagem and tituloMensagem turn into the window's box. The remaining functions size the look-up
 * grid and build the DESCON accounts grid that the window edits and saves.
 */
#include "registers/Acertos.h"

#include "registers/Relacionamento.h"

#include <optional>

namespace acertos {

namespace {

// The tab text shared by the four budget groups; Vinculo and Receita have their own.
const QString kOrcamento = QStringLiteral("   ORÇAMENTO   ");

// Each brace list fills Definicao in its field order: name, tab, title, label, empty-entry text,
// not-found text, check, update, numero, look-up caption, base query, condition, column. A field
// added to Definicao must go into the same place in all six lists.
Definicao fazDefinicao(Grupo g)
{
    Definicao d;
    switch (g) {
    case Grupo::Acao:
        d = {QStringLiteral("Acao"), kOrcamento, QStringLiteral(" Acerto de Cadastro de Ação (Orçamento)"), QStringLiteral("Informe a Ação:"),
             QStringLiteral("Digite uma Ação Antes de Executar ..."), QStringLiteral("Ação Não Encontrada, Verifique a Existencia dessa Conta"),
             QStringLiteral("SELECT * FROM TABPROJATIV WHERE PROJATIV = %1"), QStringLiteral("UPDATE TABPROJATIV SET DT_INSERIR = ? WHERE PROJATIV = %1"),
             false, QStringLiteral("Consulta - PROJATIV"),
             QStringLiteral("SELECT DISTINCT TABPROJATIV.PROJATIV, TABPROJATIV.NOME, TABPROJATIV.DT_INSERIR FROM TABPROJATIV "),
             QStringLiteral(" where UPPER(TABPROJATIV.PROJATIV) LIKE "), QStringLiteral("PROJATIV")};
        break;
    case Grupo::Unidade:
        d = {QStringLiteral("Unidade"), kOrcamento, QStringLiteral(" Acerto de Cadastro de Unidades Orçamentárias (Orçamento)"),
             QStringLiteral("Informe a Unidade:"), QStringLiteral("Digite uma Unidade Antes de Executar ..."),
             QStringLiteral("Unidade Não Encontrada, Verifique a Existencia dessa Unidade"), QStringLiteral("SELECT * FROM TABUNIDADE WHERE CODLO = %1"),
             QStringLiteral("UPDATE TABUNIDADE SET DT_INSERIR = ? WHERE CODLO = %1"), false, QStringLiteral("Consulta - CODLO"),
             QStringLiteral("SELECT DISTINCT TABUNIDADE.CODLO AS CODLO, TABUNIDADE.NOME, TABUNIDADE.DT_INSERIR FROM TABUNIDADE LEFT JOIN DESORC ON "
                            "DESORC.CODLO = TABUNIDADE.CODLO"),
             // Qualified: DESORC has a CODLO too, and the server refuses the bare name.
             QStringLiteral(" where UPPER(TABUNIDADE.CODLO) LIKE "), QStringLiteral("CODLO")};
        break;
    case Grupo::Programa:
        d = {QStringLiteral("Programa"), kOrcamento, QStringLiteral(" Acerto de Cadastro de Programas (Orçamento) "),
             QStringLiteral("Informe o Programa:"), QStringLiteral("Digite um Programa Antes de Executar ..."),
             QStringLiteral("Programa Não Encontrada, Verifique a Existencia dessa Conta"),
             QStringLiteral("SELECT A.PROGRAMA, A.NOME FROM TABPROGRAMA A WHERE A.PROGRAMA = %1"),
             QStringLiteral("UPDATE TABPROGRAMA SET DT_INSERIR = ? WHERE PROGRAMA = %1"), false, QStringLiteral("Consulta - PROGRAMA"),
             QStringLiteral("SELECT DISTINCT A.PROGRAMA, A.NOME, B.OBJETIVOS, A.DT_INSERIR  FROM TABPROGRAMA A  LEFT JOIN PPATABPROGRAMAS B ON "
                            "B.PROGRAMA = A.PROGRAMA "),
             QStringLiteral(" where UPPER(A.PROGRAMA) LIKE "), QStringLiteral("PROGRAMA")};
        break;
    case Grupo::Dotacao:
        // Dotacao and Receita are the only groups with numero true, so their ficha is bound as an
        // integer and compared with a plain "?".
        d = {QStringLiteral("Dotacao"), kOrcamento, QStringLiteral(" Acerto de Dotação (Orçamento)"), QStringLiteral("Informe a Ficha:"),
             QStringLiteral("Digite uma Ficha Antes de Executar ..."), QStringLiteral("Ficha Não Encontrada, Verifique a Existencia dessa Ficha"),
             QStringLiteral("SELECT DISTINCT DESDIS.FICHA, DESDIS.CATEC, DESDIS.DT_INSERIR FROM DESDIS  WHERE DESDIS.FICHA = %1"),
             QStringLiteral("UPDATE DESDIS SET DT_INSERIR = ? WHERE FICHA = %1"), true, QStringLiteral("Consulta - CATEC"),
             QStringLiteral("SELECT DISTINCT DESDIS.FICHA, DESDIS.CATEC, DESDIS.DT_INSERIR FROM DESDIS where  (DESDIS.EXTRA = 'N') "),
             QStringLiteral(" AND UPPER(DESDIS.CATEC) LIKE "), QStringLiteral("FICHA")};
        break;
    case Grupo::Vinculo:
        d = {QStringLiteral("Vinculo"), QStringLiteral("   VINCULOS   "), QStringLiteral(" Acerto de Vinculos de Aplicação (Fonte de Recurso)"),
             QStringLiteral("Informe o Vinculo:"), QStringLiteral("Digite um Vinculo Antes de Executar ..."),
             QStringLiteral("Vinculo Não Encontrada, Verifique a Existencia dessa Ficha"),
             QStringLiteral("SELECT V.VINCODIGO AS CODIGO, V.VINCODIGONOME AS DESCRICAO, V.DT_INSERIR FROM VINCODIGO V WHERE V.VINCODIGO = %1"),
             QStringLiteral("UPDATE VINCODIGO SET DT_INSERIR = ? WHERE VINCODIGO = %1"), false, QStringLiteral("Consulta - VINCULO"),
             QStringLiteral("SELECT V.VINCODIGO AS CODIGO, V.VINCODIGONOME AS DESCRICAO, V.DT_INSERIR FROM VINCODIGO V "),
             QStringLiteral(" where UPPER(V.VINCODIGONOME) LIKE "), QStringLiteral("CODIGO")};
        break;
    case Grupo::Receita:
        d = {QStringLiteral("Receita"), QStringLiteral("   RECEITAS   "), QStringLiteral(" Acerto Relacionamento da Receita "), QStringLiteral("Informe a Ficha:"),
             QStringLiteral("Digite uma Ficha Antes de Executar ..."), QStringLiteral("Ficha Não Encontrada, Verifique a Existencia dessa Ficha"),
             QStringLiteral("SELECT DISTINCT RECDIS.FICHA, RECDIS.CODRE, RECDIS.DT_INSERIR FROM RECDIS  WHERE RECDIS.FICHA = %1"),
             QStringLiteral("UPDATE RECDIS SET DT_INSERIR = ? WHERE FICHA = %1"), true, QStringLiteral("Consulta - CATEC"),
             QStringLiteral("SELECT DISTINCT RECDIS.FICHA, RECDIS.CODRE, RECDIS.DT_INSERIR FROM RECDIS "),
             QStringLiteral(" where UPPER(RECDIS.CODRE) LIKE "), QStringLiteral("FICHA")};
        break;
    }
    // A Grupo value outside the six cases would return a Definicao whose strings are all empty.
    return d;
}

// A bound text marker as long as the text: the server would otherwise take it as long as
// the column it is compared with, and refuse a longer one instead of finding nothing.
QString marcaTexto(const QString& texto)
{
    return QStringLiteral("CAST(? AS VARCHAR(%1))").arg(std::max<qsizetype>(1, texto.size()));
}

// The entry as the column compares it: text as typed, or a whole number; nothing for a
// ficha that is not one (no row can have it).
std::optional<fb::Value> chave(const Definicao& d, const QString& entrada)
{
    // A text entry is bound as typed, spaces included. Only the emptiness test in executa trims
    // it.
    if (!d.numero) return fb::Value(entrada);
    bool ok = false;
    // " 42 " becomes 42. "4a" fails toInt and gives nothing, which executa reports as
    // NaoEncontrado without opening a transaction.
    const int n = entrada.trimmed().toInt(&ok);
    if (!ok) return std::nullopt;
    return fb::Value(n);
}

}  // namespace

const Definicao& definicao(Grupo g)
{
    // Built once, in the enum's order, because the enum's value is the index. Reordering Grupo or
    // this list alone would give a group another group's definition.
    static const Definicao defs[] = {fazDefinicao(Grupo::Acao),    fazDefinicao(Grupo::Unidade), fazDefinicao(Grupo::Programa),
                                     fazDefinicao(Grupo::Dotacao), fazDefinicao(Grupo::Vinculo), fazDefinicao(Grupo::Receita)};
    return defs[static_cast<int>(g)];
}

QStringList referencias(const QString& ano)
{
    QStringList r;
    // For ano "2016" this gives "01.2016", "02.2016" … "12.2016". The month is padded to two
    // digits with '0'.
    for (int m = 1; m <= 12; ++m) r << QStringLiteral("%1.%2").arg(m, 2, 10, QLatin1Char('0')).arg(ano);
    return r;
}

QDate dataDaReferencia(const QString& referencia)
{
    // "03.2016" becomes "01.03.2016", the first of March 2016. "13.2016" gives an invalid date.
    return QDate::fromString(QStringLiteral("01.") + referencia.trimmed(), QStringLiteral("dd.MM.yyyy"));
}

Resultado executa(fb::Database& db, Grupo g, const QString& referencia, const QString& entrada)
{
    // The reference is checked before the entry, so when both are empty the box asks for the
    // reference.
    if (referencia.trimmed().isEmpty()) return Resultado::SemReferencia;
    if (entrada.trimmed().isEmpty()) return Resultado::SemEntrada;
    const Definicao& d = definicao(g);
    const QDate data = dataDaReferencia(referencia);
    // A reference that is not a month is Erro, not SemReferencia.
    if (!data.isValid()) return Resultado::Erro;
    const std::optional<fb::Value> k = chave(d, entrada);
    if (!k) return Resultado::NaoEncontrado;
    try {
        fb::Transaction tr = db.startTransaction();
        // The same marker fills %1 in both the check and the update. For the text entry "2001" it
        // is CAST(? AS VARCHAR(4)).
        const QString marca = d.numero ? QStringLiteral("?") : marcaTexto(entrada);
        // With no row found, the function returns before any update, without commit.
        if (!tr.queryRow(d.sqlVerifica.arg(marca), {*k})) return Resultado::NaoEncontrado;
        // The date is bound first and the key second, matching the order of the "?" markers in
        // sqlAtualiza.
        if (tr.execute(d.sqlAtualiza.arg(marca), {data, *k}) == 0) return Resultado::NaoEncontrado;  // rolled back
        tr.commit();
    } catch (const fb::Error&) {
        return Resultado::Erro;
    }
    return Resultado::Efetuado;
}

Resultado colocaTodasContas(fb::Database& db, const QString& referencia)
{
    if (referencia.trimmed().isEmpty()) return Resultado::SemReferencia;
    const QDate data = dataDaReferencia(referencia);
    if (!data.isValid()) return Resultado::Erro;
    try {
        fb::Transaction tr = db.startTransaction();
        // With no WHERE, every row of DESCON and then of CONPLA gets the date. The commit comes
        // after both, so an error in either skips it.
        tr.execute(QStringLiteral("UPDATE DESCON SET DT_INSERIR = ? "), {data});
        tr.execute(QStringLiteral("UPDATE CONPLA SET DT_INSERIR = ? "), {data});
        tr.commit();
    } catch (const fb::Error&) {
        return Resultado::Erro;
    }
    return Resultado::Efetuado;
}

QString mensagem(Grupo g, Resultado r)
{
    switch (r) {
    case Resultado::SemReferencia: return QStringLiteral("Selecione um Referência Antes de Executar ...");
    // SemEntrada and NaoEncontrado are the only results whose text depends on the group.
    case Resultado::SemEntrada: return definicao(g).semEntrada;
    case Resultado::NaoEncontrado: return definicao(g).naoEncontrado;
    case Resultado::Efetuado: return QStringLiteral("Operação Efetuada Com Sucesso!");
    case Resultado::Erro: return QStringLiteral("Ocorreram Alguns Erros, Operação Cancelada");
    }
    // Reached only for a value outside the enum, which gives an empty message.
    return {};
}

QString tituloMensagem(Resultado r)
{
    // The reference and the entry are asked for in plain message windows.
    return r == Resultado::SemReferencia || r == Resultado::SemEntrada ? QStringLiteral("TCE-PE") : kTituloAtencao;
}

QString sqlConsulta(const QString& filtro, const QString& campo, const QString& texto)
{
    // The marker is sized from the bound pattern, not from texto. For "abc" the pattern is
    // "%ABC%", so VARCHAR(5). The statement must be run with parametrosConsulta(texto) as its
    // parameters.
    return texto.isEmpty() ? filtro : filtro + campo + marcaTexto(parametrosConsulta(texto).constFirst().toString());
}

fb::Params parametrosConsulta(const QString& texto)
{
    if (texto.isEmpty()) return {};
    // For "abc" the bound value is "%ABC%"; the text is upper-cased here and not in the SQL.
    return {QStringLiteral("%") + texto.toUpper() + QStringLiteral("%")};
}

DimensoesConsulta DimensionarGrid(const QList<ColunaConsulta>& colunas, const MedidasConsulta& m)
{
    DimensoesConsulta d;
    d.larguraGrade = m.larguraGrade;
    // With no columns the result keeps the grid's width, an empty list and esquerda 0.
    if (colunas.isEmpty()) return d;
    int somaLarguras = 0;
    int somaTamanhos = 0;
    for (const ColunaConsulta& c : colunas) {
        d.larguras << c.larguraTitulo;
        somaLarguras += c.larguraTitulo;
        somaTamanhos += c.tamanho;
    }
    const int n = static_cast<int>(colunas.size());
    // Column lines add 1 per column and the row indicator adds 11 to the width already taken.
    if (m.linhas) somaLarguras += n;
    if (m.indicador) somaLarguras += 11;
    // The spare width goes to each column by its share of the field sizes. With titles 50 and 30,
    // sizes 10 and 30, client 200 and lines on: taken 82, sobra 118. The columns get 50+1180/40=79
    // and 30+3540/40=118. The spare can be negative, which shrinks them.
    const int sobra = m.larguraCliente - somaLarguras;
    for (int i = 0; i < n; ++i) {
        if (somaTamanhos > 0)
            d.larguras[i] += sobra * colunas.at(i).tamanho / somaTamanhos;
        else
            d.larguras[i] = (m.larguraGrade - m.larguraSeisA) / n;
        d.larguras[i] = std::max(d.larguras[i], 1);  // a window narrower than the titles
    }
    // The grid widens by six A's and is centred in the window, then moved left by half the width
    // of two A's.
    d.larguraGrade = m.larguraGrade + m.larguraSeisA;
    d.esquerda = (m.larguraJanela - d.larguraGrade) / 2 - m.larguraDoisA / 2;
    return d;
}

void configuraConta(ClientDataSet& ds, fb::Database& db)
{
    ds.close();
    ds.setDatabase(&db);
    ds.setUpdateTable(QStringLiteral("DESCON"));
    // Declares the accounts grid: DT_INSERIR is editable, CONTA is the read-only key and every
    // other column is read-only.
    ds.setUpdateMode(ClientDataSet::UpdateMode::KeyOnly);
    const auto ro = [](FieldDef f) { return f.asReadOnly(); };
    ds.setFields({FieldDef::date(QStringLiteral("DT_INSERIR")).withCaption(QStringLiteral("DATA")),
                  FieldDef::string(QStringLiteral("CONTA"), 12).asKey().asReadOnly().withCaption(QStringLiteral("CONTA")),
                  ro(FieldDef::string(QStringLiteral("BANCO"), 3).withCaption(QStringLiteral("BC"))),
                  ro(FieldDef::string(QStringLiteral("AGENCIA"), 6).withCaption(QStringLiteral("AG"))),
                  ro(FieldDef::string(QStringLiteral("RECUR"), 16).withCaption(QStringLiteral("TITULO"))),
                  ro(FieldDef::string(QStringLiteral("BALCO"), 6).withCaption(QStringLiteral("PLANO"))),
                  ro(FieldDef::integer(QStringLiteral("EMPRESA")).withCaption(QStringLiteral("EP"))),
                  ro(FieldDef::string(QStringLiteral("NOME"), 80).withCaption(QStringLiteral("ENTIDADE")))});
    // Both hooks answer false for every row, so the grid can neither add nor remove accounts.
    ds.beforeInsert = [](ClientDataSet&) { return false; };
    ds.beforeDelete = [](ClientDataSet&) { return false; };
}

QString sqlConta(int empresa)
{
    // Empresa 3 adds " WHERE C.EMPRESA=? " with 3 to be bound. Empresa 0 or less lists every
    // entity's accounts, ordered by account.
    return QStringLiteral("SELECT C.BANCO, C.AGENCIA, C.CONTA, C.BALCO, C.RECUR, C.DT_INSERIR, C.EMPRESA, E.NOME FROM DESCON C INNER JOIN TABEMPRESA E ON "
                          "E.EMPRESA = C.EMPRESA") +
           (empresa >= 1 ? QStringLiteral(" WHERE C.EMPRESA=? ") : QString()) + QStringLiteral(" order by C.CONTA");
}

void abreConta(ClientDataSet& ds, int empresa)
{
    ds.close();
    ds.setCommandText(sqlConta(empresa));
    // Uses the same empresa >= 1 test as sqlConta, so there is a parameter exactly when the
    // statement has its "?".
    ds.setParams(empresa >= 1 ? fb::Params{empresa} : fb::Params{});
    ds.open();
}

void alteraTodas(ClientDataSet& ds, const QDate& data)
{
    // The rows written here stay pending in the data set until the window saves it.
    relacionamento::escreveEmTodas(ds, QStringLiteral("DT_INSERIR"), data);
}

}  // namespace acertos
