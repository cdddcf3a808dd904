/*
 * Holds the named windows in one map created on its first use; registering a name again overwrites
 * its entry, lookups return a copy, and names come back sorted.
 */
#include "base/ui/RegistroJanelas.h"

#include <QHash>

namespace app::ui {

namespace {
QHash<QString, JanelaRegistrada>& registro()
{
    static QHash<QString, JanelaRegistrada> r;
    return r;
}
}  // namespace

void registraJanela(const QString& nome, Abertura abertura, FabricaJanela cria)
{
    registro().insert(nome, JanelaRegistrada{abertura, std::move(cria)});
}

void removeJanela(const QString& nome)
{
    registro().remove(nome);
}

std::optional<JanelaRegistrada> janelaRegistrada(const QString& nome)
{
    const auto it = registro().constFind(nome);
    if (it == registro().constEnd()) return std::nullopt;
    return *it;
}

QStringList janelasRegistradas()
{
    QStringList nomes = registro().keys();
    nomes.sort();
    return nomes;
}

}  // namespace app::ui
