#pragma once
// SIGTERM and SIGINT (the session ends, a kill, Ctrl+C in the terminal) end the program's
// event loop with status 1, so that it closes as if asked to: windows first, then the
// connections, detached in order.
//
// The Firebird client library installs handlers of its own for both signals when the first
// database is attached: they close every attachment and let the process go on, a program
// with windows and no connections. So this is made after the first attachment, and replaces
// them while it lives.

#include <QObject>

#include <csignal>

class QSocketNotifier;

class EncerramentoPorSinal : public QObject {
public:
    explicit EncerramentoPorSinal(QObject* parent = nullptr);
    ~EncerramentoPorSinal() override;

private:
    void sinalRecebido();

    QSocketNotifier* m_aviso = nullptr;
    struct sigaction m_antesTerm {};
    struct sigaction m_antesInt {};
};
