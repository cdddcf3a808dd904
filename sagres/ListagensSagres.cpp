/*
 * Builds the three inconsistency listings. Each function starts a report::Listing with its title
 * and the run's header (comCabecalho), declares its columns through coluna, and adds its own
 * extras: a footer line, shading, or grouping by the court's account. monta then builds the layout
 * and pairs it with the rows and the header parameters under a fixed name. The duplicate-accounts
 * listing also writes an explanatory note into the built layout's summary band, so that note is
 * added after monta, once the page's body width can be read.
 */
#include "sagres/ListagensSagres.h"

#include "platform/report/Listing.h"

namespace sagres {

namespace {

// The shading colour that the restos and duplicate-account listings pass to shading().
const QColor kSombra(0xE8, 0xE8, 0xE8);

// Starts a listing with its title and applies the run's header through aplicaCabecalho, which
// every listing here begins with.
report::Listing comCabecalho(const QString& titulo, const CabecalhoListagem& c)
{
    report::Listing l(titulo);
    aplicaCabecalho(l, c);
    return l;
}

Listagem monta(const QString& nome, const report::Listing& l, const CabecalhoListagem& c, report::Table linhas)
{
    Listagem r;
    r.nome = nome;
    r.layout = l.build();
    r.dados = report::Data(std::move(linhas));
    r.dados.params = parametrosCabecalho(c);
    return r;
}

// The caption is read as UTF-8 because the captions carry accents; the field name is read as
// Latin-1. Alignment defaults to left and the format to a default-constructed one.
report::Column coluna(const char* titulo, const char* campo, double largura, Qt::Alignment alinhamento = Qt::AlignLeft,
                      report::Format formato = {})
{
    report::Column col;
    col.caption = QString::fromUtf8(titulo);
    col.field = QString::fromLatin1(campo);
    col.width = largura;
    col.align = alinhamento;
    col.format = formato;
    return col;
}

}  // namespace

Listagem listagemCheques(const CabecalhoListagem& c, report::Table linhas)
{
    report::Listing l = comCabecalho(QStringLiteral("Relação de Ordens de Pagamentos com mais de um CHEQUE cadastrado"), c);
    l.columns({
         coluna("Entidade", "EMPRESA", 22, Qt::AlignRight),
         coluna("Ordem Pag.", "ORDPG", 28, Qt::AlignRight),
         coluna("Ano", "ANO", 20, Qt::AlignRight),
         coluna("Empenho", "NEMPG", 28, Qt::AlignRight),
         coluna("Parcela", "NUMSUB", 24, Qt::AlignRight),
         coluna("Qtd. de Cheques", "COUNT", 32, Qt::AlignRight),
     })
        .footerLine(QStringLiteral("Inconsistencias para Exportação de Arquivos para o SAGRES"));
    // The name is the listing's fixed identifier; the rows are passed on unchanged.
    return monta(QStringLiteral("varios-cheques"), l, c, std::move(linhas));
}

Listagem listagemRestos(const CabecalhoListagem& c, report::Table linhas)
{
    report::Listing l = comCabecalho(QStringLiteral("RELAÇÃO DE RESTOS A PAGAR COM DATA DE EMPENHO IGUAL A DATA DO EXERCÍCIO"), c);
    l.columns({
         coluna("Entidade", "EMPRESA", 22, Qt::AlignRight),
         coluna("Empenho", "NEMPG", 30, Qt::AlignRight),
         coluna("Data do Emp.", "DATAE", 30, Qt::AlignHCenter, report::Format::date()),
         coluna("Valor Emp.", "VADEM", 36, Qt::AlignRight, report::Format::money()),
         coluna("Ano do Restos", "ANO_RESTO", 30, Qt::AlignHCenter),
     })
        .shading(kSombra);
    return monta(QStringLiteral("restos-no-exercicio"), l, c, std::move(linhas));
}

Listagem listagemContasDuplicadas(const CabecalhoListagem& c, report::Table linhas)
{
    // The description column is built on its own so that wrap can be set on it; it is the only
    // wrapping column in these listings.
    report::Column descricao = coluna("Descrição", "recur", 0);
    descricao.wrap = true;
    report::Listing l = comCabecalho(QStringLiteral("RELAÇÃO DE CONTAS BANCÁRIAS DUPLICADAS PARA ENVIO DO SAGRES"), c);
    l.columns({
         coluna("Ent.", "empresa", 12, Qt::AlignRight),
         coluna("Banco", "banco", 14),
         coluna("Agência", "agencia", 18),
         coluna("Conta", "conta", 32),
         coluna("Conta Completa", "contac", 36),
         descricao,
     })
        .group(QStringLiteral("sagres"), QStringLiteral("Conta Bancária SAGRES: {sagres}"))
        .shading(kSombra);
    Listagem r = monta(QStringLiteral("contas-duplicadas"), l, c, std::move(linhas));

    // The closing note: why these accounts matter and what to do about them.
    const double largura = r.layout.page.bodyWidth();
    report::Style estilo;
    estilo.pointSize = 8;
    estilo.align = Qt::AlignLeft | Qt::AlignTop;
    r.layout.summary.addText(
           QRectF(0, 4, largura, 30),
           report::text(QStringLiteral(
               "As contas acima recebem o mesmo número de conta bancária no sistema SAGRES do TCE-PE: para o tribunal "
               "elas são uma só conta, e os movimentos de uma se misturam aos da outra.\n"
               "Para corrigir:\n"
               "  1. altere uma ou mais dessas contas no módulo Contas, para que cada uma tenha um número diferente;\n"
               "  2. efetue o rateio dos pagamentos feitos pelas contas alteradas;\n"
               "  3. efetue novamente no diário os lançamentos de rotina do período;\n"
               "  4. gere novamente os arquivos do SAGRES.")),
           estilo)
        .wrap = true;
    // 36 leaves room for the note's box, which ends at 4 + 30 = 34.
    r.layout.summary.height = 36;
    return r;
}

}  // namespace sagres
