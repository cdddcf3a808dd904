/*
 * Derives the fields of commitment records from database values, with each function's behaviour
 * chosen by one of two fixed VarianteEmpenho values. Except for the loaders, the functions only
 * compute a result from their arguments. ListaSubElementos keeps the court's list as a set of
 * "element<TAB>sub" keys, and subElemento looks keys up in it, trying "999" when the sub-element
 * itself is not listed. Ordenadores groups officer terms by unit, with trailing blanks removed
 * from the unit, and cpf() picks the term covering a day.
 */
#include "sagres/Empenhos.h"

#include "platform/dataset/PathNoCase.h"
#include "platform/db/Firebird.h"
#include "base/ListasTribunal.h"
#include "sagres/ContextoGeracao.h"
#include "base/FuncoesTce.h"

namespace sagres {

using namespace tce;

const VarianteEmpenho& varianteEmpenhos()
{
    // In struct order: dispensa 9, inexigibilidade 9, type one for OR and AD, "NADA INFORMADO"
    // history, digits-only document, CPF always formatted, three-digit sub-element search, invalid
    // sub-element written as 999.
    static const VarianteEmpenho v{QStringLiteral("9"), QStringLiteral("9"), {QStringLiteral("OR"), QStringLiteral("AD")},
                                   true, true, true, false, true};
    return v;
}

const VarianteEmpenho& varianteRestos()
{
    static const VarianteEmpenho v{QStringLiteral("6"),
                                   QStringLiteral("8"),
                                   {QStringLiteral("EX"), QStringLiteral("OR"), QStringLiteral("AD")},
                                   false, false, false, true, false};
    return v;
}

QString numeroProcesso(const QString& NUMLIC)
{
    if (NUMLIC.isEmpty()) return {};
    // Pos and Copy count from 1, and a result of 0 means there is no slash. "123/15" gives number
    // "123" and year "15", and since the year begins with 1 the result is "1232015" padded to
    // "001232015".
    const qsizetype barra = Pos(QStringLiteral("/"), NUMLIC);
    if (barra == 0) return PreencheZeros(NUMLIC, 9);
    QString numero = Copy(NUMLIC, 1, barra - 1);
    // Only the last five characters of the number are kept, so "1234567/15" uses "34567".
    if (numero.size() > 5) numero = numero.right(5);
    const QString ano = Trim(Copy(NUMLIC, barra + 1, 10));
    // The year is up to ten characters after the slash, trimmed.
    if (ano.startsWith(u'0') || ano.startsWith(u'1')) return PreencheZeros(numero + QStringLiteral("20") + ano, 9);
    if (ano.startsWith(u'9')) return PreencheZeros(numero + QStringLiteral("19") + ano, 9);
    // Here the number is returned unpadded: "77/2015" gives "77" because "2015" begins with 2.
    return numero;
}

QString modalidadeLicitacao(const QString& LICIT, const VarianteEmpenho& v)
{
    const struct {
        const char* texto;
        QString modalidade;
    } modalidades[] = {
        {"PREG", QStringLiteral("0")},     {"CONCORR", QStringLiteral("1")},  {"TOMADA", QStringLiteral("2")},
        {"CONVITE", QStringLiteral("3")},  {"CONCURSO", QStringLiteral("4")}, {"LEIL", QStringLiteral("5")},
        {"DISPENSA", v.dispensa},          {"INEXI", v.inexigibilidade},
    };
    // The first entry in table order wins, so "DISPENSA DE CONVITE" gives 3. The match is
    // case-sensitive.
    for (const auto& m : modalidades)
        if (LICIT.contains(QLatin1String(m.texto))) return m.modalidade;
    return QStringLiteral("9");
}

QString processoNoRegistro(const QString& numero, const QString& modalidade)
{
    // A dispensation (6 in the restos) and no bidding at all have no process.
    if (modalidade == u"9" || modalidade == u"6") return {};
    return FormataCodigo(numero, 9);
}

QString tipoEmpenho(const QString& TPEM, const VarianteEmpenho& v)
{
    const QString t = Trim(TPEM);
    // The code is trimmed first; "EX" is type 1 only in the restos variant, and for file 14 it
    // falls through to empty.
    if (v.tipoUm.contains(t)) return QStringLiteral("1");
    if (t == u"ES" || t == u"RD") return QStringLiteral("2");
    if (t == u"GL") return QStringLiteral("3");
    return {};
}

QString codigoElemento(const QString& categoria, const QString& grupo, const QString& modalidade, const QString& elemento)
{
    return categoria + u'.' + grupo + u'.' + modalidade + u'.' + elemento;
}

bool elementoDePessoal(const QString& codigo)
{
    static const QSet<QString> pessoal = {
        QStringLiteral("3.1.90.01"), QStringLiteral("3.1.90.03"), QStringLiteral("3.1.90.04"), QStringLiteral("3.1.90.05"),
        QStringLiteral("3.1.90.08"), QStringLiteral("3.1.90.09"), QStringLiteral("3.1.90.11"), QStringLiteral("3.1.90.16"),
        QStringLiteral("3.1.90.91"), QStringLiteral("3.1.90.92"),
    };
    return pessoal.contains(codigo);
}

DocumentoCredor documentoCredor(const QString& codigo, const QString& INSMF, const QString& CODIF, int ano,
                                const VarianteEmpenho& v)
{
    // Personnel elements always give fourteen zeros and are never flagged invalid, whatever the
    // year.
    if (elementoDePessoal(codigo)) return {FormataCodigo(QStringLiteral("0"), 14), false};
    const QString limpo = LimpaTexto(INSMF);
    // The source is INSMF when its cleaned text is not empty, otherwise CODIF.
    const QString& fonte = limpo.isEmpty() ? CODIF : INSMF;
    // INSMF is cleaned once: its cleaned text is `limpo`.
    const QString forma = v.documentoSoNumeros ? SoNumeros(fonte) : limpo.isEmpty() ? LimpaTexto(CODIF) : limpo;
    DocumentoCredor d{FormataCodigo(forma, 14), false};
    // After 2010 the document is flagged: in file 14 when INSMF is blank after trimming, in file
    // 24 when INSMF holds no digit. Up to 2010 nothing is flagged, but an INSMF whose cleaned text
    // is empty becomes fourteen nines.
    if (ano > 2010) {
        d.invalido = v.documentoSoNumeros ? Trim(INSMF).isEmpty() : SoNumeros(INSMF).isEmpty();
    } else if (limpo.isEmpty()) {
        d.documento = QStringLiteral("99999999999999");
    }
    return d;
}

QString cpfOrdenador(const QString& AG_CPF, const VarianteEmpenho& v)
{
    const QString digitos = SoNumeros(AG_CPF);
    // Only the restos variant returns an empty field; file 14 passes even an empty digit string to
    // FormataCodigo.
    if (digitos.isEmpty() && !v.cpfSempreFormatado) return {};
    return FormataCodigo(digitos, 11);
}

bool semOrdenador(const QString& AG_CPF)
{
    return SoNumeros(AG_CPF).isEmpty();
}

namespace {
constexpr int kLarguraHistorico = 510;
}

QString historico(const QString& PRODU, const QString& seVazio)
{
    // Line breaks are removed before cleaning, and then only the first 510 characters are kept.
    const QString h = Copy(LimpaTexto(RemoveEnter(PRODU)), 1, kLarguraHistorico);
    return h.isEmpty() ? seVazio : h;
}

QString historico(const QString& PRODU, const VarianteEmpenho& v)
{
    return historico(PRODU, v.historicoPadrao ? QStringLiteral("NADA INFORMADO") : QString());
}

bool historicoDefinido(const QString& inicio)
{
    return LimpaTextoDefinido(RemoveEnter(inicio), kLarguraHistorico);
}

bool historicoCurto(const QString& historico)
{
    return Trim(historico).size() < 50;
}

ListaSubElementos::ListaSubElementos(const QList<QStringList>& pares)
{
    // A row with fewer than two values uses empty text for the missing part, and a duplicate pair
    // gives a single key.
    for (const QStringList& p : pares) m_pares.insert(p.value(0) + u'\t' + p.value(1));
}

std::optional<ListaSubElementos> ListaSubElementos::daPasta(const QString& pasta)
{
    if (pasta.isEmpty()) return std::nullopt;
    const QString arquivo = pathnocase::resolve(pasta + listas::kSubelementoDespesa);
    if (!pathnocase::exists(arquivo)) return std::nullopt;
    return ListaSubElementos(linhasDaLista(arquivo, {QStringLiteral("ELEMENTO"), QStringLiteral("SUB")}));
}

bool ListaSubElementos::contem(const QString& elemento, const QString& sub) const
{
    return m_pares.contains(elemento + u'\t' + sub);
}

SubElemento subElemento(const QString& ELEMENTO, const QString& DESDOBRO, const ListaSubElementos* lista,
                        const VarianteEmpenho& v)
{
    SubElemento s;
    // informado is always "0" + DESDOBRO, so an empty DESDOBRO gives "0" while valor becomes
    // "999".
    s.informado = u'0' + DESDOBRO;
    s.valor = DESDOBRO.isEmpty() ? QStringLiteral("999") : s.informado;
    if (!lista) return s;
    // The list knows its elements as whole numbers ("4" for 04). An element that is none
    // (empty, letters) cannot be in it.
    bool inteiro = false;
    // " 04" is read as 4 and searched as "4".
    const int elemento = Trim(ELEMENTO).toInt(&inteiro);
    if (inteiro) {
        QString sub = FormataCodigo(s.valor, 3);
        if (v.subElementoInteiro) {
            bool subInteiro = false;
            const int n = Trim(s.valor).toInt(&subInteiro);
            // In file 24, "001" is searched as "1"; a sub-element that is not a number leaves sub
            // empty and skips the direct lookup.
            sub = subInteiro ? QString::number(n) : QString();
        }
        if (!sub.isEmpty() && lista->contem(QString::number(elemento), sub)) return s;
        // The fallback searches with ELEMENTO as passed, paired with "999".
        if (lista->contem(ELEMENTO, QStringLiteral("999"))) {
            s.valor = QStringLiteral("999");
            return s;
        }
    }
    // This is reached when ELEMENTO is not a whole number, or when neither its sub-element nor
    // "999" is listed.
    s.invalido = true;
    if (v.subElementoInvalido999) s.valor = QStringLiteral("999");
    return s;
}

namespace {

// The unit as the database compares texts: trailing blanks do not count.
QString chaveUnidade(const QString& unidade)
{
    qsizetype n = unidade.size();
    while (n > 0 && unidade.at(n - 1) == u' ') --n;
    return unidade.left(n);
}

}  // namespace

Ordenadores::Ordenadores(const QHash<QString, QList<Mandato>>& porUnidade)
{
    // Units that differ only in trailing blanks have their term lists joined.
    for (auto it = porUnidade.cbegin(); it != porUnidade.cend(); ++it) m_porUnidade[chaveUnidade(it.key())] += it.value();
}

Ordenadores Ordenadores::carrega(fb::Transaction& tr)
{
    QHash<QString, QList<Mandato>> porUnidade;
    // Terms without a start date are left out, and each unit's terms arrive ordered by start date
    // and then by code.
    fb::Cursor c = tr.query(QStringLiteral("SELECT Z.UNIDADE, Z.DTINI, Z.DTFIM, G.CPF FROM QUELT_ORDENADOR Z "
                                           "INNER JOIN QUELT_AGENTEPOLITICO G ON G.CODIGO = Z.CODIGO_AG "
                                           "WHERE Z.DTINI IS NOT NULL ORDER BY Z.DTINI, Z.CODIGO"));
    while (c.next()) porUnidade[c["UNIDADE"].toString()].append({c["DTINI"].toDate(), c["DTFIM"].toDate(), c["CPF"].toString()});
    return Ordenadores(porUnidade);
}

QString Ordenadores::cpf(const QString& unidade, const QDate& dia) const
{
    const auto it = m_porUnidade.constFind(chaveUnidade(unidade));
    if (it == m_porUnidade.cend() || !dia.isValid()) return {};
    const Mandato* escolhido = nullptr;
    for (const Mandato& m : *it) {
        // Both ends are inclusive: a term covers the day when it began on or before the day and
        // has no end or ends on or after it.
        if (m.inicio > dia || (m.fim.isValid() && m.fim < dia)) continue;
        // With >=, a later term among equal start dates wins. Open terms from 01/01 and 01/03 both
        // cover 15/04, and the one from 01/03 is chosen.
        if (!escolhido || m.inicio >= escolhido->inicio) escolhido = &m;
    }
    return escolhido ? escolhido->cpf : QString();
}

}  // namespace sagres
