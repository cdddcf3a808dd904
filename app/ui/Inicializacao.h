#pragma once
// The start of the windowed program, in order: the application's title "TCE-PE", the data
// module (which finds QORN.INI and connects; the first look-up of the configuration file
// installs the handler of uncaught exceptions), the image module, the main window, the
// exception window. The caller then runs the message loop.

#include "base/Tdm.h"

#include <QStringList>

#include <memory>

class TFrmPrincipalPE2016;

namespace app::ui {

struct Programa {
    std::unique_ptr<Tdm> dados;
    std::unique_ptr<TFrmPrincipalPE2016> principal;
    ~Programa();
};

// Starts the program with its command line (program name first). Nothing when it cannot
// start: the reason was shown and the program must end with a non-zero status.
std::unique_ptr<Programa> IniciaPrograma(const QStringList& argumentos);

}  // namespace app::ui
