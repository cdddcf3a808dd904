#pragma once
// A generation run from the window's choices, through the writer framework: the choices
// checked, the context prepared, the settings saved, the court's element list loaded, the
// error log re-created, the files of the reference that the program writes, and the closing
// message. The run with every check of the data before the files takes its place.
//
//   EscolhasGeracao e{"03", "1", "123456", "/home/ana/sagres/"};
//   ResultadoGeracao r = geraArquivosBasico(db, e, ctx, log, janela, arquivos);
//   if (r.foco == CampoGeracao::Caminho) edCaminho->setFocus();
//
// Messages go through the message seam; ctx.Parar (the window's Cancel) is seen after each
// file. Database and file errors are not caught: they reach the caller after the files
// written so far were reported.

#include "sagres/ContextoGeracao.h"
#include "sagres/Gerador.h"
#include "sagres/LogErros.h"

#include <QString>

namespace fb {
class Database;
}

namespace sagres {

// The window's choices, as they stand when "Gerar Arquivos" is pressed.
struct EscolhasGeracao {
    QString referencia;   // "01" to "13"; "==" the separator; "" nothing chosen
    QString empresa;      // the entity number as typed
    QString unidade;      // the court unit code as typed
    QString pasta;        // the output folder as typed
    bool somentePrefeitura = false;
    bool chINICIAL = true;
    bool chElenco = false;
};

// The choice the user should correct after a stop.
enum class CampoGeracao { Nenhum, Referencia, Empresa, Caminho };

struct ResultadoGeracao {
    enum class Fim {
        Parada,     // stopped before any file, with a message
        Cancelada,  // the user pressed Cancel; the files written so far are complete
        Concluida,  // every file written (with or without data errors)
    };
    Fim fim = Fim::Parada;
    CampoGeracao foco = CampoGeracao::Nenhum;
};

// Where the run keeps its files; an empty one is the installation's: ParametrosMirov's
// file, LogErros::caminhoPadrao() and the list in the table-definitions folder.
struct ArquivosGeracao {
    QString parametros;  // MIROVPARAM.ini
    QString logErros;    // LOG_ERROS.XML
    QString elementos;   // the court's expense elements (MIROV_ELEMENTODESP_2015.XML)
    QList<int> somente;  // when not empty, only these files of the reference are written
};

ResultadoGeracao geraArquivosBasico(fb::Database& db, const EscolhasGeracao& escolhas, ContextoGeracao& ctx,
                                    LogErros& log, ObservadorGeracao& observador, const ArquivosGeracao& arquivos);

}  // namespace sagres
