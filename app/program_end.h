#pragma once

class QWidget;

namespace arkvel::app {

// Closes the main window, as Close does, when the system asks the program to
// stop: on POSIX the signals SIGTERM (a logout), SIGHUP (a closed session)
// and SIGINT or SIGQUIT; on Windows the end of the session. The request reaches the
// event loop first, so the closing runs as any other Close does.
void CloseOnSessionEnd(QWidget& mainWindow);

// Declared at the top of main so that it goes last. Once armed with main's
// result, it ends the process when it goes, after the windows, the run
// script and the launcher are done with: a thread still reading a folder
// that does not answer is neither waited for nor torn down under its feet.
class ProcessEnd {
public:
    ProcessEnd() = default;
    ~ProcessEnd();
    ProcessEnd(const ProcessEnd&) = delete;
    ProcessEnd& operator=(const ProcessEnd&) = delete;

    // Returns status, so that main can return it.
    int arm(int status) {
        armed_ = true;
        status_ = status;
        return status;
    }

private:
    bool armed_ = false;
    int status_ = 0;
};

} // namespace arkvel::app
