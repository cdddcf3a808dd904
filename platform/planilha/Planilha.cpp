#include "platform/planilha/Planilha.h"

#include "platform/report/XlsxBook.h"

#include <map>
#include <vector>

namespace planilha {

namespace {

// The cells are kept until the workbook is saved: nothing is made on disk before then.
class PastaXlsx : public Pasta {
public:
    void celula(int linha, int coluna, const Valor& valor) override
    {
        if (linha < 1 || coluna < 1) return;
        m_celulas[{linha, coluna}] = valor;
    }

    void salvarComo(const QString& caminho) override
    {
        report::xlsx::Book book(caminho);
        lxw_worksheet* sheet = book.addSheet(QStringLiteral("Plan1"));
        lxw_format* data = book.format(QStringLiteral("dd/mm/yyyy"));
        for (const auto& [onde, valor] : m_celulas) {
            const auto row = static_cast<lxw_row_t>(onde.first - 1);
            const auto col = static_cast<lxw_col_t>(onde.second - 1);
            if (const auto* t = std::get_if<QString>(&valor)) {
                worksheet_write_string(sheet, row, col, t->toUtf8().constData(), nullptr);
            } else if (const auto* d = std::get_if<QDate>(&valor)) {
                if (!d->isValid()) continue;
                lxw_datetime when = report::xlsx::dateTime(*d);
                worksheet_write_datetime(sheet, row, col, &when, data);
            } else if (const auto* n = std::get_if<Decimal>(&valor)) {
                worksheet_write_number(sheet, row, col, n->toDouble(), nullptr);
            } else {
                worksheet_write_number(sheet, row, col, static_cast<double>(std::get<qint64>(valor)), nullptr);
            }
        }
        book.install(caminho);
    }

    void fechar() override { m_celulas.clear(); }

private:
    std::map<std::pair<int, int>, Valor> m_celulas;
};

class AplicacaoXlsx : public Aplicacao {
public:
    Pasta& adicionaPasta() override
    {
        m_pastas.push_back(std::make_unique<PastaXlsx>());
        return *m_pastas.back();
    }

private:
    std::vector<std::unique_ptr<PastaXlsx>> m_pastas;
};

}  // namespace

std::unique_ptr<Aplicacao> aplicacaoXlsx()
{
    return std::make_unique<AplicacaoXlsx>();
}

}  // namespace planilha
