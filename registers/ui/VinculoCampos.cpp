/*
 * Binds widgets of a record area to fields of one dataset in both directions. Each liga connects
 * the widget's user-edit signal to escreve, which writes into the dataset only while a row is
 * being edited, and keeps a Vinculo so that mostra can fill the widget from the current row. The
 * dataset's reset, row, row-change and state signals all redraw every binding, except while
 * escreve itself is writing, so the entry being typed in is not rewritten under the cursor.
 * confereDatas and textoDe serve the window's checks and messages.
 */
#include "registers/ui/VinculoCampos.h"

#include "base/ui/FuncoesUi.h"
#include "platform/dataset/DataSetError.h"
#include "registers/Cadastro.h"
#include "base/ui/CampoData.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace registros::ui {

VinculoCampos::VinculoCampos(ClientDataSet* ds, QObject* parent) : QObject(parent), m_ds(ds)
{
    Q_ASSERT(ds);
    const auto atualiza = [this] {
        if (!m_escrevendo) mostra();
    };
    connect(ds, &ClientDataSet::wasReset, this, atualiza);
    connect(ds, &ClientDataSet::currentRowChanged, this, atualiza);
    connect(ds, &ClientDataSet::rowChanged, this, atualiza);
    connect(ds, &ClientDataSet::stateChanged, this, atualiza);
}

void VinculoCampos::adiciona(Vinculo v)
{
    v.w->setProperty(funcoes::kDataField, v.campo);
    m_vinculos.append(v);
    // Filled at once, so an entry bound after the dataset opened shows the current row.
    mostra(m_vinculos.constLast());
}

void VinculoCampos::liga(QLineEdit* e, const QString& campo, std::function<QString(const QString&)> forma)
{
    const int fi = m_ds->fieldIndex(campo);
    // Text fields with a size cap the entry; a field of size 60 takes at most 60 characters.
    if (fi >= 0 && m_ds->fields().at(fi).isText() && m_ds->fields().at(fi).size > 0) e->setMaxLength(m_ds->fields().at(fi).size);
    // textEdited comes only from the user, so mostra's own setText never writes back into the row.
    connect(e, &QLineEdit::textEdited, this, [this, campo](const QString& texto) { escreve(campo, texto); });
    adiciona({e, campo, Tipo::Texto, {}, {}, std::move(forma)});
}

void VinculoCampos::liga(CampoData* e, const QString& campo)
{
    connect(e, &CampoData::dataAlterada, this, [this, e, campo] {
        // A date half typed or impossible is not written: the entry says so when it is left.
        if (e->vazia())
            escreve(campo, fb::Value());
        else if (e->data().isValid())
            escreve(campo, e->data());
    });
    adiciona({e, campo, Tipo::Data, {}, {}});
}

void VinculoCampos::liga(QComboBox* c, const QString& campo)
{
    // activated comes only from the user; index -1 writes null, any other index writes its item's
    // data as text.
    connect(c, &QComboBox::activated, this, [this, c, campo](int i) {
        escreve(campo, i < 0 ? fb::Value() : fb::Value(c->itemData(i).toString()));
    });
    adiciona({c, campo, Tipo::Lista, {}, {}});
}

void VinculoCampos::liga(QCheckBox* c, const QString& campo, const QString& marcado, const QString& desmarcado)
{
    // clicked comes only from the user and writes the given marcado or desmarcado text, not a
    // boolean.
    connect(c, &QCheckBox::clicked, this, [this, campo, marcado, desmarcado](bool v) { escreve(campo, v ? marcado : desmarcado); });
    adiciona({c, campo, Tipo::Marca, marcado, desmarcado});
}

QList<QWidget*> VinculoCampos::entradas() const
{
    QList<QWidget*> r;
    for (const Vinculo& v : m_vinculos)
        if (v.w) r.append(v.w);
    return r;
}

QWidget* VinculoCampos::entrada(const QString& campo) const
{
    for (const Vinculo& v : m_vinculos)
        if (v.campo.compare(campo, Qt::CaseInsensitive) == 0) return v.w;
    return nullptr;
}

QString VinculoCampos::textoDe(const QWidget* entrada)
{
    // An empty date gives an empty string, whatever is typed in it; a checked box gives its own
    // text, an unchecked one an empty string.
    if (const auto* d = qobject_cast<const CampoData*>(entrada)) return d->vazia() ? QString() : d->textoDigitado();
    if (const auto* e = qobject_cast<const QLineEdit*>(entrada)) return e->text();
    if (const auto* c = qobject_cast<const QComboBox*>(entrada)) return c->currentText();
    if (const auto* c = qobject_cast<const QCheckBox*>(entrada)) return c->isChecked() ? c->text() : QString();
    return {};
}

bool VinculoCampos::confereDatas()
{
    for (const Vinculo& v : m_vinculos) {
        auto* d = qobject_cast<CampoData*>(v.w.data());
        // Stops at the first date entry whose check fails and returns false.
        if (d && !d->confere()) return false;
    }
    return true;
}

void VinculoCampos::escreve(const QString& campo, const fb::Value& valor)
{
    // Outside edit state nothing is written, so a change made in browse state never reaches the
    // dataset.
    if (!m_ds || !m_ds->isEditing()) return;
    m_escrevendo = true;
    try {
        const int fi = m_ds->fieldIndex(campo);
        // A non-text field given text goes through setText, which parses it; other values are set
        // as they are.
        if (fi >= 0 && !m_ds->fields().at(fi).isText() && valor.kind() == fb::Value::Kind::Text)
            m_ds->setText(campo, valor.toString());  // a number typed in its Brazilian form
        else
            m_ds->setValue(campo, valor);
    } catch (const DataSetError&) {
        // Not yet a value of the field's type (a number half typed): the field keeps its value.
    }
    m_escrevendo = false;
}

void VinculoCampos::mostra()
{
    for (const Vinculo& v : m_vinculos) mostra(v);
}

void VinculoCampos::mostra(const Vinculo& v)
{
    if (!v.w) return;
    // With the dataset closed or empty, or the field unknown, every kind of entry is cleared.
    const bool temLinha = m_ds && m_ds->isActive() && !m_ds->isEmpty() && m_ds->fieldIndex(v.campo) >= 0;
    const fb::Value valor = temLinha ? m_ds->value(v.campo) : fb::Value();
    switch (v.tipo) {
    case Tipo::Texto: {
        auto* e = static_cast<QLineEdit*>(v.w.data());
        QString texto = temLinha ? m_ds->text(v.campo) : QString();
        // Also while the row is edited: the entry shows its text again only when the row or its
        // state changes, never while the user types in it.
        if (v.forma) texto = v.forma(texto);
        if (e->text() != texto) e->setText(texto);
        break;
    }
    case Tipo::Data: {
        auto* d = static_cast<CampoData*>(v.w.data());
        // A date still being typed stays as it is while the row is edited.
        if (m_ds && m_ds->isEditing() && !d->valida()) break;
        const QDate data = valor.isNull() ? QDate() : valor.toDate();
        // Set when the date differs, or when the entry's emptiness disagrees with whether there is
        // a date.
        if (d->data() != data || d->vazia() == data.isValid()) d->setData(data);
        break;
    }
    case Tipo::Lista: {
        auto* c = static_cast<QComboBox*>(v.w.data());
        // findData gives -1 for a value not in the list, so the box then shows nothing.
        c->setCurrentIndex(valor.isNull() ? -1 : c->findData(valor.toString()));
        break;
    }
    // Checked only when the value equals marcado; null or any other value unchecks it.
    case Tipo::Marca: static_cast<QCheckBox*>(v.w.data())->setChecked(!valor.isNull() && valor.toString() == v.marcado); break;
    }
}

}  // namespace registros::ui
