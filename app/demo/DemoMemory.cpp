#include "app/demo/DemoMemory.h"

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

}  // namespace

void compact(Year& y)
{
    {
        TextPool pool;
        for (Commitment& c : y.commitments) {
            for (QString* s : {&c.desdobro, &c.tpem, &c.tipo, &c.licit, &c.proclic, &c.contrato, &c.proc, &c.docum, &c.history, &c.codloAnt,
                               &c.cfproAnt, &c.catecAnt, &c.anoResto})
                pool.share(*s);
            for (Change& ch : c.changes) pool.share(ch.history);
            for (SubEntry& s : c.subs) {
                pool.share(s.doc);
                pool.share(s.history);
            }
            for (Payment& p : c.payments) pool.share(p.cheque);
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
