#pragma once
// A spreadsheet application that records what it is given instead of writing a file: each
// workbook's cells, where it was saved and whether it was closed. Like the program's own, it
// takes rows in order and refuses a cell or a bold cell of a row already left
// (std::logic_error).
//
//   PlanilhaGravada app;
//   run(..., app);
//   EXPECT_EQ(app.pasta().texto(1, 1), "EMPENHO");
//   EXPECT_EQ(app.pasta().salvaEm, "/tmp/x.xlsx");

#include "platform/planilha/Planilha.h"

#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

class PastaGravada : public planilha::Pasta {
public:
    std::map<std::pair<int, int>, planilha::Valor> celulas;
    std::set<std::pair<int, int>> negritos;  // cells set bold one by one
    std::vector<QString> intervalosNegrito;  // ranges set bold
    std::map<QString, double> larguras;      // by range
    QString salvaEm;
    bool fechada = false;

    void celula(int linha, int coluna, const planilha::Valor& valor) override
    {
        naLinha(linha);
        celulas[{linha, coluna}] = valor;
    }
    void negrito(int linha, int coluna) override
    {
        naLinha(linha);
        negritos.insert({linha, coluna});
    }
    void negrito(const QString& intervalo) override { intervalosNegrito.push_back(intervalo); }
    void largura(const QString& intervalo, double caracteres) override { larguras[intervalo] = caracteres; }
    void salvarComo(const QString& caminho) override { salvaEm = caminho; }
    void fechar() override { fechada = true; }

    bool tem(int linha, int coluna) const { return celulas.count({linha, coluna}) > 0; }
    const planilha::Valor& valor(int linha, int coluna) const { return celulas.at({linha, coluna}); }
    // The text of a text cell ("" when the cell is empty or not a text).
    QString texto(int linha, int coluna) const
    {
        const auto it = celulas.find({linha, coluna});
        if (it == celulas.end()) return {};
        const auto* t = std::get_if<QString>(&it->second);
        return t ? *t : QString();
    }
    int linhas() const { return celulas.empty() ? 0 : celulas.rbegin()->first.first; }

private:
    int m_linha = 0;
    void naLinha(int linha)
    {
        if (linha < m_linha) throw std::logic_error("linha " + std::to_string(linha) + " depois da linha " + std::to_string(m_linha));
        m_linha = linha;
    }
};

class PlanilhaGravada : public planilha::Aplicacao {
public:
    std::vector<std::unique_ptr<PastaGravada>> pastas;

    planilha::Pasta& adicionaPasta() override
    {
        pastas.push_back(std::make_unique<PastaGravada>());
        return *pastas.back();
    }
    PastaGravada& pasta() { return *pastas.at(0); }

    std::vector<QString> exibidos;  // the files asked to be shown
    bool exibe(const QString& caminho) override
    {
        exibidos.push_back(caminho);
        return true;
    }
};
