#pragma once
// The checks of a SAGRES run, before anything is written: the reference, the entity and
// unit code typed, the folder, the court's code lists, the registers and the consistency
// of the ledger. Each check either lets the run go on, or shows its message and stops it,
// or prints an inconsistency listing and asks whether to stop. Messages and questions go
// through the message seam (msg::), each question under a name that mirov-cli answers
// from its options; listings go to the caller's callback.
//
//   VerificacoesSagres v(tr, ctx, [&](const Listagem& l) { preview(l); });
//   if (std::optional<Parada> p = v.executa(pedido)) ... // stopped at p->passo
//   // otherwise ctx holds the year, period, entities, commitment form and code lists
//
// The checks only read: a stop leaves the database as it was. Typed text is checked and
// bound, never pasted into SQL.

#include "platform/db/Firebird.h"
#include "platform/messages/Mensagens.h"
#include "sagres/ContextoGeracao.h"
#include "sagres/ListagensSagres.h"
#include "sagres/Sql.h"

#include <QDate>
#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace sagres {

// What a run says when a court code list is missing from the table-definitions folder.
inline const QString kListaNaoEncontrada = QStringLiteral(
    "Arquivo XML não encontrado, faça o Download do Módulo:\r\rArquivos Auxiliares (Tabdef)\r\rInstale a Atualização ");

// What the user chose in the generation window, as the window shows it.
struct PedidoExecucao {
    QString referencia;       // first two characters of the chosen reference item ("01" to "13");
                              // empty when none is chosen, "==" for the separator
    QString empresa;          // the entity number as typed
    QString unidade;          // the court unit code as typed
    QString pasta;            // the output folder as typed, ending with "/"
    bool somentePrefeitura = false;  // "Exportar Somente Dados da Prefeitura"
    std::optional<bool> chINICIAL;   // "Não Exportar Arquivos Iniciais"; the reference's default when not given
    std::optional<bool> chElenco;    // "Exportar Elenco Contábil"; likewise
    QString logErros;         // where LOG_ERROS.XML goes; the program's usual place when empty
    QString parametros;       // MIROVPARAM.ini; the installation's when empty
    QString listas;           // the folder of the court's code lists; the installation's TABDEF when empty
    QList<int> arquivos;      // only these files (mirov-cli); empty: every file of the reference
};

// The field the window gives the focus to after a stop.
enum class CampoFoco { Nenhum, Referencia, Empresa, Unidade, Pasta };

// Where the run stopped: the step of its check (2 to 27; the checks of the typed entity
// count as step 4, those of the typed unit code as step 8).
struct Parada {
    int passo = 0;
    CampoFoco foco = CampoFoco::Nenhum;
};

// A question of the run: its name (mirov-cli's --responder NAME=sim|nao), its step, what it
// asks, and the answer that stops the run, which is what mirov-cli answers by default.
struct PerguntaExecucao {
    QString chave;
    int passo;
    QString assunto;
    ModalResult interrompe;
};
const QList<PerguntaExecucao>& perguntasDaExecucao();

// What the checks compare from the court ledger (CONDIA_TCE), read in one pass: the
// period's opening and monthly entries (IE 1 to 4), the day of the last routine entry
// (IE 4 to 31, any date), and the period's budget revenue and committed expenditure of the
// entity as the ledger holds them (NULL when it has no entry of theirs).
struct TotaisDoRazao {
    std::int64_t lancamentosDoPeriodo = 0;
    QDate ultimoLancamento;
    fb::Value receita;
    fb::Value despesa;
};
// Its statement: LANCAMENTOS, ULTIMO, RECEITA and DESPESA of the period and entity in ctx.
Sql consultaDoRazao(const ContextoGeracao& ctx);
TotaisDoRazao leRazao(fb::Transaction& tr, const ContextoGeracao& ctx);

class VerificacoesSagres {
public:
    using MostraListagem = std::function<void(const Listagem&)>;

    VerificacoesSagres(fb::Transaction& tr, ContextoGeracao& ctx, MostraListagem mostra = {});

    // Runs the checks in order. Nothing when the run may go on (ctx then holds the year,
    // period, switches, entity, unit, entities of the run, commitment form and code
    // lists); otherwise where it stopped, after its message. Writes MIROVPARAM.ini (the
    // folder and unit code) once the folder is known to exist. Database errors propagate.
    std::optional<Parada> executa(const PedidoExecucao& pedido);

private:
    bool entradas(const PedidoExecucao& p);        // steps 1 to 8, and the typed entity and unit
    void gravaParametros(const PedidoExecucao& p); // step 9
    bool listasDoTribunal(const PedidoExecucao& p); // step 10
    bool unidadesDeRestos();                       // step 11
    bool cadastros();                              // step 12
    bool tabelaDaReceita();                        // step 13
    bool rateioPendente();                         // step 14
    bool rateioDiferente();                        // step 15
    bool tipoDaEntidade(const PedidoExecucao& p);  // steps 16 and 17
    bool variosCheques();                          // step 18
    bool lancamentosDoPeriodo();                   // step 19
    bool diarioAtualizado();                       // step 20
    bool entidadesSemCodigo();                     // step 21
    bool ordenadoresSemUnidade();                  // step 22
    bool unidadesComVariosOrdenadores();           // step 23
    bool restosNoExercicio();                      // step 24
    void totaisDoDiario();                         // step 25
    bool balancetesDoMes();                        // step 26
    bool contasDuplicadas();                       // step 27

    bool para(int passo, CampoFoco foco = CampoFoco::Nenhum);
    // A Yes/No question of the run (answered by the message sink under its key).
    ModalResult pergunta(const QString& chave, const QString& titulo, const QString& texto);
    // The ledger's figures, read once for the checks that compare them; read again after
    // any question, as the user may have mended the ledger while it was open.
    const TotaisDoRazao& razao();
    void mostra(const Listagem& l);
    const CabecalhoListagem& cabecalho();

    fb::Transaction& m_tr;
    ContextoGeracao& m_ctx;
    MostraListagem m_mostra;
    std::optional<CabecalhoListagem> m_cabecalho;
    QString m_tipo;  // the entity's TIPO, trimmed
    int m_passo = 0;
    std::optional<Parada> m_parada;
    std::optional<TotaisDoRazao> m_razao;
};

}  // namespace sagres
