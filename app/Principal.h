#pragma once
// What the main window shows and starts that is not a widget: its caption, the version and
// credit texts of its status bar, the installation's entity, and the accounting system's
// duplicate-record repair program.
//
//   setWindowTitle(app::TituloPrincipal(QCoreApplication::applicationDirPath()));
//   const app::DadosEmpresa e = app::LeDadosEmpresa(dm->Conexao);   // MEXER, CLNT1, TIPO

#include <QString>

namespace fb {
class Database;
}

namespace app {

// The program's version as four numbers major.minor.release.build joined by "." with no
// padding ("0.1.0.0"), from the version the program was built with.
QString VersaoExecutavel();
// The same from any version text: missing parts are 0, extra parts are dropped.
QString VersaoQuatroNumeros(const QString& versao);

// The main window's caption: "Tribunal de Contas do Estado de Pernambuco"; when the program's
// folder holds "mirov2014.exe" (an installation kept up to date by the accounting system's
// updater), "QORN 8.0 - MODULO MIROV - Atualizado dia " + the date and time "mirov2015.exe"
// was last changed (that of "mirov2014.exe" when there is no "mirov2015.exe") + "   Versão : " +
// the version.
QString TituloPrincipal(const QString& pastaPrograma);

// The status bar's credit text.
QString TextoCredito();

// The installation's parameter row joined to its entity.
struct DadosEmpresa {
    QString tipo;   // TABEMPRESA.TIPO
    QString nome;   // CADCLI.CLNT1
    QString ano;    // CADCLI.MEXER
};
// Reads it (the main window, when it is shown). Empty values when CADCLI has no row or its
// entity is missing from TABEMPRESA.
DadosEmpresa LeDadosEmpresa(fb::Database& db);

// ---- The accounting system's duplicate-record repair program -----------------------------

// Its file name and where it can be downloaded: keys ACERTA_DUPLICADOS and
// ACERTA_DUPLICADOS_URL of section MIROV_2014 in MIROVPARAM.ini (the working year's data
// folder); these defaults when absent.
inline constexpr char16_t kProgramaDuplicadosPadrao[] = u"AcertaCadastrosDuplicados";
inline constexpr char16_t kEnderecoDuplicadosPadrao[] = u"https://www.morvane.com.br/downloads/";
struct ProgramaDuplicados {
    QString arquivo;
    QString endereco;  // the download address of the file
};
ProgramaDuplicados LeProgramaDuplicados();

// Starts the repair program from the program's folder, or says where to download it when it
// is not there; any failure ends in a message. Never throws.
void AcertaCadastrosDuplicados(const QString& pastaPrograma);

}  // namespace app
