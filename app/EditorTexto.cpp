/*
 * Reads and writes the editor path as a single key of the INI file that LocalizaINI locates; both
 * functions build that file's path the same way, through arquivoQorn.
 */
#include "app/EditorTexto.h"

#include "base/Configuracao.h"
#include "platform/ini/IniFile.h"

namespace app {

namespace {
const QString kSecao = QStringLiteral("MIROV_2014");
const QString kChave = QStringLiteral("BLOCO_NOTAS");

QString arquivoQorn()
{
    return LocalizaINI(QStringLiteral("QORN.INI")) + QStringLiteral("QORN.INI");
}
}  // namespace

QString EditorTexto()
{
    return IniFile(arquivoQorn()).value(kSecao, kChave);
}

void GravaEditorTexto(const QString& caminho)
{
    IniFile::write(arquivoQorn(), kSecao, kChave, caminho);
}

}  // namespace app
