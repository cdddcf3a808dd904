#pragma once
// The entities of the accounting database (TABEMPRESA) for the entity look-up: code, name
// and the court's unit code, in code order.

#include <QAbstractTableModel>
#include <QList>
#include <QString>

#include <optional>

namespace fb {
class Database;
}

namespace app {

struct Empresa {
    int empresa = 0;       // EMPRESA
    QString nome;          // NOME
    QString codaudesp;     // CODAUDESP: the court's unit code
    bool operator==(const Empresa&) const = default;
};

class LocEmpresaModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Coluna { EMPRESA, NOME, CODAUDESP, kColunas };

    static const QString& sql();
    // Reads the entities in a read-only transaction of its own.
    static QList<Empresa> consulta(fb::Database& db);

    explicit LocEmpresaModel(QObject* parent = nullptr);

    // Opens the list on the database (reading it again when it is open).
    void abre(fb::Database& db);
    void abre(QList<Empresa> linhas);
    void fecha();
    bool aberto() const { return m_aberto; }

    // The entity of a row; nothing for a row that does not exist.
    std::optional<Empresa> empresa(int linha) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<Empresa> m_linhas;
    bool m_aberto = false;
};

}  // namespace app
