#include "reports/Oficio.h"

#include "app/Configuracao.h"
#include "platform/ini/IniFile.h"
#include "platform/report/Format.h"

namespace relatorios {

namespace {

const QString kRecuo = QStringLiteral("          ");  // the paragraphs' first-line indent

report::Style estilo(double pontos, bool negrito = false, Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter)
{
    report::Style s = report::styled(pontos, alinhamento, negrito);
    s.padding = 0;
    return s;
}

// The letter: the court's header (only on plain paper), then the letter's blocks one under
// the other; a block that grows pushes the ones below it down.
report::Report layoutOficio(bool papelTimbrado)
{
    using report::param;
    using report::text;
    report::Report r;
    r.page = report::PageSetup::letter();
    const double largura = r.page.bodyWidth();  // 203.2 mm
    const double x = 15, w = largura - 2 * x;   // the letter's column
    const Qt::Alignment centro = Qt::AlignHCenter | Qt::AlignVCenter;
    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignVCenter;
    report::Band& b = r.title;
    b.height = 180;

    if (!papelTimbrado) {
        b.addRect({0, 0, largura, 32}, 0.4);
        b.addText({4, 2, 120, 7}, text(QStringLiteral("TRIBUNAL DE CONTAS")), estilo(13, true));
        b.addText({largura - 64, 2, 60, 7}, text(QStringLiteral("ANEXO TC-18")), estilo(13, true, direita));
        b.addText({4, 9, 120, 5}, text(QStringLiteral("ESTADO DE PERNAMBUCO")), estilo(9));
        b.addText({largura - 64, 9, 60, 5}, report::pageOfPages(), estilo(8, false, direita));
        b.addLine({0, 16}, {largura, 16}, 0.3);
        b.addText({4, 18, largura - 8, 7}, param(QStringLiteral("Nome")), estilo(12, true, centro));
        b.addText({4, 25, largura - 8, 5}, param(QStringLiteral("MesRef")), estilo(10, false, centro));
    }

    const double corpo = 11;
    b.addText({x, 48, w, 7}, param(QStringLiteral("Tit2")), estilo(12, true));
    b.addText({x, 58, w, 6}, param(QStringLiteral("ppLabel5")), estilo(corpo, false, direita));
    report::Element& destinatario = b.addText({x, 72, w, 6}, param(QStringLiteral("ppMemo3")), estilo(corpo));
    destinatario.wrap = true;
    b.addText({x, 84, w, 6}, text(QStringLiteral("ASSUNTO: Encaminha Relatórios,")), estilo(corpo, true));
    b.addText({x, 95, w, 6}, text(kRecuo + QStringLiteral("Senhor Inspetor")), estilo(corpo));
    report::Element& texto = b.addText({x, 105, w, 6}, param(QStringLiteral("ppMemo2")), estilo(corpo));
    texto.wrap = true;
    report::Element& fecho = b.addText({x, 115, w, 6}, param(QStringLiteral("ppMemo1")), estilo(corpo));
    fecho.wrap = true;
    b.addText({x, 128, w, 6}, text(QStringLiteral("Atenciosamente,")), estilo(corpo));
    b.addLine({x + w / 2 - 45, 165}, {x + w / 2 + 45, 165}, 0.3);
    b.addText({x, 166, w, 6}, param(QStringLiteral("nome2")), estilo(corpo, true, centro));
    b.addText({x, 172, w, 6}, param(QStringLiteral("cargo2")), estilo(corpo, false, centro));
    return r;
}

bool simOuNao(const QString& valor, const QString& opcao)
{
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
        const QDate d = QDate::fromString(valor.trimmed(), QStringLiteral("dd/MM/yyyy"));
        if (!d.isValid()) throw RelatorioRecusado(QStringLiteral("Data do ofício inválida: %1 (use dd/mm/aaaa).").arg(valor));
        data = d;
    } else if (nome == u"destinatario") {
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
    return c.CID.trimmed().isEmpty() ? data : c.CID + QStringLiteral(", ") + data;
}

QString Oficio::textoCorpo() const
{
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
    if (!data.isValid()) throw RelatorioRecusado(QStringLiteral("Informe uma data válida para o ofício."));
    Impressao i{layoutOficio(papelTimbrado), {}};
    i.layout.name = titulo();
    QMap<QString, QString>& p = i.dados.params;
    p.insert(QStringLiteral("Tit2"), textoTitulo());
    p.insert(QStringLiteral("ppLabel5"), textoLocalData(cliente));
    p.insert(QStringLiteral("ppMemo3"), (destinatario.isEmpty() ? destinatarioPadrao() : destinatario).join(u'\n'));
    p.insert(QStringLiteral("ppMemo2"), textoCorpo());
    p.insert(QStringLiteral("ppMemo1"), textoFecho());
    std::vector<Impressao> docs;
    docs.push_back(std::move(i));
    return docs;
}

}  // namespace relatorios
