#include "ui/path_request.h"

#include "core/run_script.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace arkvel::ui {
namespace {

// The context this file's texts are translated in.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(arkvel::ui::PathRequest)
};

constexpr auto kOneSource =
    QT_TRANSLATE_NOOP("arkvel::ui::PathRequest", "the source step takes one folder or files of one folder.");

PathRequest Refuse(const QString& problem) {
    PathRequest request;
    request.problem = problem;
    return request;
}

// The problem with carrying a path to the archiver, or "".
QString CarryProblem(const QString& path) {
    // A name whose bytes the program's strings cannot give back unchanged.
    if (QFile::decodeName(QFile::encodeName(path)) != path)
        return Text::tr("The name %1 is not valid text, so it cannot be used. Please rename it.").arg(path);
    return QString::fromStdString(OperandProblem(path.toStdString()));
}

bool IsArchiveName(const QString& name) { return name.endsWith(QStringLiteral(".qzm"), Qt::CaseInsensitive); }

} // namespace

PathRequest ReadPaths(const QStringList& paths, const QString& base) {
    if (paths.isEmpty())
        return Refuse(Text::tr("Nothing was given to open."));
    const QDir baseDir(base);
    QList<QFileInfo> infos;
    for (const QString& given : paths) {
        const QString absolute = QDir::cleanPath(baseDir.absoluteFilePath(given));
        const QString shown = QDir::toNativeSeparators(absolute);
        const QFileInfo info(absolute);
        if (!info.exists())
            return Refuse(Text::tr("%1 does not exist.").arg(shown));
        if (const QString problem = CarryProblem(shown); !problem.isEmpty())
            return Refuse(problem);
        infos.append(info);
    }

    PathRequest request;
    const QFileInfo& first = infos.front();
    if (infos.size() == 1 && first.isDir()) {
        request.kind = PathRequest::Kind::SourceFolder;
        request.folder = QDir::toNativeSeparators(first.absoluteFilePath());
        return request;
    }
    for (const QFileInfo& info : infos) {
        if (info.isDir()) {
            const QString folder = QDir::toNativeSeparators(info.absoluteFilePath());
            for (const QFileInfo& other : infos) {
                if (&other == &info)
                    continue;
                const QString otherPath = QDir::toNativeSeparators(other.absoluteFilePath());
                if (other.isDir())
                    return Refuse(
                        Text::tr("%1 and %2 are two folders: %3").arg(folder, otherPath, Text::tr(kOneSource)));
                return Refuse(
                    Text::tr("%1 is a folder and %2 a file: %3").arg(folder, otherPath, Text::tr(kOneSource)));
            }
        }
    }
    const QString folder = first.absolutePath();
    for (const QFileInfo& info : infos) {
        if (info.absolutePath() != folder)
            return Refuse(Text::tr("%1 and %2 lie in different folders: %3")
                              .arg(QDir::toNativeSeparators(first.absoluteFilePath()),
                                   QDir::toNativeSeparators(info.absoluteFilePath()), Text::tr(kOneSource)));
    }
    request.folder = QDir::toNativeSeparators(folder);
    for (const QFileInfo& info : infos) {
        if (!request.names.contains(info.fileName()))
            request.names.append(info.fileName());
    }
    request.kind = infos.size() == 1 && IsArchiveName(first.fileName()) ? PathRequest::Kind::Archive
                                                                        : PathRequest::Kind::SourceFiles;
    return request;
}

} // namespace arkvel::ui
