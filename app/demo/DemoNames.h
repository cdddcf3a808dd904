#pragma once
// Names, documents and addresses of people and companies for the demo: Brazilian names
// with their accents (and an apostrophe here and there, as in D'ÁVILA), CPFs and CNPJs
// with valid check digits, never the same document twice.

#include "app/demo/DemoRandom.h"

#include <QSet>
#include <QString>

namespace demo {

struct Address {
    QString street;    // "RUA DA CONCEIÇÃO"
    QString number;
    QString complement;
    QString district;
    QString city;
    QString uf;
    QString cep;       // "56950-000"
    QString phone;     // "(87) 3876-1234"
};

// CPF and CNPJ check digits, and their usual written forms.
namespace doc {
QString cpfDigits(const QString& nineDigits);      // the 11 digits
QString cnpjDigits(const QString& twelveDigits);   // the 14 digits
QString formatCpf(const QString& digits);          // "123.456.789-09"
QString formatCnpj(const QString& digits);         // "12.345.678/0001-95"
bool validCpf(const QString& digits);
bool validCnpj(const QString& digits);
}  // namespace doc

class NameMaker {
public:
    explicit NameMaker(Rng rng) : m_rng(rng) {}

    QString personName();                 // "MARIA DAS GRAÇAS D'ÁVILA ARAÚJO"
    QString femaleOrMaleFirstName();
    QString surname();
    QString companyName(const QString& trade);  // "COMERCIAL D'ÁVILA & ARAÚJO LTDA"
    // Unused documents (digits only).
    QString newCpf();
    QString newCnpj();
    Address address(bool local);          // in the municipality, or elsewhere in the region
    QString email(const QString& name, const QString& domain);
    QString rg() { return m_rng.digits(7); }
    Rng& rng() { return m_rng; }

private:
    Rng m_rng;
    QSet<QString> m_used;
};

// The municipality of the demo.
namespace municipio {
inline const QString kNome = QStringLiteral("SÃO JOSÉ DO BELMONTE");
inline const QString kUf = QStringLiteral("PE");
inline const QString kCep = QStringLiteral("56950-000");
inline const QString kDdd = QStringLiteral("87");
}  // namespace municipio

}  // namespace demo
