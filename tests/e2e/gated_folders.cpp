// Linked into a copy of the program for the end-to-end tests: a folder
// named "slow" is read, and a path named "slow.qzm" looked up, only once
// the test opens the named pipe "gate" beside it for writing, as a network
// share that does not answer would hold the reader until it does. Every
// other folder and path reads as usual.

#include "chooser/folder_reader.h"
#include "ui/path_request.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Blocks until the test opens the pipe "gate" in the folder for writing.
void PassGate(const QDir& folder) {
    const QByteArray gate = QFile::encodeName(folder.filePath(QStringLiteral("gate")));
    const int fd = ::open(gate.constData(), O_RDONLY);
    if (fd >= 0)
        ::close(fd);
}

class GatedSource : public arkvel::chooser::FolderSource {
public:
    bool open(const QString& folder) override {
        const QFileInfo info(QDir::fromNativeSeparators(folder));
        if (info.fileName() == QLatin1String("slow"))
            PassGate(info.dir());
        return inner_->open(folder);
    }
    bool next(std::vector<arkvel::chooser::FolderEntry>& batch) override { return inner_->next(batch); }

private:
    std::unique_ptr<arkvel::chooser::FolderSource> inner_ = arkvel::chooser::MakeSystemFolderSource();
};

const bool g_installed = [] {
    arkvel::chooser::SetFolderSourceMaker([] { return std::make_unique<GatedSource>(); });
    arkvel::ui::SetPathLookup([](const QString& path) {
        const QFileInfo info(path);
        if (info.fileName() == QLatin1String("slow.qzm"))
            PassGate(info.dir());
        return arkvel::ui::LookUpPath(path);
    });
    return true;
}();

} // namespace
