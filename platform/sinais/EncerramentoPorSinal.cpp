/*
 * Turns SIGTERM and SIGINT into an exit of the event loop. The handler only writes one byte to a
 * pipe. A socket notifier on the pipe's read end then calls sinalRecebido, which drains the pipe
 * and exits with status 1. The handlers that were there before are saved on construction and put
 * back on destruction.
 */
#include "platform/sinais/EncerramentoPorSinal.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The handler only writes a byte here; the event loop reads it.
int g_tubo[2] = {-1, -1};

void aoSinal(int)
{
    // errno is saved and restored so that the interrupted code never sees a value left by the
    // handler's write.
    const int erro = errno;
    const char c = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_tubo[1], &c, 1);
    errno = erro;
}

}  // namespace

EncerramentoPorSinal::EncerramentoPorSinal(QObject* parent) : QObject(parent)
{
    if (g_tubo[0] < 0 && ::pipe2(g_tubo, O_CLOEXEC | O_NONBLOCK) != 0) return;
    m_aviso = new QSocketNotifier(g_tubo[0], QSocketNotifier::Read, this);
    connect(m_aviso, &QSocketNotifier::activated, this, &EncerramentoPorSinal::sinalRecebido);

    struct sigaction sa {};
    sa.sa_handler = aoSinal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &sa, &m_antesTerm);
    ::sigaction(SIGINT, &sa, &m_antesInt);
}

EncerramentoPorSinal::~EncerramentoPorSinal()
{
    if (!m_aviso) return;
    ::sigaction(SIGTERM, &m_antesTerm, nullptr);
    ::sigaction(SIGINT, &m_antesInt, nullptr);
}

void EncerramentoPorSinal::sinalRecebido()
{
    char c[16];
    while (::read(g_tubo[0], c, sizeof c) > 0) {
    }
    QCoreApplication::exit(1);
}
