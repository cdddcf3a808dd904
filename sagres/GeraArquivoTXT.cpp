/*
 * Helpers shared by the generation windows: the Portuguese message texts, the reference box's
 * items, the entity code's parsing and lookup in TABEMPRESA, opening a file in the configured text
 * editor, and where a grid layout is read or saved. Each function stands alone and keeps no state
 * between calls, except the item list built once on first use.
 */
#include "sagres/GeraArquivoTXT.h"

#include "base/Configuracao.h"
#include "base/Tdm.h"
#include "platform/db/Firebird.h"
#include "platform/ini/IniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace sagres {

const QString kTituloAtencao = QStringLiteral("Atenção");
const QString kMsgUnidadeGestora = QStringLiteral(
    "Antes de Gerar os Arquivos Certifique-se que os Relacionamentos da \"Unidade Gestora\"\r"
    "Estão Corretos e de Acordo Com os Códigos do S A G R E S!\r\rPara isso Utilize o Menu:\r"
    "   > Relacionamento das Tabelas\r"
    "   >> Relacionamento das Entidades Contábeis (QORN - SAGRES)");
const QString kMsgUnidadeGestoraPesquisa = QStringLiteral(
    "Antes de Gerar os Arquivos Certifique-se que os Relacionamentos da \"Unidade Gestora\"\r"
    "Estão Corretos e de Acordo Com os Códigos do S A G R E S!\r\rPara isso Utilize o Menu:\r"
    "   >Relacionamento das Tabelas\r"
    "   >    >Relacionamento das Entidades Contábeis (QORN - SAGRES)");
const QString kTituloTipo = QStringLiteral("Lançamento interrompido!!!");
const QString kMsgTipoNaoDefinido = QStringLiteral(
    "Tipo da Entidade Não Definido!\rEntre no módulo contas, no menu \"Cadastro Auxiliares\" - "
    "\"14-Entidades Contábeis\" - \"TIPO DE ENTIDADE\"");
const QString kTituloObrigados = QStringLiteral("Atenção!");
const QString kMsgObrigados = QStringLiteral(
    "Ficam obrigados ao envio de remessa de dados e informações individualizados:\r\r"
    "    Prefeituras;\r"
    "    Câmaras municipais;\r"
    "    Entidades vinculadas ao regime próprio de previdência social – RPPS,\r\r"
    "As outras entidades devem usar o mesmo Código SAGRES da Prefeitura");
const QString kTituloContaCaixa = QStringLiteral("Configurando Conta Caixa no SAGRES");
const QString kMsgContaCaixa = QStringLiteral(
    "Depois de importar a remessa de Janeiro no SAGRES, relacione a conta \"1 - Caixa\",\r"
    "já cadastrada pelo Tribunal, com a conta contábil do Caixa deste módulo.");

// Twelve months, a separator and the annual reference; referenciaDoItem reads the code from each
// item's first two characters.
const QStringList& itensReferencia()
{
    static const QStringList itens = {
        QStringLiteral("01 - Janeiro"),  QStringLiteral("02 - Fevereiro"), QStringLiteral("03 - Março"),
        QStringLiteral("04 - Abril"),    QStringLiteral("05 - Maio"),      QStringLiteral("06 - Junho"),
        QStringLiteral("07 - Julho"),    QStringLiteral("08 - Agosto"),    QStringLiteral("09 - Setembro"),
        QStringLiteral("10 - Outubro"),  QStringLiteral("11 - Novembro"),  QStringLiteral("12 - Dezembro"),
        QStringLiteral("========================="), QStringLiteral("13 - Final Anual"),
    };
    return itens;
}

QString referenciaDoItem(const QString& item)
{
    // "02 - Fevereiro" gives "02"; the separator gives "==", which ehSeparador recognises; an
    // empty or one-character item gives what it has.
    return item.left(2);
}

bool ehSeparador(const QString& referencia)
{
    return referencia == u"==";
}

// Only plain decimal digits after trimming, at most nine of them, so toInt cannot overflow: " 007
// " gives 7, while "", "-1", "+1", "1.0" and "1234567890" give nullopt.
std::optional<int> numeroEmpresa(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty() || t.size() > 9) return std::nullopt;
    for (QChar c : t)
        if (c < u'0' || c > u'9') return std::nullopt;
    return t.toInt();
}

// A read-only transaction, committed before the row is read; no row for the code gives nullopt,
// and CODAUDESP and TIPO come back trimmed.
std::optional<EmpresaGeracao> consultaEmpresa(fb::Database& db, int empresa)
{
    fb::Transaction tr = db.startTransaction(fb::TransactionOptions{.readOnly = true});
    const std::optional<fb::Row> r =
        tr.queryRow(QStringLiteral("SELECT EMPRESA, NOME, CODAUDESP, TIPO FROM TABEMPRESA WHERE EMPRESA = ?"), {empresa});
    tr.commit();
    if (!r) return std::nullopt;
    EmpresaGeracao e;
    e.empresa = (*r)["EMPRESA"].toInt();
    e.nome = (*r)["NOME"].toString();
    e.codaudesp = (*r)["CODAUDESP"].toString().trimmed();
    e.tipo = (*r)["TIPO"].toString().trimmed();
    return e;
}

const QString kSemEditor = QStringLiteral(
    "Nenhum editor de texto está definido e nenhum programa padrão abriu o arquivo.\n"
    "Defina o editor em \"Caminho do Editor de Texto (Bloco de Notas)\".");

// NaoAberto when the path is blank or not an existing file; SemEditor when QORN.INI's [MIROV_2014]
// BLOCO_NOTAS names no existing file; otherwise Iniciado or NaoAberto as the start reports.
AberturaEditor abreNoEditor(const QString& arquivo, const std::function<bool(const QString&, const QStringList&)>& inicia)
{
    try {
        if (arquivo.trimmed().isEmpty() || !QFileInfo(arquivo).isFile()) return AberturaEditor::NaoAberto;
        const QString editor =
            IniFile(LocalizaINI(QStringLiteral("QORN.INI")) + QStringLiteral("QORN.INI"))
                .value(QStringLiteral("MIROV_2014"), QStringLiteral("BLOCO_NOTAS"))
                .trimmed();
        if (editor.isEmpty() || !QFileInfo(editor).isFile()) return AberturaEditor::SemEditor;
        // `inicia` lets a caller stand in for ExecutaPrograma; the file is passed as the editor's
        // only argument.
        const bool iniciado = inicia ? inicia(editor, {arquivo}) : ExecutaPrograma(editor, {arquivo});
        return iniciado ? AberturaEditor::Iniciado : AberturaEditor::NaoAberto;
    } catch (...) {
        return AberturaEditor::NaoAberto;  // opening the file is a convenience: it never interrupts the user
    }
}

// The layout file of grid `grade` is named after the program: NomeExe "Mirov.exe" and grade
// "Status" give "MIROV_Status.GRD"; without NomeExe the executable's own file name is used.
QString arquivoLayoutGrade(const QString& grade, bool paraGravar)
{
    QString programa = NomeExe;
    if (programa.isEmpty() && QCoreApplication::instance())
        programa = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    // Only the suffix ".EXE" is removed, in any letters; another extension stays in the name.
    if (programa.endsWith(QStringLiteral(".EXE"), Qt::CaseInsensitive)) programa.chop(4);
    const QString nome = programa.toUpper() + u'_' + grade + QStringLiteral(".GRD");

    const QString pastaPrograma = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    const QString noPrograma = QDir(pastaPrograma).filePath(nome);
    const QString dados = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    const QString doUsuario = QDir(dados).filePath(nome);
    // For saving, the program's folder is chosen when its file there, or the folder itself when no
    // such file exists, can be written; otherwise the user's data folder, created first.
    if (paraGravar) {
        const QFileInfo existente(noPrograma);
        const bool gravavel = existente.exists() ? existente.isWritable() : QFileInfo(pastaPrograma).isWritable();
        if (!pastaPrograma.isEmpty() && gravavel) return noPrograma;
        QDir().mkpath(dados);
        return doUsuario;
    }
    // For reading, the program folder's copy wins only when it exists; otherwise the user's path
    // is returned even if no file is there.
    if (!pastaPrograma.isEmpty() && QFileInfo::exists(noPrograma)) return noPrograma;
    return doUsuario;
}

}  // namespace sagres
