// The register files: the political agents registered in the month (36), the ordering
// officers (37) and managers (38) whose term starts or ends in the month, the technicians
// responsible for the sending (39); the transfers between entities received (40) and made
// (41) by the run's court unit; and the application links with their court resource
// source (42).
//
// The registers are matched on the month alone: a row of any year whose month is the
// reference's is sent.

#include "base/Documentos.h"
#include "sagres/Arquivos.h"
#include "base/FuncoesTce.h"
#include "sagres/Gerador.h"
#include "sagres/LogErros.h"

namespace sagres {

using namespace tce;

namespace {

// The reference's month, as the registers' dates are compared with it.
Sql::Valor mesDaReferencia(const ContextoGeracao& ctx)
{
    return Sql::valor(ctx.dataIni().month());
}

// The CPF of a register, digits only and zero-filled to 11.
Campo campoCpf(const char* coluna)
{
    return {QStringLiteral("CPF"), 11,
            [coluna](const Registro& r) { return FormataCodigo(SoNumeros(r[coluna]), 11); }, true, true};
}

// The CPF check of the register windows, on the CPF as stored.
bool cpfInvalido(const Registro& r)
{
    return !funcoes::CpfDigitadoValido(Trim(r["CPF"]));
}

QString cpfComoGravado(const Registro& r)
{
    return r["CPF"];
}

// ---- file 36

const char* const kSolucaoAgente = "INFORME NESSE MODULO CADASTRO AUXILIARES MENU AGENTES POLITICOS";

Verificacao verificacaoAgente(std::function<bool(const Registro&)> falha, const char* erro)
{
    return {std::move(falha), cpfComoGravado, QString::fromUtf8(erro), QString::fromUtf8(kSolucaoAgente)};
}

// ---- files 37 and 38

// The units the run's entities use: those of their expense records, the former units of
// their commitments, and the former units of their commitments still payable at the start
// of the period; each unit once.
Sql unidadesDasEntidades(const ContextoGeracao& ctx)
{
    const Sql entidade = ctx.FILTRO_EMPRESA(QStringLiteral("D.EMPRESA"));
    Sql q;
    q << "SELECT T.CODLO AS UNIDADE FROM TABUNIDADE T "
         "INNER JOIN DESDIS D ON D.CODLO = T.CODLO "
         "INNER JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA "
         "WHERE (NOT T.CODLO IS NULL) AND (T.CODLO <> '') AND (D.EXTRA = 'N')"
      << entidade
      << "UNION "
         "SELECT P.CODLO_ANT FROM DESPES P "
         "INNER JOIN TABUNIDADE T ON T.CODLO = P.CODLO_ANT "
         "INNER JOIN DESDIS D ON D.FICHA = P.FICHA "
         "INNER JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA "
         "WHERE (NOT P.CODLO_ANT IS NULL) AND (P.CODLO_ANT <> '') AND (NOT E.EMPRESA IS NULL)"
      << entidade
      << "UNION "
         "SELECT P.CODLO_ANT FROM CALCULA_APAGAR("
      << ctx.ini()
      << ") C "
         "INNER JOIN DESDIS D ON D.FICHA = C.FICHA "
         "INNER JOIN DESPES P ON P.PKEMP = C.PKEMP "
         "INNER JOIN TABUNIDADE T ON T.CODLO = P.CODLO_ANT "
         "INNER JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA "
         "WHERE (D.BALCO LIKE '3211%') AND (C.VADEM > 0) AND (NOT P.CODLO_ANT IS NULL) AND (P.CODLO_ANT <> '')"
      << entidade;
    return q;
}

// The terms of `tabela` (QUELT_ORDENADOR or QUELT_GESTOR) that start or end in the month,
// of the units the run's entities use: the unit, the agent's CPF, the start of the term and
// its kind, "1" when it starts in the month, else "2".
Sql mandatosDoMes(const ContextoGeracao& ctx, const char* tabela)
{
    Sql q;
    q << "SELECT DISTINCT U.UNIDADE, A.CPF, M.DTINI AS DATA, "
         "CASE WHEN EXTRACT(MONTH FROM M.DTINI) = "
      << mesDaReferencia(ctx) << " THEN '1' ELSE '2' END AS TIPO FROM " << tabela
      << " M INNER JOIN QUELT_AGENTEPOLITICO A ON A.CODIGO = M.CODIGO_AG "
         "INNER JOIN ("
      << unidadesDasEntidades(ctx)
      << ") U ON U.UNIDADE = M.UNIDADE "
         "WHERE (EXTRACT(MONTH FROM M.DTINI) = "
      << mesDaReferencia(ctx) << " OR EXTRACT(MONTH FROM M.DTFIM) = " << mesDaReferencia(ctx)
      << ") ORDER BY 1, 2, 3, 4";
    return q;
}

// ---- file 39

const char* const kSolucaoTecnico = "INFORME NESSE MODULO CADASTRO AUXILIARES MENU CADASTRO DO TÉCNICO RESPONSÁVEL";
const char* const kEmpresaSoftware = "MORVANE SOC. CIVIL LTDA. - SOFTWARE";

Verificacao verificacaoTecnico(std::function<bool(const Registro&)> falha, const char* erro)
{
    return {std::move(falha), cpfComoGravado, QString::fromUtf8(erro), QString::fromUtf8(kSolucaoTecnico)};
}

// ---- files 40 and 41

// The transfers of the period between the run's court unit, as the receiving side (file
// 40) or the sending one (41), and the entities of other units. The kind comes
// from the other party's type and each transfer's sign; the link from the account on the
// run's side. Transfers inside one court unit are left out.
Sql transferencias(const ContextoGeracao& ctx, bool recebidas)
{
    const char* proprio = recebidas ? "D" : "O";
    const char* outro = recebidas ? "O" : "D";
    Sql q;
    q << "SELECT " << (recebidas ? "D.CODAUDESP AS ENT_BENEF, O.CODAUDESP AS ENT_TRANSF, "
                                 : "O.CODAUDESP AS ENT_TRANSF, D.CODAUDESP AS ENT_BENEF, ")
      << "CASE WHEN " << outro << ".TIPO = 2 THEN '1' WHEN T.VALOR < 0 THEN '4' ELSE '5' END AS TIPO, "
         "(C.VINGRUPO || C.VINCODIGO) AS VINCODIGO_TCE, SUM(T.VALOR) AS VALOR "
         "FROM TRANSFENTIDADE T "
         "INNER JOIN TABEMPRESA O ON O.EMPRESA = T.ENTIDADEORIGEM "
         "INNER JOIN TABEMPRESA D ON D.EMPRESA = T.ENTIDADEDESTINO "
         "INNER JOIN DESCON C ON C.CONTA = T."
      << (recebidas ? "CONTADESTINO" : "CONTAORIGEM")
      << " LEFT JOIN VINCODIGO V ON V.VINGRUPO = C.VINGRUPO AND V.VINCODIGO = C.VINCODIGO "
         "WHERE "
      << proprio << ".CODAUDESP = " << Sql::valor(ctx.unidade) << " AND T.DTLAN >= " << ctx.ini()
      << " AND T.DTLAN <= " << ctx.fim()
      << " AND D.CODAUDESP <> O.CODAUDESP "
         "GROUP BY 1, 2, 3, 4 ORDER BY 1, 2, 3, 4";
    return q;
}

Arquivo transferencia(bool recebidas)
{
    Arquivo a = recebidas ? Arquivo(40, QStringLiteral("TransferenciaRecebida.txt"), QStringLiteral("40. TRANSFERENCIAS RECEBIDAS"),
                                    40, QStringLiteral("TRANSFERENCIAS RECEBIDAS"), 47)
                          : Arquivo(41, QStringLiteral("TransferenciaConcedida.txt"),
                                    QStringLiteral("41. TRANSFERENCIAS CONCEDIDAS"), 41,
                                    QStringLiteral("TRANSFERENCIAS CONCEDIDAS"), 47);
    a.consulta = [recebidas](ContextoGeracao& ctx) { return transferencias(ctx, recebidas); };
    // The run's unit first, then the other party.
    a.campos = {
        campoZeros(),
        campoCodigo(recebidas ? "ENT_BENEF" : "ENT_TRANSF", 6),
        campoCodigo(recebidas ? "ENT_TRANSF" : "ENT_BENEF", 6),
        campoColuna("TIPO", 1),
        campoValorSemSinal("VALOR"),  // the kind tells a negative one
        campoCodigo("VINCODIGO_TCE", 6),
        campoZeros(),
    };
    return a;
}

// ---- file 42

const char* const kSolucaoFonte =
    "INFORME NESSE MÓDULO NO MENU \"RELACIONAMENTO DAS TABELAS\"> \"RELACIONAMENTO DOS VINCULOS DE APLICAÇÃO\"";
const char* const kSolucaoNomeVinculo =
    "INFORME NO MÓDULO CONTAS NO MENU \"CADASTROS AUXILIARES\"> \"6- VINCULOS(CÓDIGO DE APLICAÇÃO)\"";

}  // namespace

Arquivo AgentePolitico()
{
    Arquivo a(36, QStringLiteral("AgentePolitico.txt"), QStringLiteral("36. AGENTE POLITICO"), 36,
              QStringLiteral("AGENTE POLITICO"), 217);
    // Every agent registered in the reference's month, of any year.
    a.consulta = [](ContextoGeracao& ctx) {
        Sql q("SELECT CODIGO, CPF, RG, ORGAO, NOME, MUNICIPIO, UF, EMAIL, TIPO, DATA FROM QUELT_AGENTEPOLITICO "
              "WHERE ((EXTRACT (MONTH FROM DATA)) = ");
        q << mesDaReferencia(ctx) << ") ORDER BY CODIGO";
        return q;
    };
    // One error row per agent: its first failed check.
    a.verificacoes = {
        verificacaoAgente([](const Registro& r) { return vazio(r["TIPO"]); }, "TIPO INVÁLIDO OU NÃO INFORMADO"),
        verificacaoAgente([](const Registro& r) { return r.isNull("DATA"); }, "DATA DE CADASTRO INVALIDA"),
        verificacaoAgente([](const Registro& r) { return vazio(r["EMAIL"]); }, "EMAIL NO CADASTRO INVALIDA"),
        verificacaoAgente(cpfInvalido, "CPF AGENTE POLITICO INVALIDO"),
        verificacaoAgente([](const Registro& r) { return vazio(r["RG"]); }, "RG NO CADASTRO INVALIDA"),
        verificacaoAgente([](const Registro& r) { return vazio(r["ORGAO"]); }, "ORGAO EXPEDITOR NO CADASTRO INVALIDA"),
    };
    a.semLinhas = [](Execucao& e) {
        if (e.ctx().janeiro())
            e.erro(VAZIO(QString()), QStringLiteral("NENHUM AGENTE POLITICO CADASTRADO OU DATA NÃO INFORMADA!"),
                   QString::fromUtf8(kSolucaoAgente));
    };
    a.campos = {
        campoZeros(),
        campoCpf("CPF"),
        campoCodigo("RG", 11),
        campoTexto("ORGAO", 10),
        campoTexto("NOME", 60),
        campoTexto("MUNICIPIO", 60),
        campoTexto("UF", 2),
        campoTexto("EMAIL", 50),
        campoColuna("TIPO", 1),
        campoZeros(),
    };
    return a;
}

Arquivo Ordenador()
{
    Arquivo a(37, QStringLiteral("Ordenador.txt"), QStringLiteral("37. ORDENADOR"), 37, QStringLiteral("ORDENADOR"), 42);
    a.consulta = [](ContextoGeracao& ctx) { return mandatosDoMes(ctx, "QUELT_ORDENADOR"); };
    a.campos = {
        campoZeros(), campoCpf("CPF"), campoZerosEsquerda("UNIDADE", 10), campoData("DATA"), campoColuna("TIPO", 1), campoZeros(),
    };
    return a;
}

Arquivo Gestor()
{
    Arquivo a(38, QStringLiteral("Gestor.txt"), QStringLiteral("38. GESTOR"), 38, QStringLiteral("GESTOR"), 42);
    a.consulta = [](ContextoGeracao& ctx) { return mandatosDoMes(ctx, "QUELT_GESTOR"); };
    a.campos = {
        campoZeros(), campoCpf("CPF"), campoData("DATA"), campoColuna("TIPO", 1), campoZerosEsquerda("UNIDADE", 10), campoZeros(),
    };
    return a;
}

Arquivo TecnicoResponsavel()
{
    Arquivo a(39, QStringLiteral("TecnicoResponsavel.txt"), QStringLiteral("39. TÉCNICO RESPONSÁVEL"), 39,
              QStringLiteral("TÉCNICO RESPONSÁVEL"), 521);
    // The active technicians: the register stores "N" for one whose box "Desativar esse
    // Responsável" is ticked, "S" when unticked, nothing while it was never touched.
    a.consulta = [](ContextoGeracao&) {
        return Sql(
            "SELECT CPF, CRC, NOME, TIPO, RAZAO, CNPJ, DDDFONE, FONE, CELULAR, EMAIL, "
            "ENDERECO, NUMERO, COMPLEMENTO, BAIRRO, MUNICIPIO, ESTADO, CEP FROM QUELT_RESPOSANVEL "
            "WHERE (ATIVO IS NULL) OR (ATIVO <> 'N') ORDER BY CODIGO");
    };
    a.verificacoes = {
        verificacaoTecnico(cpfInvalido, "CPF DO TÉCNICO INVALIDO"),
        verificacaoTecnico([](const Registro& r) { return vazio(r["TIPO"]) || Trim(r["TIPO"]) == u"6"; },
                           "TIPO INVÁLIDO OU NÃO INFORMADO"),
        verificacaoTecnico([](const Registro& r) { return vazio(r["EMAIL"]); }, "EMAIL NO CADASTRO INVALIDA"),
    };
    a.semLinhas = [](Execucao& e) {
        if (e.ctx().janeiro())
            e.erro(VAZIO(QString()), QStringLiteral("NENHUM TÉCNICO RESPONSÁVEL CADASTRADO!"), QString::fromUtf8(kSolucaoTecnico));
    };
    a.campos = {
        campoZeros(),
        campoCpf("CPF"),
        campoTexto("NOME", 60),
        campoTexto("RAZAO", 70),
        {QStringLiteral("EMPRESA"), 70, [](const Registro&) { return QString::fromLatin1(kEmpresaSoftware); }},
        campoTexto("EMAIL", 50),
        campoTexto("ENDERECO", 50),
        campoTexto("NUMERO", 4),
        campoTexto("COMPLEMENTO", 50),
        campoTexto("BAIRRO", 30),
        campoTexto("MUNICIPIO", 60),
        campoTexto("ESTADO", 2),
        campoCodigo("CEP", 8),
        campoCodigo("DDDFONE", 2),
        campoCodigo("FONE", 8),
        campoCodigo("CELULAR", 9),
        campoCodigo("CNPJ", 14),
        campoCodigo("CRC", 10),
        campoColuna("TIPO", 1),
        campoZeros(),
    };
    return a;
}

Arquivo TransferenciaRecebida()
{
    return transferencia(true);
}

Arquivo TransferenciaConcedida()
{
    return transferencia(false);
}

Arquivo RelacionamentoFonteRecurso()
{
    Arquivo a(42, QStringLiteral("RelacionamentoFonteRecurso.txt"), QStringLiteral("42. RELACIONAMENTO DAS FONTES DE RECURSO"),
              42, QStringLiteral("RELACIONAMENTO DAS FONTES DE RECURSO"), 100);
    // The run has exported data once this file is reached, whether or not a link is new.
    a.antes = [](Execucao& e) { e.ctx().ARQUIVOEXPORTAR = true; };
    // Every link in January; the links first sent in the month otherwise.
    a.consulta = [](ContextoGeracao& ctx) {
        ctx.FILTRA_DATA = ctx.registradosNoMes(" WHERE (", "V.DT_INSERIR");
        Sql q("SELECT (V.VINGRUPO||V.VINCODIGO) AS CODIGO, V.VINCODIGONOME, V.VINCODIGO_TCE FROM VINCODIGO V ");
        q << ctx.FILTRA_DATA << " ORDER BY 1";
        return q;
    };
    a.verificacoes = {
        {[](const Registro& r) {
             const QString fonte = r["VINCODIGO_TCE"];
             return Trim(SoNumeros(fonte)).isEmpty() || !r.ctx().fontesRecurso.contains(Trim(fonte));
         },
         [](const Registro& r) { return QStringLiteral("RELACIONAMENTO: ") + VAZIO(r["VINCODIGO_TCE"]); },
         QStringLiteral("RELACIONAMENTO DOS VINCULOS DE APLICAÇÃO NÃO PREENCHIDO OU INVÁLIDO"), QString::fromUtf8(kSolucaoFonte)},
        {[](const Registro& r) { return LimpaTexto(r["VINCODIGONOME"]).size() < 5; },
         [](const Registro& r) { return QStringLiteral("DESCRIÇÃO: ") + VAZIO(LimpaTexto(r["VINCODIGONOME"])); },
         QStringLiteral("NOME DADO AO VINCULO É MUITO CURTO, DEVE TER DE 5 A 80 CARACTERES"),
         QString::fromUtf8(kSolucaoNomeVinculo)},
    };
    a.campos = {
        campoZeros(),
        campoCodigo("CODIGO", 6),
        campoTexto("VINCODIGONOME", 80),
        // The court's source code as stored: its first two characters.
        {QStringLiteral("VINCODIGO_TCE"), 2, [](const Registro& r) { return Copy(r["VINCODIGO_TCE"], 1, 2); }},
        campoZeros(),
    };
    return a;
}

}  // namespace sagres
