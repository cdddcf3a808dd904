/*
 * Reads and writes named keys of one section of an INI file whose path is fixed when the object is
 * built. Every read opens the file again through IniFile, so a value written elsewhere is seen at
 * the next read, and an IniError on reading gives empty values instead of an error. Single keys
 * are written through IniFile::write, while the paired and Ente setters load the file, set several
 * keys and save it once. PNLERRO parses and range-checks its stored number and falls back to a
 * default.
 */
#include "base/ParametrosMirov.h"

#include "base/Configuracao.h"
#include "platform/dataset/PathNoCase.h"
#include "platform/ini/IniFile.h"

namespace sagres {

const QString ParametrosMirov::kSecao = QStringLiteral("MIROV_2014");

namespace {
constexpr int kPainelPadrao = 70;
}

QString ParametrosMirov::arquivoPadrao()
{
    // The folder comes from RetornaCaminho with code "D", which throws when the installation's
    // data folder is unknown; pathnocase::resolve then matches the file name in any letter case.
    return pathnocase::resolve(RetornaCaminho(QStringLiteral("D")) + QStringLiteral("MIROVPARAM.ini"));
}

ParametrosMirov::ParametrosMirov(QString arquivo) : m_arquivo(std::move(arquivo)) {}

QString ParametrosMirov::valor(const QString& chave) const
{
    try {
        // Each call constructs a new IniFile, so reading several keys this way opens the file once
        // per key.
        return IniFile(m_arquivo).value(kSecao, chave);
    } catch (const IniError&) {
        return {};  // a file that cannot be read gives empty settings, as a missing one
    }
}

void ParametrosMirov::grava(const QString& chave, const QString& valor) const
{
    IniFile::write(m_arquivo, kSecao, chave, valor);
}

QString ParametrosMirov::CAMINHO() const
{
    return valor(QStringLiteral("CAMINHO"));
}

QString ParametrosMirov::UNIDADE() const
{
    return valor(QStringLiteral("UNIDADE"));
}

void ParametrosMirov::gravaCaminhoUnidade(const QString& caminho, const QString& unidade) const
{
    // Loading the file first keeps every other key in it; both values go out in the single save
    // below.
    IniFile ini(m_arquivo);
    ini.setValue(kSecao, QStringLiteral("CAMINHO"), caminho);
    ini.setValue(kSecao, QStringLiteral("UNIDADE"), unidade);
    ini.save();
}

ParametrosMirov::Ente ParametrosMirov::ente() const
{
    Ente e;
    try {
        const IniFile ini(m_arquivo);
        e.ENTE_TRANS = ini.value(kSecao, QStringLiteral("ENTE_TRANS"));
        e.CAM_REC_EXTRA = ini.value(kSecao, QStringLiteral("CAM_REC_EXTRA"));
        e.CAM_DEP_EXTRA = ini.value(kSecao, QStringLiteral("CAM_DEP_EXTRA"));
        // Only the exact text "1" reads as true; "0", an empty value, " 1" or "true" all read as
        // false.
        e.LICITACAO = ini.value(kSecao, QStringLiteral("LICITACAO")) == QStringLiteral("1");
    } catch (const IniError&) {
        // a file that cannot be read gives empty settings, as a missing one
    }
    return e;
}

void ParametrosMirov::gravaEnte(const Ente& e) const
{
    IniFile ini(m_arquivo);
    ini.setValue(kSecao, QStringLiteral("ENTE_TRANS"), e.ENTE_TRANS);
    ini.setValue(kSecao, QStringLiteral("CAM_REC_EXTRA"), e.CAM_REC_EXTRA);
    ini.setValue(kSecao, QStringLiteral("CAM_DEP_EXTRA"), e.CAM_DEP_EXTRA);
    ini.setValue(kSecao, QStringLiteral("LICITACAO"), e.LICITACAO ? QStringLiteral("1") : QStringLiteral("0"));
    ini.save();
}

int ParametrosMirov::PNLERRO() const
{
    bool ok = false;
    const int p = valor(QStringLiteral("PNLERRO")).trimmed().toInt(&ok);
    // Example: "45" gives 45 and " 85 " trims to 85; "0", "-5", "99" or "abc" (ok stays false) all
    // give 70.
    return ok && p > 0 && p < 99 ? p : kPainelPadrao;
}

void ParametrosMirov::gravaPNLERRO(int percentual) const
{
    // No range check on writing: a value outside 1 to 98 is stored as given and PNLERRO reads it
    // back as 70.
    grava(QStringLiteral("PNLERRO"), QString::number(percentual));
}

}  // namespace sagres
