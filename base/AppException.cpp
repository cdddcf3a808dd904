#include "base/AppException.h"

#include "base/ConexaoPrincipal.h"
#include "errors/Erros.h"
#include "base/TextoPosicional.h"
#include "base/TrataErrosBanco.h"
#include "platform/db/Firebird.h"
#include "platform/messages/Mensagens.h"

#include <vector>

// What is shown for an exception depends on its class first, then on its text. Exceptions
// of other layers registered with traduzExcecao are first made the class they map to.
//
//   fb::Error (the database)
//     1. the connection is gone (connection shutdown, a network failure), or the main
//        connection is found closed: "FALHA DE CONEXÃO. TENTE NOVAMENTE!!" + what happened
//        (in Portuguese, base/TrataErrosBanco.h CausaErroBanco; the server's text when it is
//        not known), then the main connection is closed and opened again;
//     2. a status code of the vector has a message of its own (TrataErroInterBase): it;
//     3. an error whose meaning the program knows (CausaErroBanco): that, in Portuguese;
//     4. otherwise the server's text goes the way of any other error (below): an unknown
//        table or column gives the structure box, anything else the general message.
//   app::ErroDados (data-access layer): its English text against the layer's known texts,
//     in order; the first that matches decides; "UNABLE TO COMPLETE" is a lost connection
//     as in 1 above; an unknown non-empty text is shown as it is.
//   app::ErroSemImpressora: the no-printer box (the same as the layer's no-printer text).
//   app::ErroConversao: "Data ou Número Inválido..." + its text.
//   app::FimDoPrograma: nothing more is shown (the reason was); the program ends.
//   app::Erro, any std::exception, anything else: "TABLE UNKNOWN" / "COLUMN UNKNOWN" in the
//     text give the structure boxes; otherwise "O seguinte erro ocorreu.\rErro:" + text.

namespace app {

using namespace Qt::StringLiterals;
using namespace texto;

namespace {

TratadorExcecao g_tratador;
std::function<TratadorExcecao()> g_fabrica;
std::vector<Traducao> g_traducoes;

// The closing sentence of the structure-error messages, naming the maker's download site.
QString fraseDownload(char qual)
{
    const QString site = u"\""_s + configuracaoErros().enderecoDownload + u"\" - \"Downloads\"."_s;
    const QString inicio = u"Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\""_s;
    switch (qual) {
    case 'A': return inicio + u"-\"TABDEF\" pelo \"ATUALIZADOR AUTOMÁTICO\" ou pela internet no site "_s + site;
    case 'B': return inicio + u" pela internet no site "_s + site;
    case 'C': return inicio + u"-\"TABDEF\" pelo atualizador automático ou pela internet no site "_s + site + u" "_s;
    default:
        return inicio + u"-\"TABDEF\" através do módulo \"atualizador automático via internet\" ou pelo site "_s + site;
    }
}

const QString kAtualize = u"\rAtualize a estrutura dos arquivos!!!\r"_s;
const QString kComoAtualizar =
    u"Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!\r\r"_s;

// What the handler shows for an exception, and what it does after.
struct Aviso {
    QString titulo;
    QString texto;
    msg::Icon icone = msg::Icon::Information;
    bool reconecta = false;  // a lost connection: the main connection is opened again
    bool finaliza = false;   // the program ends
    bool mostra = true;
};

Aviso atencao(const QString& texto)
{
    return {u"Atenção"_s, texto};
}

Aviso estrutura(const QString& texto)
{
    return {u"ERRO DE ESTRUTURA"_s, texto};
}

Aviso nada()
{
    Aviso a;
    a.mostra = false;
    return a;
}

Aviso semImpressora()
{
    return atencao(u"ATENÇÃO! Não existe impressora instala ou definida como padrão."_s);
}

Aviso conexaoPerdida(const QString& m)
{
    Aviso a = atencao(u"FALHA DE CONEXÃO. TENTE NOVAMENTE!!"_s + m);
    a.reconecta = true;
    return a;
}

// Any error by its text.
Aviso erroGeral(const QString& m)
{
    const QString u = maiusculasAscii(m);
    if (const int p = pos(u"TABLE UNKNOWN"_s, u)) {
        // The name is the line that follows.
        const QString nome = copiaAte(m, p + 14, u'\n');
        return estrutura(u"A Tabela \""_s + nome + u"\" não foi encontrada no banco de dados !! "_s + kAtualize
                         + kComoAtualizar + fraseDownload('C'));
    }
    if (u.contains(u"COLUMN UNKNOWN")) {
        const QString nome = copiaAte(m, pos(u"UNKNOWN"_s, u) + 8, u'\n').left(19999);
        return estrutura(u"O Campo \""_s + nome + u"\" não foi encontrado na tabela !! "_s + kAtualize + kComoAtualizar
                         + fraseDownload('D'));
    }
    return atencao(u"O seguinte erro ocorreu.\rErro:"_s + m);
}

// A database error: its status codes first, then its text. The server words its errors in
// English; where the program knows what one means for the user (CausaErroBanco), that is
// what is shown in place of the server's text.
Aviso erroBanco(const fb::Error& e)
{
    const ConexaoPrincipal* c = conexaoPrincipal();
    if (e.isConnectionLost() || (c && !c->conectada()))
        return conexaoPerdida(CausaErroBanco(e).has_value() ? u"\r"_s + *CausaErroBanco(e) : e.message());
    if (const std::optional<QString> t = MensagemInterBase(e)) return atencao(*t);
    if (const std::optional<QString> t = CausaErroBanco(e)) return atencao(*t);
    return erroGeral(e.message());
}

// "Field 'NOME' not found" and the like: the dataset's name before, the field's after.
QString campoDaMensagem(const QString& m)
{
    return copiaAte(m, pos(u"Field"_s, m) + 7, u'\'');
}

QString faixaInvalida(const QString& m, int c)
{
    const int d = pos(u"The allowed range is"_s, m);
    const int e = pos(u"to"_s, m);
    QString campo = copia(m, c + 32, d - c - 35);
    if (campo == u"PercConsumo") campo = u"Percentual de Consumo"_s;
    if (campo == u"PercPerda") campo = u"Percentual da Perda"_s;
    return u"O Valor Informado de: <"_s + copia(m, 1, c - 1).trimmed() + u"%> é Inválido!!  O Valor do Campo  <"_s
           + campo.trimmed() + u">  deve estar entre  <"_s + copia(m, d + 20, e - d - 20).trimmed() + u">  e  <"_s
           + copiaAteFim(m, e + 2).trimmed() + u"%>"_s;
}

// The data-access layer's texts, in order.
Aviso erroDados(const QString& m)
{
    const QString u = maiusculasAscii(m);
    const bool temField = m.contains(u"Field");
    if (temField && u.contains(u"NOT FOUND")) {
        const int c = pos(u"Field"_s, m);
        return estrutura(u"O Campo \""_s + campoDaMensagem(m) + u"\" não foi encontrado na tabela "_s + copia(m, 1, c - 3)
                         + u"!! "_s + kAtualize + kComoAtualizar + fraseDownload('A'));
    }
    if (temField && u.contains(u"IS NOT OF THE EXPECTED TYPE"))
        return estrutura(u"O Tipo do Campo \""_s + campoDaMensagem(m) + u"\" foi modificado !!  "_s + kAtualize
                         + u"Entre no \"Módulo Principal\"- Menu \"Utilitarios\"-\"Correção da Base de Dados\" - "
                           u"\"Correção da Estrutura\"!!!\r\r"_s
                         + fraseDownload('B'));
    if (m == u"Key violation")
        return {u"Atenção"_s, u"Não foi possível inserir este Registro. Violação de Chave!!"_s, msg::Icon::Warning};
    if (m == u"Master has detail records. Cannot delete or modify.")
        return atencao(u"Não é possivel deletar este registro.\rEstá sendo utilizado em outro(s) cadastro(s).\r\r"
                       u"Verifique e tente novamente..."_s);
    if (m.contains(u"a valid date")) return atencao(u"Data inválida, favor redigitá-la."_s);
    if (const int p = pos(u"must have a value"_s, m)) return atencao(u"O Campo "_s + copia(m, 7, p - 8) + u" deve ser preenchido!!"_s);
    if (m.contains(u"Record locked by another user"))
        return atencao(u"Acesso ao registro foi negado.\r\rO mesmo esta em uso por outro usuário.\r\r"
                       u"Verifique, ou tente mais tarde."_s);
    if (m == u"Record/Key deleted") return atencao(u"Este registro foi excluído por outro usuário!!"_s);
    if (m.contains(u"Field value required")) {
        const int q = pos(u"Field:"_s, m);
        return atencao(u"O Campo "_s + copia(m, q + 7, q + 27) + u" deve ser preenchido!!"_s);
    }
    if (m == u"Cannot perform this operation on a closed dataset")
        return atencao(u"Um Arquivo utilizado por esta janela não está Aberto!!"_s);
    if (m.contains(u"There is no default printer currently selected")) return semImpressora();
    if (m.contains(u"Table does not exist")) return atencao(u"O Arquivo não existe. -> "_s + copiaAteFim(m, pos(u"File:"_s, m) + 6));
    if (m.contains(u"Dataset not in edit or insert mode")) return atencao(u"O Arquivo não está em modo edição ou inserção!!"_s);
    if (m.contains(u"Cannot focus a disable")) return atencao(u"Não é possível focar uma janela invisível ou inexistente!!"_s);
    if (m.contains(u"empty dataset")) return atencao(u"Operação inválida em uma tabela vazia!!"_s);
    if (m.contains(u"Circular datalinks are not")) return atencao(u"Ocorreu um Circular Datalink!!"_s);
    if (m.contains(u"is not a valid floating point")) return atencao(u"Número inválido favor redigitá-lo!"_s);
    if (m.contains(u"Key violation")) return atencao(u"Violação de chave primária! Código já existe! Verifique! \r"_s + m);
    if (m.contains(u"Invalid input value."))
        return atencao(u"Conteúdo do campo informado Inválido!! Após [Ok], Pressione [Esc] para retornar o conteúdo "
                       u"anterior"_s);
    if (const int c = pos(u"is not a valid value for field"_s, m)) return atencao(faixaInvalida(m, c));
    if (u.contains(u"UNABLE TO COMPLETE")) return conexaoPerdida(m);
    if (!m.isEmpty()) return atencao(m);
    return nada();
}

std::exception_ptr traduz(std::exception_ptr e)
{
    for (const Traducao& t : g_traducoes)
        if (std::exception_ptr r = t(e)) return r;
    return e;
}

Aviso avisoDe(std::exception_ptr e)
{
    try {
        std::rethrow_exception(traduz(e));
    } catch (const fb::Error& x) {
        return erroBanco(x);
    } catch (const ErroDados& x) {
        return erroDados(x.mensagem());
    } catch (const ErroSemImpressora&) {
        return semImpressora();
    } catch (const FimDoPrograma&) {
        Aviso a = nada();
        a.finaliza = true;
        return a;
    } catch (const ErroConversao& x) {
        return atencao(u"Data ou Número Inválido.\r Verifique se os dados digitados estão dentro da faixa permitida! "
                       u"O seguinte Erro Ocorreu:"_s
                       + x.mensagem());
    } catch (const Erro& x) {
        return erroGeral(x.mensagem());
    } catch (const std::exception& x) {
        return erroGeral(QString::fromUtf8(x.what()));
    } catch (...) {
        return erroGeral(u"Erro interno desconhecido."_s);
    }
}

}  // namespace

void AppException(QObject* sender, std::exception_ptr e) noexcept
{
    try {
        const Aviso a = avisoDe(e);
        if (a.mostra) msg::show(a.titulo, a.texto, a.icone);
        if (a.reconecta) {
            if (ConexaoPrincipal* c = conexaoPrincipal()) {
                try {
                    c->reconecta();
                } catch (...) {
                    // Still unreachable: the next use fails again and comes back here.
                }
            }
        }
        if (a.finaliza) FinalizaPrograma();
    } catch (...) {
        // Showing the message failed: there is nothing left to show it with.
    }
}

QString MensagemExcecao(std::exception_ptr e)
{
    const Aviso a = avisoDe(e);
    return a.mostra ? a.texto : QString();
}

const TratadorExcecao& tratadorExcecao()
{
    return g_tratador;
}

void InstalaTratadorExcecao()
{
    if (g_tratador) return;
    if (g_fabrica)
        g_tratador = g_fabrica();
    else
        g_tratador = [](QObject* sender, std::exception_ptr e) { AppException(sender, e); };
}

void RemoveTratadorExcecao()
{
    g_tratador = nullptr;
}

void setFabricaTratador(std::function<TratadorExcecao()> fabrica)
{
    g_fabrica = std::move(fabrica);
}

void registraTraducao(Traducao t)
{
    g_traducoes.push_back(std::move(t));
}

void removeTraducoes()
{
    g_traducoes.clear();
}

}  // namespace app
