#include "sagres/LogErros.h"

#include "app/Erros.h"
#include "sagres/FuncoesTce.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace sagres {

namespace {

constexpr int kTamanhoTipo = 60;
constexpr int kTamanhoId = 60;
constexpr int kTamanhoErro = 256;

QString chave(const QString& tipo, const QString& id)
{
    return tipo.toCaseFolded() + QChar(0x1F) + id.toCaseFolded();
}

// The log's structure as a client-dataset XML packet without rows. Kept apart so that the
// program's data-packet class can take its place.
QByteArray estruturaXml()
{
    return QByteArrayLiteral(
        "<?xml version=\"1.0\" standalone=\"yes\"?>"
        "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
        "<FIELD attrname=\"SEQ\" fieldtype=\"i4\"/>"
        "<FIELD attrname=\"STATUS\" fieldtype=\"string\" SUBTYPE=\"FixedChar\" WIDTH=\"1\"/>"
        "<FIELD attrname=\"TIPO\" fieldtype=\"string\" SUBTYPE=\"FixedChar\" WIDTH=\"60\"/>"
        "<FIELD attrname=\"ID\" fieldtype=\"string\" SUBTYPE=\"FixedChar\" WIDTH=\"60\"/>"
        "<FIELD attrname=\"ERRO\" fieldtype=\"string\" SUBTYPE=\"FixedChar\" WIDTH=\"256\"/>"
        "<FIELD attrname=\"SOLUCAO\" fieldtype=\"bin.hex\" SUBTYPE=\"Text\"/>"
        "</FIELDS><PARAMS/></METADATA><ROWDATA></ROWDATA></DATAPACKET>");
}

}  // namespace

QString VAZIO(const QString& TEXTO)
{
    return tce::Trim(TEXTO).isEmpty() ? QStringLiteral("VÁZIO") : TEXTO;
}

bool LogErros::ESCREVE_ERRO(int SEQ, const QString& TIPO, const QString& ID, const QString& Erro, const QString& Solucao)
{
    LinhaErro l;
    l.SEQ = SEQ;
    l.TIPO = TIPO.left(kTamanhoTipo);
    l.ID = ID.left(kTamanhoId);
    const QString k = chave(l.TIPO, l.ID);
    if (m_chaves.contains(k)) return false;
    l.ERRO = Erro.left(kTamanhoErro);
    l.SOLUCAO = Solucao;
    m_chaves.insert(k);
    m_linhas.append(l);
    m_erro = true;
    return true;
}

void LogErros::limpa()
{
    m_linhas.clear();
    m_chaves.clear();
    m_erro = false;
}

void LogErros::recriaArquivo(const QString& caminho)
{
    if (QFileInfo::exists(caminho) && !QFile::remove(caminho))
        throw app::Erro(QStringLiteral("Não foi possível apagar o arquivo \"%1\".").arg(caminho));
    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly) || f.write(estruturaXml()) < 0 || !f.commit())
        throw app::Erro(QStringLiteral("Não foi possível gravar o arquivo \"%1\".\n%2").arg(caminho, f.errorString()));
}

QString LogErros::caminhoPadrao()
{
    const QString nome = QStringLiteral("LOG_ERROS.XML");
    if (QCoreApplication::instance()) {
        const QString programa = QCoreApplication::applicationDirPath();
        if (QFileInfo(programa).isWritable()) return QDir(programa).filePath(nome);
    }
    const QString dados = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(dados);
    return QDir(dados).filePath(nome);
}

}  // namespace sagres
