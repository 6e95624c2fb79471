#include "interrupt.h"

#include "byte_stream.h"

#include <csignal>
#include <cstdlib>

#include <io.h>

namespace qzm {

namespace {

volatile std::sig_atomic_t interrupted = 0;
volatile std::sig_atomic_t endAtOnce = 0;

constexpr char kEnded[] = "\nInterrupted; nothing was written.\n";
// What a console program ended by Ctrl+C reports on Windows.
constexpr int kEndedStatus = static_cast<int>(0xC000013Au);

void End() {
    _write(2, kEnded, sizeof kEnded - 1);
    std::_Exit(kEndedStatus);
}

extern "C" void OnSignal(int sig) {
    interrupted = 1;
    if (endAtOnce)
        End();
    // The C runtime resets the handler before calling it.
    std::signal(sig, OnSignal);
}

} // namespace

void InstallInterruptHandler() {
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::signal(SIGBREAK, OnSignal);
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
        End();
}

EndAtOnceOnInterrupt::~EndAtOnceOnInterrupt() { endAtOnce = 0; }

// The console's control events arrive on a thread of their own, which
// only sets the flag; worker threads need nothing.
struct InterruptsStayOnThisThread::Saved {};

InterruptsStayOnThisThread::InterruptsStayOnThisThread() = default;

InterruptsStayOnThisThread::~InterruptsStayOnThisThread() = default;

} // namespace qzm
