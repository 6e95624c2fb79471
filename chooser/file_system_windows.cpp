/*
 * Supplies the Windows side of the chooser's file-system calls: batched folder listing through
 * FindFirstFileExW and FindNextFileW, the drive letters, a volume probe, a listability check, the
 * current folder and the file-name case rule. NoCriticalErrorBox wraps the calls that touch a
 * drive, so a drive without medium fails instead of prompting. WindowsFolderSource keeps the first
 * match from open in data_ and hands it out in the first next call, so open must come before next.
 * CanListFolder reuses open on a short-lived source.
 */
#include "chooser/file_system.h"
#include "chooser/file_list.h"
#include "chooser/folder_reader.h"

#include <QDir>
#include <QFileInfo>

#include <windows.h>

namespace arkvel::chooser {

namespace {

// Keeps Windows from asking "insert a disk" for a drive without medium; the
// lists report such a drive themselves.
class NoCriticalErrorBox {
public:
    // The thread's earlier mode goes into old_ so the destructor can put it back; only the calling
    // thread is affected.
    NoCriticalErrorBox() { SetThreadErrorMode(SEM_FAILCRITICALERRORS, &old_); }
    ~NoCriticalErrorBox() { SetThreadErrorMode(old_, nullptr); }
    NoCriticalErrorBox(const NoCriticalErrorBox&) = delete;
    NoCriticalErrorBox& operator=(const NoCriticalErrorBox&) = delete;

private:
    DWORD old_ = 0;
};

// The pointer is valid only while text lives; each caller passes it within the same full
// expression.
const wchar_t* Wide(const QString& text) { return reinterpret_cast<const wchar_t*>(text.utf16()); }

class WindowsFolderSource : public FolderSource {
public:
    ~WindowsFolderSource() override {
        if (find_ != INVALID_HANDLE_VALUE)
            FindClose(find_);
    }

    bool open(const QString& folder) override {
        NoCriticalErrorBox guard;
        // "C:/Data" becomes "C:\Data\*" and "C:/" becomes "C:\*".
        QString pattern = QDir::toNativeSeparators(folder);
        if (!pattern.endsWith(QLatin1Char('\\')))
            pattern += QLatin1Char('\\');
        pattern += QLatin1Char('*');
        find_ = FindFirstFileExW(Wide(pattern), FindExInfoBasic, &data_, FindExSearchNameMatch, nullptr,
                                 FIND_FIRST_EX_LARGE_FETCH);
        if (find_ == INVALID_HANDLE_VALUE)
            // An empty drive root has no "." entry and answers "no files".
            return GetLastError() == ERROR_FILE_NOT_FOUND;
        // The first match already sits in data_; pending_ marks it as not yet handed out.
        pending_ = true;
        return true;
    }

    bool next(std::vector<FolderEntry>& batch) override {
        batch.clear();
        // At most 2048 entries per batch; the entry in data_ when the batch fills stays pending
        // for the next call.
        while (pending_ && batch.size() < 2048) {
            const QString name = QString::fromWCharArray(data_.cFileName);
            const DWORD attributes = data_.dwFileAttributes;
            if (!(attributes & FILE_ATTRIBUTE_HIDDEN) && name != QLatin1String(".") && name != QLatin1String("..")) {
                FolderEntry entry;
                entry.name = name;
                entry.isFolder = attributes & FILE_ATTRIBUTE_DIRECTORY;
                // A device counts as neither file nor folder.
                entry.isFile = !entry.isFolder && !(attributes & FILE_ATTRIBUTE_DEVICE);
                batch.push_back(std::move(entry));
            }
            // Any failure, the end of the listing included, stops further batches.
            pending_ = FindNextFileW(find_, &data_);
        }
        return !batch.empty();
    }

private:
    HANDLE find_ = INVALID_HANDLE_VALUE;
    WIN32_FIND_DATAW data_{};
    bool pending_ = false;
};

} // namespace

std::unique_ptr<FolderSource> MakeSystemFolderSource() { return std::make_unique<WindowsFolderSource>(); }

QList<Drive> AvailableDrives() {
    // Drive letters only: asking a drive for its name can stall for many
    // seconds (a network drive that is gone), so ProbeDrive does that.
    QList<Drive> drives;
    // Bit i stands for letter 'A' + i: a mask of 0b101 gives "A:/" and "C:/".
    const DWORD letters = GetLogicalDrives();
    for (int i = 0; i < 26; ++i) {
        if (letters & (1u << i))
            drives.append({QStringLiteral("%1:/").arg(QChar(u'A' + i)), QString()});
    }
    return drives;
}

DriveState ProbeDrive(const QString& root) {
    NoCriticalErrorBox guard;
    wchar_t name[MAX_PATH + 1] = {};
    // "C:/" is passed as "C:\"; an unlabelled volume still succeeds, with an empty name.
    if (!GetVolumeInformationW(Wide(QDir::toNativeSeparators(root)), name, MAX_PATH + 1, nullptr, nullptr, nullptr,
                               nullptr, 0))
        return {false, QString()};
    return {true, QString::fromWCharArray(name)};
}

bool CanListFolder(const QString& folder) {
    // Opening alone decides; the destructor closes the find handle.
    WindowsFolderSource source;
    return source.open(folder);
}

QString UsableCurrentFolder() {
    // Names are UTF-16 on both sides; every one survives.
    return QDir::currentPath();
}

Qt::CaseSensitivity paths::FileNameCase() { return Qt::CaseInsensitive; }

} // namespace arkvel::chooser
