/*
 * A file-static counter tracks live instances. The constructor and destructor change it before
 * calling the stored notice, so the notice already sees the new state through ativa, and nested
 * runs keep it true.
 */
#include "base/ui/ExecucaoLonga.h"

#include <utility>

namespace app::ui {

namespace {

int g_execucoes = 0;

std::function<void()>& aviso()
{
    static std::function<void()> f;
    return f;
}

}  // namespace

ExecucaoLonga::ExecucaoLonga()
{
    ++g_execucoes;
    if (aviso()) aviso()();
}

ExecucaoLonga::~ExecucaoLonga()
{
    --g_execucoes;
    if (aviso()) aviso()();
}

bool ExecucaoLonga::ativa()
{
    return g_execucoes > 0;
}

void ExecucaoLonga::defineAviso(std::function<void()> f)
{
    aviso() = std::move(f);
}

}  // namespace app::ui
