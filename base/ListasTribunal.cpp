/*
 * Gives the program's built-in copies of three court lists and maps picker type codes to list
 * files. A missing file of a type with a default is written as a client dataset before it is read.
 * carregaLista reads a list into a caller's dataset for the pickers, while IndiceLista reads one
 * into a hash keyed by the digits of each code for look-ups. filtroDaLista builds the row filter a
 * picker applies to such a dataset.
 */
#include "base/ListasTribunal.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/PathNoCase.h"
#include "platform/messages/Mensagens.h"
#include "base/FuncoesTce.h"

#include <QFileInfo>

#include <utility>
#include <vector>

namespace listas {

namespace {

using Linhas = std::vector<std::pair<QString, QString>>;

// The extra-budget accounts, by the last two digits of their code. Codes 58, 59 and 75 are
// not in the court's list.
const Linhas& contasExtra()
{
    // Built once, on the first call, and shared by the revenue and expense lists. Each pair is the
    // last two digits of a code and its description.
    static const Linhas l = {
        {"51", "Serviços da Dívida a Pagar"},
        {"52", "Débitos de Tesouraria"},
        {"53", "Consignações – ISS"},
        {"54", "Consignações – IR"},
        {"55", "Consignações – Outras"},
        {"56", "Depósitos"},
        {"57", "Outras Operações"},
        {"60", "Restos a Pagar – Saúde"},
        {"61", "Restos a Pagar – Educação (FUNDEB)"},
        {"62", "Restos a Pagar – Educação (Demais)"},
        {"63", "Restos a Pagar – Câmara Municipal"},
        {"64", "Restos a Pagar – Demais"},
        {"65", "Consignações – INSS (Saúde)"},
        {"66", "Consignações – INSS (FUNDEB 60%)"},
        {"67", "Consignações – INSS (Educação – demais)"},
        {"68", "Consignações – INSS (Câmara)"},
        {"69", "Consignações – INSS (Demais)"},
        {"70", "Consignações Previdenciárias – Saúde"},
        {"71", "Consignações – Previdência Própria (FUNDEB 60%)"},
        {"72", "Consignações – Previdência Própria (Educação – demais)"},
        {"73", "Consignações – Previdência Própria (Câmara)"},
        {"74", "Consignações – Previdência Própria (Demais)"},
        {"76", "Outras transferências"},
        {"77", "Consignações Empréstimos"},
        {"78", "Consignações Pensões Alimentícias"},
        {"79", "Cauções"},
    };
    return l;
}

Linhas receitaExtra()
{
    Linhas out;
    // The six-character prefix makes eight-digit codes: "51" becomes "10000051", the key
    // IndiceLista::porDigitos finds for "1000.0051".
    for (const auto& [final, descricao] : contasExtra()) out.emplace_back(QStringLiteral("100000") + final, descricao);
    return out;
}

// The expense list names the same accounts; from 60 to 74 its dashes are plain hyphens, and
// 70 names the pension fund's consignment.
Linhas despesaExtra()
{
    Linhas out;
    for (const auto& [final, descricao] : contasExtra()) {
        QString d = descricao;
        const int n = final.toInt();
        // Only rows 60 to 74 swap the en dash for a hyphen. "Restos a Pagar – Saúde" becomes
        // "Restos a Pagar - Saúde" under code "20000060".
        if (n >= 60 && n <= 74) d.replace(QChar(0x2013), u'-');
        // Row 70's description is replaced whole after the dash swap, so the swap has no effect on
        // it.
        if (n == 70) d = QStringLiteral("Consignações - Previdência Própria (Saúde)");
        out.emplace_back(QStringLiteral("200000") + final, d);
    }
    return out;
}

const Linhas& fonteRecurso()
{
    static const Linhas l = {
        {"05", "Recursos do FUNDEB - Magistério"},
        {"06", "Recursos do FUNDEB - Outras Despesas"},
        {"09", "Recursos Transferidos pelo SUS"},
        {"12", "Recursos de Contribuições para o RPPS (Patronal, servidores e comp.financeira)"},
        {"13", "Recursos Ordinários - (Não vinculados)"},
        {"16", "Recursos Transferidos pelo FNAS"},
        {"17", "Impostos e Transferências Educação - MDE"},
        {"18", "Impostos e Transferências Saúde"},
        {"19", "Transferências da CIDE"},
        {"20", "Alienação de Bens"},
        {"21", "Recursos do Salário-Educação"},
        {"22", "Recursos do Programa Dinheiro Direto na Escola – PDDE"},
        {"23", "Recursos do Programa Nacional de Alimentação Escolar – PNAE"},
        {"24", "Recursos do Programa Nacional de Apoio ao Transporte Escolar – PNATE"},
        {"25", "Outras Transferências do FNDE"},
        {"26", "Transferências de Convênios – Educação"},
        {"27", "Transferências de Convênios – Saúde"},
        {"28", "Transferências de Outros Convênios"},
        {"29", "Recursos de Serviços de Saúde"},
        {"30", "Operações de Crédito – Educação"},
        {"31", "Operações de Crédito – Saúde"},
        {"32", "Outras Operações de Crédito"},
        {"99", "Outras Fontes"},
    };
    return l;
}

// Returns a copy of the rows. The trailing return is reached only by a value outside the three
// enumerators.
Linhas linhasDa(ListaPadrao lista)
{
    switch (lista) {
    case ListaPadrao::ReceitaExtra: return receitaExtra();
    case ListaPadrao::DespesaExtra: return despesaExtra();
    case ListaPadrao::FonteRecurso: return fonteRecurso();
    }
    return {};
}

}  // namespace

QString arquivoDaLista(ListaPadrao lista)
{
    switch (lista) {
    case ListaPadrao::ReceitaExtra: return kReceitaExtra;
    case ListaPadrao::DespesaExtra: return kDespesaExtra;
    case ListaPadrao::FonteRecurso: return kFonteRecurso;
    }
    return {};
}

void escreveListaPadrao(ListaPadrao lista, const QString& arquivo)
{
    ClientDataSet cds(QStringLiteral("cdsXML"));
    // The fields are set before createDataSet. Each append, setValue and post cycle then adds one
    // row, so the file keeps the list's order.
    cds.setFields({FieldDef::fixedChar(QStringLiteral("CODIGO"), 256), FieldDef::fixedChar(QStringLiteral("DESCRICAO"), 256)});
    cds.createDataSet();
    for (const auto& [codigo, descricao] : linhasDa(lista)) {
        cds.append();
        cds.setValue(QStringLiteral("CODIGO"), codigo);
        cds.setValue(QStringLiteral("DESCRICAO"), descricao);
        cds.post();
    }
    cds.mergeChangeLog();
    cds.first();
    cds.saveToFile(arquivo);
}

bool garanteListaPadrao(ListaPadrao lista, const QString& pasta)
{
    const QString arquivo = pasta + arquivoDaLista(lista);
    // The path is resolved without regard to case, so a file named "mirov_fonte_recurso_2015.xml"
    // counts as present and is left alone.
    if (QFileInfo::exists(pathnocase::resolve(arquivo))) return false;
    escreveListaPadrao(lista, arquivo);
    return true;
}

QString arquivoDoTipo(const QString& tipo)
{
    // Budget revenue is checked first. It has no default, so it gets its file name here although
    // padraoDoTipo gives nothing for it.
    if (ehReceitaOrcamentaria(tipo)) return kReceitaOrcamentaria;
    if (const auto p = padraoDoTipo(tipo)) return arquivoDaLista(*p);
    return {};
}

datapacket::Expected colunasDaLista(const QStringList& colunas)
{
    // The label is the text the reader's error names the list with when a column is missing.
    datapacket::Expected e{QStringLiteral("da lista do tribunal"), {}};
    for (const QString& c : colunas) e.columns << FieldDef::string(c, 0);
    return e;
}

datapacket::Expected colunasDoTipo(const QString& tipo)
{
    QStringList colunas{QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO")};
    if (ehReceitaOrcamentaria(tipo)) colunas << QStringLiteral("TIPO");
    return colunasDaLista(colunas);
}

std::optional<ListaPadrao> padraoDoTipo(const QString& tipo)
{
    // These are the only three types with a default. Any other type, "15" and "11" included, gives
    // nullopt.
    if (tipo == u"08") return ListaPadrao::ReceitaExtra;
    if (tipo == u"03") return ListaPadrao::DespesaExtra;
    if (tipo == u"01") return ListaPadrao::FonteRecurso;
    return std::nullopt;
}

bool ehReceitaOrcamentaria(const QString& tipo)
{
    return tipo == u"15" || tipo == u"11";
}

bool ehSintetica(const ClientDataSet& cds)
{
    // The guards run in order so TIPO is read only from an open, non-empty dataset that has that
    // column. Trimming makes " S " count as synthetic.
    return cds.isActive() && !cds.isEmpty() && cds.fieldIndex(QStringLiteral("TIPO")) >= 0 &&
           cds.text(QStringLiteral("TIPO")).trimmed() == u"S";
}

Carga carregaLista(const QString& tipo, const QString& pasta, ClientDataSet& cds)
{
    const QString nome = arquivoDoTipo(tipo);
    // An unknown type throws. Ausente is kept for a known list whose file is missing and that has
    // no default.
    if (nome.isEmpty()) throw DataSetError(DataSetError::Kind::File, QStringLiteral("Lista desconhecida: \"%1\".").arg(tipo));
    const QString arquivo = pasta + nome;
    // The dataset is closed first, so it stays closed when the function returns Ausente.
    cds.close();
    if (!pathnocase::exists(arquivo)) {
        const auto padrao = padraoDoTipo(tipo);
        if (!padrao) return Carga::Ausente;
        // The default is written under the exact name in pasta + nome. The case-blind check above
        // keeps it from replacing a file whose name differs only in case.
        escreveListaPadrao(*padrao, arquivo);
    }
    cds.loadFromFile(arquivo, colunasDoTipo(tipo));
    cds.first();
    return Carga::Lida;
}

QString textoListaAusente()
{
    return QStringLiteral("Arquivo XML não encontrado, faça o Download do Módulo:\n\nArquivos Auxiliares (Tabdef)\n\nInstale a Atualização ");
}

void avisaListaAusente()
{
    msg::show(QStringLiteral("ATENÇÃO"), textoListaAusente(), msg::Icon::Information);
}

ClientDataSet::RowFilter filtroDaLista(const QString& codigo, const QString& descricao)
{
    const QString desc = descricao.trimmed();
    // The code "9" counts alone only when the description is blank after trimming. Any other case
    // tests the untrimmed description.
    if (codigo == u"9" && desc.isEmpty())
        return [](const RowView& r) { return r.text(QStringLiteral("CODIGO")).startsWith(u'9'); };
    // With no description, a code alone gives the empty filter, so every row stays.
    if (descricao.isEmpty()) return {};
    const QString procurada = descricao.toUpper();
    // Code and text are captured by value, so the filter outlives its arguments. For code "3" and
    // "saúde", it keeps rows whose CODIGO begins with "3" and whose upper-cased DESCRICAO contains
    // "SAÚDE".
    return [codigo, procurada](const RowView& r) {
        if (!codigo.isEmpty() && !r.text(QStringLiteral("CODIGO")).startsWith(codigo)) return false;
        return r.text(QStringLiteral("DESCRICAO")).toUpper().contains(procurada);
    };
}

bool IndiceLista::carrega(const QString& tipo, const QString& pasta)
{
    // State is reset first, so every early return leaves an empty index with existe() false.
    m_itens.clear();
    m_existe = false;
    m_erro.clear();
    const QString nome = arquivoDoTipo(tipo);
    // Unlike carregaLista, a missing file is never given its default here; the load just fails
    // with no erro().
    if (nome.isEmpty() || !pathnocase::exists(pasta + nome)) return false;
    ClientDataSet cds(QStringLiteral("cdsIndice"));
    try {
        cds.loadFromFile(pasta + nome, colunasDoTipo(tipo));
    } catch (const DataSetError& e) {
        // Only DataSetError is caught; its Portuguese text is kept for erro().
        m_erro = e.portuguese();
        return false;
    }
    // Only the budget-revenue list has TIPO. For the other lists, each item's tipo stays empty.
    const bool temTipo = cds.fieldIndex(QStringLiteral("TIPO")) >= 0;
    for (int i = 0; i < cds.recordCount(); ++i) {
        cds.moveTo(i);
        Item item{cds.text(QStringLiteral("CODIGO")).trimmed(), cds.text(QStringLiteral("DESCRICAO")).trimmed(),
                  temTipo ? cds.text(QStringLiteral("TIPO")).trimmed() : QString()};
        // Keys are the code's digits only. QHash::insert replaces an existing key, so of two codes
        // with the same digits ("1.51" and "151"), the later row wins.
        m_itens.insert(tce::SoNumeros(item.codigo), item);
    }
    m_existe = true;
    return true;
}

std::optional<IndiceLista::Item> IndiceLista::porDigitos(const QString& codigo) const
{
    const QString digitos = tce::SoNumeros(codigo);
    // A code without digits never matches, not even an item whose code had none and was stored
    // under the empty key.
    if (digitos.isEmpty()) return std::nullopt;
    const auto it = m_itens.constFind(digitos);
    if (it == m_itens.constEnd()) return std::nullopt;
    return *it;
}

}  // namespace listas
