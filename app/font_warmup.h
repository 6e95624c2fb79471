#pragma once

#include <thread>

namespace arkvel::app {

// Reads the system's font configuration on a thread of its own while the
// application connects to the window system. The main window cannot be laid
// out before its fonts are known, and that reading is the longest single
// step between the start and the first window. Made before the
// QApplication; wait() before the first widget. Where the toolkit takes its
// fonts from the system itself (Windows) there is nothing to read ahead.
class FontWarmup {
public:
    FontWarmup();
    ~FontWarmup() { wait(); }
    FontWarmup(const FontWarmup&) = delete;
    FontWarmup& operator=(const FontWarmup&) = delete;

    void wait() {
        if (thread_.joinable())
            thread_.join();
    }

private:
    std::thread thread_;
};

} // namespace arkvel::app
