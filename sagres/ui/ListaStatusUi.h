#pragma once
// The status side of the generation windows (SAGRES and Law 4.320): the title of what is
// being written, the status list (one row per file or group, its state shown by one of four
// pictures with their legend) and two gauges, the part being written (its rows counted as
// they come, their number not known ahead) and the whole run.
//
//   auto* p = new PainelStatus({"Arquivo Gerado", "Linhas", "Data", "Erros"}, "Grupo", "linhas", this);
//   p->mostraLinha(indice, {linha.arquivo, linha.linhas, linha.data, linha.erros}, linha.estado, {1, 3});
//   p->contagem(lidas);  p->geral(feitos, total);  p->zera();
//   layout->addWidget(legendaEstados({EstadoArquivo::SendoPreenchido, ...}, painel));

#include "sagres/ListaStatus.h"

#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class QGroupBox;
class QLabel;
class QProgressBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace sagres::ui {

// The picture of a state (an icon of DMImg).
QString iconeEstado(EstadoArquivo e);

// " Legenda: " with the picture and the legend of each state, in the order given.
QGroupBox* legendaEstados(const QList<EstadoArquivo>& ordem, QWidget* pai);

class PainelStatus : public QWidget {
    Q_OBJECT
public:
    // `parte` names the part in its gauge's label ("Arquivo", "Grupo"), `unidade` what its
    // rows are ("registros", "linhas").
    PainelStatus(const QStringList& colunas, const QString& parte, const QString& unidade, QWidget* pai = nullptr);

    QLabel* lblStatus;      // the title of what is being written
    QTreeWidget* lstStatus; // report view, read-only, whole rows selected one at a time
    QLabel* lblParte;
    QProgressBar* GParte;
    QProgressBar* GTodos;

    // Row `indice` with those texts (a new row at the end, scrolled to and focused, when it
    // is not there yet), the state's picture in the first column (its number as Qt::UserRole,
    // its legend as the tip), and the columns `aDireita` aligned to the right. Returns it.
    QTreeWidgetItem* mostraLinha(int indice, const QStringList& textos, EstadoArquivo estado, const QList<int>& aDireita);
    // Both gauges at 0 and the title cleared.
    void zera();
    void titulo(const QString& texto);
    // Rows of the part so far (0 when they begin): a busy gauge and the count in its label,
    // repainted a few times a second.
    void contagem(qint64 n);
    // Parts done of the run's total; the part's gauge full once one is done.
    void geral(int feitos, int total);

private:
    QString m_parte;
    QString m_unidade;
    QElapsedTimer m_pintura;
};

}  // namespace sagres::ui
