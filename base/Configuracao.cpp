/*
 * Reads the system's QORN.INI and turns short folder codes into paths, creating the folders some
 * codes need. LocalizaINI picks the folder that holds the file: the one set by DefineLocalINI, the
 * executable's, or a per-user copy when the executable's file asks for one. ConfiguracaoQorn::le
 * reads the [QORN] keys. RetornaCaminho passes the configuration and a code to Resolvedor, then
 * creates the Resolucao's folder before returning the path. ProblemaConexao resolves a code to a
 * database file and attaches to it to report why it cannot be used.
 */
#include "base/Configuracao.h"

#include "platform/db/Firebird.h"
#include "platform/file/WholeFile.h"
#include "platform/ini/IniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

using app::ErroConfiguracao;

namespace {

const QString kSecao = QStringLiteral("QORN");
const QString kQornIni = QStringLiteral("QORN.INI");
const QString kQorn8 = QStringLiteral("QORN_8");
// The server's separator is chosen on each call in Resolvedor::rede.
const QString L = QStringLiteral("/");  // local separator

// The folder set by DefineLocalINI, ending with "/"; empty: the executable's folder.
QString& pastaDefinida()
{
    // Initialized on first call; DefineLocalINI sets and clears it.
    static QString pasta;
    return pasta;
}

QString comBarra(const QString& pasta)
{
    return pasta.endsWith(u'/') ? pasta : pasta + u'/';
}

QString pastaExecutavel()
{
    // With no application object, the folder comes from the running executable's link under /proc.
    if (QCoreApplication::instance()) return comBarra(QCoreApplication::applicationDirPath());
    return comBarra(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath());
}

IniFile abreIni(const QString& arquivo)
{
    try {
        return IniFile(arquivo);
    } catch (const IniError& e) {
        throw ErroConfiguracao(e.message());
    }
}

// Copies the file without ever leaving a partial copy under the final name, and without
// overwriting a copy that appeared meanwhile. False when it could not.
bool copiaSemSobrescrever(const QString& origem, const QString& destino)
{
    QFile in(origem);
    if (!in.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = in.readAll();
    // A read error after opening also fails, so a partly read source is never installed.
    if (in.error() != QFileDevice::NoError) return false;
    try {
        wholefile::WholeFile copia(destino);
        copia.writeAll(bytes);
        return copia.installNew();
    } catch (const wholefile::Error&) {
        return false;
    }
}

// "Caminho" cut right after its first "QORN_8" (any letter case), which the cut writes in
// upper case; the whole text when it holds none.
QString cortaQorn8(const QString& caminho)
{
    // Example: "/srv/Qorn_8/ARQ2016/" gives "/srv/QORN_8", with no final separator; "/srv/dados/"
    // comes back unchanged.
    const qsizetype i = caminho.indexOf(kQorn8, 0, Qt::CaseInsensitive);
    return i < 0 ? caminho : caminho.left(i) + kQorn8;
}

// The same for a folder of this computer: names are case-sensitive here, so a folder written
// "qorn_8" that exists is kept as written when "QORN_8" does not exist.
QString cortaQorn8Local(const QString& caminho)
{
    const QString cortado = cortaQorn8(caminho);
    const qsizetype i = caminho.indexOf(kQorn8, 0, Qt::CaseInsensitive);
    if (i < 0) return cortado;
    const QString escrito = caminho.left(i + kQorn8.size());
    // Example: for "/srv/qorn_8/ARQ2016", cortado is "/srv/QORN_8" and escrito "/srv/qorn_8".
    // Escrito wins only when the upper-case folder is missing and the written one exists;
    // otherwise the upper-case form is returned, even when neither exists.
    if (escrito != cortado && !QFileInfo(cortado).isDir() && QFileInfo(escrito).isDir()) return escrito;
    return cortado;
}

QString semFinal(const QString& raiz, const QString& sep)
{
    return raiz.endsWith(sep) ? raiz : raiz + sep;
}

QString vazioPadrao(const QString& valor, const QString& padrao)
{
    return valor.isEmpty() ? padrao : valor;
}

QString brancoPadrao(const QString& valor, const QString& padrao)
{
    return valor.trimmed().isEmpty() ? padrao : valor;
}

// How criaPasta makes a missing folder: not at all, with every missing parent (mkpath), or only
// the last level, whose parent must already exist (mkdir).
enum class Criacao { Nenhuma, ComPais, SoPasta };

struct Resolucao {
    QString resultado;
    QString criar;  // the folder of this computer that must exist
    Criacao criacao = Criacao::Nenhuma;
};

void criaPasta(const QString& pasta, Criacao modo)
{
    // Returns at once for Nenhuma, which pronto and an unknown code give, and for a folder that
    // already exists.
    if (modo == Criacao::Nenhuma || QFileInfo(pasta).isDir()) return;
    // A relative folder would land wherever the program was started: refuse it.
    const bool ok = QDir::isAbsolutePath(pasta) &&
                    (modo == Criacao::ComPais ? QDir().mkpath(pasta) : QDir().mkdir(pasta));
    if (!ok) throw ErroConfiguracao(QStringLiteral("Não é possível criar o diretório: ") + pasta);
}

// Maps one folder code to a path, in the network layout or the local one. In rede, D codes name
// folders as this computer sees them, joined with "/". B codes name database paths as the server
// sees them, with the server's separator and, outside the BK family, the server name in front.
class Resolvedor {
public:
    // The code is compared upper-cased, so "ba2" resolves like "BA2"; the code as given is kept
    // for the error message.
    Resolvedor(const ConfiguracaoQorn& c, const QString& codigo) : c(c), cod(codigo.toUpper()), original(codigo) {}

    Resolucao resolve() const { return c.modoRede() ? rede() : local(); }

private:
    // "ARQ" + the year moved by delta.
    QString arq(int delta) const
    {
        // Runs even for delta 0, so an invalid Ano throws for every code that names a year folder.
        // Example: Ano "2016" with delta -2 gives "ARQ2014".
        const int a = c.anoNumerico();
        return QStringLiteral("ARQ") + (delta == 0 ? c.ano : QString::number(a + delta));
    }

    // The number after a prefix code ("BA2" gives 2); 1 when there is none.
    int anos(qsizetype prefixo) const
    {
        // Example: "BA2" with prefixo 2 leaves "2" and gives 2; "BA" gives 1; "BAX" throws.
        const QString resto = cod.mid(prefixo);
        if (resto.isEmpty()) return 1;
        bool ok = false;
        const int n = resto.toInt(&ok);
        if (!ok)
            throw ErroConfiguracao(
                QStringLiteral("Código de pasta inválido: \"%1\" (depois de %2 só pode vir um número de anos).")
                    .arg(original, cod.left(prefixo)));
        return n;
    }

    QString fotos(const QString& R) const
    {
        const QString& f = c.caminhoBaseFotos;
        static const QRegularExpression delimitador(QStringLiteral("[/\\\\:]"));
        const qsizetype ponto = f.lastIndexOf(u'.');
        const bool temExtensao = ponto >= 0 && ponto > f.lastIndexOf(delimitador);
        // A value that already names an .FDB file is used as is. Otherwise it is a folder:
        // "/dados/" with R "/" gives "/dados/FOTOS/QORNFOTOS.FDB".
        if (temExtensao && f.mid(ponto).trimmed().compare(QStringLiteral(".FDB"), Qt::CaseInsensitive) == 0) return f;
        return f + QStringLiteral("FOTOS") + R + QStringLiteral("QORNFOTOS.FDB");
    }

    static Resolucao pronto(const QString& r) { return {r, {}, Criacao::Nenhuma}; }
    static Resolucao criando(const QString& r, Criacao modo) { return {r, r, modo}; }

    Resolucao rede() const
    {
        // The comparison is exact, so any SO_Servidor other than "LINUX" in capitals gives a
        // backslash; the default WINDOWS does too.
        const QString R = c.soServidor == QStringLiteral("LINUX") ? QStringLiteral("/") : QStringLiteral("\\");
        const QString& DS = c.diretorioServidor;
        const QString& CBD = c.caminhoBaseDados;
        // Example: Servidor "srv", Caminho_Base_Dados "/dados/QORN_8/", Ano 2016 and LINUX make
        // "B" "srv:/dados/QORN_8/ARQ2016/" and "BA2" "srv:/dados/QORN_8/ARQ2014/".
        const QString base = c.servidor + u':' + CBD;

        if (cod == u"D") return pronto(DS + arq(0) + L);
        if (cod == u"DF") return pronto(brancoPadrao(c.diretorioServidorFotos, DS) + QStringLiteral("FOTOS") + L);
        if (cod == u"B") return pronto(base + arq(0) + R);
        if (cod == u"BF") return pronto(c.servidorFotos + u':' + fotos(R));
        // DA and BA go back by the number after the prefix, and DS and BS go forward. B2A to B4A
        // are fixed offsets that ignore anything after them.
        if (cod.startsWith(u"DA")) return pronto(DS + arq(-anos(2)) + L);
        if (cod.startsWith(u"DS")) return pronto(DS + arq(anos(2)) + L);
        if (cod.startsWith(u"BA")) return pronto(base + arq(-anos(2)) + R);
        if (cod.startsWith(u"BS")) return pronto(base + arq(anos(2)) + R);
        if (cod.startsWith(u"B2A")) return pronto(base + arq(-2) + R);
        if (cod.startsWith(u"B3A")) return pronto(base + arq(-3) + R);
        if (cod.startsWith(u"B4A")) return pronto(base + arq(-4) + R);
        if (cod == u"TD") {
            // A blank Diretorio_Servidor_TABDEF falls back to Diretorio_Servidor. It is cut after
            // QORN_8, so TABDEF sits directly inside the QORN_8 folder.
            const QString raiz = cortaQorn8Local(brancoPadrao(c.diretorioServidorTabdef, DS));
            return criando(semFinal(raiz, L) + QStringLiteral("TABDEF") + L, Criacao::ComPais);
        }
        if (cod == u"TB") {
            // Only an empty Caminho_Base_Dados_TABDEF falls back. The server path is cut with
            // cortaQorn8, without the disk check, because its folders are not this computer's.
            const QString raiz = vazioPadrao(c.caminhoBaseDadosTabdef, cortaQorn8(CBD));
            return pronto(vazioPadrao(c.servidorTabdef, c.servidor) + u':' + semFinal(raiz, R) + QStringLiteral("TABDEF") + R);
        }
        if (cod == u"BK") return pronto(CBD + arq(0) + R);
        if (cod == u"BKF") return pronto(fotos(R));
        if (cod == u"BKA") return pronto(CBD + arq(-1) + R);
        if (cod == u"BKT") return pronto(CBD + arq(0) + R + QStringLiteral("TEMP") + R);
        // BKAB and TPB are server-side; the folder made for them is BKAD's or TPD's, here.
        auto noAno = [&](const QString& raiz, const char* pasta) { return raiz + arq(0) + L + QLatin1String(pasta) + L; };
        if (cod == u"BKAD") return criando(noAno(DS, "BCK"), Criacao::ComPais);
        if (cod == u"BKAB") return {noAno(CBD, "BCK"), noAno(DS, "BCK"), Criacao::ComPais};
        if (cod == u"AP") return pronto(DS);
        if (cod == u"TPD") return criando(noAno(DS, "TEMP"), Criacao::SoPasta);
        if (cod == u"TPB") return {noAno(CBD, "TEMP"), noAno(DS, "TEMP"), Criacao::SoPasta};
        if (cod == u"DE") return criando(noAno(DS, "EXPORTA"), Criacao::ComPais);
        if (cod == u"DI") return criando(noAno(DS, "IMPORTA"), Criacao::ComPais);
        if (cod == u"RTM") return criando(DS + QStringLiteral("RTM") + L, Criacao::SoPasta);
        if (cod == u"EXE") return pronto(semFinal(cortaQorn8Local(DS), L));
        // An unknown code gives an empty path and no folder to create.
        return {};
    }

    Resolucao local() const
    {
        const QString& CBD = c.caminhoBaseDados;
        auto noAno = [&](const char* pasta) { return CBD + arq(0) + L + QLatin1String(pasta) + L; };
        // Without a server, every code resolves under Caminho_Base_Dados with "/", and the D and B
        // forms of a code name the same folder.
        if (cod == u"B" || cod == u"D" || cod == u"BK") return pronto(CBD + arq(0) + L);
        if (cod.startsWith(u"BA") || cod.startsWith(u"DA")) return pronto(CBD + arq(-anos(2)) + L);
        if (cod.startsWith(u"B2A")) return pronto(CBD + arq(-2) + L);
        if (cod.startsWith(u"B3A")) return pronto(CBD + arq(-3) + L);
        if (cod.startsWith(u"B4A")) return pronto(CBD + arq(-4) + L);
        if (cod == u"AP") return pronto(CBD);
        if (cod == u"BKAD" || cod == u"BKAB") return criando(noAno("BCK"), Criacao::ComPais);
        if (cod == u"TPB" || cod == u"TPD") return criando(noAno("TEMP"), Criacao::SoPasta);
        if (cod == u"DE") return criando(noAno("EXPORTA"), Criacao::ComPais);
        if (cod == u"DI") return criando(noAno("IMPORTA"), Criacao::ComPais);
        if (cod == u"RTM") return criando(CBD + QStringLiteral("RTM") + L, Criacao::SoPasta);
        const QString raiz = semFinal(cortaQorn8Local(CBD), L);
        if (cod == u"EXE") return pronto(raiz);
        // Any code not matched above, TB and TD included, gives the TABDEF folder inside QORN_8.
        return pronto(raiz + QStringLiteral("TABDEF") + L);
    }

    const ConfiguracaoQorn& c;
    const QString cod;
    const QString original;
};

}  // namespace

int ConfiguracaoQorn::anoNumerico() const
{
    // Only exactly four ASCII digits pass; "16", " 2016" or an empty Ano throw, with the file name
    // in the message.
    static const QRegularExpression quatroDigitos(QStringLiteral("^[0-9]{4}$"));
    if (!quatroDigitos.match(ano).hasMatch())
        throw ErroConfiguracao(QStringLiteral("O ano de trabalho informado no arquivo de configuração %1 "
                                              "(chave Ano da seção [QORN]) não é válido: \"%2\".\n"
                                              "Informe o ano com quatro dígitos, por exemplo Ano=2016.")
                                   .arg(arquivo, ano));
    return ano.toInt();
}

void ConfiguracaoQorn::confereChaves() const
{
    const QString exemplo = modoRede() ? QStringLiteral(" (Servidor=%1)").arg(servidor) : QString();
    // Missing keys and their explanations are collected side by side, so one error names all of
    // them at once.
    QStringList faltam, porque;
    if (caminhoBaseDados.trimmed().isEmpty()) {
        faltam << QStringLiteral("Caminho_Base_Dados");
        porque << (modoRede() ? QStringLiteral("Caminho_Base_Dados é a pasta que guarda as pastas dos anos (ARQ e o ano) como o "
                                               "servidor%1 a vê, por exemplo Caminho_Base_Dados=/dados/QORN_8/.")
                                    .arg(exemplo)
                              : QStringLiteral("Caminho_Base_Dados é a pasta que guarda as pastas dos anos (ARQ e o ano), por "
                                               "exemplo Caminho_Base_Dados=/dados/QORN_8/."));
    }
    if (modoRede() && diretorioServidor.trimmed().isEmpty()) {
        faltam << QStringLiteral("Diretorio_Servidor");
        porque << QStringLiteral("Com um servidor de banco de dados%1, Diretorio_Servidor é a pasta dos dados do sistema como "
                                 "este computador a vê, por exemplo Diretorio_Servidor=/mnt/qorn/QORN_8/; sem servidor, deixe "
                                 "Servidor vazio.")
                      .arg(exemplo);
    }
    if (faltam.isEmpty()) return;
    const QString quais = faltam.size() == 1
                              ? QStringLiteral("falta a chave %1 da seção [QORN] (ausente ou vazia)").arg(faltam.first())
                              : QStringLiteral("faltam as chaves %1 da seção [QORN] (ausentes ou vazias)")
                                    .arg(faltam.join(QStringLiteral(" e ")));
    throw ErroConfiguracao(QStringLiteral("O arquivo de configuração %1 está incompleto: %2.\n%3")
                               .arg(arquivo, quais, porque.join(u'\n')));
}

ConfiguracaoQorn ConfiguracaoQorn::le(const QString& arquivo)
{
    const IniFile ini = abreIni(arquivo);
    if (!ini.exists())
        throw ErroConfiguracao(QStringLiteral("O arquivo de configuração do sistema não foi encontrado: %1").arg(arquivo));
    if (!ini.hasSection(kSecao))
        throw ErroConfiguracao(QStringLiteral("O arquivo de configuração %1 não tem a seção [QORN].\n"
                                              "Verifique a configuração do sistema de contabilidade.")
                                   .arg(arquivo));
    // Keys are read as text only. The year is checked when anoNumerico runs, and the required
    // paths in confereChaves.
    auto v = [&](const char* chave) { return ini.value(kSecao, QString::fromLatin1(chave)); };
    ConfiguracaoQorn c;
    c.arquivo = arquivo;
    c.ano = v("Ano");
    c.servidor = v("Servidor");
    c.servidorFotos = v("ServidorFOTOS");
    c.servidorTabdef = v("ServidorTABDEF");
    c.soServidor = vazioPadrao(v("SO_Servidor"), QStringLiteral("WINDOWS"));
    c.caminhoBaseDados = v("Caminho_Base_Dados");
    c.caminhoBaseFotos = v("Caminho_Base_Fotos");
    c.diretorioServidor = v("Diretorio_Servidor");
    c.caminhoBaseDadosTabdef = v("Caminho_Base_Dados_TABDEF");
    c.diretorioServidorTabdef = v("Diretorio_Servidor_TABDEF");
    c.diretorioServidorFotos = v("Diretorio_Servidor_FOTOS");
    c.dll = v("DLL");
    c.terminalServices = vazioPadrao(v("TERMINAL_SERVICES"), QStringLiteral("N"));
    return c;
}

void DefineLocalINI(const QString& caminho)
{
    if (caminho.isEmpty()) {
        pastaDefinida().clear();
        return;
    }
    const QFileInfo fi(caminho);
    // A folder, or a path ending in "/" even if it does not exist yet, is taken as the folder. A
    // relative path is made absolute against the current folder at this moment.
    if (fi.isDir() || caminho.endsWith(u'/')) {
        pastaDefinida() = comBarra(fi.absoluteFilePath());
        return;
    }
    // A file path must name exactly QORN.INI, case included, because ArquivoQornIni looks for that
    // name in the chosen folder.
    if (fi.fileName() != kQornIni)
        throw ErroConfiguracao(
            QStringLiteral("O arquivo de configuração deve se chamar QORN.INI (em maiúsculas): %1").arg(caminho));
    pastaDefinida() = comBarra(fi.absolutePath());
}

QString PastaUsuarioINI()
{
    // The per-user root is the first non-blank of APPDATA, XDG_CONFIG_HOME and ~/.config, with the
    // program's own subfolder added.
    QString raiz = LeVariavelAmbiente(QStringLiteral("APPDATA"));
    if (raiz.trimmed().isEmpty()) raiz = LeVariavelAmbiente(QStringLiteral("XDG_CONFIG_HOME"));
    if (raiz.trimmed().isEmpty()) raiz = QDir::homePath() + QStringLiteral("/.config");
    return comBarra(raiz) + QStringLiteral("Morvane/QORN_8/");
}

QString LocalizaINI(const QString& nome)
{
    const bool definida = !pastaDefinida().isEmpty();
    const QString pastaExe = definida ? pastaDefinida() : pastaExecutavel();
    const QString pastaUsuario = PastaUsuarioINI();
    const QString arquivoExe = pastaExe + nome;

    if (!QFileInfo::exists(arquivoExe)) {
        // A user copy stands in for a missing executable-folder file only when no folder was
        // defined; a defined folder is searched alone.
        if (!definida && QFileInfo::exists(pastaUsuario + nome)) return pastaUsuario;
        const QString onde = definida ? arquivoExe : arquivoExe + QStringLiteral(" nem em ") + pastaUsuario + nome;
        throw ErroConfiguracao(QStringLiteral("O arquivo de configuração do sistema (%1) não foi encontrado em %2.\n"
                                              "Informe o local do arquivo com a opção --ini.")
                                   .arg(nome, onde));
    }
    // The exe-folder copy alone says whether each user keeps a copy of their own.
    if (abreIni(arquivoExe).value(kSecao, QStringLiteral("TERMINAL_SERVICES"), QStringLiteral("N")).trimmed() != u"S")
        return pastaExe;
    const QString arquivoUsuario = pastaUsuario + nome;
    // The user's copy is made once from the shared file and never overwritten, so later edits to
    // the shared file do not reach users who already have a copy.
    if (!QFileInfo::exists(arquivoUsuario) && QDir().mkpath(pastaUsuario)) copiaSemSobrescrever(arquivoExe, arquivoUsuario);
    // If the copy could not be made, the shared file in the executable folder is used instead of
    // failing.
    return QFileInfo::exists(arquivoUsuario) ? pastaUsuario : pastaExe;
}

QString ArquivoQornIni()
{
    return LocalizaINI(kQornIni) + kQornIni;
}

ConfiguracaoQorn LeQornIni()
{
    return ConfiguracaoQorn::le(ArquivoQornIni());
}

QString RetornaCaminho(const ConfiguracaoQorn& configuracao, const QString& codigo)
{
    // Resolving and creating are separate steps, so a code such as BKAB can return a server path
    // while the matching local folder is created.
    const Resolucao r = Resolvedor(configuracao, codigo).resolve();
    criaPasta(r.criar, r.criacao);
    return r.resultado;
}

QString RetornaCaminho(const QString& codigo)
{
    // Reads QORN.INI afresh on every call.
    return RetornaCaminho(LeQornIni(), codigo);
}

std::optional<FalhaConexao> ProblemaConexao(const QString& arquivo, const QString& codigo, bool paraGravar, fb::Database* aberta)
{
    QString codigoBanco = codigo;
    // Only the first D becomes B, so a local-folder code names the database the server sees: "D"
    // gives "B", "DA2" gives "BA2", "TD" gives "TB".
    const qsizetype d = codigoBanco.indexOf(u'D');
    if (d >= 0) codigoBanco[d] = u'B';
    fb::ConnectParams p;
    // This runs outside the try below, so configuration errors reach the caller rather than
    // becoming a FalhaConexao.
    p.database = RetornaCaminho(codigoBanco) + arquivo;
    // A file cut short attaches, then fails at the first page it lacks: it is refused here,
    // with the error of that first read; a file on this computer before it is opened.
    const auto cortado = [&p] {
        return FalhaConexao{p.database, fb::Error(fb::status::kIoError,
                                                  QStringLiteral("I/O error during \"read\" operation for file \"%1\"\n"
                                                                 "File size is less than expected")
                                                      .arg(p.database),
                                                  {fb::status::kIoError, 335544382})};
    };
    if (fb::isFileCutShort(p.database)) return cortado();
    try {
        fb::Database db(p);
        if (db.isCutShort()) return cortado();
        // A read-only database is refused only when the caller means to write.
        if (paraGravar && db.isReadOnly())
            return FalhaConexao{p.database, fb::Error(335544765, QStringLiteral("attempted update on read-only database"))};
        // With aberta, the working attachment is handed over instead of being closed and opened
        // again; otherwise it is detached here.
        if (aberta) *aberta = std::move(db);
        else db.detach();
        return std::nullopt;
    } catch (const fb::Error& e) {
        return FalhaConexao{p.database, e};
    }
}

bool TestaConexao(const QString& arquivo, const QString& codigo)
{
    try {
        // True only when ProblemaConexao finds nothing; configuration errors and any other
        // exception count as failure.
        return !ProblemaConexao(arquivo, codigo);
    } catch (...) {
        return false;
    }
}

QString LeVariavelAmbiente(const QString& nome)
{
    return qEnvironmentVariable(nome.toLocal8Bit().constData());
}

bool ExecutaPrograma(const QString& programa, const QStringList& argumentos)
{
    // Starts the program without waiting for it; the result says only whether it started.
    return QProcess::startDetached(programa, argumentos);
}
