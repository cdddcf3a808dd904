#pragma once
// The main window's side bar: groups of command buttons under their titles, of which one is
// open at a time (opening one closes the others).
//
//   BarraGrupos* barra = new BarraGrupos(this);
//   int g = barra->adicionaGrupo("Cadastros", "cadastros");
//   QToolButton* b = barra->adicionaBotao(g, "Agentes Políticos", "agente");
//   barra->abreGrupo(g);
//
// Its buttons are speed buttons (QToolButton) with the tag 99, which the browse and edit
// states of the register windows leave alone.

#include <QList>
#include <QToolButton>
#include <QWidget>

class QButtonGroup;
class QVBoxLayout;

namespace app::ui {

class BarraGrupos : public QWidget {
    Q_OBJECT
public:
    explicit BarraGrupos(QWidget* parent = nullptr);

    // Adds a group at the end and returns its index. The first group added starts open.
    int adicionaGrupo(const QString& titulo, const QString& icone);
    // Adds a button at the end of a group.
    QToolButton* adicionaBotao(int grupo, const QString& texto, const QString& icone, const QString& dica = {});
    // Puts a widget below the groups (at the foot of the bar).
    void adicionaRodape(QWidget* w);

    void abreGrupo(int grupo);
    int grupoAberto() const;
    int quantidadeGrupos() const { return static_cast<int>(m_grupos.size()); }
    QToolButton* cabecalho(int grupo) const { return m_grupos.at(grupo).cabecalho; }
    QList<QToolButton*> botoes(int grupo) const { return m_grupos.at(grupo).botoes; }
    // Whether the group's buttons show.
    bool grupoVisivel(int grupo) const;

signals:
    void grupoAbertoMudou(int grupo);

private:
    struct Grupo {
        QToolButton* cabecalho = nullptr;
        QWidget* corpo = nullptr;
        QVBoxLayout* botoesLayout = nullptr;
        QList<QToolButton*> botoes;
    };
    QList<Grupo> m_grupos;
    QButtonGroup* m_exclusivos;
    QVBoxLayout* m_layout;
    QVBoxLayout* m_rodape;
};

// The buttons of the bar: speed buttons with the tag 99, drawn by the bar itself.
class BotaoBarra : public QToolButton {
    Q_OBJECT
public:
    BotaoBarra(int tamanhoIcone, QWidget* parent);
};

// A command button: its picture, then its text on the left.
class BotaoLateral : public BotaoBarra {
    Q_OBJECT
public:
    explicit BotaoLateral(QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;
};

// The title of a group: picture, title and an arrow that shows whether it is open.
class CabecalhoGrupo : public BotaoBarra {
    Q_OBJECT
public:
    explicit CabecalhoGrupo(QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;
};

}  // namespace app::ui
