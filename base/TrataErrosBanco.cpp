#include "base/TrataErrosBanco.h"

#include "base/ConexaoPrincipal.h"
#include "base/TextoPosicional.h"
#include "platform/file/WholeFile.h"
#include "platform/messages/Mensagens.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QThread>

#include <cerrno>
#include <cstdlib>

namespace app {

using texto::maiusculasAscii;
using texto::pos;
using namespace Qt::StringLiterals;

namespace {

ConfiguracaoErros g_configuracao;

void finalizacaoPadrao()
{
    if (QCoreApplication::instance() && QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(EXIT_FAILURE);
    else
        std::exit(EXIT_FAILURE);
}

Finalizacao g_finalizacao = finalizacaoPadrao;

// The messages of the server's status codes. A row that adds the server's own text to its
// message says so; the corrupt-database row adds the support contact.
enum class Acrescenta { Nada, Mensagem, Contato };

struct LinhaInterBase {
    std::int64_t codigo;
    const char16_t* texto;
    Acrescenta acrescenta;
};

constexpr LinhaInterBase kTabelaInterBase[] = {
    {335544321, u"Expressão numérica inválida ou string truncada. Contate Suporte", Acrescenta::Nada},
    {335544324, u"Endereço inválido para o Banco de dados. Conexão não está Ativa", Acrescenta::Mensagem},
    {335544346, u"Tabelas de Sistema Corrompidas", Acrescenta::Nada},
    {335544363, u"Operação inválida. Transação inválida ou Nula. Reinicie o Computador ", Acrescenta::Nada},
    {335544375,
     u"O Serviço do Interbase está desligado.\rCausas prováveis:\r(*) O Interbase Server não foi instalado\r"
     u"(*) O Interbase Server foi desinstalado do Servidor\r"
     u"(*) O Serviço do Interbase Server não está sendo ativado na inicalização do Windows\r"
     u"digite CTRL+ALT+DEL Verifique se o serviço INTERBASE SERVER está ativo",
     Acrescenta::Nada},
    {335544402, u"Internal ERROR. ", Acrescenta::Mensagem},
    {335544415, u"Internal ERROR. ", Acrescenta::Mensagem},
    {335544404, u"Foi detecado corrupção no Banco de Dados.\r Anote o módulo que está operando e contate ",
     Acrescenta::Contato},
    {335544451,
     u"A atualização atual conflita com outro processo na rede\rO Registro pode estar sendo atualizado por outro Usuário",
     Acrescenta::Nada},
    {335544466,
     u"Este registro não pode ser excluído porque\rExistem outros que dependem dele e que não foram excluídos",
     Acrescenta::Nada},
    {335544472, u"Você não tem Acesso ao Banco de Dados. Erro de Acesso, contate o Administrador", Acrescenta::Mensagem},
    {335544517, u"Exceção encontrata no banco de dados. ", Acrescenta::Mensagem},
    {335544531, u"Voce não pode entrar com um Registro NULO.", Acrescenta::Nada},
    {335544665, u"Chave Primária já existente. Regitro não pode ser duplicado", Acrescenta::Nada},
    {335544676, u"Falta de Memória no Servidor Interbase", Acrescenta::Nada},
    {335544706, u"O Nome do Servidor não foi Encontrado ", Acrescenta::Mensagem},
    {335544721, u"O servidor de rede selecionado no SetupServer não foi encontrado ", Acrescenta::Mensagem},
    {335544722, u"Erro na Conexão de Rede Local ", Acrescenta::Mensagem},
    {335544726, u"Erro Lendo dados da Conexão. Contate o Adminstrador da Rede", Acrescenta::Nada},
    {335544741,
     u"Base de Dados está fora do ar. Favor entrar\rem contato com o responsável pela rede na \r"
     u"localidade selecionada ou tente mais tarde.",
     Acrescenta::Nada},
    {335544751, u"O Protocolo de Rede informado na Conexão com o servidor Interbase é Inválido", Acrescenta::Nada},
    {335544753, u"Usuário Já Existente no Interbase", Acrescenta::Nada},
    {335544754, u"Erro Adicionando Usuário", Acrescenta::Nada},
    {335544755, u"Erro Modificando dados do Usuário", Acrescenta::Nada},
    {335544756, u"Erro deletando Usuário do Servidor Interbase", Acrescenta::Nada},
};

// Window messages waiting are handled before each box, so the windows behind it are drawn.
void processaPendentes()
{
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

// The maintenance lock: the accounting system marks the database locked in CADCLI and names
// who locked it and why. Read through a connection of its own, since the main one may be
// in the middle of the failed work. Nothing when the look-up fails.
std::optional<QString> mensagemBloqueio(const QString& m)
{
    ConexaoPrincipal* conexao = conexaoPrincipal();
    if (!conexao) return std::nullopt;
    try {
        fb::Database temporaria(conexao->parametrosBancoAno());
        fb::Transaction tr = temporaria.startTransaction({fb::Isolation::ReadCommitted, true, 0, true});
        const std::optional<fb::Row> r = tr.queryRow(QStringLiteral("SELECT BLOQBANCO, BLOQNOME, BLOQMSG FROM CADCLI"));
        if (r && (*r)["BLOQBANCO"].toString().trimmed() == u"S")
            return u"Atenção!!! \r\rOperação não permitida, banco de dados bloqueado para manutenção!\r\r"
                   u"A Operação será cancelada.\r\rUsuário responsável pelo bloqueio: "_s
                   + (*r)["BLOQNOME"].toString() + u"\rMensagem do usuário: "_s + (*r)["BLOQMSG"].toString()
                   + u"\r\rErro: "_s + m;
        return m;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

const ConfiguracaoErros& configuracaoErros()
{
    return g_configuracao;
}

void setConfiguracaoErros(const ConfiguracaoErros& c)
{
    g_configuracao = c;
}

void FinalizaPrograma()
{
    g_finalizacao();
}

Finalizacao setFinalizacao(Finalizacao f)
{
    Finalizacao anterior = std::move(g_finalizacao);
    g_finalizacao = f ? std::move(f) : Finalizacao(finalizacaoPadrao);
    return anterior;
}

void caixaAtencao(const QString& texto)
{
    msg::show(QStringLiteral("Atenção"), texto, msg::Icon::Information);
}

void caixaErro(const QString& texto)
{
    msg::show(QStringLiteral("Erro"), texto, msg::Icon::Error);
}

std::optional<QString> MensagemInterBase(const fb::Error& e)
{
    for (std::int64_t codigo : e.codes()) {
        for (const LinhaInterBase& l : kTabelaInterBase) {
            if (l.codigo != codigo) continue;
            QString t = QString::fromUtf16(l.texto);
            if (l.acrescenta == Acrescenta::Mensagem) t += e.message();
            if (l.acrescenta == Acrescenta::Contato) t += g_configuracao.contatoSuporte;
            return t;
        }
    }
    return std::nullopt;
}

void TrataErroInterBase(const fb::Error& e)
{
    caixaAtencao(MensagemInterBase(e).value_or(u"O seguinte erro ocorreu.\rErro:"_s + e.message()));
}

namespace {

// Status codes of the errors CausaErroBanco words.
namespace codigo {
constexpr std::int64_t kNaoEhBase = 335544323;         // file ... is not a valid database
constexpr std::int64_t kVersaoOds = 335544379;         // unsupported on-disk structure
constexpr std::int64_t kErroAbrir = 335544734;         // error while trying to open file
constexpr std::int64_t kErroLer = 335544736;           // error while trying to read from file
constexpr std::int64_t kErroGravar = 335544737;        // error while trying to write to file
constexpr std::int64_t kTexto = 335544382;             // a text of its own ("File size is less than expected")
constexpr std::int64_t kJaAberta = 335545107;          // database already opened with engine instance...
constexpr std::int64_t kSomenteLeitura = 335544765;    // attempted update on read-only database
constexpr std::int64_t kVariasLinhas = 335544652;      // multiple rows in singleton select
constexpr std::int64_t kHostNaoEncontrado = 335544706; // the specified name was not found
constexpr std::int64_t kHostDesconhecido = 335544704;  // failed to locate host machine
constexpr std::int64_t kSemPermissao = 335544352;      // no permission for read-write access to database ...
}  // namespace codigo

// The damaged-database codes: consistency check, corrupt file, corrupt system tables, a page
// that looks encrypted, a wrong page checksum, a file that appears corrupt, a page of the
// wrong type.
constexpr std::int64_t kDanificada[] = {335544333, 335544404, 335544346, 335545043,
                                        335544649, 335544335, 335544650, 335544403};

// The server named by a network error ("... to host \"srv\"."), if any.
QString servidorDaMensagem(const QString& m)
{
    const qsizetype i = m.indexOf(u"host \""_s);
    if (i < 0) return {};
    const qsizetype inicio = i + 6;
    const qsizetype fim = m.indexOf(u'"', inicio);
    return fim < 0 ? QString() : m.mid(inicio, fim - inicio);
}

// The system's error behind an I/O error: its number when the client library opened the file
// itself, the system's text when a server did (a server sends the text, in English).
bool erroSistema(const fb::Error& e, int numero, const char16_t* texto)
{
    return e.osError() == numero || (e.osError() == 0 && e.message().contains(QStringView(texto), Qt::CaseInsensitive));
}

// The database file a damaged-file error names ("database file appears corrupt (/d/Q.FDB)").
QString arquivoDanificado(const QString& m)
{
    static const QRegularExpression re(QStringLiteral("appears corrupt \\(([^)]+)\\)"));
    const QRegularExpressionMatch x = re.match(m);
    return x.hasMatch() ? x.captured(1).trimmed() : QString();
}

// The page a damaged-page error names ("page 200 is of wrong type (expected data, found ...)",
// "checksum error on database page 200"), 0 when none.
qint64 paginaDanificada(const QString& m)
{
    static const QRegularExpression re(QStringLiteral("\\bpage (\\d+)\\b"));
    const QRegularExpressionMatch x = re.match(m);
    return x.hasMatch() ? x.captured(1).toLongLong() : 0;
}

QString danificada(const QString& m)
{
    const QString arquivo = arquivoDanificado(m);
    const qint64 pagina = paginaDanificada(m);
    return (arquivo.isEmpty() ? u"A base de dados"_s : u"A base de dados \""_s + arquivo + u"\""_s) + u" está danificada"_s
           + (pagina > 0 ? u" (a página %1 do arquivo não é o que deveria ser)"_s.arg(pagina) : QString())
           + u". Restaure uma cópia de segurança ou peça ao suporte técnico que a corrija."_s;
}

// The server's words of a damaged database, for a translator that has only the text.
bool textoDeDanificada(const QString& m)
{
    return m.contains(u"database file appears corrupt") || m.contains(u"is of wrong type (expected")
           || m.contains(u"internal Firebird consistency check") || m.contains(u"checksum error on database page");
}

// The file an I/O error of the server names ("I/O error during \"write\" operation for file
// \"/d/Q.FDB\"").
QString arquivoDoErroES(const QString& m)
{
    static const QRegularExpression re(QStringLiteral("operation for file \"([^\"]+)\""));
    const QRegularExpressionMatch x = re.match(m);
    return x.hasMatch() ? x.captured(1) : QString();
}

// The system's reasons the server's write errors give, by number and by the words a server
// sends in their place.
struct MotivoSistema {
    int numero;
    const char16_t* texto;
};
constexpr MotivoSistema kMotivosGravacao[] = {
    {ENOSPC, u"No space left on device"},
    {EDQUOT, u"Disk quota exceeded"},
    {EROFS, u"Read-only file system"},
    {EACCES, u"Permission denied"},
    {EIO, u"Input/output error"},
    {EFBIG, u"File too large"},
};

// A write of the server to a file that failed (the database's own, or one of its temporary
// files): the file, and the system's reason when it gave one. `osError` is the system's
// error number when the error carries it, 0 otherwise (the words of the text then decide);
// `gravando`, that the error is of a write. A full disk is said whatever the operation was.
std::optional<QString> gravacaoFalhou(const QString& m, int osError, bool gravando)
{
    const MotivoSistema* motivo = nullptr;
    for (const MotivoSistema& x : kMotivosGravacao)
        if (osError == x.numero || (osError == 0 && m.contains(QStringView(x.texto), Qt::CaseInsensitive))) motivo = &x;
    const bool discoCheio = motivo && (motivo->numero == ENOSPC || motivo->numero == EDQUOT);
    if (!gravando && !discoCheio) return std::nullopt;
    const QString arquivo = arquivoDoErroES(m);
    QString t = arquivo.isEmpty() ? u"A base de dados não pôde gravar os seus dados no disco."_s
                                  : u"A base de dados não pôde gravar no arquivo \""_s + arquivo + u"\"."_s;
    if (motivo) t += u' ' + wholefile::reason(motivo->numero);
    if (discoCheio) t += u" Libere espaço nesse disco e repita a operação."_s;
    return t;
}

}  // namespace

bool ArquivoInexistente(const fb::Error& e)
{
    return e.hasCode(fb::status::kIoError) && e.hasCode(codigo::kErroAbrir) && erroSistema(e, ENOENT, u"No such file or directory");
}

std::optional<QString> CausaErroBanco(const fb::Error& e)
{
    using namespace fb::status;
    if (ArquivoInexistente(e)) return u"O arquivo não existe."_s;
    if (e.hasCode(kIoError) && !e.hasCode(codigo::kErroAbrir) && !e.hasCode(codigo::kErroLer))
        if (std::optional<QString> t = gravacaoFalhou(e.message(), e.osError(), e.hasCode(codigo::kErroGravar))) return t;
    if (e.hasCode(kIoError) && e.hasCode(codigo::kJaAberta))
        return u"O arquivo está em uso por outro programa. Sem um servidor, uma base de dados só pode ser aberta "
               u"por um programa de cada vez: feche o outro programa (o sistema de contabilidade, outra cópia deste) "
               u"ou use um servidor Firebird (chave Servidor do QORN.INI)."_s;
    if (e.hasCode(kIoError) && e.hasCode(codigo::kErroAbrir)
        && (erroSistema(e, EACCES, u"Permission denied") || erroSistema(e, EPERM, u"Operation not permitted")))
        return u"O programa não tem permissão para abrir o arquivo."_s;
    if (e.hasCode(kIoError) && e.hasCode(codigo::kErroLer) && erroSistema(e, EISDIR, u"Is a directory"))
        return u"O caminho é o de uma pasta, não o de um arquivo."_s;
    if (e.hasCode(kIoError) && (e.hasCode(codigo::kTexto) || e.hasCode(codigo::kErroLer)))
        return u"O arquivo está incompleto: é menor do que a base de dados que ele deveria conter (uma cópia "
               u"interrompida ou um disco cheio). Restaure uma cópia de segurança."_s;
    if (e.hasCode(kIoError) && e.hasCode(codigo::kErroAbrir)) return u"O arquivo não pôde ser aberto."_s;
    if (e.hasCode(codigo::kSemPermissao) && e.message().contains(u"read-write access to database"))
        return u"O programa não tem permissão para gravar no arquivo da base de dados (o arquivo está marcado somente "
               u"para leitura ou pertence a outro usuário): libere-o para leitura e gravação."_s;
    if (e.hasCode(codigo::kNaoEhBase)) return u"O arquivo não é uma base de dados do Firebird."_s;
    if (e.hasCode(codigo::kVersaoOds)) return u"A base de dados é de uma versão do Firebird que este programa não abre."_s;
    for (std::int64_t c : kDanificada)
        if (e.hasCode(c)) return danificada(e.message());
    if (e.hasCode(codigo::kSomenteLeitura))
        return u"A base de dados está marcada somente para leitura: nada pode ser gravado nela. O responsável "
               u"pela base pode liberá-la para gravação (gfix -mode read_write)."_s;
    if (e.hasCode(kLoginFailed)) return u"O servidor recusou o usuário ou a senha da base de dados."_s;
    if (e.hasCode(kNetworkError)) {
        const QString servidor = servidorDaMensagem(e.message());
        const QString nome = servidor.isEmpty() ? u"da base de dados"_s : u"\""_s + servidor + u"\""_s;
        if (e.hasCode(codigo::kHostNaoEncontrado) || e.hasCode(codigo::kHostDesconhecido))
            return u"O servidor "_s + nome + u" não foi encontrado na rede: confira o nome do servidor (chave "
                                              u"Servidor do QORN.INI)."_s;
        return u"O servidor "_s + nome + u" não responde: o serviço do Firebird pode estar desligado, ou o endereço "
                                          u"e a porta da chave Servidor do QORN.INI não são os dele."_s;
    }
    if (e.hasCode(kConnectionShutdown))
        return u"A conexão com a base de dados foi encerrada: o servidor foi desligado ou reiniciado, ou o "
               u"administrador encerrou a conexão."_s;
    if (e.hasCode(kNetworkReadError) || e.hasCode(kNetworkWriteError))
        return u"A comunicação com o servidor da base de dados foi interrompida (a rede caiu ou o servidor foi "
               u"desligado)."_s;
    if (e.hasCode(codigo::kVariasLinhas))
        return u"Uma consulta que deveria achar um só registro achou vários: há registros repetidos nas tabelas "
               u"da base de dados."_s;
    return std::nullopt;
}

std::optional<QString> CausaErroBanco(const QString& m)
{
    if (textoDeDanificada(m)) return danificada(m);
    if (m.contains(u"I/O error during"))
        return gravacaoFalhou(m, 0, m.contains(u"I/O error during \"write\"") || m.contains(u"Error while trying to write"));
    return std::nullopt;
}

QString TextoErroBanco(const fb::Error& e)
{
    return CausaErroBanco(e).value_or(MensagemInterBase(e).value_or(e.message()));
}

QString TextoErroBancoEmLinha(const fb::Error& e)
{
    const std::optional<QString> causa = CausaErroBanco(e);
    QString t = causa ? *causa + u" (Firebird: "_s + e.message() + u')' : e.message();
    t.replace(u"\r\n"_s, u" "_s);
    t.replace(u'\r', u' ');
    t.replace(u'\n', u' ');
    return t;
}

QString MensagemFalhaAbertura(const QString& inicio, const QString& local, const fb::Error& e)
{
    return inicio + u"\r\rArquivo: "_s + local + u"\r"_s + TextoErroBanco(e);
}

QString ExtraiAteAspas(const QString& m, int p)
{
    QString t = QStringLiteral("\n");
    for (qsizetype i = std::max(p, 1) - 1; i < m.size(); ++i) {
        t += m[i];
        if (m[i] == u'"') break;
    }
    return t;
}

bool TrataErroBanco(const QString& m)
{
    const QString u = maiusculasAscii(m);
    bool tratada = false;
    bool finaliza = false;

    if (u.contains(u"DEADLOCK")) {
        processaPendentes();
        msg::show(QStringLiteral("Atenção"),
                  u"Ocorreram Problemas e o sistema será finalizado!\r\rTente novamente! Se persistir o problema "
                  u"entre em contato com seu representante ou suporte técnico, informando o problema abaixo.\r\r"
                  u"Descrição do problema: \r"_s + m,
                  msg::Icon::Warning);
        // Nothing half done survives the end of the program.
        if (ConexaoPrincipal* c = conexaoPrincipal()) c->encerra();
        tratada = finaliza = true;
    }
    if (const int p = pos(u"VALOR_MENOR_ANULADO"_s, u)) {
        processaPendentes();
        caixaErro(u"Atenção!!! \r\rErro de checagem! Com essa alteração o valor poderá ficar negativo devido já "
                  u"existir uma anulação! \rA Operação será cancelada.\r\r Checagem:"_s + ExtraiAteAspas(m, p));
        tratada = true;
    }
    if (const int p = pos(u"FK_"_s, u)) {
        processaPendentes();
        caixaErro(u"Atenção!!! \r\rExistem Registros que dependem do Registro que você está tentando alterar ou "
                  u"excluir...\rA Operação será cancelada.\r\r Erro de chave estrangeira:"_s + ExtraiAteAspas(m, p));
        tratada = true;
    }
    if (u.contains(u"UNIQUE INDEX") || u.contains(u"PK_")) {
        processaPendentes();
        caixaErro(u"Atenção!!! \r\rViolação de Chave Primária! Registro já Existe...\r\rA Operação será cancelada.\r"_s + u);
        tratada = true;
    }
    if (u.contains(u"MUST HAVE A VALUE")) {
        processaPendentes();
        caixaErro(QStringLiteral("Atenção!!! \r\rCampo de Preencimento Obrigatório!!!\r\rFavor Informar um Valor"));
        tratada = true;
    }
    if (u.contains(u"COLUMN UNKNOWN")) {
        processaPendentes();
        caixaErro(u"Atenção!!! \r\rCampo não encontrado na Tabela do Banco de Dados...\rEfetuar Atualização do TABDEF...\r\r"
                  u"Pode ser Necessário Atualizar o Banco do Exercicio Anterior\r\rErro Campo Não Encontrado:"_s + u);
        tratada = true;
    }
    // The lock text as the upper-casing above leaves it: its accented letters stay small.
    if (u.contains(u"OPERAçãO NãO PERMITIDA, BANCO DE DADOS BLOQUEADO!") || u.contains(u"FALHA CATASTRóFICA")) {
        if (const std::optional<QString> t = mensagemBloqueio(m)) {
            processaPendentes();
            caixaErro(*t);
            tratada = true;
        }
    }
    if (!tratada) {
        processaPendentes();
        // A failed write or a damaged database is said in Portuguese, not in the server's words.
        caixaErro(u"Ocorreram Problemas...\r"_s + CausaErroBanco(m).value_or(m));
    }
    if (finaliza) g_finalizacao();
    return true;
}

bool TrataErroBanco(const fb::Error& e)
{
    return TrataErroBanco(e.message());
}

}  // namespace app
