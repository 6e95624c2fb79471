// A recorder: a fake archiver that writes down how it was called.
//
// Each run appends exactly ONE line to the file "qzm0969.record" lying in the
// same folder as this executable (found through /proc/self/exe, so the name
// the stub is copied under does not matter). The line holds, separated by
// TAB characters: first the current working directory, then every argument
// argv[1], argv[2], ... exactly as received. The line ends with "\n". Nothing
// is escaped, so arguments holding a TAB or a newline cannot be told apart;
// the tests never pass such arguments.
//
// Tests copy this program into a temporary application folder as
// "qzm0969.exe", let the program under test run it, then read the record
// file. The stub prints nothing and exits with status 0 once the line is
// written, 1 when it cannot write it.

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

std::string OwnFolder() {
    char buffer[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0) {
        return {};
    }
    std::string path(buffer, static_cast<std::size_t>(length));
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// As long as the path is: a folder's path has no fixed bound.
std::string CurrentFolder() {
    std::error_code failed;
    const std::string here = std::filesystem::current_path(failed).string();
    return failed ? std::string() : here;
}

} // namespace

int main(int argc, char** argv) {
    const std::string folder = OwnFolder();
    if (folder.empty()) {
        std::perror("record_args: /proc/self/exe");
        return 1;
    }

    std::string line = CurrentFolder();
    for (int i = 1; i < argc; ++i) {
        line += '\t';
        line += argv[i];
    }
    line += '\n';

    const std::string recordPath = folder + "/qzm0969.record";
    const int fd = open(recordPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        std::perror(recordPath.c_str());
        return 1;
    }
    // The file is opened for appending and the line normally goes out in a
    // single write, so lines from runs that overlap do not interleave.
    const char* data = line.data();
    std::size_t left = line.size();
    while (left > 0) {
        const ssize_t written = write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            std::perror(recordPath.c_str());
            close(fd);
            return 1;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return close(fd) == 0 ? 0 : 1;
}
