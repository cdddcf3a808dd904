#pragma once
// Checks of laid-out reports that every report's test can run: each text whole inside its
// box and inside the page's body, and nothing the engine had to report as not fitting. With
// the header's fields at their longest (80 characters) this is the test that a court form
// holds any entity's name.
//
//   const std::vector<report::Document> docs = relatorio.executa(db);
//   for (const report::Document& d : docs) expectFits(d);
//
//   TestInstall inst;
//   const QMap<QString, QString> longos = headerOf80Characters(inst);   // CADCLI's texts at 80 characters
//   ... run the report ...; the entity's name is longos["Nome"]

#include "platform/report/Layout.h"

#include <QMap>
#include <QStringList>

class TestInstall;

// What does not fit: each line of text wider than its box's room, a text outside the page's
// body, and every text the engine reported (Document::unfit). Empty when all fits.
QStringList textsThatDoNotFit(const report::Document& doc);

// One test failure for each text that does not fit.
void expectFits(const report::Document& doc);

// Every text of the document, each whole (its lines joined by a blank), blanks simplified,
// one after the other: what a reader finds on the pages.
QString textOfPages(const report::Document& doc);

// Gives the installation's client row (CADCLI) texts of 80 characters for every field the
// report header prints: the entity's name, its city, the three signatories' names and titles
// (the columns are widened where the fixture has them shorter). Returns them by the header's
// parameter name (Nome, cidade, nome1, cargo1 ... cargo3).
QMap<QString, QString> headerOf80Characters(const TestInstall& inst);

// A folder under the build tree for files the tests write for a person to look at.
QString reportOutputDir();

// The text of a PDF as pdftotext gives it (with -layout: where each text sits on the page).
QString pdfText(const QString& pdf, bool layout = true);
