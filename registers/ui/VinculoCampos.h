#pragma once
// The record area's entries bound to the fields of a client dataset, as data-aware entries:
// each shows its field of the current row and writes what the user types, ticks or chooses
// into it while the dataset is in edit or insert state. Nothing is written without the user
// (a box never touched leaves its field as it was).
//
//   auto* campos = new VinculoCampos(&dm->cdsAGENTE, this);
//   campos->liga(edNome, "NOME");            // at most the field's width can be typed
//   campos->liga(edCPF, "CPF", CpfNaForma);  // shown in one form, kept as typed
//   campos->liga(edData, "DATA");            // CampoData
//   campos->liga(cbTipo, "TIPO");            // the items' data are the values stored
//   campos->liga(chkAtivo, "ATIVO", "N", "S");
//
// Each entry gets the dynamic property "dataField" (base/ui/FuncoesUi.h), so the browse and
// edit states treat it as a bound entry.

#include "platform/dataset/ClientDataSet.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QWidget;

namespace registros::ui {

class CampoData;

class VinculoCampos : public QObject {
    Q_OBJECT
public:
    VinculoCampos(ClientDataSet* ds, QObject* parent = nullptr);

    ClientDataSet* dataSet() const { return m_ds; }

    // `forma`, when given, is the form the entry shows its field's text in (a CPF kept in any
    // form shown in one); what the user types is written as typed.
    void liga(QLineEdit* e, const QString& campo, std::function<QString(const QString&)> forma = {});
    void liga(CampoData* e, const QString& campo);
    void liga(QComboBox* c, const QString& campo);
    void liga(QCheckBox* c, const QString& campo, const QString& marcado, const QString& desmarcado);

    // The bound entries, in the order they were bound.
    QList<QWidget*> entradas() const;
    // The entry bound to a field, or nullptr.
    QWidget* entrada(const QString& campo) const;
    // The text an entry shows (a drop-down's text, a date entry's date), for the required
    // checks: empty after trimming when nothing is filled in.
    static QString textoDe(const QWidget* entrada);

    // Every date entry holds a date or nothing; the first that does not gets the message and
    // the focus, and the result is false.
    bool confereDatas();

    // Shows the current row (empty entries when there is none).
    void mostra();

private:
    enum class Tipo { Texto, Data, Lista, Marca };
    struct Vinculo {
        QPointer<QWidget> w;
        QString campo;
        Tipo tipo;
        QString marcado;
        QString desmarcado;
        std::function<QString(const QString&)> forma;
    };

    void adiciona(Vinculo v);
    void escreve(const QString& campo, const fb::Value& valor);
    void mostra(const Vinculo& v);

    QPointer<ClientDataSet> m_ds;
    QList<Vinculo> m_vinculos;
    bool m_escrevendo = false;
};

}  // namespace registros::ui
