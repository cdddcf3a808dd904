#pragma once
// The hidden exception window: never shown, it carries the application's handler of
// uncaught exceptions (base/AppException.h).

#include <QWidget>

#include <exception>

class TfrmAppException : public QWidget {
    Q_OBJECT
public:
    explicit TfrmAppException(QWidget* parent = nullptr);

    // Shows the message for an exception that no code caught. Never throws.
    void AppException(QObject* sender, std::exception_ptr e) noexcept;
};

// The window while the windowed program's handler is installed, else nullptr.
TfrmAppException* frmAppException();
