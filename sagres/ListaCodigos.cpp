/*
 * Finds a code-list file in a folder and reads one attribute of every ROW element of that XML
 * packet into a set. Bytes that do not look like XML, unreadable files and broken XML each become
 * an app::Erro.
 */
#include "sagres/ListaCodigos.h"

#include "app/Erros.h"
#include "platform/text/Cp1252.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QXmlStreamReader>

namespace sagres {

QString localizaArquivo(const QString& pasta, const QString& nome)
{
    const QDir dir(pasta);
    // An exact name is tried first; otherwise the first file, in entryList's order, that matches
    // without regard to case is returned.
    if (dir.exists(nome)) return dir.filePath(nome);
    for (const QString& f : dir.entryList(QDir::Files))
        if (f.compare(nome, Qt::CaseInsensitive) == 0) return dir.filePath(f);
    return {};
}

QSet<QString> leCodigosLista(const QString& arquivo, const QString& campo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw app::Erro(QStringLiteral("Não foi possível ler o arquivo \"%1\".\n%2").arg(arquivo, f.errorString()));
    QByteArray bytes = f.readAll();
    if (!bytes.trimmed().startsWith('<') && !bytes.startsWith("\xEF\xBB\xBF"))
        throw app::Erro(QStringLiteral("O arquivo \"%1\" não está no formato XML: salve a lista em XML e tente novamente.")
                            .arg(arquivo));
    // Packets written without an encoding declaration hold Windows-1252 text.
    if (!bytes.left(100).contains("encoding=")) {
        QStringDecoder utf8(QStringDecoder::Utf8);
        [[maybe_unused]] const QString texto = utf8(bytes);
        // The decode only tests the bytes. When they are not valid UTF-8, they are taken as
        // Windows-1252 and re-encoded as UTF-8 for the reader.
        if (utf8.hasError()) bytes = cp1252::decode(bytes).toUtf8();
    }
    QSet<QString> codigos;
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"ROW") {
            const QXmlStreamAttributes a = xml.attributes();
            // Rows without the attribute are skipped, and duplicate codes collapse in the set.
            if (a.hasAttribute(campo)) codigos.insert(a.value(campo).toString());
        }
    }
    if (xml.hasError())
        throw app::Erro(QStringLiteral("O arquivo \"%1\" não pôde ser lido: %2 (linha %3).")
                            .arg(arquivo, xml.errorString())
                            .arg(xml.lineNumber()));
    return codigos;
}

}  // namespace sagres
