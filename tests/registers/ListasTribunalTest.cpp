// The court's default code lists, as the program writes them when a list file is missing.
#include "platform/dataset/ClientDataSet.h"
#include "base/ListasTribunal.h"
#include "tests/support/Arquivos.h"
#include "tests/support/ListasTeste.h"

#include <gtest/gtest.h>

#include "platform/messages/Mensagens.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <unistd.h>

namespace {

// One row of the table below: the default list, the file name it is written under, its row count,
// the first and last codes in file order, and a code whose description must come back exactly.
struct Caso {
    listas::ListaPadrao lista;
    const char* arquivo;
    int linhas;
    const char* primeiro;
    const char* ultimo;
    // a row whose text is easy to get wrong
    const char* codigo;
    const char* descricao;
};

// Each case writes its default into an empty folder, reads the file back into a dataset and checks
// the rows, the column widths and one description. Descriptions are compared exactly, so an en
// dash where a hyphen is expected, or the reverse, fails.
TEST(ListasTribunal, DefaultListsHoldTheirRowsInOrder)
{
    // The three expense cases share the file, count and end codes and differ only in the code
    // looked up; the budget-revenue lists have no default here.
    const Caso casos[] = {
        {listas::ListaPadrao::ReceitaExtra, "MIROV_RECEITAEXT_2015.XML", 26, "10000051", "10000079", "10000067",
         "Consignações – INSS (Educação – demais)"},
        {listas::ListaPadrao::DespesaExtra, "MIROV_DESPESAEXT_2015.XML", 26, "20000051", "20000079", "20000067",
         "Consignações - INSS (Educação - demais)"},
        {listas::ListaPadrao::DespesaExtra, "MIROV_DESPESAEXT_2015.XML", 26, "20000051", "20000079", "20000070",
         "Consignações - Previdência Própria (Saúde)"},
        {listas::ListaPadrao::DespesaExtra, "MIROV_DESPESAEXT_2015.XML", 26, "20000051", "20000079", "20000053", "Consignações – ISS"},
        {listas::ListaPadrao::FonteRecurso, "MIROV_FONTE_RECURSO_2015.XML", 23, "05", "99", "22",
         "Recursos do Programa Dinheiro Direto na Escola – PDDE"},
    };
    for (const Caso& c : casos) {
        // A new folder per case, so garanteListaPadrao always finds no file and must return true.
        QTemporaryDir dir;
        EXPECT_EQ(listas::arquivoDaLista(c.lista), c.arquivo);
        ASSERT_TRUE(listas::garanteListaPadrao(c.lista, dir.path() + "/"));
        ClientDataSet cds;
        cds.loadFromFile(dir.path() + "/" + c.arquivo);
        ASSERT_EQ(cds.recordCount(), c.linhas) << c.arquivo;
        // Both columns are expected 256 wide whatever the length of their texts.
        EXPECT_EQ(cds.field("CODIGO").size, 256);
        EXPECT_EQ(cds.field("DESCRICAO").size, 256);
        // Values are trimmed before comparing, so padding to the column width does not matter.
        cds.first();
        EXPECT_EQ(cds.value("CODIGO").toString().trimmed(), c.primeiro);
        cds.last();
        EXPECT_EQ(cds.value("CODIGO").toString().trimmed(), c.ultimo);
        ASSERT_TRUE(cds.locate("CODIGO", QString::fromUtf8(c.codigo))) << c.codigo;
        EXPECT_EQ(cds.value("DESCRICAO").toString().trimmed(), QString::fromUtf8(c.descricao));
        // These codes are expected absent from every list, revenue and expense alike, so each case
        // checks all four.
        for (const char* ausente : {"10000058", "20000059", "10000075", "20000075"})
            EXPECT_FALSE(cds.locate("CODIGO", QString::fromLatin1(ausente)));
    }
}

TEST(ListasTribunal, AnExistingListIsNeverOverwritten)
{
    QTemporaryDir dir;
    // A file already there under a lower-case name must count as the list: the call returns false
    // and the court's bytes stay as written.
    const QString arquivo = dir.path() + "/mirov_fonte_recurso_2015.xml";  // another spelling of the name
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("o arquivo do tribunal");
    }
    EXPECT_FALSE(listas::garanteListaPadrao(listas::ListaPadrao::FonteRecurso, dir.path() + "/"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "o arquivo do tribunal");
}

// A budget-revenue list with synthetic rows.
void escreveReceitaOrcamentaria(const QString& pasta)
{
    ::escreveReceitaOrcamentaria(pasta, {
                                            {"17000000", "TRANSFERÊNCIAS CORRENTES", "S"},
                                            {"17210102", "Cota-Parte do Fundo de Participação dos Municípios", "A"},
                                            {"90000000", "DEDUÇÕES DA RECEITA", "S"},
                                            {"97210102", "Dedução da Cota-Parte do FPM para o FUNDEB", "A"},
                                            {"97220101", "Dedução da Cota-Parte do ICMS para o FUNDEB", "A"},
                                            {"91120200", "Dedução do IPTU - D'Ávila", "A"},
                                        });
}

// Reads by row index rather than moving the cursor; the filter test relies on recordCount and
// valueAt seeing only the rows the filter lets through.
QStringList codigos(ClientDataSet& cds)
{
    QStringList c;
    for (int i = 0; i < cds.recordCount(); ++i) c << cds.valueAt(i, cds.fieldIndex("CODIGO")).toString().trimmed();
    return c;
}

TEST(ListasTribunal, AMissingListWithADefaultIsWrittenOnceAndReadBack)
{
    QTemporaryDir dir;
    const QString pasta = dir.path() + "/";
    ClientDataSet cds;
    // Type "08" has a default, so a missing file is written and read in one call, leaving the
    // cursor on the first of its 26 rows.
    ASSERT_EQ(listas::carregaLista("08", pasta, cds), listas::Carga::Lida);
    EXPECT_EQ(cds.recordCount(), 26);
    EXPECT_EQ(cds.currentRow(), 0);
    const QString arquivo = pasta + "MIROV_RECEITAEXT_2015.XML";
    ASSERT_TRUE(QFileInfo::exists(arquivo));
    // Marked, so a second opening that wrote the file again would show.
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray bytes = f.readAll();
    f.close();
    // Only the XML's character-reference form of the description is changed; if the next load
    // rewrote the default, the lookup at the end would find the plain description instead.
    bytes.replace("Cau&#231;&#245;es", "Cau&#231;&#245;es do tribunal");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    f.close();
    // The same dataset is loaded again; it must now hold the edited file's rows.
    ASSERT_EQ(listas::carregaLista("08", pasta, cds), listas::Carga::Lida);
    ASSERT_TRUE(cds.locate("CODIGO", QStringLiteral("10000079")));
    EXPECT_EQ(cds.text("DESCRICAO").trimmed(), QStringLiteral("Cauções do tribunal"));

    // The other two defaults, by their list types.
    EXPECT_EQ(listas::carregaLista("03", pasta, cds), listas::Carga::Lida);
    EXPECT_EQ(cds.recordCount(), 26);
    // Type "01" reads the revenue-source default, 23 rows as in the table of the first test,
    // against 26 for type "03".
    EXPECT_EQ(listas::carregaLista("01", pasta, cds), listas::Carga::Lida);
    EXPECT_EQ(cds.recordCount(), 23);
}

TEST(ListasTribunal, AMissingBudgetRevenueListIsToldAndNothingIsWritten)
{
    QTemporaryDir dir;
    ClientDataSet cds;
    // Budget-revenue types have no default: each load reports Ausente, leaves the dataset closed
    // and writes nothing.
    for (const char* tipo : {"15", "11"}) {
        EXPECT_EQ(listas::carregaLista(tipo, dir.path() + "/", cds), listas::Carga::Ausente);
        EXPECT_FALSE(cds.isActive());
    }
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    // Created only after the loads, the sink records just the warning that avisaListaAusente
    // shows.
    msg::RecordingSink caixas;
    listas::avisaListaAusente();
    ASSERT_EQ(caixas.shown.size(), 1);
    EXPECT_EQ(caixas.shown[0].title, QStringLiteral("ATENÇÃO"));
    EXPECT_EQ(caixas.shown[0].icon, msg::Icon::Information);
    EXPECT_EQ(caixas.shown[0].text,
              QStringLiteral("Arquivo XML não encontrado, faça o Download do Módulo:\n\nArquivos Auxiliares (Tabdef)\n\nInstale a Atualização "));
}

TEST(ListasTribunal, ListsThatCannotBeReadOrWrittenLeaveNoListAndNoFile)
{
    QTemporaryDir dir;
    const QString pasta = dir.path() + "/";
    ClientDataSet cds;
    // A list spelled in lower case is the court's: read, no default beside it.
    {
        // A one-row list with narrower columns than the default; merging the change log before
        // saving keeps the row as plain data in the file.
        ClientDataSet lista;
        lista.setFields({FieldDef::string("CODIGO", 8), FieldDef::string("DESCRICAO", 40)});
        lista.createDataSet();
        lista.append();
        lista.setValue("CODIGO", QStringLiteral("10000051"));
        lista.setValue("DESCRICAO", QStringLiteral("Só esta"));
        lista.post();
        lista.mergeChangeLog();
        lista.saveToFile(pasta + "mirov_receitaext_2015.xml");
    }
    // One row, not the default's 26, and no upper-case default file beside the court's.
    ASSERT_EQ(listas::carregaLista("08", pasta, cds), listas::Carga::Lida);
    EXPECT_EQ(cds.recordCount(), 1);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"mirov_receitaext_2015.xml"});

    // Not XML, and a binary packet: the data-packet layer's message, the file untouched.
    const QByteArray binario = QByteArray("\x96\x19\xE0\xBD\x01\x00\x00\x00\x18\x00\x00\x00\x02\x00", 14) + QByteArray(40, '\0');
    // Both contents go into the same file in turn; each must fail with a file error naming it,
    // leave the dataset closed and leave the bytes unchanged.
    for (const QByteArray& conteudo : {QByteArray("isto nao e XML"), binario}) {
        QFile f(pasta + "MIROV_DESPESAEXT_2015.XML");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(conteudo);
        f.close();
        try {
            listas::carregaLista("03", pasta, cds);
            ADD_FAILURE() << "a broken list was read";
        } catch (const DataSetError& e) {
            EXPECT_EQ(e.kind(), DataSetError::Kind::File);
            EXPECT_TRUE(e.portuguese().contains(QStringLiteral("MIROV_DESPESAEXT_2015.XML"))) << e.portuguese().toStdString();
        }
        EXPECT_FALSE(cds.isActive());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), conteudo);
    }

    // A folder that cannot be written: a clear message and no file, not even a partial one.
    if (::geteuid() != 0) {
        QTemporaryDir fechada;
        // The owner can list and enter the folder but not create files in it.
        ASSERT_TRUE(QFile::setPermissions(fechada.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        try {
            listas::carregaLista("01", fechada.path() + "/", cds);
            ADD_FAILURE() << "a list was written into a folder that cannot be written";
        } catch (const DataSetError& e) {
            EXPECT_FALSE(e.portuguese().isEmpty());
        }
        // Hidden files are listed too, so a temporary file left by the failed write would show.
        EXPECT_TRUE(QDir(fechada.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
        // Write permission comes back so the temporary folder can be removed when it goes out of
        // scope.
        QFile::setPermissions(fechada.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
}

TEST(ListasTribunal, TheFilterOfThePicker)
{
    QTemporaryDir dir;
    const QString pasta = dir.path() + "/";
    // The six synthetic budget-revenue rows serve the "15" cases; "01" reads the written default.
    escreveReceitaOrcamentaria(pasta);
    struct Caso {
        const char* lista;
        const char* codigo;
        const char* descricao;
        const char* esperados;
    };
    // Expected codes are in file order, joined by spaces; with "cota-parte" only 97210102 and
    // 97220101 have that text in their descriptions, matched regardless of case.
    const Caso casos[] = {
        {"15", "9", "", "90000000 97210102 97220101 91120200"},            // the deductions
        {"15", "9", "cota-parte", "97210102 97220101"},                    // narrowed, case aside
        {"15", "", "DEDUÇÃO DA COTA-PARTE DO ICMS", "97220101"},            // accented letters upper-cased
        {"15", "9", "d'ávila", "91120200"},                                // a quote is a character
        {"15", "1", "", "17000000 17210102 90000000 97210102 97220101 91120200"},  // a code alone filters nothing
        {"01", "12", "", "05 06 09 12 13 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31 32 99"},
        {"01", "2", "convênios", "26 27 28"},
    };
    for (const Caso& c : casos) {
        // A fresh dataset per case, so no filter from an earlier case remains.
        ClientDataSet cds;
        ASSERT_EQ(listas::carregaLista(c.lista, pasta, cds), listas::Carga::Lida);
        cds.setFilter(listas::filtroDaLista(QString::fromUtf8(c.codigo), QString::fromUtf8(c.descricao)));
        EXPECT_EQ(codigos(cds).join(u' '), QString::fromUtf8(c.esperados)) << c.lista << " " << c.codigo << " " << c.descricao;
    }
}

TEST(ListasTribunal, TheIndexFindsACodeByItsDigits)
{
    QTemporaryDir dir;
    const QString pasta = dir.path() + "/";
    listas::IndiceLista indice;
    // Unlike carregaLista, the index writes no default for a missing list and reports nothing
    // loaded.
    EXPECT_FALSE(indice.carrega("08", pasta));  // missing: nothing written by a look-up
    EXPECT_FALSE(indice.existe());
    EXPECT_FALSE(QFileInfo::exists(pasta + "MIROV_RECEITAEXT_2015.XML"));
    ASSERT_TRUE(listas::garanteListaPadrao(listas::ListaPadrao::ReceitaExtra, pasta));
    ASSERT_TRUE(indice.carrega("08", pasta));
    EXPECT_EQ(indice.tamanho(), 26);
    ASSERT_TRUE(indice.porDigitos("1000.0051"));
    EXPECT_EQ(indice.porDigitos("1000.0051")->descricao, QStringLiteral("Serviços da Dívida a Pagar"));
    EXPECT_FALSE(indice.porDigitos("99999999"));
    EXPECT_FALSE(indice.porDigitos(""));
    escreveReceitaOrcamentaria(pasta);
    // The same index object is loaded again with another type and must answer from the new list.
    ASSERT_TRUE(indice.carrega("15", pasta));
    EXPECT_EQ(indice.porDigitos("9.721.01.02")->codigo, QStringLiteral("97210102"));
    EXPECT_EQ(indice.porDigitos("90000000")->tipo, QStringLiteral("S"));
}

// A list without a column the picker reads is refused as damaged, naming the file and the
// column, by the picker and by the relationship windows' index alike; the file keeps its
// bytes and no default is written over it.
TEST(ListasTribunal, AListWithoutAColumnThePickerReadsIsRefusedAndLeftAsItWas)
{
    QTemporaryDir dir;
    const QString pasta = dir.path() + "/";
    struct Caso {
        const char* tipo;
        const char* coluna;
    };
    // Each case takes away a different column from a different list: the extra-revenue
    // description, the revenue-source code and the budget-revenue type.
    const Caso casos[] = {{"08", "DESCRICAO"}, {"01", "CODIGO"}, {"15", "TIPO"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        const QString arquivo = pasta + listas::arquivoDoTipo(c.tipo);
        // Budget revenue has no default, so its file comes from the synthetic writer; the others
        // are written from their defaults under the type's file name.
        if (listas::ehReceitaOrcamentaria(c.tipo))
            escreveReceitaOrcamentaria(pasta);
        else
            listas::escreveListaPadrao(*listas::padraoDoTipo(c.tipo), arquivo);
        const QByteArray coluna(c.coluna);
        // The column is renamed both where it is declared and in each row's attribute, so the file
        // is still a readable packet lacking only that column; the bytes returned are the ones the
        // file must keep.
        const QByteArray bytes = alteraArquivo(arquivo, {{"attrname=\"" + coluna + "\"", "attrname=\"" + coluna + "_ANTIGO\""},
                                                         {" " + coluna + "=\"", " " + coluna + "_ANTIGO=\""}});
        // The loader and the index must give the same message.
        const QString esperada = QStringLiteral("O arquivo \"%1\" está danificado: falta a coluna %2 da lista do tribunal. O arquivo não foi alterado.")
                                     .arg(arquivo, QString::fromLatin1(c.coluna));

        ClientDataSet cds;
        try {
            listas::carregaLista(c.tipo, pasta, cds);
            ADD_FAILURE() << "read";
        } catch (const DataSetError& e) {
            EXPECT_EQ(e.portuguese(), esperada);
        }
        EXPECT_FALSE(cds.isActive());
        listas::IndiceLista indice;
        EXPECT_FALSE(indice.carrega(c.tipo, pasta));
        EXPECT_FALSE(indice.existe());
        EXPECT_EQ(indice.erro(), esperada);
        EXPECT_EQ(bytesDoArquivo(arquivo), bytes);
        // The damaged file is removed before the next type's case.
        QFile::remove(arquivo);
    }
}

}  // namespace
