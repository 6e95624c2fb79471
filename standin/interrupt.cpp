/*
 * The signal handler only sets one sig_atomic_t flag. The data loops call ThrowIfInterrupted,
 * which turns the flag into a Failure at a point where unwinding runs the cleanup.
 */
#include "interrupt.h"

#include "byte_stream.h"

#include <csignal>

#ifndef _WIN32
#include <signal.h>
#endif

namespace qzm {

namespace {

volatile std::sig_atomic_t interrupted = 0;

extern "C" void OnSignal(int) { interrupted = 1; }

} // namespace

void InstallInterruptHandler() {
#ifdef _WIN32
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::signal(SIGBREAK, OnSignal);
#else
    // No SA_RESTART: a console read waiting for input returns at once.
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    // The handler's mask is empty, so no other signals are blocked while it runs.
    for (int sig : {SIGINT, SIGTERM, SIGHUP})
        sigaction(sig, &action, nullptr);
#endif
}

void ThrowIfInterrupted() {
    if (interrupted)
        throw Failure("Interrupted; the unfinished work was removed.");
}

} // namespace qzm
