#include "platform/planilha/Planilha.h"

#include "platform/report/XlsxBook.h"

#include <QDesktopServices>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <cstdint>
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

// The kinds of number a cell may show, each with its own format.
enum Numero : std::uint8_t { SemNumero, EmData, EmMoeda, EmQuantia, kNumeros };

// A cell as it goes to the library, made ready on the caller's thread: its text already in
// UTF-8 among its lot's bytes, its amount a double, its date a day. A width rides among the
// cells, in its place.
struct Pronta {
    enum Tipo : std::uint8_t { Branco, Texto, Data, Numerico, Largura };
    Tipo tipo = Branco;
    Numero numero = SemNumero;
    bool negrito = false;
    lxw_row_t linha = 0;  // a width: its first column
    lxw_col_t coluna = 0;  // a width: its last column
    double real = 0;       // an amount, or a width
    qint64 inteiro = 0;    // a text's place among the lot's bytes, or a date's Julian day
};

// Rows handed to the library's thread at once, and its memory, used again and again.
struct Lote {
    std::vector<Pronta> celulas;
    std::string bytes;  // the texts, each ended by a NUL
    size_t linhas = 0;
    void esvazia()
    {
        celulas.clear();
        bytes.clear();
        linhas = 0;
    }
};

// A text's UTF-8 appended to `out`. A text with a surrogate goes through Qt's own
// conversion, which settles the unpaired ones.
void acrescentaUtf8(std::string& out, QStringView t)
{
    const size_t inicio = out.size();
    out.resize(inicio + 3 * static_cast<size_t>(t.size()));
    char* p = out.data() + inicio;
    for (const QChar ch : t) {
        const char16_t u = ch.unicode();
        if (u < 0x80) {
            *p++ = static_cast<char>(u);
        } else if (u < 0x800) {
            *p++ = static_cast<char>(0xC0 | (u >> 6));
            *p++ = static_cast<char>(0x80 | (u & 0x3F));
        } else if (ch.isSurrogate()) {
            const QByteArray b = t.toUtf8();
            out.resize(inicio);
            out.append(b.constData(), static_cast<size_t>(b.size()));
            return;
        } else {
            *p++ = static_cast<char>(0xE0 | (u >> 12));
            *p++ = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            *p++ = static_cast<char>(0x80 | (u & 0x3F));
        }
    }
    out.resize(static_cast<size_t>(p - out.data()));
}

// The library's work, done in order on a thread of its own while the caller goes on reading
// its rows: at most `limite` lots wait their turn, and a lot written comes back empty, its
// memory kept, for the caller to fill again. A failure there is thrown to the caller at its
// next lot or at the end; the destructor drops what still waits.
class Fila {
public:
    Fila(size_t limite, std::function<void(const Lote&)> grava)
        : m_limite(limite), m_grava(std::move(grava)), m_thread([this] { roda(); }) {}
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

    // An empty lot: one already written, or a new one.
    std::unique_ptr<Lote> vazio()
    {
        std::lock_guard<std::mutex> l(m_mutex);
        if (m_vazios.empty()) return std::make_unique<Lote>();
        std::unique_ptr<Lote> lote = std::move(m_vazios.back());
        m_vazios.pop_back();
        return lote;
    }

    void poe(std::unique_ptr<Lote> lote)
    {
        std::unique_lock<std::mutex> l(m_mutex);
        m_temVaga.wait(l, [&] { return m_fila.size() < m_limite || m_erro; });
        if (m_erro) std::rethrow_exception(m_erro);
        m_fila.push_back(std::move(lote));
        l.unlock();
        m_temTarefa.notify_one();
    }

    // Waits for every lot to be written.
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
            std::unique_ptr<Lote> lote = std::move(m_fila.front());
            m_fila.pop_front();
            l.unlock();
            m_temVaga.notify_one();
            try {
                m_grava(*lote);
            } catch (...) {
                l.lock();
                m_erro = std::current_exception();
                m_fila.clear();
                l.unlock();
                m_temVaga.notify_one();
                return;
            }
            lote->esvazia();
            l.lock();
            m_vazios.push_back(std::move(lote));
        }
    }

    const size_t m_limite;
    const std::function<void(const Lote&)> m_grava;
    std::mutex m_mutex;
    std::condition_variable m_temTarefa, m_temVaga;
    std::deque<std::unique_ptr<Lote>> m_fila;
    std::vector<std::unique_ptr<Lote>> m_vazios;
    bool m_fim = false;
    std::exception_ptr m_erro;
    std::thread m_thread;  // last: it starts once the rest is made
};

// The workbook is made row by row in its temporary folder: only the row being given is held
// here, and once a later row is begun its cells, their bold resolved and their values made
// ready, join a lot of rows, which goes to the library's thread to be written to the file
// while the caller reads on (a few lots may wait their turn). Widths go the same way, in
// their place among the rows; bold ranges are kept (they are few) and applied as each row is
// sent.
class PastaXlsx : public Pasta {
public:
    void celula(int linha, int coluna, const Valor& valor) override
    {
        if (linha < 1 || coluna < 1) return;
        naLinha(linha);
        Celula& c = daLinha(coluna);
        c.temValor = true;
        c.valor = valor;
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
        Pronta p;
        p.tipo = Pronta::Largura;
        p.linha = static_cast<lxw_row_t>(i->coluna1);
        p.coluna = static_cast<lxw_col_t>(i->coluna2);
        p.real = caracteres;
        m_lote->celulas.push_back(p);
    }

    void salvarComo(const QString& caminho) override
    {
        abre();
        enviaLinha();
        enviaLote();
        m_lote.reset();
        m_fila->termina();
        m_fila.reset();
        m_book->install(caminho);
        m_book.reset();
        m_sheet = nullptr;
    }

    void fechar() override
    {
        m_fila.reset();
        m_lote.reset();
        for (Celula& c : m_celulas) c = Celula();
        m_usadas = 0;
        m_negritos.clear();
        m_book.reset();
        m_sheet = nullptr;
    }

private:
    struct Celula {
        bool dada = false;  // given in the row being written
        bool temValor = false;
        bool negrito = false;
        Valor valor;
    };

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
        // The rows go to the library's file of rows through a buffer of a megabyte, not of a
        // disk block: a write to the system for each megabyte of the sheet, not for each 4 kB.
        // Nothing has been written to it yet, so its buffer may still be chosen.
        if (m_sheet && m_sheet->optimize_tmpfile) {
            if (!m_bufferDasLinhas) m_bufferDasLinhas = std::make_unique<char[]>(kBufferDasLinhas);
            setvbuf(m_sheet->optimize_tmpfile, m_bufferDasLinhas.get(), _IOFBF, kBufferDasLinhas);
        }
        m_fila = std::make_unique<Fila>(kEspera, [this](const Lote& lote) { grava(lote); });
        m_lote = m_fila->vazio();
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

    // The row's cells, in the order of their columns, made ready in the lot.
    void enviaLinha()
    {
        if (m_linha == 0) return;
        abre();
        const auto row = static_cast<lxw_row_t>(m_linha - 1);
        for (int coluna = 1; coluna <= m_usadas; ++coluna) {
            Celula& c = m_celulas[static_cast<size_t>(coluna - 1)];
            if (!std::exchange(c.dada, false)) continue;
            bool bold = std::exchange(c.negrito, false);
            for (const Intervalo& i : m_negritos) bold = bold || i.contem(m_linha, coluna);
            const bool temValor = std::exchange(c.temValor, false);
            if (!temValor && !bold) continue;
            Pronta p;
            p.linha = row;
            p.coluna = static_cast<lxw_col_t>(coluna - 1);
            p.negrito = bold;
            if (!temValor || pronta(c.valor, p, m_lote->bytes)) m_lote->celulas.push_back(p);
            c.valor = Valor();
        }
        m_usadas = 0;
        m_escritas = m_linha;
        m_linha = 0;
        if (++m_lote->linhas >= kLote) enviaLote();
    }

    // A value made ready for the library; false for one that writes nothing (an invalid date).
    static bool pronta(const Valor& valor, Pronta& p, std::string& bytes)
    {
        if (const auto* t = std::get_if<QString>(&valor)) {
            p.tipo = Pronta::Texto;
            p.inteiro = static_cast<qint64>(bytes.size());
            acrescentaUtf8(bytes, t->startsWith(u'\'') ? QStringView(*t).mid(1) : QStringView(*t));
            bytes.push_back('\0');
        } else if (const auto* d = std::get_if<QDate>(&valor)) {
            if (!d->isValid()) return false;
            p.tipo = Pronta::Data;
            p.numero = EmData;
            p.inteiro = d->toJulianDay();
        } else {
            p.tipo = Pronta::Numerico;
            if (const auto* n = std::get_if<Decimal>(&valor)) {
                p.real = n->toDouble();
            } else if (const auto* m = std::get_if<Moeda>(&valor)) {
                p.real = m->valor.toDouble();
                p.numero = EmMoeda;
            } else if (const auto* q = std::get_if<Quantia>(&valor)) {
                p.real = q->valor.toDouble();
                p.numero = EmQuantia;
            } else {
                p.real = static_cast<double>(std::get<qint64>(valor));
            }
        }
        return true;
    }

    // The lot goes to the library's thread, and an empty one takes its place.
    void enviaLote()
    {
        if (m_lote->celulas.empty()) return;
        m_fila->poe(std::move(m_lote));
        m_lote = m_fila->vazio();
    }

    // On the library's thread.
    void grava(const Lote& lote)
    {
        for (const Pronta& c : lote.celulas) {
            const lxw_row_t row = c.linha;
            const lxw_col_t col = c.coluna;
            switch (c.tipo) {
            case Pronta::Largura:
                for (lxw_col_t k = static_cast<lxw_col_t>(c.linha); k <= c.coluna; ++k)
                    worksheet_set_column(m_sheet, static_cast<lxw_col_t>(k - 1), static_cast<lxw_col_t>(k - 1), c.real, nullptr);
                break;
            case Pronta::Branco:
                worksheet_write_blank(m_sheet, row, col, formato(SemNumero, c.negrito));
                break;
            case Pronta::Texto:
                worksheet_write_string(m_sheet, row, col, lote.bytes.data() + c.inteiro, formato(SemNumero, c.negrito));
                break;
            case Pronta::Data: {
                lxw_datetime when = report::xlsx::dateTime(QDate::fromJulianDay(c.inteiro));
                worksheet_write_datetime(m_sheet, row, col, &when, formato(EmData, c.negrito));
                break;
            }
            case Pronta::Numerico:
                worksheet_write_number(m_sheet, row, col, c.real, formato(c.numero, c.negrito));
                break;
            }
        }
    }

    static constexpr size_t kLote = 256;  // rows handed to the library's thread at once
    static constexpr size_t kEspera = 8;  // lots waiting for it
    static constexpr size_t kBufferDasLinhas = 1 << 20;

    std::unique_ptr<char[]> m_bufferDasLinhas;  // before the workbook: it outlives the file it serves
    std::unique_ptr<report::xlsx::Book> m_book;
    lxw_worksheet* m_sheet = nullptr;
    int m_linha = 0;     // the row being given, 0 for none
    int m_escritas = 0;  // the last row sent to the file
    std::vector<Celula> m_celulas;  // the row's, by column from 1, kept empty between rows
    int m_usadas = 0;               // the row's last column given
    std::vector<Intervalo> m_negritos;
    lxw_format* m_formatos[kNumeros][2] = {};
    std::unique_ptr<Fila> m_fila;  // after the workbook: it stops before the workbook goes
    std::unique_ptr<Lote> m_lote;  // the rows sent, not yet handed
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
