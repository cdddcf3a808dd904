/*
 * Drives a register window through two data sets. The first is the list, cdsLista, opened from the
 * definition's query with a search condition or ORDER BY appended. The second is the record shown,
 * which the definition supplies and which is reopened by its CODIGO parameter. Navigation moves
 * the list's cursor and reloads the record from it. Each save goes through Salva and then
 * refreshes the list. A failed save of several rows puts back the edit that was open.
 */
#include "registers/Cadastro.h"

#include "platform/dataset/DataSetError.h"
#include "registers/Gravacao.h"

namespace registros {

namespace {

const QString kCodigo = QStringLiteral("CODIGO");
const QString kOrdem = QStringLiteral(" ORDER BY CODIGO");

}  // namespace

QString mensagemCampoObrigatorio(const QString& rotulo)
{
    return QStringLiteral("Campo \"%1\" de Preenchimento Obrigatório").arg(rotulo);
}

Cadastro::Cadastro(const Definicao& definicao) : m_def(definicao), m_lista(QStringLiteral("cdsLista"))
{
    // The definition must supply the record's data set; the list uses that data set's database.
    Q_ASSERT(m_def.registro);
    m_lista.setDatabase(m_def.registro->database());
}

Cadastro::~Cadastro() = default;

// ---- the list --------------------------------------------------------------------------

void Cadastro::abreListaCom(const QString& sql, const fb::Params& params)
{
    m_lista.close();
    m_lista.setCommandText(sql);
    m_lista.setParams(params);
    m_lista.open();
}

void Cadastro::abreLista()
{
    abreListaCom(m_def.sqlLista, {});
}

void Cadastro::reabreLista()
{
    // Before the first open the list has no statement, so a refresh opens the definition's query.
    if (m_lista.commandText().isEmpty()) {
        abreLista();
        return;
    }
    m_lista.close();
    m_lista.open();
}

void Cadastro::pesquisa(PesquisaPor por, const QString& texto)
{
    if (por == PesquisaPor::Codigo) {
        // Not a whole number: no code equals it (NULL matches no row).
        bool numero = false;
        const qint64 codigo = texto.trimmed().toLongLong(&numero);
        // For "12" the list is the definition's query plus " WHERE CODIGO = ? ORDER BY CODIGO",
        // with 12 bound.
        abreListaCom(m_def.sqlLista + QStringLiteral(" WHERE CODIGO = ?") + kOrdem, {numero ? fb::Value(codigo) : fb::Value()});
        return;
    }
    const QString padrao = QLatin1Char('%') + texto + QLatin1Char('%');
    // For "ana" the pattern "%ana%" is bound as VARCHAR(5), its own length; unlike the look-up,
    // the text is not upper-cased.
    abreListaCom(m_def.sqlLista + QStringLiteral(" WHERE %1 LIKE CAST(? AS VARCHAR(%2))").arg(m_def.colunaDescricao).arg(padrao.size()) + kOrdem,
                 {padrao});
}

QString Cadastro::status() const
{
    return QStringLiteral(".: %1 Registros encontrados.").arg(m_lista.recordCount());
}

// ---- the record shown ------------------------------------------------------------------

bool Cadastro::temRegistro() const
{
    return registro().isActive() && !registro().isEmpty();
}

void Cadastro::abreRegistro(const fb::Value& codigo)
{
    ClientDataSet& r = registro();
    r.close();
    // A null code is opened as 0. insere also opens 0 before appending.
    r.setParam(kCodigo, codigo.isNull() ? fb::Value(0) : codigo);
    r.open();
}

void Cadastro::abreDaLista()
{
    if (!m_lista.isActive() || m_lista.isEmpty()) return;
    abreRegistro(m_lista.value(kCodigo));
}

void Cadastro::extremo(bool ultimo)
{
    // Without navegacaoOrdenada the query has no ORDER BY, so first and last follow the order the
    // server returns.
    abreListaCom(m_def.sqlLista + (m_def.navegacaoOrdenada ? kOrdem : QString()), {});
    if (ultimo)
        m_lista.last();
    else
        m_lista.first();
    abreRegistro(m_lista.value(kCodigo));
}

void Cadastro::passo(bool adiante)
{
    if (!m_lista.isActive()) m_lista.open();
    // locate puts the list's cursor on the record shown so that the step starts from it. With no
    // record shown, the step starts from wherever the cursor already is.
    if (temRegistro()) m_lista.locate(kCodigo, registro().value(kCodigo));
    if (adiante)
        m_lista.next();
    else
        m_lista.prior();
    abreRegistro(m_lista.value(kCodigo));
}

void Cadastro::primeiro()
{
    extremo(false);
}

void Cadastro::ultimo()
{
    extremo(true);
}

void Cadastro::proximo()
{
    passo(true);
}

void Cadastro::anterior()
{
    passo(false);
}

// ---- editing ---------------------------------------------------------------------------

void Cadastro::insere()
{
    abreRegistro(0);
    registro().append();
}

bool Cadastro::altera()
{
    if (!temRegistro()) return false;
    registro().edit();
    return true;
}

void Cadastro::cancela()
{
    ClientDataSet& r = registro();
    if (!r.isActive()) return;
    if (r.isEditing()) r.cancel();
    r.cancelUpdates();
}

bool Cadastro::salva()
{
    if (!Salva(registro())) return false;
    reabreLista();
    return true;
}

bool Cadastro::salvaParaCada(const QList<QHash<QString, fb::Value>>& valores, const QStringList& copiados)
{
    ClientDataSet& r = registro();
    if (valores.isEmpty() || !r.isEditing()) return false;
    // What the record holds now, to put back when the database refuses.
    const bool novo = r.state() == ClientDataSet::State::Insert || r.updateStatus() == ClientDataSet::UpdateStatus::Inserted;
    QList<fb::Value> antes;
    for (int i = 0; i < r.fieldCount(); ++i) antes << r.value(i);
    QHash<QString, fb::Value> copia;
    for (const QString& campo : copiados) copia.insert(campo, r.value(campo));

    try {
        for (qsizetype i = 0; i < valores.size(); ++i) {
            if (i > 0) {
                // Every set of values after the first becomes a new row that starts with the
                // copiados fields of the original record.
                r.append();
                for (auto c = copia.cbegin(); c != copia.cend(); ++c) r.setValue(c.key(), c.value());
            }
            for (auto v = valores.at(i).cbegin(); v != valores.at(i).cend(); ++v) r.setValue(v.key(), v.value());
            r.post();
        }
    } catch (const DataSetError& e) {
        // Reported here only when the data set has no onPostError of its own.
        if (!r.onPostError) dataset::TrataErroBanco(e.message());
        voltaEdicao(novo, antes);
        return false;
    }
    if (!Salva(r)) {
        voltaEdicao(novo, antes);
        return false;
    }
    reabreLista();
    return true;
}

void Cadastro::voltaEdicao(bool novo, const QList<fb::Value>& antes)
{
    ClientDataSet& r = registro();
    if (r.isEditing()) r.cancel();
    // Every pending row of the attempt is dropped before the record is entered again.
    r.cancelUpdates();
    if (novo) {
        r.append();
    } else {
        r.locate(kCodigo, antes.value(r.fieldIndex(kCodigo)));
        r.edit();
    }
    // Key fields are skipped; all the other fields get the values they held before the save.
    for (int i = 0; i < r.fieldCount() && i < antes.size(); ++i)
        if (!r.fields().at(i).key) r.setValue(i, antes.at(i));
}

bool Cadastro::exclui()
{
    if (!temRegistro()) return false;
    if (!registro().remove()) return false;
    // The list is refreshed only when both the removal and the save succeed.
    if (!Salva(registro())) return false;
    reabreLista();
    return true;
}

void Cadastro::fecha()
{
    registro().close();
    m_lista.close();
}

}  // namespace registros
