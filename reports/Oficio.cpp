/*
 * Builds the one-page cover letter: a layout of text blocks filled by named parameters, and the
 * texts that fill them. defineOpcao sets the number, date, addressee and paper kind from
 * name/value options, and refuses bad values with RelatorioRecusado. monta checks the date, builds
 * the layout for the paper and binds each parameter name the layout uses to its text, returning a
 * single printout.
 */
#include "reports/Oficio.h"

#include "base/Configuracao.h"
#include "platform/ini/IniFile.h"
#include "platform/report/CourtForm.h"
#include "platform/report/Format.h"

namespace relatorios {

namespace {

const QString kRecuo = QStringLiteral("          ");  // the paragraphs' first-line indent

// report::styled with its padding set to zero.
report::Style estilo(double pontos, bool negrito = false, Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter)
{
    report::Style s = report::styled(pontos, alinhamento, negrito);
    s.padding = 0;
    return s;
}

// The letter: the court's header (only on plain paper, on top of every page), then the
// letter's blocks one under the other; a block that grows pushes the ones below it down, and
// a letter longer than the page goes on on the next.
report::Report layoutOficio(bool papelTimbrado)
{
    using report::param;
    using report::text;
    report::Report r;
    r.page = report::PageSetup::letter();
    const double largura = r.page.bodyWidth();  // 203.2 mm
    // A 15 mm margin on each side: w = 203.2 - 30 = 173.2 mm.
    const double x = 15, w = largura - 2 * x;   // the letter's column
    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignVCenter;

    // On paper with a printed letterhead the letter starts at the top of the page; on plain
    // paper under the court's header, where the letterhead would be.
    double topo = 0;
    if (!papelTimbrado) {
        report::CourtHeader cabecalho;
        cabecalho.annex = QStringLiteral("ANEXO TC-18");
        cabecalho.form = report::CourtHeader::Form::Letter;
        // addTo returns the header's height, which becomes the offset of everything below it.
        topo = cabecalho.addTo(r.pageHeader, largura);
    }
    // Block positions are given from the top of the page; subtracting topo places them in the
    // title band, which begins under the page header. Without the header topo is 0, so a block at
    // 48 stays at 48.
    const auto em = [topo, x, w](double y, double altura) { return QRectF(x, y - topo, w, altura); };

    report::Band& b = r.title;
    b.height = 180 - topo;
    const double corpo = 11;
    const auto bloco = [&](double y, double altura, report::Content c, const report::Style& s) -> report::Element& {
        report::Element& e = b.addText(em(y, altura), std::move(c), s);
        e.wrap = true;
        return e;
    };
    // These parameter names must match the keys monta inserts.
    bloco(48, 7, param(QStringLiteral("Tit2")), estilo(12, true));
    bloco(58, 6, param(QStringLiteral("ppLabel5")), estilo(corpo, false, direita));
    bloco(72, 6, param(QStringLiteral("ppMemo3")), estilo(corpo));
    bloco(84, 6, text(QStringLiteral("ASSUNTO: Encaminha Relatórios,")), estilo(corpo, true));
    bloco(95, 6, text(kRecuo + QStringLiteral("Senhor Inspetor")), estilo(corpo));
    bloco(105, 6, param(QStringLiteral("ppMemo2")), estilo(corpo));
    bloco(115, 6, param(QStringLiteral("ppMemo1")), estilo(corpo));
    bloco(128, 6, text(QStringLiteral("Atenciosamente,")), estilo(corpo));

    report::Signatures assinatura;
    assinatura.nameAndTitle = {{QStringLiteral("{nome2}"), QStringLiteral("{cargo2}")}};
    assinatura.pointSize = corpo;
    // The signatures start at 134 mm, just under the closing at 128 + 6, with 31 mm of room up to
    // 165 mm.
    assinatura.room = 165 - 134;
    assinatura.lineLength = 90;
    assinatura.lineWidth = 0.3;
    assinatura.rowHeight = 6;
    assinatura.addTo(b, 134 - topo, w, x);
    // If adding the signatures changed the band's height, a larger height is kept and a smaller
    // one is raised back to 180 mm from the page top.
    b.height = std::max(b.height, 180 - topo);
    return r;
}

bool simOuNao(const QString& valor, const QString& opcao)
{
    // Trimmed and upper-cased, so " sim " and "não" are accepted. Anything else, including empty
    // text, refuses the option and names both the option and the raw value.
    const QString v = valor.trimmed().toUpper();
    if (v == u"S" || v == u"SIM") return true;
    if (v == u"N" || v == u"NAO" || v == u"NÃO") return false;
    throw RelatorioRecusado(QStringLiteral("Valor inválido para %1: %2 (use S ou N).").arg(opcao, valor));
}

}  // namespace

std::vector<Opcao> Oficio::opcoes() const
{
    return {
        {QStringLiteral("numero"), QStringLiteral("o número do ofício (\"Nº do Ofício\")"), {}},
        {QStringLiteral("data"), QStringLiteral("a data do ofício, dd/mm/aaaa (padrão: hoje)"), {}},
        {QStringLiteral("destinatario"), QStringLiteral("as linhas do destinatário separadas por \"|\""), {}},
        {QStringLiteral("timbrado"),
         QStringLiteral("S: para papel timbrado, sem o cabeçalho do Tribunal; N (padrão em arquivo): com o cabeçalho"),
         QStringLiteral("N")},
    };
}

void Oficio::defineOpcao(const QString& nome, const QString& valor)
{
    if (nome == u"numero") {
        numero = valor;
    } else if (nome == u"data") {
        // "31/03/2016" parses; text in another form, or an impossible date such as 31/02/2016,
        // refuses the option.
        const QDate d = QDate::fromString(valor.trimmed(), QStringLiteral("dd/MM/yyyy"));
        if (!d.isValid()) throw RelatorioRecusado(QStringLiteral("Data do ofício inválida: %1 (use dd/mm/aaaa).").arg(valor));
        data = d;
    } else if (nome == u"destinatario") {
        // Empty pieces are kept, so "A||B" gives three lines with a blank one in the middle.
        destinatario = valor.split(u'|');
    } else if (nome == u"timbrado") {
        papelTimbrado = simOuNao(valor, nome);
    } else {
        Relatorio::defineOpcao(nome, valor);
    }
}

QStringList Oficio::destinatarioPadrao()
{
    QString inspetoria = QStringLiteral("Inspetoria Regional do T.C.E.");
    try {
        // A missing file or unreadable settings throw and land in the catch; an empty or blank
        // value keeps the generic line.
        const IniFile ini(RetornaCaminho(QStringLiteral("D")) + QStringLiteral("MIROVPARAM.ini"));
        const QString v = ini.value(QStringLiteral("MIROV_2014"), QStringLiteral("INSPETORIA_REGIONAL")).trimmed();
        if (!v.isEmpty()) inspetoria = v;
    } catch (const std::exception&) {
        // no installation or no readable settings: the generic line
    }
    const QString recuo = QStringLiteral("       ");  // under the addressee's name, as the line above
    return {
        QStringLiteral("DO: Presidente da Câmara Municipal"),
        QStringLiteral("AO: Dr. Inspetor Regional"),
        recuo + QStringLiteral("DD. Auditor de Contas Públicas do T.C.E."),
        recuo + inspetoria,
    };
}

QString Oficio::textoTitulo() const
{
    return QStringLiteral("Ofício GP Nº ") + numero;
}

QString Oficio::textoLocalData(const Cliente& c) const
{
    const QString data = report::formatLongDate(this->data);
    // A blank city gives only the long date; otherwise the city as stored, a comma, then the date.
    return c.CID.trimmed().isEmpty() ? data : c.CID + QStringLiteral(", ") + data;
}

QString Oficio::textoCorpo() const
{
    // The month is up to 15 characters taken from position 5 of the menu's month text.
    return kRecuo +
           QStringLiteral("Em atenção a resolução TC nº 04/93, estamos encaminhando os Relatórios da Gestão Orçamentária e "
                          "Financeira referentes ao mês de ") +
           textoMesMenu().mid(5, 15) + QStringLiteral(" do ano em curso.");
}

QString Oficio::textoFecho()
{
    return kRecuo +
           QStringLiteral("Sem mais para o momento, aproveito a oportunidade para renovar votos de estima e elevada admiração, "
                          "colocando-nos a disposição para quaisquer esclarecimentos que se façam necessários.");
}

std::vector<Impressao> Oficio::monta(fb::Transaction&, const Cliente& cliente)
{
    // The member starts as today and defineOpcao refuses bad dates, so this catches an invalid
    // date set on the member directly.
    if (!data.isValid()) throw RelatorioRecusado(QStringLiteral("Informe uma data válida para o ofício."));
    Impressao i{layoutOficio(papelTimbrado), {}};
    i.layout.name = titulo();
    report::Params& p = i.dados.params;
    p.insert(QStringLiteral("Tit2"), textoTitulo());
    p.insert(QStringLiteral("ppLabel5"), textoLocalData(cliente));
    // With no addressee given, the default lines are used, one per line of the block.
    p.insert(QStringLiteral("ppMemo3"), (destinatario.isEmpty() ? destinatarioPadrao() : destinatario).join(u'\n'));
    p.insert(QStringLiteral("ppMemo2"), textoCorpo());
    p.insert(QStringLiteral("ppMemo1"), textoFecho());
    std::vector<Impressao> docs;
    docs.push_back(std::move(i));
    return docs;
}

}  // namespace relatorios
