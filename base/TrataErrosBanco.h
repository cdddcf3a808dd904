#pragma once
// The database-error translators: fixed Portuguese messages for the errors of the server
// (by status code) and for the text of a database error raised while saving.
//
// Two kinds of box are shared by every window: the "Atenção" box (information icon) and
// the "Erro" box (error icon).

#include "platform/db/Firebird.h"

#include <QString>

#include <functional>
#include <optional>

namespace app {

// The maker's download site named by the structure-error messages and the support contact
// named when the database is found corrupt. The start-up may read them from the program's
// settings; these are the program's own defaults.
struct ConfiguracaoErros {
    QString enderecoDownload = QStringLiteral("www.morvane.com.br");
    QString contatoSuporte = QStringLiteral("o Suporte Técnico Morvane - suporte@morvane.com.br");
};
const ConfiguracaoErros& configuracaoErros();
void setConfiguracaoErros(const ConfiguracaoErros& c);

// How the program ends after a deadlock. By default it leaves the event loop with exit
// code 1, or ends the process when no event loop runs. Returns the previous one; an empty
// function puts the default back.
using Finalizacao = std::function<void()>;
Finalizacao setFinalizacao(Finalizacao f);
// Ends the program through the function above.
void FinalizaPrograma();

// "Atenção" box with the information icon; "Erro" box with the error icon.
void caixaAtencao(const QString& texto);
void caixaErro(const QString& texto);

// The message for a server error by its status code: the first code of the status vector
// that has a message of its own; nothing when none has.
std::optional<QString> MensagemInterBase(const fb::Error& e);
// Shows that message in an Atenção box; an error without one is shown with the general
// message, "O seguinte erro ocorreu.\rErro:" and the server's text.
void TrataErroInterBase(const fb::Error& e);

// What a database error means for the user, in Portuguese, for the errors of a database
// that cannot be opened or reached (the file does not exist, is not a database, is
// incomplete or damaged, is marked read-only, is in use by another program, the server
// refused the user, does not answer or cannot be found, the connection was closed), a write
// the server could not make (the disk full: the file is named, and the system's reason) and
// a few errors of its use the server words only in English ("multiple rows in singleton
// select"); nothing for other errors.
//   "A base de dados não pôde gravar no arquivo \"/d/QORN2016.FDB\". Não há espaço livre no
//    disco. Libere espaço nesse disco e repita a operação."
//   "A base de dados \"/d/QORN2016.FDB\" está danificada (a página 200 do arquivo não é o que
//    deveria ser). Restaure uma cópia de segurança ou peça ao suporte técnico que a corrija."
std::optional<QString> CausaErroBanco(const fb::Error& e);
// The same for the errors its text alone tells (a failed write, a damaged database): for the
// places that have only the text of the error.
std::optional<QString> CausaErroBanco(const QString& m);
// The text the user reads of a database error: CausaErroBanco, else the message of its
// status code, else the server's own text.
QString TextoErroBanco(const fb::Error& e);
// For a row of a log that keeps what the server said, on one line: CausaErroBanco with the
// server's own text after it in parentheses, or the server's text alone.
//   "A base de dados não pôde gravar ... (Firebird: I/O error during \"write\" operation ...)"
QString TextoErroBancoEmLinha(const fb::Error& e);
// Whether the error says the database file does not exist.
bool ArquivoInexistente(const fb::Error& e);
// The message of a database that did not open: `inicio` (which database, and what follows),
// then the file and why it did not open (CausaErroBanco, else the message of its status
// code, else the server's own text).
//   "Base de Dados do sistema não encontrada !!! O Sistema será finalizado.\r\r"
//   "Arquivo: /dados/QORN_8/ARQ2016/QORN2016.FDB\rO arquivo não existe."
QString MensagemFalhaAbertura(const QString& inicio, const QString& local, const fb::Error& e);

// Shows the messages for the text of a database error: every known fragment of the text
// gives its box, in a fixed order; a text without any gives the general one, with the text
// in Portuguese where CausaErroBanco knows it. A deadlock
// rolls back what is open on the main connection and ends the program after its boxes.
// The result is always true: the error has been reported.
bool TrataErroBanco(const QString& m);
bool TrataErroBanco(const fb::Error& e);

// A line feed, then the characters of `m` from position `p` (counted from 1) up to and
// including the next double quote, or to the end of `m`.
QString ExtraiAteAspas(const QString& m, int p);

}  // namespace app
