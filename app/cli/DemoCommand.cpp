#include "app/cli/DemoCommand.h"

#include "app/demo/DemoData.h"
#include "app/demo/Installation.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace cli {

int runDemo(const QStringList& args)
{
    QTextStream err(stderr);
    QString dir;
    int escala = 1;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        if (a == u"--escala" && i + 1 < args.size()) {
            bool ok = false;
            escala = args.at(++i).toInt(&ok);
            if (!ok || escala < 1 || escala > 1000) {
                err << "Escala inválida: " << args.at(i) << " (use um inteiro de 1 a 1000)\n";
                return 1;
            }
        } else if (a.startsWith(u"--")) {
            err << "Opção desconhecida: " << a << "\n";
            return 1;
        } else if (dir.isEmpty()) {
            dir = a;
        } else {
            err << "Argumento a mais: " << a << "\n";
            return 1;
        }
    }
    if (dir.isEmpty()) {
        err << "Uso: mirov-cli demo PASTA [--escala N]\n";
        return 1;
    }
    InstallationLayout layout;
    layout.root = QFileInfo(dir).absoluteFilePath();
    if (QDir(layout.baseDir()).exists()) {
        err << "A pasta " << layout.baseDir() << " já existe; nada foi alterado.\n";
        return 1;
    }
    err << "Gerando os dados de demonstração (escala " << escala << ") em " << layout.baseDir() << " ...\n";
    err.flush();
    try {
        installation::createDatabases(layout);
        demo::fill(layout, escala);
        installation::writeQornIni(layout);
    } catch (const std::exception& e) {
        // Nothing half-made stays behind: the folder was not there before.
        QDir(layout.baseDir()).removeRecursively();
        err << "Não foi possível criar a instalação de demonstração: " << QString::fromUtf8(e.what()) << "\n"
            << "Nada foi criado em " << layout.baseDir() << ".\n";
        return 1;
    }
    QTextStream(stdout) << layout.iniPath() << "\n";
    return 0;
}

}  // namespace cli
