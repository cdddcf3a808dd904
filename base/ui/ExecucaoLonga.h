#pragma once
// While one lives (a long run of a child window: generation, a report), the main window opens
// nothing else, its "Sair" and side bar are off, and neither the child nor the main window
// can be closed. The main window hears of each start and end through the notice it sets.
//
//   void TfrmGeraArquivoTXT::btnGeraArqClick() { ExecucaoLonga run; ... }

#include <functional>

namespace app::ui {

class ExecucaoLonga {
public:
    ExecucaoLonga();
    ~ExecucaoLonga();
    ExecucaoLonga(const ExecucaoLonga&) = delete;
    ExecucaoLonga& operator=(const ExecucaoLonga&) = delete;
    static bool ativa();
    // Called after a run starts and after it ends (the main window sets it when it is made).
    static void defineAviso(std::function<void()> aviso);
};

}  // namespace app::ui
