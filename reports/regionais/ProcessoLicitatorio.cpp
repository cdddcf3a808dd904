/*
 * Keeps the procurement processes in a data-packet file and prints them as Table III.
 * abreProcessos and salvaProcessos open and save a ClientDataSet on that file, with
 * camposProcessos as its field list. Tabela_III::monta reads the dataset the caller set in
 * processos or, when none is set, loads the file at caminho or arquivoProcessos(). It copies the
 * six columns into a report::Table, trimming the texts and rescaling the amounts, and lays them
 * out as a landscape listing. The file is loaded with esperado() in both the window and the
 * report, so both check it against the same columns.
 */
#include "reports/regionais/ProcessoLicitatorio.h"

#include "base/Configuracao.h"
#include "platform/dataset/PathNoCase.h"
#include "platform/report/Listing.h"
#include "reports/MenuRegionais.h"
#include "reports/regionais/Tabelas.h"

#include <QFileInfo>

namespace relatorios {

namespace {

// These arrays fix the column order of the report table. monta uses the count of kTextos to tell
// the four text columns from the two amount columns that follow.
const char* const kTextos[] = {"PROCESSO", "MODALIDADE", "PARTICIPANTES", "VENCEDORA"};
const char* const kValores[] = {"INICIAL", "ADITIVOS"};

// A null amount stays an empty value, so a contract value nobody filled in prints blank. Any other
// amount is rescaled to two places.
report::Value valorDe(const fb::Value& v)
{
    return v.isNull() ? report::Value() : report::Value(v.toDecimal().rescaled(2));
}

// What the window and the report read of the file: its six columns, the amounts ones the
// program holds at two places.
datapacket::Expected esperado()
{
    return {QStringLiteral("da tabela de processos licitatórios"), camposProcessos()};
}

}  // namespace

QString arquivoProcessos()
{
    return RetornaCaminho(QStringLiteral("D")) + QStringLiteral("MIROVLICITPROCESSO.XML");
}

FieldDefs camposProcessos()
{
    return {
        FieldDef::fixedChar(QStringLiteral("PROCESSO"), 256).withCaption(QStringLiteral("Nº do Processo")),
        FieldDef::fixedChar(QStringLiteral("MODALIDADE"), 256).withCaption(QStringLiteral("Modalidade da Lic.")),
        FieldDef::memo(QStringLiteral("PARTICIPANTES")).withCaption(QStringLiteral("Empresas Participantes (F2)")),
        FieldDef::memo(QStringLiteral("VENCEDORA")).withCaption(QStringLiteral("Empresa(s) Vencedora (s) (F2)")),
        FieldDef::floating(QStringLiteral("INICIAL")).asMoney().withCaption(QStringLiteral("Valor Contrato Inicial")),
        FieldDef::floating(QStringLiteral("ADITIVOS")).asMoney().withCaption(QStringLiteral("Valor de Termos Aditivos")),
    };
}

void abreProcessos(ClientDataSet& cds, const QString& caminho)
{
    // Closes first so an already open dataset is reopened with the fixed field list.
    cds.close();
    cds.setFields(camposProcessos());
    // Only the existence test uses the case-insensitive resolution of the path. Loading and saving
    // use caminho as given.
    if (QFileInfo(pathnocase::resolve(caminho)).isFile()) {
        cds.loadFromFile(caminho, esperado());
    } else {
        // A missing file is written empty at once, so the next open finds it and takes the load
        // branch.
        cds.createDataSet();
        cds.saveToFile(caminho);
    }
    cds.setIndexFieldNames(QStringLiteral("PROCESSO"));
    cds.first();
}

void salvaProcessos(ClientDataSet& cds, const QString& caminho)
{
    // The row in edit is posted before the write so it reaches the file. mergeChangeLog comes
    // after saveToFile, so the changes are accepted as saved only once the write has returned.
    cds.post();
    cds.saveToFile(caminho);
    cds.mergeChangeLog();
}

bool processosAlterados(const ClientDataSet& cds)
{
    // A closed dataset never counts as altered. A row still being edited counts even before it is
    // posted.
    return cds.isActive() && (cds.isEditing() || cds.hasPendingChanges());
}

QString Tabela_III::mensagemSemMes() const
{
    return mensagemSemMesRegional();
}

std::vector<Impressao> Tabela_III::monta(fb::Transaction&, const Cliente& cliente)
{
    ClientDataSet arquivo(QStringLiteral("cdsDados"));
    // The window's dataset is read through a pointer, so its unsaved edits are printed.
    const ClientDataSet* ds = processos;
    if (!ds) {
        const QString c = caminho.isEmpty() ? arquivoProcessos() : caminho;
        // When there is neither a dataset nor a file, ds stays null and the table gets no rows.
        if (QFileInfo(pathnocase::resolve(c)).isFile()) {
            arquivo.loadFromFile(c, esperado());
            arquivo.setIndexFieldNames(QStringLiteral("PROCESSO"));
            ds = &arquivo;
        }
    }
    QStringList colunas;
    for (const char* n : kTextos) colunas << QString::fromLatin1(n);
    for (const char* n : kValores) colunas << QString::fromLatin1(n);
    report::Table t(colunas);
    if (ds && ds->isActive()) {
        std::vector<int> campos;
        // fieldIndex gives a negative index for a column the dataset lacks, and that column is
        // then printed empty in every row.
        for (const QString& n : colunas) campos.push_back(ds->fieldIndex(n));
        for (int row = 0; row < ds->recordCount(); ++row) {
            std::vector<report::Value> v;
            for (size_t i = 0; i < campos.size(); ++i) {
                const fb::Value x = campos[i] < 0 ? fb::Value() : ds->valueAt(row, campos[i]);
                // For i from 0 to 3 the values are trimmed texts; for i of 4 and 5 they are
                // amounts passed through valorDe.
                if (i < std::size(kTextos))
                    v.emplace_back(x.isNull() ? QString() : x.toString().trimmed());
                else
                    v.push_back(valorDe(x));
            }
            t.addRow(std::move(v));
        }
    }
    auto texto = [](const char* legenda, const char* nome, double largura) {
        return report::Column{.caption = QString::fromUtf8(legenda), .field = QString::fromLatin1(nome), .width = largura, .wrap = true};
    };
    auto valor = [](const char* legenda, const char* nome) {
        return report::Column{.caption = QString::fromUtf8(legenda), .field = QString::fromLatin1(nome), .width = 30, .align = Qt::AlignRight,
                              .format = report::Format::money()};
    };
    report::Report r = report::Listing(QStringLiteral("TABELA 3 - PROCESSO LICITATÓRIO"), report::PageSetup::letter(report::Orientation::Landscape))
                           .courtHeader({.title = QStringLiteral("TABELA 3 - PROCESSO LICITATÓRIO")})
                           .columns({
                               texto("Nº do Processo", "PROCESSO", 34),
                               texto("Modalidade da Licitação", "MODALIDADE", 42),
                               texto("Empresas Participantes", "PARTICIPANTES", 0),
                               texto("Empresa(s) Vencedora(s)", "VENCEDORA", 60),
                               valor("Valor Contrato\nInicial", "INICIAL"),
                               valor("Valor de Termos\nAditivos", "ADITIVOS"),
                           })
                           .whenEmpty(QStringLiteral("Não há processos licitatórios cadastrados."))
                           .build();
    report::Data d(std::move(t));
    // For example, month 3 and MEXER "2016" give the caption "03/2016".
    d.params.insert(QStringLiteral("MesRef"), mesRefRegional(mes(), cliente.MEXER));
    return {{std::move(r), std::move(d)}};
}

}  // namespace relatorios
