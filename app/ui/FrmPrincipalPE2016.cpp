#include "app/ui/FrmPrincipalPE2016.h"

TFrmPrincipalPE2016::TFrmPrincipalPE2016(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Tribunal de Contas do Estado de Pernambuco"));
    resize(1200, 760);
}
