/*
 * Reads a folder on a thread of its own and hands sorted listings back to the GUI thread. start()
 * makes a shared Job and starts a thread that opens the source, filters each batch through keep
 * into a Sorter and posts snapshots to deliver() through a queued call. Meanwhile start() blocks
 * on the job's condition variable for up to windowMs, so a quick outcome returns directly. The
 * Job's mutex guards state, latest, fresh and receiver, while cancelled is atomic so the loop can
 * poll it unlocked; clearing receiver under the mutex stops further posts to a reader that has
 * moved on.
 */
#include "chooser/folder_reader.h"

#include "core/printable.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace arkvel::chooser {

namespace {

FolderSourceMaker& Maker() {
    static FolderSourceMaker maker;
    return maker;
}

// Snapshots go to the GUI thread this long after the read started, then at
// this pace: a fast folder arrives in one piece, a slow one grows visibly.
constexpr qint64 kFirstSnapshotMs = 100;
constexpr qint64 kSnapshotEveryMs = 250;

// The entries read so far, kept in list order as they come.
class Sorter {
public:
    void add(FolderEntry&& entry) {
        QString key = entry.name.toCaseFolded();
        items_.push_back({std::move(key), std::move(entry.name), std::move(entry.unusable)});
    }

    // Only the entries added since the last snapshot are sorted and then merged with the sorted
    // prefix: with 1000 sorted and 200 new, 200 are sorted and 1200 merged.
    Listing snapshot() {
        // Look-alike names tie; the usable one goes first.
        const auto before = [](const Item& a, const Item& b) {
            if (ListsBefore(a.key, a.name, b.key, b.name))
                return true;
            // Equal key and name tie; the entry with empty unusable bytes then comes first, as an
            // empty QByteArray compares less than any other.
            return !ListsBefore(b.key, b.name, a.key, a.name) && a.unusable < b.unusable;
        };
        const auto middle = items_.begin() + std::ptrdiff_t(sorted_);
        std::sort(middle, items_.end(), before);
        std::inplace_merge(items_.begin(), middle, items_.end(), before);
        sorted_ = items_.size();
        Listing listing;
        listing.names.reserve(qsizetype(items_.size()));
        for (const Item& item : items_) {
            // Rows are taken from names' size before the append, so unusable's keys are indices
            // into names.
            if (!item.unusable.isEmpty())
                listing.unusable.insert(int(listing.names.size()), item.unusable);
            listing.names.append(item.name);
        }
        return listing;
    }

private:
    struct Item {
        QString key;
        QString name;
        QByteArray unusable;
    };
    std::vector<Item> items_;
    size_t sorted_ = 0;
};

} // namespace

void SetFolderSourceMaker(FolderSourceMaker maker) { Maker() = std::move(maker); }

// Example: "README" and "Readme" fold to the same key, and QString's operator< by UTF-16 code
// units puts "README" first since 'E' < 'e'.
bool ListsBefore(const QString& aKey, const QString& aName, const QString& bKey, const QString& bName) {
    if (const int c = aKey.compare(bKey); c != 0)
        return c < 0;
    return aName < bName;
}

QString EscapedName(const QByteArray& bytes) {
    return QString::fromStdString(PrintableName(std::string_view(bytes.constData(), std::size_t(bytes.size()))));
}

// Held through shared_ptr by the reader, the reading thread and each queued delivery, so it lives
// until the last of them lets go.
struct FolderReader::Job {
    enum class State { Opening, Reading, Failed, Done };

    QString folder;
    Keep keep;
    std::unique_ptr<FolderSource> source;
    std::atomic<bool> cancelled{false};

    std::mutex mutex;
    std::condition_variable changed;
    // Guarded by mutex.
    State state = State::Opening;
    Listing latest;
    bool fresh = false;
    FolderReader* receiver = nullptr;
};

FolderReader::FolderReader(QObject* parent) : QObject(parent) {}

// Clears receiver, so the reading thread posts nothing to the destroyed object.
FolderReader::~FolderReader() { cancel(); }

bool FolderReader::isReading() const { return job_ != nullptr; }

void FolderReader::cancel() {
    if (!job_)
        return;
    job_->cancelled = true;
    {
        std::lock_guard lock(job_->mutex);
        job_->receiver = nullptr;
    }
    finish();
}

void FolderReader::finish() { job_.reset(); }

FolderReader::Start FolderReader::start(const QString& folder, Keep keep, int windowMs) {
    cancel();
    auto job = std::make_shared<Job>();
    job->folder = folder;
    job->keep = std::move(keep);
    job->source = Maker() ? Maker()() : MakeSystemFolderSource();
    job->receiver = this;
    job_ = job;

    QThread* thread = QThread::create([job] {
        const auto set = [&](Job::State state, Listing* listing) {
            std::lock_guard lock(job->mutex);
            job->state = state;
            if (listing) {
                job->latest = std::move(*listing);
                job->fresh = true;
            }
            job->changed.notify_all();
            // Under the mutex, so the receiver cannot go away meanwhile.
            if (FolderReader* receiver = job->receiver)
                QMetaObject::invokeMethod(
                    receiver, [receiver, job] { receiver->deliver(job); }, Qt::QueuedConnection);
        };
        if (!job->source->open(job->folder)) {
            set(Job::State::Failed, nullptr);
            return;
        }
        {
            std::lock_guard lock(job->mutex);
            job->state = Job::State::Reading;
        }
        QElapsedTimer clock;
        clock.start();
        // Snapshots are checked only after a batch: a batch ending at 130 ms gives one then, and
        // the next comes no sooner than 380 ms.
        qint64 nextSnapshot = kFirstSnapshotMs;
        Sorter sorter;
        std::vector<FolderEntry> batch;
        while (!job->cancelled && job->source->next(batch)) {
            for (FolderEntry& entry : batch) {
                if (job->keep(entry))
                    sorter.add(std::move(entry));
            }
            if (clock.elapsed() >= nextSnapshot) {
                Listing part = sorter.snapshot();
                set(Job::State::Reading, &part);
                nextSnapshot = clock.elapsed() + kSnapshotEveryMs;
            }
        }
        job->source.reset();
        // A cancelled read posts nothing final; its reader has already dropped the job.
        if (job->cancelled)
            return;
        Listing all = sorter.snapshot();
        set(Job::State::Done, &all);
    });
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();

    std::unique_lock lock(job->mutex);
    // Returns on Failed or Done, or after windowMs with the read still opening or running; a zero
    // window checks the state once.
    job->changed.wait_for(lock, std::chrono::milliseconds(windowMs),
                          [&] { return job->state == Job::State::Failed || job->state == Job::State::Done; });
    if (job->state == Job::State::Failed) {
        // set() has already posted a deliver() for this job; once finish() resets job_, that call
        // finds a different job and returns.
        job->receiver = nullptr;
        lock.unlock();
        finish();
        return Start::Failed;
    }
    if (job->state == Job::State::Done) {
        result_ = std::move(job->latest);
        job->fresh = false;
        job->receiver = nullptr;
        lock.unlock();
        finish();
        return Start::Done;
    }
    return Start::Reading;
}

void FolderReader::deliver(const std::shared_ptr<Job>& job) {
    // Drops posts for a cancelled or replaced job; the queued lambda holds its own shared_ptr, so
    // job stays valid here.
    if (job != job_)
        return;
    Job::State state;
    Listing listing;
    bool fresh = false;
    {
        std::lock_guard lock(job->mutex);
        state = job->state;
        // Several snapshots may be posted before one is handled: the first deliver() takes the
        // newest, and later ones find fresh false and emit nothing.
        if (job->fresh) {
            listing = std::move(job->latest);
            job->fresh = false;
            fresh = true;
        }
    }
    if (state == Job::State::Failed) {
        // finish() comes before the signal, so handlers see isReading() false and may start
        // another read.
        finish();
        emit failed(job->folder);
    } else if (state == Job::State::Done) {
        if (fresh)
            result_ = std::move(listing);
        finish();
        emit listed(result_, true);
    } else if (fresh) {
        emit listed(listing, false);
    }
}

bool FolderReader::wait(int msecs) {
    if (!isReading())
        return true;
    QEventLoop loop;
    // Partial listings keep the loop running; only a complete one, failed() or the timer ends it.
    connect(this, &FolderReader::listed, &loop, [&loop](const Listing&, bool complete) {
        if (complete)
            loop.quit();
    });
    connect(this, &FolderReader::failed, &loop, &QEventLoop::quit);
    QTimer::singleShot(msecs, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return !isReading();
}

} // namespace arkvel::chooser
