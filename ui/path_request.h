#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

namespace arkvel::ui {

// A path as it was handed to the program: an argument, a dropped file, the
// current folder.
struct GivenPath {
    QString path;
    // False when its bytes are not valid text: path then holds them with
    // the odd bytes escaped ("a\xFF.qzm"), for messages only. Such a path
    // is refused by name, never decoded into a look-alike.
    bool text = true;

    // From the system's bytes for a name.
    static GivenPath FromBytes(const QByteArray& bytes);
};

// What a set of paths handed to the program (on its command line, or
// dropped on the main window) asks for.
struct PathRequest {
    enum class Kind {
        Refused,      // problem says why
        Archive,      // one archive: folder and name
        SourceFolder, // one folder to archive: folder
        SourceFiles,  // files of one folder to archive: folder and names
    };
    Kind kind = Kind::Refused;
    // Native separators, no trailing separator except at a root.
    QString folder;
    QStringList names;
    // One sentence for the user, naming the path concerned.
    QString problem;
};

// What a path is, as the file system says; asking may take long or hang.
struct PathState {
    enum class Kind { Missing, Folder, File, Other };
    Kind kind = Kind::Missing;
    // Other: what it is instead ("a named pipe").
    QString what;
    // File: an archive by its content, whatever its name.
    bool archive = false;
};

// Asks the system (path_lookup_posix.cpp, path_lookup_windows.cpp).
PathState LookUpPath(const QString& path);

// Replaces the lookup ReadPaths uses; an empty one brings back the
// system's. For tests, which stand in for a file system that does not
// answer.
using PathLookup = std::function<PathState(const QString& path)>;
void SetPathLookup(PathLookup lookup);

// The process's current folder, as relative paths are taken against it.
GivenPath CurrentFolderPath();

// Whether a file's first and last bytes are those of an archive as the
// archiver writes it: a sealed archive's header, or a zstd stream ending
// with the archiver's level record.
bool IsArchiveContent(const QByteArray& head, const QByteArray& tail);
// How many bytes of each end IsArchiveContent needs.
constexpr int kArchiveHeadBytes = 8;
constexpr int kArchiveTailBytes = 16;

// Reads the paths: a relative one is taken against base (the current
// folder). A single file named "*.qzm", or that is an archive by its
// content, is an archive; one folder, or files of one folder, are sources.
// Several folders, a folder with files, files of several folders, nothing
// at all, a path that does not exist or is no file or folder, a name that
// is not valid text and a name that cannot be carried to the archiver are
// refused by name. Looks every path up: may take long or hang.
PathRequest ReadPaths(const QList<GivenPath>& paths, const GivenPath& base);

// The message for a name that is not valid text, escaped ("a\xFF.txt").
QString NotTextMessage(const QString& escapedName);

// Reads the paths on a thread of their own, so a file system that does not
// answer never holds the window up; done is called on receiver's thread
// with the outcome, unless receiver has gone by then. The thread is not
// waited for: one that never returns goes with the process.
void ReadPathsInBackground(const QList<GivenPath>& paths, const GivenPath& base, QObject* receiver,
                           std::function<void(const PathRequest&)> done);

} // namespace arkvel::ui
