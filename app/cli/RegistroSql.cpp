#include "app/cli/RegistroSql.h"

#include "errors/Erros.h"
#include "platform/db/SqlText.h"
#include "platform/file/WholeFile.h"

#include <cerrno>

namespace cli {

RegistroSql::RegistroSql(const QString& arquivo, const QString& banco) : m_arquivo(arquivo), m_banco(banco)
{
    abre();
}

RegistroSql::RegistroSql(const QString& arquivo, std::function<QString()> banco) : m_arquivo(arquivo), m_nomeDoBanco(std::move(banco))
{
    abre();
}

void RegistroSql::abre()
{
    // Unbuffered: each statement reaches the file as it runs, so the log of a run that stops
    // or is killed ends with the statement it was running. (A log, written as it goes: the one
    // file of the program that is not written whole or not at all.)
    if (!m_arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
        const int motivo = errno;  // the open's, in the system's words
        throw app::Erro(QStringLiteral("Não foi possível criar o arquivo do registro das consultas \"%1\" (--sql-log): %2")
                            .arg(m_arquivo.fileName(), motivo ? wholefile::reason(motivo) : m_arquivo.errorString()));
    }
    m_anterior = fb::setTrace([this](const QString& banco, const QString& sql, const fb::Params& valores) {
        if (!m_banco) {
            try {
                m_banco = m_nomeDoBanco();
            } catch (...) {
                m_banco = QString();
            }
        }
        if (!m_banco->isEmpty() && banco != *m_banco) return;
        QString linha = comValores(sql, valores);
        linha += QStringLiteral(";\n");
        m_arquivo.write(linha.toUtf8());
    });
}

RegistroSql::~RegistroSql()
{
    fb::setTrace(std::move(m_anterior));
    m_arquivo.close();
}

QString RegistroSql::literal(const fb::Value& v)
{
    using K = fb::Value::Kind;
    switch (v.kind()) {
    case K::Null: return QStringLiteral("NULL");
    case K::Text: {
        QString s = v.toString();
        s.replace(u'\'', QStringLiteral("''"));
        return u'\'' + s + u'\'';
    }
    case K::Bytes: return QStringLiteral("x'%1'").arg(QString::fromLatin1(v.toBytes().toHex()));
    case K::Int:
    case K::Dec:
    case K::Double: return v.toString();
    case K::Date: return QStringLiteral("DATE '%1'").arg(v.toDate().toString(QStringLiteral("yyyy-MM-dd")));
    case K::Time: return QStringLiteral("TIME '%1'").arg(v.toTime().toString(QStringLiteral("HH:mm:ss.zzz")));
    case K::Timestamp:
        return QStringLiteral("TIMESTAMP '%1'").arg(v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")));
    case K::Bool: return v.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    }
    return QStringLiteral("NULL");
}

QString RegistroSql::comValores(const QString& sql, const fb::Params& valores)
{
    // "?" outside quotes and double quotes are the marks, in the order of the values.
    QString r;
    r.reserve(sql.size() + 16 * valores.size());
    qsizetype proximo = 0;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (c == u'\'' || c == u'"') {
            const qsizetype fim = fb::quotedEnd(sql, i);
            r += sql.mid(i, fim - i + 1);
            i = fim;
        } else if (c == u'?' && proximo < valores.size()) {
            r += literal(valores.at(proximo++));
        } else {
            r += c;
        }
    }
    return r;
}

}  // namespace cli
