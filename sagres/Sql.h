#pragma once
// An SQL text assembled from pieces, with the values of its "?" marks kept beside it in
// the order the marks appear. Writers put their fixed text, the entity condition and the
// period together without pasting any value into the text:
//
//   Sql q("SELECT A.PROGRAMA, A.NOME FROM TABPROGRAMA A WHERE (A.DT_INSERIR >= ");
//   q << Sql::valor(inicio) << " AND A.DT_INSERIR <= " << Sql::valor(fim) << ")";
//   q << ctx.FILTRO_EMPRESA("A.EMPRESA");          // " AND (A.EMPRESA IN (?)) " and its value
//   fb::Cursor c = tr.query(q.texto(), q.parametros());

#include "platform/db/Firebird.h"

#include <QString>

namespace sagres {

class Sql {
public:
    // One value bound to a "?" of the text.
    struct Valor {
        fb::Value v;
    };
    static Valor valor(const fb::Value& v) { return Valor{v}; }

    Sql() = default;
    Sql(const QString& texto) : m_texto(texto) {}
    Sql(const char* texto) : m_texto(QString::fromUtf8(texto)) {}

    // Fixed text.
    Sql& operator<<(const QString& texto)
    {
        m_texto += texto;
        return *this;
    }
    Sql& operator<<(const char* texto) { return *this << QString::fromUtf8(texto); }
    // A "?" and its value.
    Sql& operator<<(const Valor& v)
    {
        m_texto += u'?';
        m_parametros.append(v.v);
        return *this;
    }
    // Another piece, its text and its values.
    Sql& operator<<(const Sql& parte)
    {
        m_texto += parte.m_texto;
        m_parametros += parte.m_parametros;
        return *this;
    }

    const QString& texto() const { return m_texto; }
    const fb::Params& parametros() const { return m_parametros; }
    bool isEmpty() const { return m_texto.isEmpty(); }

private:
    QString m_texto;
    fb::Params m_parametros;
};

}  // namespace sagres
