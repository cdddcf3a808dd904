/*
 * Turns the chosen reference, year, unit and entity into the run's period, file names and entity
 * filter, and reads the court's code lists. definePeriodo must come before defineNomes, because
 * PREFIXO takes mes and ANO. The quoted texts sDtIni and sDtFim are what ini(), fim(), dataIni()
 * and janeiro() read back, not DtIni and DtFim.
 */
#include "sagres/ContextoGeracao.h"

#include "errors/Erros.h"
#include "platform/dataset/DataPacket.h"
#include "platform/dataset/DataSetError.h"
#include "base/FuncoesTce.h"
#include "base/ListasTribunal.h"

#include <QStringList>

namespace sagres {

namespace {

QString textoSql(const QDate& d)
{
    // Zero-padded day, month and year between quotes: 5 February 2016 gives "'05.02.2016'".
    return QStringLiteral("'%1.%2.%3'")
        .arg(d.day(), 2, 10, QChar(u'0'))
        .arg(d.month(), 2, 10, QChar(u'0'))
        .arg(d.year(), 4, 10, QChar(u'0'));
}

// The day of a quoted text "'dd.mm.yyyy'".
QDate diaDoTexto(const QString& s)
{
    // mid(1, 10) skips the opening quote; a text that does not parse gives an invalid QDate.
    return QDate::fromString(s.mid(1, 10), QStringLiteral("dd.MM.yyyy"));
}

bool soDigitos(const QString& s)
{
    for (QChar c : s)
        if (!c.isDigit()) return false;
    // An empty text is not taken as digits, so an empty year is refused.
    return !s.isEmpty();
}

}  // namespace

void ContextoGeracao::definePeriodo(const QString& referencia, const QString& ano)
{
    if (ano.size() != 4 || !soDigitos(ano))
        throw app::Erro(QStringLiteral("O Exercício (%1) não é Válido!").arg(ano));
    bool ok = false;
    const int m = referencia.toInt(&ok);
    // Two characters are required, so "1" is refused, and "00" or "14" fall outside 1 to 13.
    if (referencia.size() != 2 || !ok || m < 1 || m > 13)
        throw app::Erro(QStringLiteral("Selecione uma Referência Válida!"));
    const int y = ano.toInt();
    mes = referencia;
    ANO = ano;
    if (m == 13) {
        DtIni = DtFim = QDate(y, 12, 31);
        sDtIni = sDtFim = textoSql(DtFim);
        chINICIAL = true;
        chElenco = false;
        return;
    }
    const QDate primeiro(y, m, 1);
    // In January DtIni is 2 January, while sDtIni below keeps day 1: for 2016, DtIni is 02.01.2016
    // but ini() binds 01.01.2016.
    DtIni = m == 1 ? QDate(y, 1, 2) : primeiro;
    DtFim = QDate(y, m, tce::UltimoDiaMes(m, y));
    sDtIni = textoSql(primeiro);
    sDtFim = textoSql(DtFim);
    chINICIAL = m != 1;
    chElenco = m == 1;
}

void ContextoGeracao::definePeriodoLivre(const QDate& inicio, const QDate& fim, const QString& ano)
{
    ANO = ano;
    // The period's switches are left as they were; mes is the end's month, e.g. an end on 15 March
    // gives "03".
    mes = QStringLiteral("%1").arg(fim.month(), 2, 10, QChar(u'0'));
    DtIni = inicio;
    DtFim = fim;
    sDtIni = textoSql(inicio);
    sDtFim = textoSql(fim);
}

void ContextoGeracao::defineNomes(int codigoUnidade, const QString& pastaSaida)
{
    unidade = codigoUnidade;
    pasta = pastaSaida;
    // An empty folder stays empty, so CaminhoTXT is then the bare prefix.
    if (!pasta.isEmpty() && !pasta.endsWith(u'/')) pasta += u'/';
    PREFIXO = tce::PreencheZeros(QString::number(codigoUnidade), 6) + mes + ANO;
    CaminhoTXT = pasta + PREFIXO;
}

void ContextoGeracao::defineEmpresas(fb::Transaction& tr, const QString& tipo, bool somentePrefeitura)
{
    empresas.clear();
    incluiSemEmpresa = false;
    if ((tipo == u"1" || tipo == u"8") && !somentePrefeitura) {
        fb::Cursor c = tr.query(QStringLiteral("SELECT EMPRESA FROM TABEMPRESA WHERE CODAUDESP = ? ORDER BY 1"), {unidade});
        while (c.next()) empresas << c[0].toInt();
        incluiSemEmpresa = true;
    }
    // The unit code is the entity's own (the callers check it), so the entity is among
    // those of its unit; a run never covers other entities without it.
    if (!empresas.contains(empresa)) {
        empresas = {empresa};
        incluiSemEmpresa = false;
    }
}

bool ContextoGeracao::janeiro() const
{
    // Index 0 is the quote, so characters 4-5 are the month: "'01.01.2016'" gives "01". Reference
    // 13 ("'31.12.…'") is not January, and a free period starting on any January day is.
    return sDtIni.mid(4, 2) == u"01";
}

Sql ContextoGeracao::registradosNoMes(const char* abre, const char* coluna) const
{
    Sql s;
    if (janeiro()) return s;
    // `abre` must open the parenthesis that the trailing ")" closes.
    s << abre << coluna << " >= " << ini() << " AND " << coluna << "<= " << fim() << ")";
    return s;
}

QDate ContextoGeracao::dataIni() const
{
    return diaDoTexto(sDtIni);
}

QDate ContextoGeracao::dataFim() const
{
    return diaDoTexto(sDtFim);
}

Sql::Valor ContextoGeracao::ini() const
{
    return Sql::valor(dataIni());
}

Sql::Valor ContextoGeracao::fim() const
{
    return Sql::valor(dataFim());
}

Sql ContextoGeracao::FILTRO_EMPRESA(const QString& coluna) const
{
    Sql s;
    s << " AND (" << coluna << " IN (";
    for (qsizetype i = 0; i < empresas.size(); ++i) {
        if (i) s << ",";
        s << Sql::valor(empresas.at(i));
    }
    s << ")";
    if (incluiSemEmpresa) s << " OR " << coluna << " IS NULL";
    s << ") ";
    return s;
}

QString ContextoGeracao::FILTRO_EMPRESA_IN() const
{
    QStringList n;
    for (int e : empresas) n << QString::number(e);
    return u'(' + n.join(u',') + u')';
}

QSet<QString> codigosDaLista(const QString& arquivo, const QString& campo)
{
    QSet<QString> codigos;
    // One field is asked for, so each row has one value; repeated codes collapse in the set.
    for (const QStringList& linha : linhasDaLista(arquivo, {campo})) codigos.insert(linha.constFirst());
    return codigos;
}

QList<QStringList> linhasDaLista(const QString& arquivo, const QStringList& campos)
{
    datapacket::Packet p;
    try {
        p = datapacket::read(arquivo, listas::colunasDaLista(campos));
    } catch (const DataSetError& e) {
        // The reader's error reaches the user as app::Erro with its Portuguese message.
        throw app::Erro(e.portuguese());
    }
    QList<int> colunas;
    for (const QString& campo : campos) colunas << fieldIndex(p.fields, campo);  // the reader found every one
    QList<QStringList> linhas;
    linhas.reserve(p.rows.size());
    for (const QList<fb::Value>& linha : p.rows) {
        QStringList valores;
        // The values follow the order of `campos`, each as text.
        for (int c : colunas) valores << linha.at(c).toString();
        linhas << valores;
    }
    return linhas;
}

}  // namespace sagres
