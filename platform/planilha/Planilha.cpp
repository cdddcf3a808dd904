#include "platform/planilha/Planilha.h"

#include "platform/report/XlsxBook.h"

#include <QDesktopServices>
#include <QRegularExpression>
#include <QUrl>

#include <map>
#include <vector>

namespace planilha {

namespace {

int numeroColuna(const QString& letras)
{
    int c = 0;
    for (QChar ch : letras) c = c * 26 + (ch.toUpper().unicode() - u'A' + 1);
    return c;
}

// The cells, their bold and the columns' widths are kept until the workbook is saved:
// nothing is made on disk before then.
class PastaXlsx : public Pasta {
public:
    void celula(int linha, int coluna, const Valor& valor) override
    {
        if (linha < 1 || coluna < 1) return;
        m_celulas[{linha, coluna}].valor = valor;
    }

    void negrito(int linha, int coluna) override
    {
        if (linha < 1 || coluna < 1) return;
        m_celulas[{linha, coluna}].negrito = true;
    }

    void negrito(const QString& texto) override
    {
        if (const auto i = intervalo(texto)) m_negritos.push_back(*i);
    }

    void largura(const QString& texto, double caracteres) override
    {
        if (const auto i = intervalo(texto))
            for (int c = i->coluna1; c <= i->coluna2; ++c) m_larguras[c] = caracteres;
    }

    void salvarComo(const QString& caminho) override
    {
        report::xlsx::Book book(caminho);
        lxw_worksheet* sheet = book.addSheet(QStringLiteral("Plan1"));
        for (const auto& [coluna, largura] : m_larguras)
            worksheet_set_column(sheet, static_cast<lxw_col_t>(coluna - 1), static_cast<lxw_col_t>(coluna - 1), largura, nullptr);
        for (const auto& [onde, c] : m_celulas) {
            const auto row = static_cast<lxw_row_t>(onde.first - 1);
            const auto col = static_cast<lxw_col_t>(onde.second - 1);
            bool bold = c.negrito;
            for (const Intervalo& i : m_negritos) bold = bold || i.contem(onde.first, onde.second);
            auto formato = [&](const char* numero) { return numero || bold ? book.format(QString::fromLatin1(numero), bold) : nullptr; };
            if (!c.valor) {
                if (bold) worksheet_write_blank(sheet, row, col, formato(nullptr));
                continue;
            }
            const Valor& valor = *c.valor;
            if (const auto* t = std::get_if<QString>(&valor)) {
                const QString texto = t->startsWith(u'\'') ? t->mid(1) : *t;
                worksheet_write_string(sheet, row, col, texto.toUtf8().constData(), formato(nullptr));
            } else if (const auto* d = std::get_if<QDate>(&valor)) {
                if (!d->isValid()) continue;
                lxw_datetime when = report::xlsx::dateTime(*d);
                worksheet_write_datetime(sheet, row, col, &when, formato("dd/mm/yyyy"));
            } else if (const auto* n = std::get_if<Decimal>(&valor)) {
                worksheet_write_number(sheet, row, col, n->toDouble(), formato(nullptr));
            } else if (const auto* m = std::get_if<Moeda>(&valor)) {
                worksheet_write_number(sheet, row, col, m->valor.toDouble(), formato("\"R$\" #,##0.00;[Red]-\"R$\" #,##0.00"));
            } else {
                worksheet_write_number(sheet, row, col, static_cast<double>(std::get<qint64>(valor)), formato(nullptr));
            }
        }
        book.install(caminho);
    }

    void fechar() override
    {
        m_celulas.clear();
        m_negritos.clear();
        m_larguras.clear();
    }

private:
    struct Celula {
        std::optional<Valor> valor;
        bool negrito = false;
    };
    std::map<std::pair<int, int>, Celula> m_celulas;
    std::vector<Intervalo> m_negritos;
    std::map<int, double> m_larguras;
};

class AplicacaoXlsx : public Aplicacao {
public:
    Pasta& adicionaPasta() override
    {
        m_pastas.push_back(std::make_unique<PastaXlsx>());
        return *m_pastas.back();
    }

    bool exibe(const QString& caminho) override { return QDesktopServices::openUrl(QUrl::fromLocalFile(caminho)); }

private:
    std::vector<std::unique_ptr<PastaXlsx>> m_pastas;
};

}  // namespace

bool Intervalo::contem(int linha, int coluna) const
{
    const bool linhas = linha2 == 0 || (linha >= linha1 && linha <= linha2);
    return linhas && coluna >= coluna1 && coluna <= coluna2;
}

std::optional<Intervalo> intervalo(const QString& texto)
{
    static const QRegularExpression forma(QStringLiteral("^([A-Za-z]{1,3})(\\d*)(?::([A-Za-z]{1,3})(\\d*))?$"));
    const auto m = forma.match(texto.trimmed());
    if (!m.hasMatch()) return std::nullopt;
    Intervalo i;
    i.coluna1 = numeroColuna(m.captured(1));
    i.coluna2 = m.captured(3).isEmpty() ? i.coluna1 : numeroColuna(m.captured(3));
    const QString l1 = m.captured(2), l2 = m.captured(3).isEmpty() ? l1 : m.captured(4);
    if (l1.isEmpty() != l2.isEmpty()) return std::nullopt;
    if (!l1.isEmpty()) {
        i.linha1 = l1.toInt();
        i.linha2 = l2.toInt();
        if (i.linha1 < 1 || i.linha2 < i.linha1) return std::nullopt;
    }
    if (i.coluna2 < i.coluna1) return std::nullopt;
    return i;
}

std::unique_ptr<Aplicacao> aplicacaoXlsx()
{
    return std::make_unique<AplicacaoXlsx>();
}

}  // namespace planilha
