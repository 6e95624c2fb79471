#include "chooser/drive_list.h"
#include "chooser/file_list.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QStorageInfo>

#include <windows.h>

namespace arkvel::chooser {

namespace {

// Keeps Windows from asking "insert a disk" for a drive without medium; the
// lists report such a drive themselves.
class NoCriticalErrorBox {
public:
    NoCriticalErrorBox() { SetThreadErrorMode(SEM_FAILCRITICALERRORS, &old_); }
    ~NoCriticalErrorBox() { SetThreadErrorMode(old_, nullptr); }
    NoCriticalErrorBox(const NoCriticalErrorBox&) = delete;
    NoCriticalErrorBox& operator=(const NoCriticalErrorBox&) = delete;

private:
    DWORD old_ = 0;
};

} // namespace

QList<Drive> AvailableDrives() {
    NoCriticalErrorBox guard;
    QList<Drive> drives;
    for (const QFileInfo& info : QDir::drives()) {
        const QString root = info.absoluteFilePath();
        const UINT type = GetDriveTypeW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(root).utf16()));
        QString label;
        // Asking a removable or network drive for its name can stall or fail;
        // those are listed by letter only.
        if (type == DRIVE_FIXED || type == DRIVE_RAMDISK) {
            const QStorageInfo volume(root);
            if (volume.isReady())
                label = volume.name();
        }
        drives.append({root, label});
    }
    return drives;
}

bool CanListFolder(const QString& folder) {
    NoCriticalErrorBox guard;
    QString pattern = QDir::toNativeSeparators(folder);
    if (!pattern.endsWith(QLatin1Char('\\')))
        pattern += QLatin1Char('\\');
    pattern += QLatin1Char('*');
    WIN32_FIND_DATAW data;
    const HANDLE find = FindFirstFileExW(reinterpret_cast<const wchar_t*>(pattern.utf16()), FindExInfoBasic, &data,
                                         FindExSearchNameMatch, nullptr, 0);
    if (find == INVALID_HANDLE_VALUE)
        // An empty drive root has no "." entry and answers "no files".
        return GetLastError() == ERROR_FILE_NOT_FOUND;
    FindClose(find);
    return true;
}

QStringList ReadFileNames(const QString& folder, const QString& pattern) {
    // Without QDir::Hidden the iterator leaves out files marked hidden.
    QDirIterator it(folder, QDir::Files | QDir::NoDotAndDotDot);
    QStringList names;
    while (it.hasNext()) {
        it.next();
        const QString name = it.fileName();
        if (MatchesPattern(name, pattern))
            names.append(name);
    }
    return names;
}

} // namespace arkvel::chooser
