/*
 * Holds the helpers behind the windows' searches, the help file and title-click sorting.
 * FiltroPalavras and FiltroCheckList build SqlCondition pieces whose values are bound through "?"
 * placeholders. AbreAjuda finds QORN9.chm in a folder and hands it to the viewer kept by
 * currentViewer, which setHelpViewer can swap. OrdenaGrid flips a SortableRows' direction on
 * repeated clicks of the same column.
 */
#include "base/Funcoes.h"

#include "platform/messages/Mensagens.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QUrl>

#include <algorithm>
#include <utility>

namespace funcoes {

namespace {

const QString kDigitos = QStringLiteral("0123456789");

// Without a QGuiApplication (console tools, tests) there is no desktop to open the file with, so
// the answer is false.
bool desktopViewer(const QString& helpFile, const QString& /*topic*/)
{
    // The desktop's viewers open the file at its start: a topic cannot be asked for.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(helpFile));
}

HelpViewer& currentViewer()
{
    // This is one function-local static shared by AbreAjuda and setHelpViewer, so an installed
    // viewer stays for the rest of the run.
    static HelpViewer viewer = desktopViewer;
    return viewer;
}

const QString kTituloAjuda = QStringLiteral("Arquivo de Ajuda");

QString arquivoAjuda(const QString& pasta)
{
    return QDir(pasta).filePath(QStringLiteral("QORN9.chm"));
}

}  // namespace

SqlCondition FiltroPalavras(const QString& coluna, const QString& palavras)
{
    // The words are bound, never pasted into the statement: a name such as D'ÁVILA finds
    // its row, and Upper on both sides lets "joão" find "JOÃO".
    SqlCondition c;
    const QStringList pecas = palavras.split(u';');
    for (qsizetype i = 0; i < pecas.size(); ++i) {
        const QString peca = tce::Trim(pecas.at(i));
        // The first word must begin the value ("ana%"); later words may appear anywhere
        // ("%silva%").
        const QString padrao = i == 0 ? peca + u'%' : u'%' + peca + u'%';
        if (i > 0) c.sql += QStringLiteral(" AND ");
        // Typed as long as the pattern: the column's own width would refuse a longer one.
        c.sql += QStringLiteral(" (Upper(%1) like Upper(CAST(? AS VARCHAR(%2))))").arg(coluna).arg(padrao.size());
        c.params.append(padrao);
    }
    return c;
}

SqlCondition FiltroCheckList(const QStringList& marcados, const QString& coluna)
{
    SqlCondition c;
    if (marcados.isEmpty()) return c;
    QString juntas;
    for (qsizetype i = 0; i < marcados.size(); ++i) {
        const QString& item = marcados.at(i);
        if (item.isEmpty()) {
            // A NULL test binds nothing, so the params can be fewer than the ticked items; their
            // order still matches the "?" marks.
            juntas += QStringLiteral("  %1 IS NULL").arg(coluna);
        } else {
            juntas += QStringLiteral("  %1 = ?").arg(coluna);
            c.params.append(item);
        }
        if (i + 1 < marcados.size()) juntas += QStringLiteral(" or ");
    }
    c.sql = u'(' + juntas + u')';
    return c;
}

QString TrocaEspacos(const QString& texto)
{
    QString s = texto;
    return s.replace(u' ', u'_');
}

QString TiraPontos(const QString& texto)
{
    QString s = texto;
    return s.remove(u'.');
}

bool EmBranco(const QString& texto)
{
    // A text made only of blanks beyond character 255 still counts as blank.
    const QString inicio = texto.left(255);
    return std::all_of(inicio.begin(), inicio.end(), [](QChar c) { return c == u' '; });
}

bool EhNumero(const QString& texto)
{
    // tce::Pos answers a position above zero when the text is found inside kDigitos, so "345" is
    // true and "35" is false.
    return tce::Pos(texto, kDigitos) > 0;
}

QString Direita(const QString& texto, int n)
{
    return n <= 0 ? QString() : texto.right(n);
}

QString CompletaZeros(const QString& texto, int n)
{
    // SoNumeros keeps the digits, PreencheZeros pads them to n, and Direita then cuts longer
    // input: "1234567" to 4 gives "4567".
    return Direita(tce::PreencheZeros(tce::SoNumeros(texto), n), n);
}

QString Replica(int count, QChar c)
{
    return count <= 0 ? QString() : QString(count, c);
}

void FechaBancosBDE()
{
}

HelpViewer setHelpViewer(HelpViewer viewer)
{
    // An empty viewer puts the desktop viewer back instead of leaving an empty std::function to be
    // called.
    return std::exchange(currentViewer(), viewer ? std::move(viewer) : HelpViewer(desktopViewer));
}

QString ArquivoAjuda()
{
    return arquivoAjuda(QCoreApplication::applicationDirPath());
}

void AbreAjuda(const QString& topico)
{
    AbreAjuda(topico, QCoreApplication::applicationDirPath());
}

void AbreAjuda(const QString& topico, const QString& pasta)
{
    const QString arquivo = arquivoAjuda(pasta);
    // The missing-file message comes first, so the viewer is only ever given a file that exists.
    if (!QFileInfo(arquivo).isFile()) {
        msg::show(kTituloAjuda,
                  QStringLiteral("O Arquivo de Ajuda do QORN 8.0 (QORN9.chm), \r\nNão foi Encontrado, Faça uma "
                                 "Atualização do Item \"Arquivo de Ajuda do QORN 8.0\"."),
                  msg::Icon::Warning);
        return;
    }
    if (!currentViewer()(arquivo, topico))
        msg::show(kTituloAjuda, QStringLiteral("Não foi possível abrir o Arquivo de Ajuda (%1).").arg(arquivo),
                  msg::Icon::Warning);
}

void OrdenaGrid(SortableRows* rows, int column)
{
    if (!rows || !rows->isOpen() || column < 0) return;
    // A second click on the column while it is ascending sorts it descending; a third click, on
    // descending, sorts it ascending again.
    const bool descending = rows->sortColumn() == column && rows->sortAscending();
    rows->sortBy(column, !descending);
}

}  // namespace funcoes
