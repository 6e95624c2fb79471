#pragma once

#include <QString>
#include <QStringList>

namespace arkvel::ui {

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

// Reads the paths: a relative one is taken against base (the current
// folder). A single existing "*.qzm" file is an archive; one folder, or
// files of one folder, are sources. Several folders, a folder with files,
// files of several folders, nothing at all, a path that does not exist or
// a name that cannot be carried to the archiver are refused by name.
PathRequest ReadPaths(const QStringList& paths, const QString& base);

} // namespace arkvel::ui
