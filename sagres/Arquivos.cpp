/*
 * Holds the declarations of the court files and answers three questions about them: which
 * declaration a number has, which numbers a run of a reference writes and in what order, and which
 * writer belongs to a number. The declarations are built once into a static list, which
 * arquivoSagres searches. The run order and the writer names are worked out from the number alone,
 * with no use of that list.
 */
#include "sagres/Arquivos.h"

#include <iterator>

namespace sagres {

const QList<Arquivo>& arquivosDeclarados()
{
    // A function-local static, so the list is built on the first call only; every later call, and
    // every pointer arquivoSagres hands out, refers to this same list for the rest of the program.
    static const QList<Arquivo> todos = {Orcamento(), UnidadeOrcamentaria(), Programas(), Acao(), Dotacao(),
                                          ElencoContas(), CadastroContas(), RelacionamentoReceitaOrcamentaria(),
                                          PrevisaoReceita(), AtualizacaoOrcamentaria(), NormaAtualizacao(),
                                          Empenhos(), RestosInscritos(),
                                          Pagamentos(), ItemPagamento(), Retencao(),
                                          ReceitaOrcamentaria(), ReceitaExtra(), DespesaExtra(),
                                          PagamentosRestos(), ItemPagamentosRestos(), RetencaoRestos(),
                                          ConciliacaoBancaria(), SaldoInicial(), SaldoMensal(),
                                          Fornecedores(),
                                          PagamentoEstorno(), PagamentoRestoEstorno(),
                                          AgentePolitico(), Ordenador(), Gestor(), TecnicoResponsavel(),
                                          TransferenciaRecebida(), TransferenciaConcedida(), RelacionamentoFonteRecurso(),
                                          SaldosContasContabeis(),
                                          SaldosContasCorrentes(),
                                          RemuneracaoAgentesEletivos(), ContribuicaoPrevidenciaria(),
                                          DividaFundadaOperacaoCredito(), DividaFundadaOutraOperacaoCredito()};
    return todos;
}

const Arquivo* arquivoSagres(int numero)
{
    // Linear search, returning the first declaration with that number; nullptr when none matches.
    for (const Arquivo& a : arquivosDeclarados())
        if (a.numero == numero) return &a;
    return nullptr;
}

QList<int> ordemDaReferencia(const QString& mes)
{
    QList<int> ordem;
    // A month gives 1 to 8 and 11 to 44 here, then 45 and 46 below, so 44 numbers with 9 and 10
    // skipped; "13" gives only 45 to 50.
    if (mes != u"13") {
        for (int n = 1; n <= 8; ++n) ordem << n;
        for (int n = 11; n <= 44; ++n) ordem << n;
    }
    ordem << 45 << 46;
    if (mes == u"13") ordem << 47 << 48 << 49 << 50;
    return ordem;
}

QString escritorDoArquivo(int numero)
{
    // Indexed by the file number itself: slot 0 and slots 9 and 10 are null, and the table has 51
    // slots, so 50 is the last valid number.
    static const char* const kNomes[] = {
        nullptr,
        "Orcamento", "UnidadeOrcamentaria", "Programas", "Acao", "Dotacao",  // 1-5
        "ElencoContas", "CadastroContas", "RelacionamentoReceitaOrcamentaria", nullptr, nullptr,  // 6-10
        "PrevisaoReceita", "AtualizacaoOrcamentaria", "NormaAtualizacao", "Empenhos", "EmpenhoEstorno",  // 11-15
        "EmpenhoReforco", "Liquidacao", "Pagamentos", "ItemPagamento", "Retencao",  // 16-20
        "ReceitaOrcamentaria", "ReceitaExtra", "DespesaExtra", "RestosInscritos", "EstornoRestos",  // 21-25
        "PagamentosRestos", "ItemPagamentosRestos", "RetencaoRestos", "ConciliacaoBancaria", "SaldoInicial",  // 26-30
        "SaldoMensal", "Fornecedores", "PagamentoEstorno", "LiquidacaoEstorno", "PagamentoRestoEstorno",  // 31-35
        "AgentePolitico", "Ordenador", "Gestor", "TecnicoResponsavel", "TransferenciaRecebida",  // 36-40
        "TransferenciaConcedida", "RelacionamentoFonteRecurso", "LiquidacaoRestos", "LiquidacaoRestosEstorno",  // 41-44
        "SaldosContasContabeis", "SaldosContasCorrentes",  // 45-46
        "RemuneracaoAgentesEletivos", "ContribuicaoPrevidenciaria", "DividaFundadaOperacaoCredito",  // 47-49
        "DividaFundadaOutraOperacaoCredito",  // 50
    };
    // Any number outside 1 to 50, or one that falls on a null slot, gives an empty name. For
    // example, 9 or 51 gives "", and 46 gives "SaldosContasCorrentes".
    if (numero < 1 || numero >= static_cast<int>(std::size(kNomes)) || !kNomes[numero]) return {};
    return QString::fromLatin1(kNomes[numero]);
}

}  // namespace sagres
