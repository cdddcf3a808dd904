#pragma once
// A temporary folder that stands in for the program's folder (QORN.INI goes there) and for the
// user's configuration folder, with the environment and the QORN.INI location put back after
// each test.

#include "base/Configuracao.h"
#include "platform/text/Cp1252.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>

// Sets or clears an environment variable for the life of the object.
class EnvVar {
public:
    EnvVar(const char* name, const std::optional<QString>& value) : m_name(name)
    {
        if (qEnvironmentVariableIsSet(name)) m_old = qEnvironmentVariable(name);
        set(value);
    }
    ~EnvVar() { set(m_old); }
    void set(const std::optional<QString>& value)
    {
        if (value)
            qputenv(m_name, value->toLocal8Bit());
        else
            qunsetenv(m_name);
    }

private:
    const char* m_name;
    std::optional<QString> m_old;
};

class ConfigFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        ASSERT_TRUE(QDir().mkpath(exeDir()));
        DefineLocalINI(exeDir());
    }
    void TearDown() override { DefineLocalINI(QString()); }

    QString root() const { return tmp.path(); }
    // Where QORN.INI is, as the program's folder.
    QString exeDir() const { return root() + QStringLiteral("/programa/"); }
    QString iniPath() const { return exeDir() + QStringLiteral("QORN.INI"); }

    // Writes QORN.INI (Windows-1252, CR LF); "{T}" in the lines stands for the temporary folder.
    void writeIni(const QStringList& lines) const { writeFile(iniPath(), lines); }
    void writeFile(const QString& path, const QStringList& lines) const
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        for (const QString& l : lines) f.write(cp1252::encode(expand(l)) + "\r\n");
    }
    QString expand(QString s) const { return s.replace(QStringLiteral("{T}"), root()); }

    static QByteArray readBytes(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir tmp;
    // Never the real user's folder.
    EnvVar appdata{"APPDATA", root() + QStringLiteral("/appdata")};
    EnvVar xdg{"XDG_CONFIG_HOME", root() + QStringLiteral("/xdg")};
};
