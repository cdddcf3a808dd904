#include "app/demo/DemoData.h"

#include "platform/db/Firebird.h"

namespace demo {

void fill(const InstallationLayout& layout, int escala)
{
    Q_UNUSED(escala);
    fb::Database db(installation::connectParams(layout.yearDb()));
    fb::Transaction tr = db.startTransaction();
    tr.execute(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (?, ?, ?, ?)"),
               {1, QStringLiteral("PREFEITURA MUNICIPAL DE SÃO JOSÉ DO BELMONTE"), QStringLiteral("1"), QStringLiteral("000101")});
    tr.execute(QStringLiteral("INSERT INTO CADCLI (EMPRESA, MEXER, CLNT1, EST, CID, CONN, CON, PREN, PRE, TESN, TES) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {1, QString::number(layout.year), QStringLiteral("PREFEITURA MUNICIPAL DE SÃO JOSÉ DO BELMONTE"), QStringLiteral("PE"),
                QStringLiteral("São José do Belmonte"), QStringLiteral("ANTÔNIO CARLOS BEZERRA"), QStringLiteral("Contador CRC-PE 018765/O"),
                QStringLiteral("LUCIANA FERREIRA DE LIMA"), QStringLiteral("Prefeita"), QStringLiteral("RAIMUNDO NONATO SOARES"),
                QStringLiteral("Tesoureiro")});
    tr.commit();
}

}  // namespace demo
