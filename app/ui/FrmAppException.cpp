/*
 * A plain named widget that hands each uncaught exception to app::AppException.
 */
#include "app/ui/FrmAppException.h"

#include "base/AppException.h"

TfrmAppException::TfrmAppException(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmAppException"));
    setWindowTitle(QStringLiteral("frmAppException"));
}

void TfrmAppException::AppException(QObject* sender, std::exception_ptr e) noexcept
{
    app::AppException(sender, e);
}
