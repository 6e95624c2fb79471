#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace arkvel::chooser {

// One entry of a folder as a FolderSource hands it out.
struct FolderEntry {
    QString name;
    // What the entry is, links followed: a broken link is neither.
    bool isFolder = false;
    bool isFile = false;
    // The name's bytes when they do not come back unchanged from the
    // program's strings (QFile::decodeName, then encodeName); empty when
    // they do. Such an entry is listed but cannot be used.
    QByteArray unusable;
};

// Reads one folder's visible entries (hidden ones left out) in batches, in
// the order the system hands them out. Runs on a reading thread.
class FolderSource {
public:
    virtual ~FolderSource() = default;
    // False when the folder cannot be listed.
    virtual bool open(const QString& folder) = 0;
    // Replaces batch with the next entries; false once there are none left.
    virtual bool next(std::vector<FolderEntry>& batch) = 0;
};

// The platform's reader (file_system_posix.cpp, file_system_windows.cpp).
std::unique_ptr<FolderSource> MakeSystemFolderSource();

// Replaces the reader every list uses; an empty maker brings back the
// system's. For tests, which slow reading down to watch the lists fill.
using FolderSourceMaker = std::function<std::unique_ptr<FolderSource>()>;
void SetFolderSourceMaker(FolderSourceMaker maker);

// The names of a folder in list order, and the rows whose names cannot be used.
struct Listing {
    QStringList names;
    QHash<int, QByteArray> unusable;
};

// The order of the lists: by name without regard to case, equal ones by
// their exact name so the order is the same on every run.
bool ListsBefore(const QString& aKey, const QString& aName, const QString& bKey, const QString& bName);

// "a\xFF.txt": the name's bytes as PrintableName shows them, those that are
// not valid UTF-8 or a control character written as \xHH, so that
// look-alike names can be told apart.
QString EscapedName(const QByteArray& bytes);

// How long a list's setPath waits for its folder to be read before the list
// fills in the background: a small folder appears complete at once, and the
// window is never held up longer than this.
inline constexpr int kReadWindowMs = 15;

// Reads a folder on a thread of its own, sorts and filters there, and hands
// the growing list to the GUI thread in a few snapshots. Starting another
// read cancels the running one: the newest request wins.
class FolderReader : public QObject {
    Q_OBJECT
public:
    using Keep = std::function<bool(const FolderEntry&)>;
    enum class Start { Failed, Done, Reading };

    explicit FolderReader(QObject* parent = nullptr);
    ~FolderReader() override;

    // Starts reading and waits up to windowMs for the outcome, so a small
    // folder is listed at once and a slow one never holds the window up.
    // Done: result() holds the whole list. Reading: snapshots follow
    // through listed(), or failed() when the folder turns out unreadable.
    Start start(const QString& folder, Keep keep, int windowMs);
    const Listing& result() const { return result_; }
    bool isReading() const;
    // Stops the running read; nothing more is reported for it.
    void cancel();
    // Runs the event loop (user input held back) until the read is done;
    // false when msecs pass first.
    bool wait(int msecs);

signals:
    // The list so far (complete false) or all of it (complete true).
    void listed(const chooser::Listing& listing, bool complete);
    void failed(const QString& folder);

private:
    struct Job;
    void deliver(const std::shared_ptr<Job>& job);
    void finish();

    std::shared_ptr<Job> job_;
    Listing result_;
};

} // namespace arkvel::chooser
