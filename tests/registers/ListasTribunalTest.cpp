// The court's default code lists, as the program writes them when a list file is missing.
#include "platform/dataset/ClientDataSet.h"
#include "registers/ListasTribunal.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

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

TEST(ListasTribunal, DefaultListsHoldTheirRowsInOrder)
{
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
        QTemporaryDir dir;
        EXPECT_EQ(listas::arquivoDaLista(c.lista), c.arquivo);
        ASSERT_TRUE(listas::garanteListaPadrao(c.lista, dir.path() + "/"));
        ClientDataSet cds;
        cds.loadFromFile(dir.path() + "/" + c.arquivo);
        ASSERT_EQ(cds.recordCount(), c.linhas) << c.arquivo;
        EXPECT_EQ(cds.field("CODIGO").size, 256);
        EXPECT_EQ(cds.field("DESCRICAO").size, 256);
        cds.first();
        EXPECT_EQ(cds.value("CODIGO").toString().trimmed(), c.primeiro);
        cds.last();
        EXPECT_EQ(cds.value("CODIGO").toString().trimmed(), c.ultimo);
        ASSERT_TRUE(cds.locate("CODIGO", QString::fromUtf8(c.codigo))) << c.codigo;
        EXPECT_EQ(cds.value("DESCRICAO").toString().trimmed(), QString::fromUtf8(c.descricao));
        for (const char* ausente : {"10000058", "20000059", "10000075", "20000075"})
            EXPECT_FALSE(cds.locate("CODIGO", QString::fromLatin1(ausente)));
    }
}

TEST(ListasTribunal, AnExistingListIsNeverOverwritten)
{
    QTemporaryDir dir;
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

}  // namespace
