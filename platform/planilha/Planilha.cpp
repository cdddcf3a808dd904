#include "platform/planilha/Planilha.h"

#include "platform/report/XlsxBook.h"

#include <QDesktopServices>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace planilha {

namespace {

int numeroColuna(const QString& letras)
{
    int c = 0;
    for (QChar ch : letras) c = c * 26 + (ch.toUpper().unicode() - u'A' + 1);
    return c;
}

// The library's work, done in order on a thread of its own while the caller goes on reading
// its rows: at most `limite` pieces wait their turn. A failure there is thrown to the caller
// at its next piece or at the end; the destructor drops what still waits.
class Fila {
public:
    explicit Fila(size_t limite) : m_limite(limite), m_thread([this] { roda(); }) {}
    ~Fila()
    {
        {
            std::lock_guard<std::mutex> l(m_mutex);
            m_fim = true;
            m_fila.clear();
        }
        m_temTarefa.notify_one();
        if (m_thread.joinable()) m_thread.join();
    }
    Fila(const Fila&) = delete;
    Fila& operator=(const Fila&) = delete;

    void poe(std::function<void()> tarefa)
    {
        std::unique_lock<std::mutex> l(m_mutex);
        m_temVaga.wait(l, [&] { return m_fila.size() < m_limite || m_erro; });
        if (m_erro) std::rethrow_exception(m_erro);
        m_fila.push_back(std::move(tarefa));
        l.unlock();
        m_temTarefa.notify_one();
    }

    // Waits for every piece to be done.
    void termina()
    {
        {
            std::lock_guard<std::mutex> l(m_mutex);
            m_fim = true;
        }
        m_temTarefa.notify_one();
        m_thread.join();
        if (m_erro) std::rethrow_exception(m_erro);
    }

private:
    void roda()
    {
        for (;;) {
            std::unique_lock<std::mutex> l(m_mutex);
            m_temTarefa.wait(l, [&] { return !m_fila.empty() || m_fim; });
            if (m_fila.empty()) return;
            std::function<void()> tarefa = std::move(m_fila.front());
            m_fila.pop_front();
            l.unlock();
            m_temVaga.notify_one();
            try {
                tarefa();
            } catch (...) {
                l.lock();
                m_erro = std::current_exception();
                m_fila.clear();
                l.unlock();
                m_temVaga.notify_one();
                return;
            }
        }
    }

    const size_t m_limite;
    std::mutex m_mutex;
    std::condition_variable m_temTarefa, m_temVaga;
    std::deque<std::function<void()>> m_fila;
    bool m_fim = false;
    std::exception_ptr m_erro;
    std::thread m_thread;  // last: it starts once the rest is made
};

// The workbook is made row by row in its temporary folder: only the row being given is held
// here, and once a later row is begun it goes, its bold resolved, to the library's thread
// (in lots of rows), which writes it to the file while the caller reads on (a few hundred
// rows may wait their turn). Widths go the same way, in their place among the rows; bold ranges are kept (they
// are few) and applied as each row is sent.
class PastaXlsx : public Pasta {
public:
    void celula(int linha, int coluna, const Valor& valor) override
    {
        if (linha < 1 || coluna < 1) return;
        naLinha(linha);
        daLinha(coluna).valor = valor;
    }

    void negrito(int linha, int coluna) override
    {
        if (linha < 1 || coluna < 1) return;
        naLinha(linha);
        daLinha(coluna).negrito = true;
    }

    void negrito(const QString& texto) override
    {
        const auto i = intervalo(texto);
        if (!i) return;
        // A range over rows already written could no longer reach them.
        if (m_escritas > 0 && (i->linha2 == 0 || i->linha1 <= m_escritas))
            throw std::logic_error("planilha: negrito em linha já gravada: " + texto.toStdString());
        m_negritos.push_back(*i);
    }

    void largura(const QString& texto, double caracteres) override
    {
        const auto i = intervalo(texto);
        if (!i) return;
        abre();
        enviaLote();
        lxw_worksheet* sheet = m_sheet;
        m_fila->poe([sheet, i, caracteres] {
            for (int c = i->coluna1; c <= i->coluna2; ++c)
                worksheet_set_column(sheet, static_cast<lxw_col_t>(c - 1), static_cast<lxw_col_t>(c - 1), caracteres, nullptr);
        });
    }

    void salvarComo(const QString& caminho) override
    {
        abre();
        enviaLinha();
        enviaLote();
        m_fila->termina();
        m_fila.reset();
        m_book->install(caminho);
        m_book.reset();
        m_sheet = nullptr;
    }

    void fechar() override
    {
        m_fila.reset();
        m_lote.clear();
        m_celulas.clear();
        m_usadas = 0;
        m_negritos.clear();
        m_book.reset();
        m_sheet = nullptr;
    }

private:
    struct Celula {
        bool dada = false;  // given in the row being written
        std::optional<Valor> valor;
        bool negrito = false;
    };
    // A cell as it goes to the library: its column, its value (none for a bold empty cell)
    // and its bold.
    struct Pronta {
        lxw_col_t coluna;
        std::optional<Valor> valor;
        bool negrito;
    };

    struct Linha {
        lxw_row_t row;
        std::vector<Pronta> prontas;
    };

    // The kinds of number a cell may show, each with its own format.
    enum Numero { SemNumero, EmData, EmMoeda, EmQuantia, kNumeros };

    Celula& daLinha(int coluna)
    {
        if (coluna > static_cast<int>(m_celulas.size())) m_celulas.resize(static_cast<size_t>(coluna));
        m_usadas = std::max(m_usadas, coluna);
        Celula& c = m_celulas[static_cast<size_t>(coluna - 1)];
        c.dada = true;
        return c;
    }

    // The format of a kind of number, bold or not, asked of the workbook the first time it
    // is used (so the workbook numbers its formats as they first appear) and kept for the
    // rows after; none for a plain cell that is not bold. The library's thread's alone.
    lxw_format* formato(Numero numero, bool bold)
    {
        if (numero == SemNumero && !bold) return nullptr;
        lxw_format*& f = m_formatos[numero][bold ? 1 : 0];
        if (!f) {
            static const char* const codigos[kNumeros] = {nullptr, "dd/mm/yyyy", "\"R$\" #,##0.00;[Red]-\"R$\" #,##0.00", "#,##0.00"};
            f = m_book->format(QString::fromLatin1(codigos[numero]), bold);
        }
        return f;
    }

    // The workbook and the library's thread, made at the first thing given.
    void abre()
    {
        if (m_book) return;
        m_book = std::make_unique<report::xlsx::Book>(QString(), true);
        m_sheet = m_book->addSheet(QStringLiteral("Plan1"));
        m_fila = std::make_unique<Fila>(kEspera);
    }

    // Rows are written in order: a later row sends the one being written to the file; an
    // earlier one is a fault of the caller, never silently dropped.
    void naLinha(int linha)
    {
        if (linha == m_linha) return;
        if (linha <= m_escritas || linha < m_linha)
            throw std::logic_error("planilha: linha " + std::to_string(linha) + " escrita depois da linha " +
                                   std::to_string(std::max(m_linha, m_escritas)));
        enviaLinha();
        m_linha = linha;
    }

    void enviaLinha()
    {
        if (m_linha == 0) return;
        abre();
        std::vector<Pronta> prontas;
        prontas.reserve(static_cast<size_t>(m_usadas));
        for (int coluna = 1; coluna <= m_usadas; ++coluna) {
            Celula& c = m_celulas[static_cast<size_t>(coluna - 1)];
            if (!std::exchange(c.dada, false)) continue;
            bool bold = std::exchange(c.negrito, false);
            for (const Intervalo& i : m_negritos) bold = bold || i.contem(m_linha, coluna);
            std::optional<Valor> valor = std::exchange(c.valor, std::nullopt);
            if (valor || bold) prontas.push_back({static_cast<lxw_col_t>(coluna - 1), std::move(valor), bold});
        }
        m_lote.push_back({static_cast<lxw_row_t>(m_linha - 1), std::move(prontas)});
        m_usadas = 0;
        m_escritas = m_linha;
        m_linha = 0;
        if (m_lote.size() >= kLote) enviaLote();
    }

    // The rows sent go to the library's thread some at a time, each handing costing a wake.
    void enviaLote()
    {
        if (m_lote.empty()) return;
        m_fila->poe([this, lote = std::move(m_lote)] {
            for (const Linha& l : lote) grava(l.row, l.prontas);
        });
        m_lote.clear();
    }

    // On the library's thread.
    void grava(lxw_row_t row, const std::vector<Pronta>& prontas)
    {
        for (const Pronta& c : prontas) {
            const lxw_col_t col = c.coluna;
            const bool bold = c.negrito;
            if (!c.valor) {
                worksheet_write_blank(m_sheet, row, col, formato(SemNumero, bold));
                continue;
            }
            const Valor& valor = *c.valor;
            if (const auto* t = std::get_if<QString>(&valor)) {
                const QByteArray texto = (t->startsWith(u'\'') ? QStringView(*t).mid(1) : QStringView(*t)).toUtf8();
                worksheet_write_string(m_sheet, row, col, texto.constData(), formato(SemNumero, bold));
            } else if (const auto* d = std::get_if<QDate>(&valor)) {
                if (!d->isValid()) continue;
                lxw_datetime when = report::xlsx::dateTime(*d);
                worksheet_write_datetime(m_sheet, row, col, &when, formato(EmData, bold));
            } else if (const auto* n = std::get_if<Decimal>(&valor)) {
                worksheet_write_number(m_sheet, row, col, n->toDouble(), formato(SemNumero, bold));
            } else if (const auto* m = std::get_if<Moeda>(&valor)) {
                worksheet_write_number(m_sheet, row, col, m->valor.toDouble(), formato(EmMoeda, bold));
            } else if (const auto* q = std::get_if<Quantia>(&valor)) {
                worksheet_write_number(m_sheet, row, col, q->valor.toDouble(), formato(EmQuantia, bold));
            } else {
                worksheet_write_number(m_sheet, row, col, static_cast<double>(std::get<qint64>(valor)), formato(SemNumero, bold));
            }
        }
    }

    static constexpr size_t kLote = 64;    // rows handed to the library's thread at once
    static constexpr size_t kEspera = 8;   // handings (or widths) waiting for it

    std::unique_ptr<report::xlsx::Book> m_book;
    lxw_worksheet* m_sheet = nullptr;
    int m_linha = 0;     // the row being given, 0 for none
    int m_escritas = 0;  // the last row sent to the file
    std::vector<Celula> m_celulas;  // the row's, by column from 1, kept empty between rows
    int m_usadas = 0;               // the row's last column given
    std::vector<Intervalo> m_negritos;
    std::vector<Linha> m_lote;  // rows sent, not yet handed
    lxw_format* m_formatos[kNumeros][2] = {};
    std::unique_ptr<Fila> m_fila;  // after the workbook: it stops before the workbook goes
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

QString letras(int coluna)
{
    QString out;
    for (int c = coluna; c > 0; c = (c - 1) / 26) out.prepend(QChar(u'A' + (c - 1) % 26));
    return out;
}

std::unique_ptr<Aplicacao> aplicacaoXlsx()
{
    return std::make_unique<AplicacaoXlsx>();
}

}  // namespace planilha
