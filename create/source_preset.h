#pragma once

#include <QString>
#include <QStringList>

namespace arkvel::create {

// Sources chosen before the source step opens (given to the program, or
// dropped on it): a whole folder, or files of one folder.
struct SourcePreset {
    bool wholeFolder = false;
    // Native separators.
    QString folder;
    // File mode: the names to select in the folder.
    QStringList names;
};

} // namespace arkvel::create
