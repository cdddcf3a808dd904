#pragma once
// Where the accounting installation is: its configuration file QORN.INI (section [QORN]) and
// the folders and database locations that a short code names.
//
//   QString ini = LocalizaINI("QORN.INI") + "QORN.INI";
//   QString banco = RetornaCaminho("B") + "QORN2016.FDB";  // "/dados/QORN_8/ARQ2016/QORN2016.FDB"
//                                                          // or "srv/3051:/dados/QORN_8/ARQ2016/QORN2016.FDB"
//   if (!TestaConexao("QORN2016.FDB", "D")) ...
//
// Nothing is cached: every call reads QORN.INI again, so an edit of the file counts at once.
// Local folders use "/"; server-side locations use the server's separator ("/" when
// SO_Servidor is exactly "LINUX", "\" otherwise). Problems the user can fix (no QORN.INI, no
// section [QORN], a year that is not four digits, a folder that cannot be created) throw
// app::ErroConfiguracao with the message to show.

#include "errors/Erros.h"
#include "platform/db/Firebird.h"

#include <QString>
#include <QStringList>

#include <optional>

// Section [QORN] of QORN.INI, values as written (an absent key reads as empty).
struct ConfiguracaoQorn {
    QString arquivo;                  // the file it was read from
    QString ano;                      // Ano: the working year, four digits
    QString servidor;                 // Servidor: "host" or "host/port"; empty in local mode
    QString servidorFotos;            // ServidorFOTOS
    QString servidorTabdef;           // ServidorTABDEF (Servidor when empty)
    QString soServidor;               // SO_Servidor ("WINDOWS" when empty)
    QString caminhoBaseDados;         // Caminho_Base_Dados (as the server sees it)
    QString caminhoBaseFotos;         // Caminho_Base_Fotos
    QString diretorioServidor;        // Diretorio_Servidor (as this computer sees it)
    QString caminhoBaseDadosTabdef;   // Caminho_Base_Dados_TABDEF
    QString diretorioServidorTabdef;  // Diretorio_Servidor_TABDEF
    QString diretorioServidorFotos;   // Diretorio_Servidor_FOTOS
    QString dll;                      // DLL (a Windows client library name; not used here)
    QString terminalServices;         // TERMINAL_SERVICES ("N" when empty)

    bool modoRede() const { return !servidor.isEmpty(); }
    // The working year as a number; ErroConfiguracao when it is not four digits.
    int anoNumerico() const;
    // The keys the databases and folders are found by, filled: Caminho_Base_Dados in both
    // modes, and Diretorio_Servidor in network mode. Without them every location would be
    // taken from the folder the program was started in. ErroConfiguracao naming the keys
    // missing (absent, empty or blank) and the file.
    void confereChaves() const;

    // Reads section [QORN] of an INI file. ErroConfiguracao when the file is missing, cannot
    // be read or has no section [QORN].
    static ConfiguracaoQorn le(const QString& arquivo);
};

// Makes the program use this QORN.INI (a path to the file, or its folder) in place of the one
// beside the executable: mirov and mirov-cli set it from "--ini PATH", the tests from their
// installation. The per-user copy of TERMINAL_SERVICES=S still applies. An empty path goes back
// to the executable's folder. ErroConfiguracao when the file is not named QORN.INI.
void DefineLocalINI(const QString& caminho);

// The folder of the configuration file `nome` (always "QORN.INI"), ending with "/": the
// executable's folder (or the one DefineLocalINI set); with TERMINAL_SERVICES=S there, the
// per-user copy, made once from that file when missing and never refreshed. Without a file in
// the executable's folder, an existing per-user copy is used. ErroConfiguracao when neither
// exists.
QString LocalizaINI(const QString& nome);

// The per-user folder of the configuration file, ending with "/": $APPDATA, else
// $XDG_CONFIG_HOME, else ~/.config, followed by "Morvane/QORN_8/".
QString PastaUsuarioINI();

// The full path of QORN.INI and its section [QORN], read now.
QString ArquivoQornIni();
ConfiguracaoQorn LeQornIni();

// A folder ("D", "TD", "RTM"...) or database location ("B", "BA", "TB"...) of the
// installation by its code (letter case does not matter). Creates the folders of TD, RTM,
// BKAD, BKAB, TPD, TPB, DE and DI when missing ("Não é possível criar o diretório: " + folder
// when it cannot). Network mode gives the empty text for an unknown code; local mode the
// table-definitions folder.
QString RetornaCaminho(const QString& codigo);
// The same on a configuration already read.
QString RetornaCaminho(const ConfiguracaoQorn& configuracao, const QString& codigo);

// Whether the database `arquivo` in the folder of `codigo` opens ("D" looks in "B", "DA" in
// "BA", "TD" in "TB": the first "D" becomes "B"). Never throws: any failure answers false.
bool TestaConexao(const QString& arquivo, const QString& codigo);

// Why the database does not open, as TestaConexao tries it: the location tried and the
// database's error. Nothing when it opens. A file cut short (Database::isCutShort) does not
// count as open (the error of a read past its end). With `paraGravar`, a database marked read-only
// does not count as open (the error of a write on it). With `aberta`, a database that opens
// is left attached there for the caller to use (rather than attached a second time); it is
// left untouched otherwise. A problem of QORN.INI (ErroConfiguracao) goes on to the caller.
struct FalhaConexao {
    QString local;
    fb::Error erro;
};
std::optional<FalhaConexao> ProblemaConexao(const QString& arquivo, const QString& codigo, bool paraGravar = false,
                                            fb::Database* aberta = nullptr);

// The value of an environment variable; empty when it is not set.
QString LeVariavelAmbiente(const QString& nome);

// Starts a program on its own (it is not waited for) and answers whether it started.
// Program and arguments go apart, so paths with blanks need no quoting.
bool ExecutaPrograma(const QString& programa, const QStringList& argumentos = {});
