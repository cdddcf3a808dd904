#pragma once
// The module's own settings file, MIROVPARAM.ini, in the accounting system's data folder
// (folder code "D"), section [MIROV_2014]. Other windows keep their keys in the same file:
// a write changes only its own line.
//
//   ParametrosMirov p;                 // RetornaCaminho("D") + "MIROVPARAM.ini"
//   edCaminho->setText(p.CAMINHO());
//   p.gravaCaminhoUnidade(edCaminho->text(), edUnidade->text());
//
// A missing file or key reads as empty. Writes throw IniError (message in Portuguese) when
// the file cannot be written.

#include <QString>

namespace sagres {

class ParametrosMirov {
public:
    static const QString kSecao;  // "MIROV_2014"

    // The file of the installation; a file of that name in other letters is found as well.
    // app::ErroConfiguracao when the installation's data folder is unknown.
    static QString arquivoPadrao();

    explicit ParametrosMirov(QString arquivo = arquivoPadrao());
    const QString& arquivo() const { return m_arquivo; }

    // The generation window's output folder and court unit code.
    QString CAMINHO() const;
    QString UNIDADE() const;
    void gravaCaminhoUnidade(const QString& caminho, const QString& unidade) const;

    // The share (percent) of the generation window that stays above the error panel when
    // the panel opens: the saved number, or 70 when there is none or it would leave the
    // panel (nearly) closed ("99", "100") or make no sense.
    int PNLERRO() const;
    void gravaPNLERRO(int percentual) const;

    // The transfers with the chamber and the bidding switch (the window TFrmEnte): the court
    // code of the transferring entity, the extra-budget revenue and expense codes of the
    // transfers, and LICITACAO "1" (true) or "0". Written together, in one save of the file.
    struct Ente {
        QString ENTE_TRANS;
        QString CAM_REC_EXTRA;
        QString CAM_DEP_EXTRA;
        bool LICITACAO = false;
    };
    Ente ente() const;
    void gravaEnte(const Ente& e) const;

    // Any key of the section ("" when absent).
    QString valor(const QString& chave) const;
    void grava(const QString& chave, const QString& valor) const;

private:
    QString m_arquivo;
};

}  // namespace sagres
