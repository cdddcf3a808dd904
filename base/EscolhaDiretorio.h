#pragma once
// What the folder chooser does with folders, apart from its window.
//
// The chooser keeps the chosen folder as a text that ends with "/" (the root stays "/");
// "Nova Pasta" and "Deletar Pasta" work on that text.

#include <QString>

namespace app::diretorio {

// The text the chooser shows for a selected folder: the path with "/" at the end (a path
// that already ends with "/" or "\" stays as it is). An empty path gives an empty text.
QString comSeparador(const QString& caminho);

// Whether the text names an existing folder.
bool existe(const QString& texto);

enum class ResultadoNovaPasta {
    Criada,
    JaExiste,         // "Diretório Já Existe!"
    PastaInvalida,    // no folder chosen to create it in
    Falhou,           // the system refused (permissions, a file of that name...)
};

// Creates the folder `nome` inside the folder `texto`, with any missing parents.
ResultadoNovaPasta criaPasta(const QString& texto, const QString& nome);

// Removes the folder named by the text when it is empty. False when it is not an existing
// folder; a folder that still holds anything is left alone (also false).
bool removePasta(const QString& texto);

}  // namespace app::diretorio
