#include "app/program_end.h"

#include <QSocketNotifier>
#include <QWidget>

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace arkvel::app {
namespace {

// The handler only writes a byte into this pipe; the event loop reads it.
int g_wake[2] = {-1, -1};
pid_t g_owner = 0;

extern "C" void OnStopSignal(int signal) {
    // A child between fork and exec shares the pipe: it ends as it would
    // have without the handler.
    if (::getpid() != g_owner)
        ::_exit(128 + signal);
    const int saved = errno;
    const char byte = 1;
    // A full pipe already holds a wake-up; nothing more is needed.
    [[maybe_unused]] const ssize_t written = ::write(g_wake[1], &byte, 1);
    errno = saved;
}

} // namespace

void CloseOnSessionEnd(QWidget& mainWindow) {
    if (g_wake[0] >= 0 || ::pipe2(g_wake, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    g_owner = ::getpid();
    auto* notifier = new QSocketNotifier(g_wake[0], QSocketNotifier::Read, &mainWindow);
    QObject::connect(notifier, &QSocketNotifier::activated, &mainWindow, [&mainWindow] {
        char bytes[64];
        while (::read(g_wake[0], bytes, sizeof bytes) > 0) {
        }
        mainWindow.close();
    });
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    // Ctrl+\ (SIGQUIT) in the starting terminal ends it as Ctrl+C does.
    for (const int signal : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) {
        // A signal ignored from the start (nohup, a shell's background job)
        // stays ignored, as the one who started the program asked.
        struct sigaction old {};
        if (::sigaction(signal, nullptr, &old) == 0 && old.sa_handler == SIG_IGN && signal != SIGTERM)
            continue;
        ::sigaction(signal, &action, nullptr);
    }
}

} // namespace arkvel::app
