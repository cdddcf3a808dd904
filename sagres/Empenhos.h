#pragma once
// What the commitment files derive from each commitment: file 14 (the month's
// commitments, Empenhos.txt) and file 24 (the restos a pagar inscribed at the start of the
// year, RestosInscritos.txt) make the same values the same way, but for the points where
// file 24 departs, which its variant says (VarianteEmpenho):
//
//   numeroProcesso("123/15")                              // "001232015"
//   modalidadeLicitacao("DISPENSA 12", varianteRestos())  // "6"
//   documentoCredor("3.3.90.39", "123.456.789-01", "7", 2016, varianteEmpenhos())
//                                                         // {"00012345678901", false}
//   subElemento("30", "01", &lista, varianteEmpenhos())  // {"001", false} when (30, 001) is listed
//
// All of them are pure: the files' declarations (ArquivosEmpenhos.cpp) read the row, call
// them and log what they find wrong.

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace fb {
class Transaction;
}

namespace sagres {

// Where file 24 departs from file 14.
struct VarianteEmpenho {
    QString dispensa;             // modality of a "DISPENSA": 9 (14), 6 (24)
    QString inexigibilidade;      // of an "INEXI": 9 (14), 8 (24)
    QStringList tipoUm;           // TPEM of commitment type 1: OR, AD (14); EX, OR, AD (24)
    bool historicoPadrao;         // an empty history is written "NADA INFORMADO" (14); stays empty (24)
    bool documentoSoNumeros;      // the creditor's document is its digits (14); its cleaned text (24)
    bool cpfSempreFormatado;      // the officer's CPF field is zeros without one (14); blanks (24)
    bool subElementoInteiro;      // the list is searched with the sub-element as a whole number (24)
                                  // or as three digits (14)
    bool subElementoInvalido999;  // a sub-element the list lacks is written "999" (14), as
                                  // informed (24)
};
const VarianteEmpenho& varianteEmpenhos();
const VarianteEmpenho& varianteRestos();

// The bidding process number from NUMLIC (PROCLIC): empty stays empty; without "/" zeros
// to 9 on the left; "number/year": the number's last five characters, then "20" + the year
// for a year that begins with 0 or 1, "19" + the year for one that begins with 9, zeros to 9
// on the left; any other year leaves the number alone ("77/2015" is "77").
QString numeroProcesso(const QString& NUMLIC);
// The bidding modality by the first of "PREG" (0), "CONCORR" (1), "TOMADA" (2), "CONVITE"
// (3), "CONCURSO" (4), "LEIL" (5), "DISPENSA", "INEXI" found in LICIT, as written (case
// matters); 9 for none.
QString modalidadeLicitacao(const QString& LICIT, const VarianteEmpenho& v);
// The process number field (9): blank for modality 9 (and 6 in file 24), otherwise the
// number zero-filled to 9.
QString processoNoRegistro(const QString& numero, const QString& modalidade);
// The commitment type: 1 (ordinary), 2 (estimated: ES, RD), 3 (global: GL), empty for any
// other TPEM.
QString tipoEmpenho(const QString& TPEM, const VarianteEmpenho& v);

// "3.1.90.11": the personnel elements, whose commitments name no creditor.
QString codigoElemento(const QString& categoria, const QString& grupo, const QString& modalidade, const QString& elemento);
bool elementoDePessoal(const QString& codigo);

struct DocumentoCredor {
    QString documento;      // 14 characters
    bool invalido = false;  // the creditor has no CPF or CNPJ (working year after 2010)
};
// The creditor's document for a commitment of the element `codigo` in the working year
// `ano`: fourteen zeros for personnel; the creditor's CPF or CNPJ, else its code; a working
// year up to 2010 writes 9s where the creditor has no document.
DocumentoCredor documentoCredor(const QString& codigo, const QString& INSMF, const QString& CODIF, int ano,
                                const VarianteEmpenho& v);

// The officer's CPF field (11) from AG_CPF.
QString cpfOrdenador(const QString& AG_CPF, const VarianteEmpenho& v);
// AG_CPF holds no digit: the unit had no ordering officer on the day.
bool semOrdenador(const QString& AG_CPF);

// The history (510): PRODU on one line, cleaned, cut; "NADA INFORMADO" when empty in file 14.
QString historico(const QString& PRODU, const VarianteEmpenho& v);
// The same with the text an empty history is written as ("NAO INFORMADO" in the
// annulments and reinforcements).
QString historico(const QString& PRODU, const QString& seVazio);
// Whether the history of any PRODU that begins with `inicio` is historico(inicio): a long
// PRODU is read only until this holds.
bool historicoDefinido(const QString& inicio);
// A history the court finds too short (fewer than 50 characters).
bool historicoCurto(const QString& historico);

// The court's sub-elements of each element (listas::kSubelementoDespesa,
// MIROV_SUBELEMDESP_2015.XML: ELEMENTO, SUB), searched by both texts as the list has them.
class ListaSubElementos {
public:
    ListaSubElementos() = default;
    explicit ListaSubElementos(const QList<QStringList>& pares);
    // The list of the folder (its name matched without regard to case); nothing when the
    // folder has none. app::Erro with the reader's message when it cannot be read.
    static std::optional<ListaSubElementos> daPasta(const QString& pasta);

    bool contem(const QString& elemento, const QString& sub) const;

private:
    QSet<QString> m_pares;
};

struct SubElemento {
    QString valor;          // the field (3)
    QString informado;      // "0" + DESDOBRO, as the error names it
    bool invalido = false;  // neither the sub-element nor "999" is listed for the element
};
// The sub-element: "999" without DESDOBRO, else "0" + DESDOBRO; checked when there is a
// list: by the element as a whole number and the sub-element, then by the element and
// "999" (found: "999"). An element that is no whole number is a sub-element not found.
SubElemento subElemento(const QString& ELEMENTO, const QString& DESDOBRO, const ListaSubElementos* lista,
                        const VarianteEmpenho& v);

// The ordering officers of the budget units (QUELT_ORDENADOR with the agent's CPF).
class Ordenadores {
public:
    struct Mandato {
        QDate inicio;
        QDate fim;  // invalid: open
        QString cpf;
    };

    Ordenadores() = default;
    // The terms by unit; a unit's trailing blanks do not count (as the database compares it).
    explicit Ordenadores(const QHash<QString, QList<Mandato>>& porUnidade);
    static Ordenadores carrega(fb::Transaction& tr);

    // The CPF of the unit's officer on the day: the term that covers it (an open one
    // covers every day from its first); of several, the one begun last. Empty for none.
    QString cpf(const QString& unidade, const QDate& dia) const;

private:
    QHash<QString, QList<Mandato>> m_porUnidade;
};

}  // namespace sagres
