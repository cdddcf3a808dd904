#include "app/demo/DemoMemory.h"

#include <QHash>
#include <QSet>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace demo {

namespace {

class TextPool {
public:
    void share(QString& s)
    {
        if (s.isEmpty()) return;
        const auto it = m_texts.constFind(s);
        if (it == m_texts.constEnd()) {
            m_texts.insert(s);
        } else {
            s = *it;
        }
    }

private:
    QSet<QString> m_texts;
};

// A commitment's short lists; the year's long ones keep their room, which a copy would
// first double.
template <typename T>
void shrink(std::vector<T>& v)
{
    if (v.capacity() > v.size()) v.shrink_to_fit();
}

// Every text of a commitment and of its lists.
template <typename F>
void forEachText(Commitment& c, F f)
{
    for (QString* s : {&c.desdobro, &c.tpem, &c.tipo, &c.licit, &c.proclic, &c.contrato, &c.proc, &c.docum, &c.history})
        f(*s);
    for (Change& ch : c.changes) f(ch.history);
    for (SubEntry& s : c.subs) {
        f(s.doc);
        f(s.history);
    }
    for (Payment& p : c.payments) f(p.cheque);
}

}  // namespace

std::vector<Commitment> relocate(std::vector<Commitment> commitments)
{
    std::vector<Commitment> out;
    out.reserve(commitments.size());
    QHash<const QChar*, QString> copies;  // a text shared by several commitments stays shared
    for (const Commitment& c : commitments) {
        out.push_back(c);  // the lists copied
        forEachText(out.back(), [&copies](QString& s) {
            if (!s.data_ptr().isMutable()) return;  // empty, or a literal in the program
            auto it = copies.find(s.constData());
            if (it == copies.end()) it = copies.insert(s.constData(), QString(s.constData(), s.size()));
            s = *it;
        });
    }
    return out;
}

void compact(Year& y)
{
    {
        TextPool pool;
        for (Commitment& c : y.commitments) {
            forEachText(c, [&pool](QString& s) { pool.share(s); });
            shrink(c.changes);
            shrink(c.subs);
            shrink(c.payments);
            shrink(c.retentions);
        }
        for (RevenueEntry& r : y.revenue) pool.share(r.history);
        for (PaymentOrder& o : y.orders) pool.share(o.cheque);
        for (CashMove& k : y.cash) {
            pool.share(k.name);
            pool.share(k.cheque);
        }
    }
    releaseFreedMemory();
}

void releaseFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace demo
