#pragma once
// The cover letter of the monthly reports ("OFÍCIO DE ENCAMINHAMENTO", court annex TC-18): the
// letter with which the entity sends the month's reports to the court's regional inspector.
// One page, letter paper; its window is reports/ui/FrmAnexo_Oficio.h.
//
//   relatorios::Oficio o;
//   o.Tag = 3; o.numero = "15/2016"; o.data = QDate(2016, 3, 31);
//   report::save(o.executa(db).front(), "/tmp/oficio.pdf");

#include "reports/Relatorio.h"

#include <QStringList>

namespace relatorios {

class Oficio : public Relatorio {
public:
    QString numero;              // the letter's number ("Nº do Ofício")
    QDate data = QDate::currentDate();
    QStringList destinatario;    // the addressee's lines; empty: destinatarioPadrao()
    bool papelTimbrado = true;   // paper with a printed letterhead: the court's header is left out

    QString formulario() const override { return QStringLiteral("FrmAnexo_Oficio"); }
    QString titulo() const override { return QStringLiteral("Ofício de Encaminhamento"); }
    // The letter names the month its reports are of.
    bool exigeMes() const override { return true; }
    FormaMesRef formaMesRef() const override { return FormaMesRef::Mes; }
    std::vector<Opcao> opcoes() const override;
    void defineOpcao(const QString& nome, const QString& valor) override;

    // The addressee's lines a new letter starts with. The last names the court's regional
    // inspectorate: key INSPETORIA_REGIONAL of section MIROV_2014 in MIROVPARAM.ini (the
    // year's data folder) when the installation sets it ("Inspetoria Regional de Palmares").
    static QStringList destinatarioPadrao();

    // The letter's texts.
    QString textoTitulo() const;                     // "Ofício GP Nº 15/2016"
    QString textoLocalData(const Cliente& c) const;  // "Recife, quinta-feira, 31 de março de 2016"
    QString textoCorpo() const;                      // the sentence that names the month
    static QString textoFecho();

protected:
    std::vector<Impressao> monta(fb::Transaction& tr, const Cliente& cliente) override;
};

}  // namespace relatorios
