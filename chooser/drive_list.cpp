/*
 * Fills a combo box with the drives from the lister set by SetDriveLister, or from AvailableDrives
 * when none is set, and asks each new root for its readiness and label on a thread of its own.
 * Each item's data holds the root in Normal form, and its text shows the root with native
 * separators plus an optional note; current_ follows setDrive and user choices. Probe threads
 * reach the widget only through a shared Mailbox whose pointer the destructor clears under its
 * mutex. Answers come back queued to the widget's thread, where probed updates probing_, ready_
 * and the note.
 */
#include "chooser/drive_list.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <QTimer>

#include <memory>
#include <mutex>
#include <utility>

namespace arkvel::chooser {

namespace {

// A drive that has not answered by then is marked as not responding; its
// answer is still shown should it come.
constexpr int kProbeTimeoutMs = 3000;

DriveLister& Lister() {
    // Function-local static, so it exists from first use; an empty function makes addListed fall
    // back to AvailableDrives.
    static DriveLister lister;
    return lister;
}

} // namespace

void SetDriveLister(DriveLister lister) { Lister() = std::move(lister); }

// Where probe threads hand their answers; cleared when the list goes away.
struct DriveList::Mailbox {
    std::mutex mutex;
    DriveList* list = nullptr;
};

DriveList::DriveList(QWidget* parent) : QComboBox(parent), mailbox_(std::make_shared<Mailbox>()) {
    // Set before addListed, so probes started from the constructor can already deliver.
    mailbox_->list = this;
    addListed();
    // Start on the drive that holds the process's current folder.
    const QString here = driveOf(QDir::currentPath());
    if (!here.isEmpty())
        setDrive(here);
    else if (count() > 0)
        setDrive(itemData(0).toString());

    // activated fires for mouse and keyboard choices only, never for setDrive.
    connect(this, &QComboBox::activated, this, [this](int index) {
        const QString root = itemData(index).toString();
        // Picking the drive that is already current emits nothing.
        if (root == current_)
            return;
        current_ = root;
        emit driveChanged(QDir::toNativeSeparators(root));
    });
}

DriveList::~DriveList() {
    // Once this returns, every probe thread that takes the lock afterwards finds no list and posts
    // nothing.
    std::lock_guard lock(mailbox_->mutex);
    mailbox_->list = nullptr;
}

void DriveList::showPopup() {
    addListed();
    QComboBox::showPopup();
}

void DriveList::addListed() {
    // Runs at construction and on each popup. A root still being probed, or already ready, is not
    // asked again; one that answered not ready or timed out is probed again at the next popup.
    for (const Drive& d : Lister() ? Lister()() : AvailableDrives()) {
        addDrive(d.root, d.label);
        const QString root = paths::Normal(d.root);
        if (!probing_.contains(root) && !ready_.contains(root))
            probe(root);
    }
}

void DriveList::probe(const QString& root) {
    probing_.append(root);
    // The thread's copy of the shared pointer keeps the mailbox alive after the widget is gone.
    std::shared_ptr<Mailbox> mailbox = mailbox_;
    QThread* thread = QThread::create([mailbox, root] {
        const DriveState state = ProbeDrive(root);
        std::lock_guard lock(mailbox->mutex);
        if (DriveList* list = mailbox->list)
            QMetaObject::invokeMethod(
                list, [list, root, state] { list->probed(root, state); }, Qt::QueuedConnection);
    });
    // The thread deletes itself once it finishes.
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
    QTimer::singleShot(kProbeTimeoutMs, this, [this, root] {
        // Notes only a root that is still being probed; a late answer still reaches probed and
        // replaces the note.
        if (probing_.removeAll(root) > 0)
            setNote(root, tr("not responding"));
    });
}

void DriveList::probed(const QString& root, const DriveState& state) {
    probing_.removeAll(root);
    if (state.ready) {
        ready_.append(root);
        // An empty label leaves the bare root, which also clears an earlier "(not responding)".
        setNote(root, state.label.isEmpty() ? QString() : QStringLiteral("[%1]").arg(state.label));
    } else {
        setNote(root, tr("not ready"));
    }
}

void DriveList::setNote(const QString& root, const QString& note) {
    const int index = indexOf(root);
    if (index < 0)
        return;
    QString text = QDir::toNativeSeparators(root);
    // Notes that start with "[" are shown as they are, others in parentheses: "not ready" on
    // "/media/usb" gives "/media/usb (not ready)". Either way the text replaces the label that
    // addDrive put in.
    if (!note.isEmpty())
        text += QLatin1Char(' ') + (note.startsWith(QLatin1Char('[')) ? note : QStringLiteral("(%1)").arg(note));
    setItemText(index, text);
}

QString DriveList::drive() const { return QDir::toNativeSeparators(current_); }

void DriveList::setDrive(const QString& root) {
    // Adding first lets indexOf find the item, so setCurrentIndex gets a real row.
    addDrive(root);
    current_ = paths::Normal(root);
    setCurrentIndex(indexOf(current_));
}

void DriveList::addDrive(const QString& root, const QString& label) {
    const QString normal = paths::Normal(root);
    if (indexOf(normal) >= 0)
        return;
    QString text = QDir::toNativeSeparators(normal);
    if (!label.isEmpty())
        text += QStringLiteral(" [%1]").arg(label);
    addItem(text, normal);
}

QString DriveList::driveOf(const QString& path) const {
    const QString normal = paths::Normal(path);
    QString best;
    for (int i = 0; i < count(); ++i) {
        const QString root = itemData(i).toString();
        // The longest matching root wins: "/media/usb/a" lies under both "/" and "/media/usb", and
        // gives "/media/usb"; best stays empty when no root matches.
        if (root.size() > best.size() && paths::IsUnder(normal, root))
            best = root;
    }
    return QDir::toNativeSeparators(best);
}

int DriveList::indexOf(const QString& root) const {
    for (int i = 0; i < count(); ++i) {
        // Uses paths::Same, so the comparison follows the platform's case rule for file names.
        if (paths::Same(root, itemData(i).toString()))
            return i;
    }
    return -1;
}

} // namespace arkvel::chooser
