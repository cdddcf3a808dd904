#pragma once
// The parameters of a dataset's command text: ":NAME" (as in "WHERE CODIGO =:CODIGO") and
// "?" become the database's positional markers, outside quoted texts and comments.

#include <QString>
#include <QStringList>

struct CommandText {
    QString sql;         // the statement with every parameter written as "?"
    QStringList params;  // one entry per "?", in order: the parameter's name, empty for a "?"
};

CommandText parseCommandText(const QString& text);

// The first table after FROM, the one a dataset over a single table writes to ("" when
// there is none).
QString tableOfCommandText(const QString& text);
