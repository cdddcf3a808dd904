#include "sagres/Arquivos.h"

namespace sagres {

const QList<Arquivo>& arquivosDeclarados()
{
    static const QList<Arquivo> todos = {Orcamento(), UnidadeOrcamentaria(), Programas(), Acao(), Dotacao(),
                                          SaldosContasCorrentes()};
    return todos;
}

const Arquivo* arquivoSagres(int numero)
{
    for (const Arquivo& a : arquivosDeclarados())
        if (a.numero == numero) return &a;
    return nullptr;
}

QList<int> ordemDaReferencia(const QString& mes)
{
    QList<int> ordem;
    if (mes != u"13") {
        for (int n = 1; n <= 8; ++n) ordem << n;
        for (int n = 11; n <= 44; ++n) ordem << n;
    }
    ordem << 45 << 46;
    if (mes == u"13") ordem << 47 << 48 << 49 << 50;
    return ordem;
}

}  // namespace sagres
