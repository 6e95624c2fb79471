// Ctrl+C, a closed console window or a termination request stop the work
// at the next block of data, so the usual cleanup runs: a half-written
// archive or extracted file is removed instead of left behind.
#pragma once

#include <memory>

namespace qzm {

void InstallInterruptHandler();
// Throws Failure once an interruption was requested.
void ThrowIfInterrupted();
// Asks for the same ending as an interruption: the console can no longer
// be written (a closed pipe), so the work stops and is cleaned up.
void RequestInterruption();
bool InterruptionRequested();

// While one exists, an interruption ends the program at once. For work
// that cannot stop part-way and has nothing to clean up yet: the key
// derivation, which may run for seconds before the passphrase is checked.
class EndAtOnceOnInterrupt {
public:
    EndAtOnceOnInterrupt();
    ~EndAtOnceOnInterrupt();
    EndAtOnceOnInterrupt(const EndAtOnceOnInterrupt&) = delete;
    EndAtOnceOnInterrupt& operator=(const EndAtOnceOnInterrupt&) = delete;
};

// While one exists, threads started by this one receive no interruption
// signal: it stays with this thread, which checks for it between blocks
// and in console questions.
class InterruptsStayOnThisThread {
public:
    InterruptsStayOnThisThread();
    ~InterruptsStayOnThisThread();
    InterruptsStayOnThisThread(const InterruptsStayOnThisThread&) = delete;
    InterruptsStayOnThisThread& operator=(const InterruptsStayOnThisThread&) = delete;

private:
    struct Saved; // the thread's signal mask before
    std::unique_ptr<Saved> saved_;
};

} // namespace qzm
