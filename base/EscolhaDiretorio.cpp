#include "base/EscolhaDiretorio.h"

#include <QDir>
#include <QFileInfo>

namespace app::diretorio {

QString comSeparador(const QString& caminho)
{
    if (caminho.isEmpty() || caminho.endsWith(u'/') || caminho.endsWith(u'\\')) return caminho;
    return caminho + u'/';
}

bool existe(const QString& texto)
{
    return !texto.isEmpty() && QFileInfo(texto).isDir();
}

ResultadoNovaPasta criaPasta(const QString& texto, const QString& nome)
{
    // A folder is created only inside the folder the user chose, never relative to
    // wherever the program happens to run.
    if (!existe(texto)) return ResultadoNovaPasta::PastaInvalida;
    const QString caminho = texto + nome;
    if (QFileInfo::exists(caminho)) return QFileInfo(caminho).isDir() ? ResultadoNovaPasta::JaExiste : ResultadoNovaPasta::Falhou;
    return QDir().mkpath(caminho) ? ResultadoNovaPasta::Criada : ResultadoNovaPasta::Falhou;
}

bool removePasta(const QString& texto)
{
    if (!existe(texto)) return false;
    return QDir().rmdir(texto);
}

}  // namespace app::diretorio
