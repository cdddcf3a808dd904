// The commitment files: the month's commitments (14) and the restos a pagar inscribed in
// January (24). Their derivations as tables, both variants; January and March of the
// fixture (sagres-empenhos.sql) byte for byte against files written by hand from the record
// layouts (tests/expected/sagres/empenhos-MM), with the error log and the status rows; a
// sub-element list that cannot be read.
#include "errors/Erros.h"
#include "sagres/Arquivos.h"
#include "sagres/Empenhos.h"
#include "sagres/Gerador.h"
#include "tests/support/Arquivos.h"
#include "tests/support/ContextoTeste.h"
#include "tests/support/TestInstall.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace sagres;

namespace {

// Builds a QString from the tables' UTF-8 literals. An empty literal gives an empty string, which
// the tables use both for an absent input and for an empty expected field.
QString q(const char* s)
{
    return QString::fromUtf8(s);
}

}  // namespace

// Each case is checked in both variants. numeroProcesso turns the NUMLIC text into a process
// number, and processoNoRegistro writes it or leaves it blank by modality. The number part takes
// its last five characters and the two-digit year becomes four: "0012345/16" gives "12345" and
// "2016", so "123452016". "12/95" gives "000121995". A four-digit year, as in "77/2015", leaves
// the number padded alone.
TEST(DerivacoesEmpenho, ProcessNumberByModalityInBothFiles)
{
    struct Caso {
        const char* numlic;
        const char* licit;
        const char* empenhos;  // file 14's field
        const char* restos;    // file 24's
    };
    // In these cases the field is blank wherever the modality comes out "9" in either variant, and
    // also for "6" (DISPENSA) in the restos. INEXIGIBILIDADE is "8" there and keeps its number.
    const Caso casos[] = {
        {"123/15", "PREGAO PRESENCIAL", "001232015", "001232015"},
        {"123/15", "DISPENSA", "", ""},
        {"123/15", "INEXIGIBILIDADE", "", "001232015"},  // 8 in the restos keeps its process
        {"123/15", "", "", ""},
        {"12/95", "PREGAO", "000121995", "000121995"},
        {"77/2015", "TOMADA DE PRECOS", "000000077", "000000077"},  // a four-digit year leaves the number alone
        {"0012345/16", "CONCORRENCIA", "123452016", "123452016"},  // the number's last five characters
        {"123", "CONVITE", "000000123", "000000123"},
        {"", "LEILAO", "000000000", "000000000"},
        {"0012345/16", "pregao", "", ""},  // the texts are matched as written
    };
    // The process number is computed once per case, so any difference between the two expected
    // columns comes only from the variant passed to modalidadeLicitacao and processoNoRegistro.
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.numlic) + " " + c.licit);
        const QString numero = numeroProcesso(q(c.numlic));
        EXPECT_EQ(processoNoRegistro(numero, modalidadeLicitacao(q(c.licit), varianteEmpenhos())), q(c.empenhos));
        EXPECT_EQ(processoNoRegistro(numero, modalidadeLicitacao(q(c.licit), varianteRestos())), q(c.restos));
    }
    // The variants agree on every modality except DISPENSA ("9" against "6") and INEXIGIBILIDADE
    // ("9" against "8"). A text holding both PREGAO and DISPENSA takes PREGAO's "0" in both.
    const struct {
        const char* licit;
        const char* empenhos;
        const char* restos;
    } modalidades[] = {
        {"PREGAO", "0", "0"},  {"CONCORRENCIA", "1", "1"}, {"TOMADA DE PRECOS", "2", "2"}, {"CONVITE", "3", "3"},
        {"CONCURSO", "4", "4"}, {"LEILAO", "5", "5"},     {"DISPENSA", "9", "6"},         {"INEXIGIBILIDADE", "9", "8"},
        {"", "9", "9"},        {"PREGAO DISPENSA", "0", "0"},
    };
    for (const auto& m : modalidades) {
        EXPECT_EQ(modalidadeLicitacao(q(m.licit), varianteEmpenhos()), q(m.empenhos)) << m.licit;
        EXPECT_EQ(modalidadeLicitacao(q(m.licit), varianteRestos()), q(m.restos)) << m.licit;
    }
}

// The tipos table maps OR and AD to "1", ES and RD to "2" and GL to "3" in both variants. EX gives
// "1" only in the restos, and an empty or unknown type gives an empty field.
TEST(DerivacoesEmpenho, CommitmentTypeCreditorOfficerAndHistory)
{
    const VarianteEmpenho& e = varianteEmpenhos();
    const VarianteEmpenho& r = varianteRestos();
    const struct {
        const char* tpem;
        const char* empenhos;
        const char* restos;
    } tipos[] = {{"OR", "1", "1"}, {"AD", "1", "1"}, {"EX", "", "1"}, {"ES", "2", "2"},
                 {"RD", "2", "2"}, {"GL", "3", "3"}, {"", "", ""},    {"XX", "", ""}};
    for (const auto& t : tipos) {
        EXPECT_EQ(tipoEmpenho(q(t.tpem), e), q(t.empenhos)) << t.tpem;
        EXPECT_EQ(tipoEmpenho(q(t.tpem), r), q(t.restos)) << t.tpem;
    }

    struct Caso {
        const char* elemento;
        const char* insmf;
        int ano;
        const VarianteEmpenho* v;
        const char* documento;
        bool invalido;
    };
    const Caso casos[] = {
        {"3.1.90.11", "", 2016, &e, "00000000000000", false},  // personnel: no creditor
        {"3.1.90.11", "", 2016, &r, "00000000000000", false},
        {"3.3.90.39", "123.456.789-01", 2016, &e, "00012345678901", false},
        {"3.3.90.39", "11.222.333/0001-81", 2016, &r, "11222333000181", false},
        {"3.3.90.39", "", 2016, &e, "00000000000012", true},  // the creditor's code, logged
        {"3.3.90.39", "", 2016, &r, "00000000000012", true},
        {"3.3.90.39", "", 2010, &e, "99999999999999", false},
        {"3.3.90.39", "", 2010, &r, "99999999999999", false},
        {"3.3.90.39", "ISENTO", 2016, &e, "00000000000000", false},
        {"3.3.90.39", "ISENTO", 2016, &r, "00000000ISENTO", true},  // no digit: logged in the restos
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.elemento) + " [" + c.insmf + "] " + std::to_string(c.ano) + (c.v == &e ? " 14" : " 24"));
        const DocumentoCredor d = documentoCredor(q(c.elemento), q(c.insmf), QStringLiteral("12"), c.ano, *c.v);
        EXPECT_EQ(d.documento, q(c.documento));
        EXPECT_EQ(d.invalido, c.invalido);
    }
    EXPECT_TRUE(elementoDePessoal(codigoElemento("3", "1", "90", "11")));
    EXPECT_FALSE(elementoDePessoal(QStringLiteral("3.1.90.13")));

    // The officer's CPF keeps its 11 digits. When empty, it becomes 11 zeros in file 14 but stays
    // empty in file 24. A text of spaces and punctuation alone counts as having no officer.
    EXPECT_EQ(cpfOrdenador(QStringLiteral("111.444.777-35"), e), QStringLiteral("11144477735"));
    EXPECT_EQ(cpfOrdenador(QString(), e), QStringLiteral("00000000000"));
    EXPECT_EQ(cpfOrdenador(QString(), r), QString());
    EXPECT_TRUE(semOrdenador(QStringLiteral(" .-")));

    // h49 has 49 characters. historico upper-cases it and drops the accents, and 49 counts as
    // short, while the 50 characters with "!" do not. A bare line break becomes "NADA INFORMADO",
    // which is still short. An empty history stays empty in the restos, and 600 characters are cut
    // to 510.
    const QString h49 = QStringLiteral("Serviços de manutenção do ar condicionado da sede");
    EXPECT_EQ(historico(h49, e), QStringLiteral("SERVICOS DE MANUTENCAO DO AR CONDICIONADO DA SEDE"));
    EXPECT_TRUE(historicoCurto(historico(h49, e)));
    EXPECT_FALSE(historicoCurto(historico(h49 + u'!', r)));
    EXPECT_EQ(historico(QStringLiteral("\r\n"), e), QStringLiteral("NADA INFORMADO"));  // written, and too short
    EXPECT_TRUE(historicoCurto(historico(QString(), e)));
    EXPECT_EQ(historico(QString(), r), QString());
    EXPECT_EQ(historico(QString(600, u'a'), e), QString(510, u'A'));
}

// The list holds (element, sub-element) pairs, and the informed sub-element is the desdobro with a
// leading "0", e.g. "05" gives "005". A pair is found directly ("30"/"001"), through the element
// as a whole number ("04" as "4"), or through the element's "999" entry. When nothing matches,
// file 14 writes "999" and file 24 the informed value, both flagged. The restos variant misses
// ("30","001"), which the empenhos variant finds.
TEST(DerivacoesEmpenho, SubElementAgainstTheCourtsList)
{
    const ListaSubElementos lista({{"30", "001"}, {"39", "999"}, {"4", "001"}, {"4", "1"}});
    const VarianteEmpenho& e = varianteEmpenhos();
    const VarianteEmpenho& r = varianteRestos();
    // A null lista means no list was read: nothing is flagged, and the expected value shows what
    // each variant writes unchecked.
    struct Caso {
        const char* elemento;
        const char* desdobro;
        const ListaSubElementos* lista;
        const VarianteEmpenho* v;
        const char* valor;
        bool invalido;
    };
    const Caso casos[] = {
        {"30", "01", &lista, &e, "001", false},  // found
        {"04", "01", &lista, &e, "001", false},  // the element as a whole number
        {"39", "05", &lista, &e, "999", false},  // by "999"
        {"39", "05", &lista, &r, "999", false},
        {"30", "05", &lista, &e, "999", true},   // in neither form
        {"30", "05", &lista, &r, "005", true},
        {"30", "01", &lista, &r, "001", true},   // the restos' whole-number key misses "001"
        {"04", "01", &lista, &r, "001", false},
        {"30", "", &lista, &e, "999", true},
        {"30", "05", nullptr, &e, "005", false},  // no list: nothing checked
        {"", "", nullptr, &r, "999", false},
        {"", "01", &lista, &e, "999", true},      // an empty element is not in the list
        {"", "01", &lista, &r, "001", true},
        {"3A", "01", &lista, &e, "999", true},
    };
    // informado is checked in every case, including the ones whose written value differs from it.
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.elemento) + "/" + c.desdobro + (c.lista ? "" : " sem lista") + (c.v == &e ? " 14" : " 24"));
        const SubElemento s = subElemento(q(c.elemento), q(c.desdobro), c.lista, *c.v);
        EXPECT_EQ(s.valor, q(c.valor));
        EXPECT_EQ(s.invalido, c.invalido);
        EXPECT_EQ(s.informado, u'0' + q(c.desdobro));
    }
}

// For a unit, cpf picks the term whose start and end cover the day. A null end leaves the term
// open. Where terms overlap, the one begun last wins, so on 1 March B beats A and on 15 July C
// beats the open B. A day before every term, or an unknown unit, gives an empty CPF. Trailing
// spaces in the unit are ignored.
TEST(DerivacoesEmpenho, TheOfficerWhoseTermCoversTheDay)
{
    const Ordenadores o({{QStringLiteral("02001"),
                          {{QDate(2016, 1, 1), QDate(2016, 6, 30), QStringLiteral("A")},
                           {QDate(2016, 3, 1), QDate(), QStringLiteral("B")},
                           {QDate(2016, 7, 1), QDate(2016, 7, 31), QStringLiteral("C")}}}});
    EXPECT_EQ(o.cpf(QStringLiteral("02001"), QDate(2016, 2, 10)), QStringLiteral("A"));
    EXPECT_EQ(o.cpf(QStringLiteral("02001"), QDate(2016, 3, 1)), QStringLiteral("B"));  // of two, the one begun last
    EXPECT_EQ(o.cpf(QStringLiteral("02001"), QDate(2016, 7, 15)), QStringLiteral("C"));
    EXPECT_EQ(o.cpf(QStringLiteral("02001"), QDate(2016, 12, 31)), QStringLiteral("B"));  // an open term
    EXPECT_EQ(o.cpf(QStringLiteral("02001"), QDate(2015, 12, 31)), QString());
    EXPECT_EQ(o.cpf(QStringLiteral("02002"), QDate(2016, 2, 10)), QString());
    EXPECT_EQ(o.cpf(QStringLiteral("02001  "), QDate(2016, 2, 10)), QStringLiteral("A"));
}

namespace {

// Seeds the year database with the budget script and the commitment script, whose records both
// files read.
TestInstallOptions sementes()
{
    TestInstallOptions o;
    o.yearSeeds << QStringLiteral("sagres-orcamento.sql") << QStringLiteral("sagres-empenhos.sql");
    return o;
}

// Each test gets its own installation and database, so runs do not share output files or a log.
class ArquivosEmpenhosDb : public ::testing::Test {
protected:
    ArquivosEmpenhosDb() : install(sementes()) {}

    // The output folder is created before any run, since the generator writes into it.
    void SetUp() override
    {
        db.attach(install.yearParams());
        pasta = install.root() + QStringLiteral("/saida/");
        QDir().mkpath(pasta);
    }

    // pastaListas is set after contextoDeTeste, so it replaces whatever folder the context chose.
    // By default it points to the fixture lists that hold the court's sub-element list. Both files
    // go through one Gerador, so they share the log, and status gets one row per file in the order
    // 14, 24.
    void gera(const QString& mes, const QString& listas = TestInstall::testsPath(QStringLiteral("fixtures/tabdef/")))
    {
        PedidoGeracao p;
        p.mes = mes;
        p.empresa = 1;
        p.pasta = pasta;
        ctx = contextoDeTeste(db, p);
        ctx.pastaListas = listas;
        Gerador g(db, ctx, log);
        g.escreve({arquivoSagres(14), arquivoSagres(24)});
        status = g.status();
    }

    // The expected files are named with ctx.PREFIXO before the file name.
    void confereArquivos(const QString& pastaEsperada)
    {
        for (const QString& nome : {QStringLiteral("Empenhos.txt"), QStringLiteral("RestosInscritos.txt")})
            EXPECT_EQ(bytesDoArquivo(ctx.CaminhoTXT + nome), esperadoSagres(pastaEsperada + u'/' + ctx.PREFIXO + nome))
                << qPrintable(nome);
    }

    TestInstall install;
    fb::Database db;
    QString pasta;
    ContextoGeracao ctx;
    LogErros log;
    ListaStatus status;
};

// The log titles and solution texts are matched character for character as the run writes them.
const char* const kEmp = "EMPENHOS";
const char* const kRes = "RESTOS INSCRITOS";
const char* const kSolEmpenho = "INFORME NO MODULO CONTAS MENU \"DESPESA\", 1-EMPENHOS";
const char* const kSolOrdenador =
    "INFORME NESSE MÓDULO NO MENU \"CADASTROS AUXILIARES\"> \"CADASTRO DE ORDENADORES DE DESPESA\"";
const char* const kSolElemento = "INFORME NO MODULO CONTAS MENU DESPESA > \"EMPENHOS\", ALTERE E CORRIJA O ELEMENTO DE DESPESA";
const char* const kSolCredor = "INFORME NO MODULO CONTAS MENU CADASTROS AUXILIARES, 3-FORNECEDORES";
const char* const kSolClass = "INFORME NO MODULO CONTAS MENU DESPESA > \"EMPENHOS\"";
const char* const kSolHist = "INFORME NO MODULO CONTAS MENU DESPESA > \"EMPENHOS\", ALTERE E CORRIJA O HISTORICO DE DESPESA";
const char* const kSolUnidade =
    "INFORME NO MODULO CONTAS MENU DESPESA > \"EMPENHOS\", ALTERE E CORRIJA A UNIDADE ORÇAMENTÁRIA";

}  // namespace

// In January, file 24 carries the restos a pagar inscribed for the year alongside the month's
// commitments.
TEST_F(ArquivosEmpenhosDb, JanuaryWithTheRestosInscribed)
{
    gera(QStringLiteral("01"));
    confereArquivos(QStringLiteral("empenhos-01"));
    // Each expected row gives the file number, its title, the record's key, the message and the
    // solution text.
    confereErros(log, {
        // 102: its short history hides its sub-element (one row per TIPO and ID)
        {14, kEmp, "EMPENHO: 102", "ELEMENTO DE DESPESA INVÁLIDO", kSolElemento},
        {14, kEmp, "2", "CPF/CNPJ DO CREDOR INVALIDO", kSolCredor},
        {14, kEmp, "102", "HISTÓRIO MENOR QUE 50 CARACTERES", kSolEmpenho},
        {14, kEmp, "103", "HISTÓRIO MENOR QUE 50 CARACTERES", kSolEmpenho},  // "NADA INFORMADO"
        {14, kEmp, "02002", "UNIDADE ORÇ. SEM ORDENADOR DE DESPESA", kSolOrdenador},
        {14, kEmp, "105", "SUBELEMENTO INFORMADO NO EMPENHO - [3.3.90.30 (005) ] NÃO É VÁLIDO", kSolEmpenho},
        // the restos, in the order of their units
        {24, kRes, "EMPENHO: 17  - ENTIDADE: 1", "EMPENHO/ENTIDADE - UNIDADE ORÇAMENTÁRIA INVÁLIDA", kSolUnidade},
        {24, kRes, "", "UNIDADE ORÇ. SEM ORDENADOR DE DESPESA", kSolOrdenador},
        {24, kRes, "EMPENHO: 19  - ENTIDADE: 1", "EMPENHO - FUNCAO, SUB, PROG,PROJATIV IVALIDO", kSolClass},
        {24, kRes, "EMPENHO: 20  - ENTIDADE: 1", "HISTÓRIO MENOR QUE 50 CARACTERES", kSolHist},
        {24, kRes, "20", "SUBELEMENTO INFORMADO NO EMPENHO - [3.3.90.30 (005) ] NÃO É VÁLIDO", kSolEmpenho},
        {24, kRes, "EMPENHO: 22  - ENTIDADE: 1", "ELEMENTO DE DESPESA INVÁLIDO", kSolElemento},
        {24, kRes, "22", "SUBELEMENTO INFORMADO NO EMPENHO - [3.3.90.35 (001) ] NÃO É VÁLIDO", kSolEmpenho},
        {24, kRes, "2", "CPF/CNPJ CREDOR INVALIDO", kSolCredor},
        {24, kRes, "EMPENHO: 18  - ENTIDADE: 1", "EMPENHO - PROJETO ATIVIDADE INVALIDO(9999)", kSolClass},
        // the "99" unit: logged once, though its history is missing too
        {24, kRes, "EMPENHO: 16  - ENTIDADE: 1", "EMPENHO/ENTIDADE - UNIDADE ORÇAMENTÁRIA INVÁLIDA", kSolUnidade},
    });
    // Both files are marked DadosIncorretos because of their logged errors, while the status still
    // reports 5 and 8 lines.
    ASSERT_EQ(status.size(), 2);
    EXPECT_EQ(status.at(0).estado, EstadoArquivo::DadosIncorretos);
    EXPECT_EQ(status.at(0).linhas, QStringLiteral("5"));
    EXPECT_EQ(status.at(1).estado, EstadoArquivo::DadosIncorretos);
    EXPECT_EQ(status.at(1).linhas, QStringLiteral("8"));
}

// In March the restos file is empty by rule, so its row is NenhumaInformacao, and the only error
// logged is one sub-element on file 14.
TEST_F(ArquivosEmpenhosDb, MarchWithoutRestos)
{
    gera(QStringLiteral("03"));
    confereArquivos(QStringLiteral("empenhos-03"));
    confereErros(log, {
        {14, kEmp, "202", "SUBELEMENTO INFORMADO NO EMPENHO - [3.3.90. (001) ] NÃO É VÁLIDO", kSolEmpenho},
    });
    ASSERT_EQ(status.size(), 2);
    EXPECT_EQ(status.at(0).estado, EstadoArquivo::DadosIncorretos);
    EXPECT_EQ(status.at(1).estado, EstadoArquivo::NenhumaInformacao);  // empty by rule
    EXPECT_EQ(QFileInfo(ctx.CaminhoTXT + QStringLiteral("RestosInscritos.txt")).size(), 0);
}

// An empty lists folder means no sub-element list: nothing is checked and nothing is logged. A
// list that is present but cut short makes file 14 throw before it writes anything.
TEST_F(ArquivosEmpenhosDb, WithoutTheSubElementListNothingIsCheckedAndABrokenOneStopsTheRun)
{
    const QString vazia = install.root() + QStringLiteral("/listas-sem-sub/");
    QDir().mkpath(vazia);
    gera(QStringLiteral("03"), vazia);
    // The empty element's sub-element goes unchecked, as informed.
    const QByteArray bytes = bytesDoArquivo(ctx.CaminhoTXT + QStringLiteral("Empenhos.txt"));
    // The offset skips a 643-character record and its two-byte line end, then 48 characters, which
    // lands on the second record's sub-element.
    EXPECT_EQ(bytes.mid(643 + 2 + 48, 3), QByteArray("001"));
    EXPECT_TRUE(log.isEmpty());

    // The list is written as a truncated XML header, so reading it fails.
    QFile f(vazia + QStringLiteral("mirov_subelemdesp_2015.xml"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<?xml version=\"1.0\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>");  // cut short
    f.close();
    // The earlier Empenhos.txt is removed so that its absence afterwards shows the failing run
    // wrote nothing.
    ASSERT_TRUE(QFile::remove(ctx.CaminhoTXT + QStringLiteral("Empenhos.txt")));
    Gerador g(db, ctx, log);
    // File 13 does not read the sub-element list, so it is written before file 14 throws; its file
    // stays in place.
    g.escreve(*arquivoSagres(13));
    EXPECT_THROW(g.escreve(*arquivoSagres(14)), app::Erro);
    EXPECT_TRUE(QFileInfo::exists(ctx.CaminhoTXT + QStringLiteral("NormaAtualizacao.txt")));
    EXPECT_FALSE(QFileInfo::exists(ctx.CaminhoTXT + QStringLiteral("Empenhos.txt")));
}
