#include "interrupt.h"

#include "byte_stream.h"

#include <csignal>

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

namespace qzm {

namespace {

volatile std::sig_atomic_t interrupted = 0;
volatile std::sig_atomic_t endAtOnce = 0;
volatile std::sig_atomic_t lastSignal = SIGINT;

constexpr char kEnded[] = "\nInterrupted; nothing was written.\n";

// Re-raised with the default action, so the caller sees the program end
// by the signal it sent.
void End(int sig) {
    const ssize_t ignored = write(2, kEnded, sizeof kEnded - 1);
    (void)ignored;
    signal(sig, SIG_DFL);
    raise(sig);
}

extern "C" void OnSignal(int sig) {
    interrupted = 1;
    lastSignal = sig;
    if (endAtOnce)
        End(sig);
}

} // namespace

void InstallInterruptHandler() {
    // No SA_RESTART: a console read waiting for input returns at once.
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    for (int sig : {SIGINT, SIGTERM, SIGHUP})
        sigaction(sig, &action, nullptr);
    // A closed output pipe is a failed write, handled like an interruption,
    // not a signal that ends the program before it cleans up.
    signal(SIGPIPE, SIG_IGN);
}

void RequestInterruption() { interrupted = 1; }

bool InterruptionRequested() { return interrupted != 0; }

void ThrowIfInterrupted() {
    if (interrupted)
        throw Failure("Interrupted; the unfinished work was removed.");
}

EndAtOnceOnInterrupt::EndAtOnceOnInterrupt() {
    endAtOnce = 1;
    if (interrupted)
        End(lastSignal);
}

EndAtOnceOnInterrupt::~EndAtOnceOnInterrupt() { endAtOnce = 0; }

struct InterruptsStayOnThisThread::Saved {
    sigset_t mask;
};

InterruptsStayOnThisThread::InterruptsStayOnThisThread() : saved_(std::make_unique<Saved>()) {
    sigset_t blocked;
    sigemptyset(&blocked);
    for (int sig : {SIGINT, SIGTERM, SIGHUP})
        sigaddset(&blocked, sig);
    pthread_sigmask(SIG_BLOCK, &blocked, &saved_->mask);
}

InterruptsStayOnThisThread::~InterruptsStayOnThisThread() { pthread_sigmask(SIG_SETMASK, &saved_->mask, nullptr); }

} // namespace qzm
