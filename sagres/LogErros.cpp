/*
 * Keeps a run's error and notice rows in memory. ESCREVE_ERRO and ESCREVE_AVISO both go through
 * adiciona, which truncates the fields, refuses a row whose status, TIPO and ID match one already
 * kept (tracked in m_chaves), and appends the rest; only an added error raises the flag. limpa
 * resets rows, keys and flag together, so they stay in step. On disk only an empty packet with
 * campos' structure is written, at a path chosen by arquivoDoPrograma.
 */
#include "sagres/LogErros.h"

#include "errors/Erros.h"
#include "platform/dataset/DataPacket.h"
#include "platform/dataset/DataSetError.h"
#include "base/FuncoesTce.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace sagres {

namespace {

// These lengths are shared by adiciona's truncation and campos' fixed-char widths, so a kept TIPO,
// ID or ERRO never exceeds its column.
constexpr int kTamanhoTipo = 60;
constexpr int kTamanhoId = 60;
constexpr int kTamanhoErro = 256;

// The status comes first, so errors and notices never share a key. TIPO and ID are case-folded and
// joined by 0x1F, so "AB"+"C" and "A"+"BC" give different keys.
QString chave(const QString& status, const QString& tipo, const QString& id)
{
    return status + tipo.toCaseFolded() + QChar(0x1F) + id.toCaseFolded();
}

}  // namespace

QString VAZIO(const QString& TEXTO)
{
    // Otherwise the text is returned as given, without trimming.
    return tce::Trim(TEXTO).isEmpty() ? QStringLiteral("VÁZIO") : TEXTO;
}

bool LogErros::ESCREVE_ERRO(int SEQ, const QString& TIPO, const QString& ID, const QString& Erro, const QString& Solucao)
{
    // A refused duplicate leaves the flag as it is; the first row of that key already set it,
    // since limpa clears keys and flag together.
    if (!adiciona(QStringLiteral("E"), SEQ, TIPO, ID, Erro, Solucao)) return false;
    m_erro = true;
    return true;
}

bool LogErros::ESCREVE_AVISO(int SEQ, const QString& TIPO, const QString& ID, const QString& Aviso, const QString& Solucao)
{
    return adiciona(QStringLiteral("A"), SEQ, TIPO, ID, Aviso, Solucao);
}

bool LogErros::adiciona(const QString& STATUS, int SEQ, const QString& TIPO, const QString& ID, const QString& Texto,
                        const QString& Solucao)
{
    LinhaErro l;
    l.SEQ = SEQ;
    l.STATUS = STATUS;
    l.TIPO = TIPO.left(kTamanhoTipo);
    l.ID = ID.left(kTamanhoId);
    // The key is built from the truncated TIPO and ID, so two IDs that differ only after character
    // 60 count as one. On a match the first row stands and nothing changes.
    const QString k = chave(STATUS, l.TIPO, l.ID);
    if (m_chaves.contains(k)) return false;
    l.ERRO = Texto.left(kTamanhoErro);
    l.SOLUCAO = Solucao;
    m_chaves.insert(k);
    m_linhas.append(l);
    return true;
}

void LogErros::limpa()
{
    m_linhas.clear();
    m_chaves.clear();
    m_erro = false;
}

FieldDefs LogErros::campos()
{
    return {FieldDef::integer(QStringLiteral("SEQ")),
            FieldDef::fixedChar(QStringLiteral("STATUS"), 1),
            FieldDef::fixedChar(QStringLiteral("TIPO"), kTamanhoTipo),
            FieldDef::fixedChar(QStringLiteral("ID"), kTamanhoId),
            FieldDef::fixedChar(QStringLiteral("ERRO"), kTamanhoErro),
            FieldDef::memo(QStringLiteral("SOLUCAO"))};
}

void LogErros::recriaArquivo(const QString& caminho)
{
    // The new file replaces the old one only when whole (never a moment without one).
    try {
        datapacket::save(caminho, datapacket::Packet{campos(), {}});
    } catch (const DataSetError& e) {
        // A dataset error is rethrown as app::Erro carrying its Portuguese text.
        throw app::Erro(e.portuguese());
    }
}

QString arquivoDoPrograma(const QString& nome)
{
    // applicationDirPath needs an application object; without one, the user's data folder is used.
    if (QCoreApplication::instance()) {
        const QString programa = QCoreApplication::applicationDirPath();
        if (QFileInfo(programa).isWritable()) return QDir(programa).filePath(nome);
    }
    const QString dados = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(dados);
    return QDir(dados).filePath(nome);
}

QString LogErros::caminhoPadrao()
{
    return arquivoDoPrograma(QStringLiteral("LOG_ERROS.XML"));
}

}  // namespace sagres
