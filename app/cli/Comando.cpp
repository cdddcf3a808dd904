/*
 * Turns a command's declaration into its command-line reading, its help and its run. executa
 * checks for help first, then sends message boxes to stderr for the whole run, reads the words
 * with le, opens the SQL log when asked, and runs the command. An ErroUso from the reading or from
 * the command becomes the message plus the usage, with status 1; other exceptions go on to the
 * caller. opcoesDe appends the sql-log option to every declaration, so le, sinopse and ajuda all
 * see it.
 */
#include "app/cli/Comando.h"

#include "base/Tdm.h"
#include "app/cli/Cli.h"
#include "app/cli/RegistroSql.h"
#include "platform/messages/Mensagens.h"

#include <algorithm>
#include <optional>

namespace cli {

using namespace Qt::StringLiterals;

namespace {

// The command's own options, then those of every command.
QList<Opcao> opcoesDe(const Comando& c)
{
    return c.opcoes + QList<Opcao>{opcaoSqlLog()};
}

const Opcao* opcaoDeclarada(const QList<Opcao>& opcoes, const QString& nome)
{
    for (const Opcao& o : opcoes)
        if (o.nome == nome) return &o;
    return nullptr;
}

bool pedeAjuda(const QStringList& args)
{
    for (const QString& a : args) {
        // After "--" every word is an argument, so a "--help" there does not ask for help.
        if (a == u"--") return false;
        if (a == u"--help" || a == u"-h") return true;
    }
    return false;
}

// "--mes MM", "--somente-prefeitura"
QString formaDaOpcao(const Opcao& o)
{
    return o.valor.isEmpty() ? u"--"_s + o.nome : u"--"_s + o.nome + u' ' + o.valor;
}

// "--mes (MM)"
QString comValor(const Opcao& o)
{
    return u"--"_s + o.nome + u" ("_s + o.valor + u')';
}

// The boxes the program would show, on stderr.
class CaixasNoTerminal : public msg::Sink {
public:
    // Installs itself as the message sink and keeps the previous sink, which the destructor puts
    // back; copying is deleted so the restore happens only once.
    explicit CaixasNoTerminal(QTextStream& err) : m_err(err) { m_anterior = msg::setSink(this); }
    ~CaixasNoTerminal() override { msg::setSink(m_anterior); }
    CaixasNoTerminal(const CaixasNoTerminal&) = delete;
    CaixasNoTerminal& operator=(const CaixasNoTerminal&) = delete;

    ModalResult show(const msg::Message& m) override
    {
        m_err << m.title << ": " << paraTerminal(m.text) << '\n';
        m_err.flush();
        // Nobody is asked: each question gets its default answer.
        return msg::defaultAnswer(m);
    }

private:
    QTextStream& m_err;
    msg::Sink* m_anterior = nullptr;
};

}  // namespace

bool LinhaDeComando::tem(const QString& nome) const
{
    for (const auto& [n, v] : opcoes)
        if (n == nome) return true;
    return false;
}

QString LinhaDeComando::valor(const QString& nome) const
{
    QString r;
    // Scans every pair, so the value given last wins.
    for (const auto& [n, v] : opcoes)
        if (n == nome) r = v;
    return r;
}

QStringList LinhaDeComando::valores(const QString& nome) const
{
    QStringList r;
    for (const auto& [n, v] : opcoes)
        if (n == nome) r << v;
    return r;
}

Opcao opcaoSqlLog()
{
    return {u"sql-log"_s, u"ARQUIVO"_s, u"grava em ARQUIVO cada instrução SQL executada, com os seus valores"_s};
}

Opcao opcaoIni()
{
    return {u"ini"_s, u"QORN.INI"_s, u"o QORN.INI da instalação (padrão: o da pasta do programa, ou o do usuário)"_s};
}

LinhaDeComando le(const Comando& c, const QStringList& args)
{
    LinhaDeComando l;
    const QList<Opcao> opcoes = opcoesDe(c);
    bool soArgumentos = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        // A word is an argument after "--", when it lacks the double dash (so "-x" too), or when
        // it is "--" itself, which only the first time switches to arguments.
        if (soArgumentos || !a.startsWith(u"--") || a == u"--") {
            if (a == u"--" && !soArgumentos) {
                soArgumentos = true;
                continue;
            }
            // Arguments beyond the declared count are wrong use.
            if (l.argumentos.size() >= c.argumentos.size()) throw ErroUso(u"Argumento a mais: "_s + a);
            l.argumentos << a;
            continue;
        }
        const qsizetype igual = a.indexOf(u'=');
        // Example: "--mes=03" has igual 5, nome "mes" and value "03"; "--mes" alone has no value
        // yet and takes the next word.
        const QString nome = a.mid(2, igual < 0 ? -1 : igual - 2);
        std::optional<QString> valor;
        if (igual >= 0) valor = a.mid(igual + 1);
        // The value is the next word, unless the command line ends or another option follows.
        auto proximo = [&](const QString& forma) {
            if (valor) return *valor;
            // A next word that is exactly "--" is taken as a value.
            if (i + 1 >= args.size() || (args.at(i + 1).startsWith(u"--") && args.at(i + 1).size() > 2))
                throw ErroUso(u"Falta o valor da opção "_s + forma + u'.');
            return args.at(++i);
        };
        const Opcao* o = opcaoDeclarada(opcoes, nome);
        if (!o) {
            // Undeclared names go to livres only for commands that accept them, and they always
            // need a value.
            if (!c.opcoesLivres || nome.isEmpty()) throw ErroUso(u"Opção desconhecida: --"_s + nome);
            l.livres.append({nome, proximo(u"--"_s + nome)});
            continue;
        }
        if (o->valor.isEmpty()) {
            if (valor) throw ErroUso(u"A opção --"_s + nome + u" não leva valor."_s);
            // A switch is recorded with an empty value and may appear more than once.
            l.opcoes.append({nome, QString()});
            continue;
        }
        // Only options that take a value are checked for repetition.
        if (o->uso != Opcao::Repetivel && l.tem(nome)) throw ErroUso(u"A opção --"_s + nome + u" foi dada mais de uma vez."_s);
        l.opcoes.append({nome, proximo(comValor(*o))});
    }
    if (l.argumentos.size() < c.argumentos.size())
        throw ErroUso(u"Falta o argumento "_s + c.argumentos.at(l.argumentos.size()).nome + u'.');
    for (const Opcao& o : opcoes)
        if (o.uso == Opcao::Obrigatoria && !l.tem(o.nome)) throw ErroUso(u"Falta a opção "_s + comValor(o) + u'.');
    return l;
}

QString sinopse(const Comando& c)
{
    QString s = u"mirov-cli "_s + c.nome;
    for (const Argumento& a : c.argumentos) s += u' ' + a.nome;
    bool opcionais = false;
    for (const Opcao& o : opcoesDe(c)) {
        if (o.uso == Opcao::Obrigatoria) s += u' ' + formaDaOpcao(o);
        else opcionais = true;
    }
    // sql-log is optional, so every synopsis ends in " [opções]".
    if (opcionais) s += u" [opções]"_s;
    if (c.opcoesLivres && !c.nomeOpcoesLivres.isEmpty()) s += u' ' + c.nomeOpcoesLivres;
    return s;
}

QString ajuda(const Comando& c)
{
    QString t = u"Uso: "_s + sinopse(c) + u"\n"_s;
    if (!c.descricao.isEmpty()) t += u"\n"_s + c.descricao + u"\n"_s;
    // Names in a column, descriptions beside them.
    QList<std::pair<QString, QString>> linhas;
    for (const Argumento& a : c.argumentos) linhas.append({a.nome, a.descricao});
    const qsizetype argumentos = linhas.size();
    for (const Opcao& o : opcoesDe(c)) {
        // What its use is, at the end of its first line.
        QStringList d = o.descricao.split(u'\n');
        // Splitting an empty description still gives one empty line, so first() here and
        // takeFirst() below always have a line.
        if (o.uso == Opcao::Obrigatoria) d.first() += u" (obrigatória)"_s;
        if (o.uso == Opcao::Repetivel) d.first() += u" (pode ser repetida)"_s;
        linhas.append({formaDaOpcao(o), d.join(u'\n')});
    }
    qsizetype largura = 0;
    for (const auto& [n, d] : linhas) largura = std::max(largura, n.size());
    // The name column is at most 26 characters wide. A longer name gets a line of its own, and its
    // description starts on the next line, indented by the width plus four (30 spaces at the cap).
    largura = std::min<qsizetype>(largura, 26);
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        if (i == 0 && argumentos > 0) t += u"\nArgumentos:\n"_s;
        // The options header always appears, because the shared option guarantees at least one
        // option.
        if (i == argumentos) t += u"\nOpções:\n"_s;
        const auto& [nome, descricao] = linhas.at(i);
        const QString recuo(largura + 4, u' ');
        QStringList partes = descricao.split(u'\n');
        QString primeira = u"  "_s + nome;
        if (nome.size() > largura) {
            t += primeira + u'\n';
            primeira = recuo;
        } else {
            // Example: with a width of 8, "  --mes MM" is padded to 12 characters and the
            // description starts there.
            primeira = primeira.leftJustified(largura + 4);
        }
        t += primeira + partes.takeFirst() + u'\n';
        for (const QString& p : partes) t += recuo + p + u'\n';
    }
    t += u"  --help, -h"_s.leftJustified(largura + 4) + u"mostra esta ajuda\n"_s;
    // The epilogue is made now, so it lists what exists at the moment help is asked for.
    if (c.epilogo) t += u"\n"_s + c.epilogo();
    return t;
}

int executa(const Comando& c, const QStringList& args, QTextStream& out, QTextStream& err)
{
    // Help is answered before the sink is installed, before any parsing and before any database is
    // touched.
    if (pedeAjuda(args)) {
        out << ajuda(c);
        out.flush();
        return 0;
    }
    CaixasNoTerminal caixas(err);
    try {
        const LinhaDeComando l = le(c, args);
        std::optional<RegistroSql> registro;
        if (l.tem(u"sql-log"_s)) {
            try {
                // The log needs a database: the command's own choice, otherwise Tdm::BaseDoAno.
                if (c.bancoDoRegistro) registro.emplace(l.valor(u"sql-log"_s), c.bancoDoRegistro(l));
                else registro.emplace(l.valor(u"sql-log"_s), &Tdm::BaseDoAno);
            } catch (const app::Erro& e) {
                // A log that cannot be opened ends the run with only its message, without the
                // usage.
                err << paraTerminal(e.mensagem()) << '\n';
                err.flush();
                return 1;
            }
        }
        // registro lives until the command returns, so every statement the command runs is logged.
        return c.executa(l, out, err);
    } catch (const ErroUso& e) {
        err << paraTerminal(e.mensagem()) << "\n\nUso: " << sinopse(c) << "\nmirov-cli " << c.nome
            << " --help mostra as opções.\n";
        err.flush();
        return 1;
    }
}

int executa(const Comando& c, const QStringList& args)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    return executa(c, args, out, err);
}

}  // namespace cli
