/*
 * Produces what the main window shows that is not a widget. The caption depends on which
 * executables the program folder holds and when they were last changed, and it ends with the
 * version normalized by VersaoQuatroNumeros. The entity data comes from one query in its own
 * transaction. The repair program's file name and download address come from a parameter INI file,
 * with defaults for empty keys; AcertaCadastrosDuplicados either starts the program or says where
 * to get it, and turns every failure into a message.
 */
#include "app/Principal.h"

#include "base/Configuracao.h"
#include "platform/db/Firebird.h"
#include "platform/ini/IniFile.h"
#include "platform/messages/Mensagens.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace app {

namespace {
const QString kSecaoMirov = QStringLiteral("MIROV_2014");
const QString kAtencao = QStringLiteral("Atenção");

QString comBarra(const QString& pasta)
{
    return pasta.endsWith(u'/') ? pasta : pasta + u'/';
}
}  // namespace

QString VersaoQuatroNumeros(const QString& versao)
{
    QStringList partes = versao.split(u'.');
    QStringList numeros;
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        // ok stays false for a missing part, so that part becomes 0 just like a part that is not a
        // number.
        const uint n = i < partes.size() ? partes.at(i).trimmed().toUInt(&ok) : 0;
        numeros << QString::number(ok ? n : 0);
    }
    return numeros.join(u'.');
}

QString VersaoExecutavel()
{
    return VersaoQuatroNumeros(QStringLiteral(MIROV_VERSION));
}

QString TituloPrincipal(const QString& pastaPrograma)
{
    const QDir pasta(pastaPrograma);
    // Without the older executable the caption is the fixed name, whatever else the folder holds.
    if (!QFileInfo(pasta.filePath(QStringLiteral("mirov2014.exe"))).isFile())
        return QStringLiteral("Tribunal de Contas do Estado de Pernambuco");
    QFileInfo atualizado(pasta.filePath(QStringLiteral("mirov2015.exe")));
    // The newer executable's date is used when that file exists; otherwise the older one's.
    if (!atualizado.isFile()) atualizado = QFileInfo(pasta.filePath(QStringLiteral("mirov2014.exe")));
    return QStringLiteral("QORN 8.0 - MODULO MIROV - Atualizado dia ") +
           atualizado.lastModified().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) + QStringLiteral("   ") +
           QStringLiteral("Versão : ") + VersaoExecutavel();
}

QString TextoCredito()
{
    return QStringLiteral("MIROV · Módulo TCE-PE");
}

DadosEmpresa LeDadosEmpresa(fb::Database& db)
{
    fb::Transaction tr = db.startTransaction({fb::Isolation::ReadCommitted, true, 0, true});
    const auto linha = tr.queryRow(QStringLiteral("SELECT TABEMPRESA.TIPO, CADCLI.CLNT1, CADCLI.MEXER FROM CADCLI INNER JOIN "
                                                  "TABEMPRESA ON TABEMPRESA.EMPRESA = CADCLI.EMPRESA"));
    tr.commit();
    // With no row, every field is empty.
    if (!linha) return {};
    return {(*linha)["TIPO"].toString(), (*linha)["CLNT1"].toString(), (*linha)["MEXER"].toString()};
}

ProgramaDuplicados LeProgramaDuplicados()
{
    const IniFile ini(RetornaCaminho(QStringLiteral("D")) + QStringLiteral("MIROVPARAM.ini"));
    ProgramaDuplicados p;
    p.arquivo = ini.value(kSecaoMirov, QStringLiteral("ACERTA_DUPLICADOS")).trimmed();
    // A key that is blank after trimming falls back to its default. A blank address becomes the
    // default address followed by the file name, so the default download points at that file.
    if (p.arquivo.isEmpty()) p.arquivo = QString::fromUtf16(kProgramaDuplicadosPadrao);
    p.endereco = ini.value(kSecaoMirov, QStringLiteral("ACERTA_DUPLICADOS_URL")).trimmed();
    if (p.endereco.isEmpty()) p.endereco = QString::fromUtf16(kEnderecoDuplicadosPadrao) + p.arquivo;
    return p;
}

void AcertaCadastrosDuplicados(const QString& pastaPrograma)
{
    try {
        const ProgramaDuplicados p = LeProgramaDuplicados();
        const QString caminho = QDir(pastaPrograma).filePath(p.arquivo);
        if (QFileInfo(caminho).isFile()) {
            // This throw is caught below, so a launch failure shows the general problem message
            // rather than the download one.
            if (!ExecutaPrograma(caminho)) throw Erro(QStringLiteral("não iniciou"));
            return;
        }
        // Reached only when the file is absent from the program folder.
        msg::show(kAtencao,
                  QStringLiteral("O arquivo Necessário para Execução do Programa não foi Localizado\" !\r\rArquivo: \"") +
                      p.arquivo + QStringLiteral("\"\r\rFaça um Donwload do Arquivo em: \"") + p.endereco +
                      QStringLiteral("\"!\r\rSalve em: ") + comBarra(QDir::toNativeSeparators(pastaPrograma)),
                  msg::Icon::Information);
    } catch (...) {
        msg::show(kAtencao,
                  QStringLiteral("Houve Algum Problema Com o \"Acerta Cadastros Duplicados\" !\r\r               Favor "
                                 "Verificar !!!               "),
                  msg::Icon::Information);
    }
}

}  // namespace app
