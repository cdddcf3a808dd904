/*
 * Builds the table of ways the previous year's database can be made unreadable. Each entry pairs a
 * name, a function that damages the installation's previous-year file, and the part of the message
 * the user should see. The damaging functions work directly on the file the installation layout
 * names, so they must run before the code under test opens it.
 */
#include "tests/support/AnoAnteriorIlegivel.h"

#include "tests/support/Arquivos.h"

#include <QFile>

#include <gtest/gtest.h>

#include <vector>

namespace {

void remove(const TestInstall& inst)
{
    // Fails the test at once if the file cannot be removed, so the case never runs with the
    // database still present.
    ASSERT_TRUE(QFile::remove(inst.layout().previousYearDb()));
}

void naoEhBase(const TestInstall& inst)
{
    // Overwrites the whole file with 65536 bytes of one repeated byte, so nothing of the database
    // is left in it.
    gravaArquivo(inst.layout().previousYearDb(), QByteArray(64 * 1024, '\x5A'));
}

// The pointer pages of the revenue and expense tables overwritten: the database opens, and
// fails when those tables are read.
void paginasDanificadas(const TestInstall& inst)
{
    // Page numbers and the page size are read through the engine inside this block, which commits
    // and detaches before the file is reopened as plain bytes, so this function's connection no
    // longer holds the file while it is written.
    std::vector<qint64> paginas;
    qint64 tamanho = 0;
    {
        fb::Database db(inst.previousYearParams());
        fb::Transaction tr = db.startTransaction();
        tamanho = tr.queryValue(QStringLiteral("SELECT MON$PAGE_SIZE FROM MON$DATABASE")).toInt();
        fb::Cursor c = tr.query(QStringLiteral(
            "SELECT P.RDB$PAGE_NUMBER FROM RDB$PAGES P JOIN RDB$RELATIONS R ON R.RDB$RELATION_ID = P.RDB$RELATION_ID "
            "WHERE P.RDB$PAGE_TYPE = 4 AND R.RDB$RELATION_NAME IN ('RECEIT', 'RECDIS', 'DESPES', 'DESDIS')"));
        while (c.next()) paginas.push_back(c[0].toInt());
        tr.commit();
        db.detach();
    }
    // An empty list would leave the database intact and the case would test nothing, so that fails
    // here.
    ASSERT_FALSE(paginas.empty());
    QFile f(inst.layout().previousYearDb());
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    for (qint64 p : paginas) {
        // A page's byte offset is its number times the page size: page 7 with a size of 8192
        // starts at byte 57344.
        ASSERT_TRUE(f.seek(p * tamanho));
        f.write(QByteArray(tamanho, '\xAB'));
    }
}

}  // namespace

const std::vector<AnoAnteriorIlegivel>& modosAnoAnteriorIlegivel()
{
    // Built once, on the first call; the returned reference stays valid for the rest of the run.
    static const std::vector<AnoAnteriorIlegivel> m{
        {"ausente", &remove, QStringLiteral("O arquivo não existe.")},
        {"não é uma base de dados", &naoEhBase, QStringLiteral("O arquivo não é uma base de dados do Firebird.")},
        {"danificada", &paginasDanificadas, QStringLiteral("está danificada")},
    };
    return m;
}

QByteArray resultadoAntigo()
{
    return QByteArrayLiteral("<?xml version=\"1.0\"?><DATAPACKET Version=\"2.0\"/>");
}
