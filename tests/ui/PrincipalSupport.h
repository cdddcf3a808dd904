#pragma once
// Helpers of the main window's tests: a child window that can refuse to close, and a scope
// that puts the window registry back as it was.

#include "base/ui/RegistroJanelas.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

#include <map>
#include <optional>

namespace principal_teste {

// A child window with a field (to hold the focus) that refuses to close while asked to.
class FilhaTeste : public QWidget {
    Q_OBJECT
public:
    explicit FilhaTeste(const QString& nome)
    {
        setObjectName(nome);
        auto* l = new QVBoxLayout(this);
        l->addWidget(new QLabel(nome, this));
        l->addWidget(new QLineEdit(this));
    }
    bool recusaFechar = false;

protected:
    void closeEvent(QCloseEvent* e) override
    {
        if (recusaFechar) e->ignore();
        else e->accept();
    }
};

// Keeps what the registry held under some names and puts it back when it goes away.
class RegistroTemporario {
public:
    explicit RegistroTemporario(const QStringList& nomes)
    {
        for (const QString& n : nomes) m_antes[n] = app::ui::janelaRegistrada(n);
    }
    ~RegistroTemporario()
    {
        for (const auto& [nome, antes] : m_antes) {
            if (antes) app::ui::registraJanela(nome, antes->abertura, antes->cria);
            else app::ui::removeJanela(nome);
        }
    }

private:
    std::map<QString, std::optional<app::ui::JanelaRegistrada>> m_antes;
};

}  // namespace principal_teste
