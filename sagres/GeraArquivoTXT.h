#pragma once
// What the SAGRES generation window works out without widgets: its reference items and
// their period, the entity typed or looked up, its fixed messages, opening a generated
// file in the user's text editor, and where its grid's column layout is kept.

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace fb {
class Database;
}

namespace sagres {

// ---- reference box

// The items of the reference box: "01 - Janeiro" ... "12 - Dezembro", the separator
// "=========================" and "13 - Final Anual".
const QStringList& itensReferencia();
// The reference of an item: its first two characters ("03", "13", "==" for the separator).
QString referenciaDoItem(const QString& item);
// The separator item was chosen.
bool ehSeparador(const QString& referencia);

// ---- entity

struct EmpresaGeracao {
    int empresa = 0;
    QString nome;
    QString codaudesp;  // the court's unit code, as stored (may be blank)
    QString tipo;       // TIPO trimmed: "1" a city hall
    bool operator==(const EmpresaGeracao&) const = default;
};

// The entity as typed in the window: digits only; nothing for a blank or other text.
std::optional<int> numeroEmpresa(const QString& texto);
// The entity of that number (its number bound, never pasted into the SQL).
std::optional<EmpresaGeracao> consultaEmpresa(fb::Database& db, int empresa);
// "Exportar Somente Dados da Prefeitura" applies to a city hall only.
inline bool mostraSomentePrefeitura(const QString& tipo) { return tipo == u"1"; }

// The warnings of the entity choice (captions and texts as the users know them).
extern const QString kTituloAtencao;            // "Atenção"
extern const QString kMsgUnidadeGestora;        // entity left: no court unit code
extern const QString kMsgUnidadeGestoraPesquisa;  // the same after the look-up
extern const QString kTituloTipo;               // "Lançamento interrompido!!!"
extern const QString kMsgTipoNaoDefinido;
extern const QString kTituloObrigados;          // "Atenção!"
extern const QString kMsgObrigados;             // who sends the files, after every look-up

// After a January run: how the cash account is related in the court's system.
extern const QString kTituloContaCaixa;         // "Configurando Conta Caixa no SAGRES"
extern const QString kMsgContaCaixa;

// ---- generated files

// Opens a generated file in the text editor set in QORN.INI ([MIROV_2014] BLOCO_NOTAS). The
// editor gets the file as its one argument (no quoting needed); `inicia` starts the program
// (ExecutaPrograma by default). Without an editor set (or with one that does not exist) the
// window opens the file with the desktop's default application instead.
enum class AberturaEditor {
    Iniciado,     // the editor was started
    SemEditor,    // no editor set, or the one set does not exist
    NaoAberto,    // an empty path, a missing file, or the editor could not start
};
AberturaEditor abreNoEditor(const QString& arquivo,
                            const std::function<bool(const QString&, const QStringList&)>& inicia = {});
// Said when a generated file could be opened neither by an editor nor by the desktop.
extern const QString kSemEditor;

// Where a grid's column layout is kept: the program's folder + the program's name in
// capitals + "_" + the grid's name + ".GRD"; the user's data folder when the program's
// folder cannot be written. `paraGravar` false gives the file to read: the program's
// folder's when it exists there.
QString arquivoLayoutGrade(const QString& grade, bool paraGravar);

}  // namespace sagres
