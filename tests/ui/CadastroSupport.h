#pragma once
// Helpers of the register windows' tests: a test installation with the seeds asked for, the
// data module and the window made on it, message boxes recorded, and typing in an entry.
//
//   class ExemploDb : public cadastro_teste::CadastroDb {
//       ExemploDb() : CadastroDb({"cadastro-agentes.sql"}) {}
//   };
//   TEST_F(ExemploDb, ...) { auto* w = abre<TFrmAgPolitico>(); digita(w->edNome, "ANA"); ... }

#include "base/Configuracao.h"
#include "base/Tdm.h"
#include "platform/messages/Mensagens.h"
#include "tests/support/TestInstall.h"
#include "tests/ui/FrameSupport.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QStringList>
#include <QTest>

#include <memory>

namespace cadastro_teste {

// Types a text over what the entry holds (an empty text erases it).
inline void digita(QLineEdit* e, const QString& texto)
{
    e->setFocus();
    e->selectAll();
    if (texto.isEmpty())
        QTest::keyClick(e, Qt::Key_Backspace);
    else
        QTest::keyClicks(e, texto);
}

// Chooses an item of a drop-down as the user does.
inline void escolhe(QComboBox* c, int i)
{
    c->setCurrentIndex(i);
    emit c->activated(i);
}

class CadastroDb : public ::testing::Test {
protected:
    explicit CadastroDb(const QStringList& sementes) : inst(opcoes(sementes)) {}

    void TearDown() override { fecha(); }

    // Makes the data module on the installation and the window W on it, shown and active.
    template <class W>
    W* abre()
    {
        fecha();
        DefineLocalINI(inst.iniPath());
        data = std::make_unique<Tdm>();
        auto* w = new W;
        janela.reset(w);
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        return w;
    }
    // Frees the window and the data module.
    void fecha()
    {
        janela.reset();
        data.reset();
        DefineLocalINI(QString());
    }

    // The boxes shown, "title: text" each.
    QStringList textos() const
    {
        QStringList t;
        for (const msg::Message& m : caixas.shown) t << m.title + QStringLiteral(": ") + m.text;
        return t;
    }
    std::string vistos() const { return textos().join(u'\n').toStdString(); }

    // "a=b" of the first two columns of every row a query gives on the working year.
    std::string consulta(const QString& sql)
    {
        fb::Database db(inst.yearParams());
        QStringList out;
        fb::Transaction tr = db.startTransaction();
        fb::Cursor c = tr.query(sql);
        while (c.next()) out << c[0].toString() + u'=' + c[1].toString();
        return out.join(u' ').toStdString();
    }

    TestInstall inst;
    msg::RecordingSink caixas;
    frame_teste::Vigia vigia;
    std::unique_ptr<Tdm> data;
    std::unique_ptr<QWidget> janela;

private:
    static TestInstallOptions opcoes(const QStringList& sementes)
    {
        TestInstallOptions o;
        o.yearSeeds << sementes;
        return o;
    }
};

}  // namespace cadastro_teste
