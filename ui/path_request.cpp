#include "ui/path_request.h"

#include "core/printable.h"
#include "core/run_script.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMetaObject>

#include <memory>
#include <mutex>
#include <thread>

namespace arkvel::ui {
namespace {

// The context this file's texts are translated in.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(arkvel::ui::PathRequest)
};

constexpr auto kOneSource =
    QT_TRANSLATE_NOOP("arkvel::ui::PathRequest", "the source step takes one folder or files of one folder.");

// Made on first use: a test's replacement may be installed while statics
// are still being made.
struct LookupSlot {
    std::mutex mutex;
    PathLookup lookup;
};
LookupSlot& Slot() {
    static LookupSlot slot;
    return slot;
}

PathLookup CurrentLookup() {
    std::lock_guard lock(Slot().mutex);
    return Slot().lookup ? Slot().lookup : PathLookup(LookUpPath);
}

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

QString FileName(const QString& path) { return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1); }

QString FolderOf(const QString& path) {
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const QString folder = path.left(slash);
    // The root keeps its separator: "/" or "C:/".
    return folder.isEmpty() || folder.endsWith(QLatin1Char(':')) ? path.left(slash + 1) : folder;
}

// The thread's outcome reaches the receiver through this object, a child
// of it: once it is gone the outcome has nowhere to go.
class Relay : public QObject {
public:
    struct Box {
        std::mutex mutex;
        Relay* relay = nullptr;
    };
    Relay(QObject* receiver, std::function<void(const PathRequest&)> done)
        : QObject(receiver), done_(std::move(done)), box_(std::make_shared<Box>()) {
        box_->relay = this;
    }
    ~Relay() override {
        std::lock_guard lock(box_->mutex);
        box_->relay = nullptr;
    }
    std::shared_ptr<Box> box() const { return box_; }

    // From the reading thread.
    static void Deliver(const std::shared_ptr<Box>& box, const PathRequest& request) {
        std::lock_guard lock(box->mutex);
        if (Relay* relay = box->relay) {
            QMetaObject::invokeMethod(
                relay,
                [relay, request] {
                    const auto done = std::move(relay->done_);
                    relay->deleteLater();
                    if (done)
                        done(request);
                },
                Qt::QueuedConnection);
        }
    }

private:
    std::function<void(const PathRequest&)> done_;
    std::shared_ptr<Box> box_;
};

} // namespace

GivenPath GivenPath::FromBytes(const QByteArray& bytes) {
    const QString path = QFile::decodeName(bytes);
    if (QFile::encodeName(path) == bytes)
        return {path, true};
    return {QString::fromStdString(PrintableName(bytes.toStdString())), false};
}

void SetPathLookup(PathLookup lookup) {
    std::lock_guard lock(Slot().mutex);
    Slot().lookup = std::move(lookup);
}

bool IsArchiveContent(const QByteArray& head, const QByteArray& tail) {
    if (head.startsWith("ARKVLENC"))
        return true;
    // A zstd frame first, the skippable frame of the level record last:
    // its magic, the length 8, "ARKV", version 1, a level of 1 to 3, two
    // zero bytes.
    static const QByteArray zstd("\x28\xB5\x2F\xFD", 4);
    static const QByteArray record(
        "\x50\x2A\x4D\x18\x08\x00\x00\x00"
        "ARKV\x01",
        13);
    return head.startsWith(zstd) && tail.size() == kArchiveTailBytes && tail.startsWith(record) && tail[13] >= 1 &&
           tail[13] <= 3 && tail[14] == 0 && tail[15] == 0;
}

QString NotTextMessage(const QString& escapedName) {
    return Text::tr("The name %1 is not valid text, so it cannot be used. Please rename it.").arg(escapedName);
}

PathRequest ReadPaths(const QList<GivenPath>& paths, const GivenPath& base) {
    if (paths.isEmpty())
        return Refuse(Text::tr("Nothing was given to open."));
    const PathLookup lookup = CurrentLookup();
    const QDir baseDir(base.path);
    struct Found {
        QString path; // absolute, "/" separators
        PathState state;
    };
    QList<Found> found;
    QStringList problems;
    for (const GivenPath& given : paths) {
        QString absolute = QDir::cleanPath(baseDir.absoluteFilePath(given.path));
        // Windows makes no absolute path of a name it cannot hold (one with a
        // double quote): the name is then shown as it was given.
        if (absolute.isEmpty())
            absolute = QDir::cleanPath(given.path);
        const QString shown = QDir::toNativeSeparators(absolute);
        // A relative name in a current folder that is not valid text is
        // not valid text either.
        if (!given.text || (!base.text && QDir::isRelativePath(given.path))) {
            problems.append(NotTextMessage(shown));
            continue;
        }
        if (const QString problem = CarryProblem(shown); !problem.isEmpty()) {
            problems.append(problem);
            continue;
        }
        const PathState state = lookup(absolute);
        if (state.kind == PathState::Kind::Missing)
            problems.append(Text::tr("%1 does not exist.").arg(shown));
        else if (state.kind == PathState::Kind::Other)
            problems.append(Text::tr("%1 is %2, not a file or folder, so it cannot be used.").arg(shown, state.what));
        else
            found.append({absolute, state});
    }
    if (!problems.isEmpty())
        return Refuse(problems.join(QLatin1Char('\n')));

    const auto native = [](const QString& path) { return QDir::toNativeSeparators(path); };
    PathRequest request;
    const Found& first = found.front();
    const bool firstIsFolder = first.state.kind == PathState::Kind::Folder;
    if (found.size() == 1 && firstIsFolder) {
        request.kind = PathRequest::Kind::SourceFolder;
        request.folder = native(first.path);
        return request;
    }
    for (const Found& one : found) {
        if (one.state.kind != PathState::Kind::Folder)
            continue;
        for (const Found& other : found) {
            if (&other == &one)
                continue;
            if (other.state.kind == PathState::Kind::Folder)
                return Refuse(Text::tr("%1 and %2 are two folders: %3")
                                  .arg(native(one.path), native(other.path), Text::tr(kOneSource)));
            return Refuse(Text::tr("%1 is a folder and %2 a file: %3")
                              .arg(native(one.path), native(other.path), Text::tr(kOneSource)));
        }
    }
    const QString folder = FolderOf(first.path);
    for (const Found& one : found) {
        if (FolderOf(one.path) != folder)
            return Refuse(Text::tr("%1 and %2 lie in different folders: %3")
                              .arg(native(first.path), native(one.path), Text::tr(kOneSource)));
    }
    request.folder = native(folder);
    for (const Found& one : found) {
        if (!request.names.contains(FileName(one.path)))
            request.names.append(FileName(one.path));
    }
    request.kind = found.size() == 1 && (IsArchiveName(FileName(first.path)) || first.state.archive)
                       ? PathRequest::Kind::Archive
                       : PathRequest::Kind::SourceFiles;
    return request;
}

void ReadPathsInBackground(const QList<GivenPath>& paths, const GivenPath& base, QObject* receiver,
                           std::function<void(const PathRequest&)> done) {
    auto* relay = new Relay(receiver, std::move(done));
    std::thread([box = relay->box(), paths, base] { Relay::Deliver(box, ReadPaths(paths, base)); }).detach();
}

} // namespace arkvel::ui
