// The lists read their folder on a thread of their own. A slow reader (a
// wrapper around the system's that pauses before every small batch) shows
// the lists filling while the window goes on answering.

#include "chooser/drive_list.h"
#include "chooser/file_list.h"
#include "chooser/folder_chooser.h"
#include "chooser/folder_list.h"
#include "chooser/folder_reader.h"
#include "core/errors.h"
#include "tests/gui_support/gestures.h"
#include "tests/support/folders.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace arkvel::chooser;
using arkvel::testing::FileNames;
using arkvel::testing::ProcessEventsUntil;
using arkvel::testing::ScopedCurrentFolder;
using arkvel::testing::TempFolder;
using arkvel::testing::WaitForLists;

namespace {

// Upper bound in milliseconds for every wait in these tests, as the chrono conversion in the
// selection test shows; it is long enough to fail only when a read hangs, not to pace one.
constexpr int kBound = 20000;

// Hands the system's entries out a few at a time, pausing before each batch
// as a slow network share would; folders named in failLate fail to open
// only after a pause longer than the lists wait.
class SlowSource : public FolderSource {
public:
    // Wraps the system's own source, so the entries are real and only their timing and the late
    // failures differ.
    SlowSource(int batchSize, int pauseMs, QStringList failLate)
        : inner_(MakeSystemFolderSource()), batchSize_(batchSize), pauseMs_(pauseMs), failLate_(std::move(failLate)) {}

    bool open(const QString& folder) override {
        // The list holds paths built with '/', so the folder is turned to that form before the
        // lookup; a native path with backslashes would otherwise never match and would open
        // normally.
        if (failLate_.contains(QDir::fromNativeSeparators(folder))) {
            // The failure comes only after this sleep, so setPath has already accepted the folder
            // and the refusal has to come back from the reading thread.
            QThread::msleep(200);
            return false;
        }
        return inner_->open(folder);
    }

    // Refills pending_ from the inner source whenever it runs dry and hands out entries from its
    // back. Within each inner batch the order is reversed, so a list that kept arrival order would
    // not match QDir's sorted order.
    bool next(std::vector<FolderEntry>& batch) override {
        batch.clear();
        // The loop stops at batchSize_ entries or when the inner source has no more, so the last
        // batch may be short.
        while (int(batch.size()) < batchSize_) {
            if (pending_.empty() && !inner_->next(pending_))
                break;
            batch.push_back(std::move(pending_.back()));
            pending_.pop_back();
        }
        // An empty batch means the inner source is exhausted; returning false ends the read
        // without a final pause.
        if (batch.empty())
            return false;
        // With the defaults of 20 entries and 10 ms, big's 600 files and 200 folders make 40
        // batches, about 400 ms in all.
        QThread::msleep(ulong(pauseMs_));
        return true;
    }

private:
    std::unique_ptr<FolderSource> inner_;
    std::vector<FolderEntry> pending_;
    int batchSize_;
    int pauseMs_;
    QStringList failLate_;
};

// The lists report paths in native form, so expectations built with at() pass through here before
// they are compared.
QString Native(const QString& path) { return QDir::toNativeSeparators(path); }

// Two folders with many files and subfolders whose names sort differently
// with and without regard to case.
class ListReadingTest : public ::testing::Test {
protected:
    // canonicalPath resolves links in the temporary path, so the paths the lists report compare
    // equal to those built with at().
    void SetUp() override {
        base_ = QDir(tmp_.path()).canonicalPath();
        for (const char* dir : {"big", "small", "small/Inner", "broken"})
            ASSERT_TRUE(QDir(base_).mkpath(QString::fromLatin1(dir)));
        const QStringList stems{"alpha", "Beta", "gamma", "Delta", "\xc3\xa9t\xc3\xa9", "Zulu", "x"};
        // Of the 600 files, those with i % 4 == 0 end in .qzm, giving 150; those with i % 3 == 0
        // also get a folder, giving 200. The index in each name keeps every name unique although
        // the seven stems repeat.
        for (int i = 0; i < 600; ++i) {
            const QString& stem = stems.at(i % stems.size());
            touch(QStringLiteral("big/%1 %2.%3").arg(stem).arg(i).arg(i % 4 == 0 ? "qzm" : "txt"));
            if (i % 3 == 0) {
                ASSERT_TRUE(QDir(base_).mkpath(QStringLiteral("big/%1 dir %2").arg(stem).arg(i)));
            }
        }
        touch(QStringLiteral("small/one.txt"));
        // Emplaced only after big and its contents exist, so the tests run with big as the current
        // folder.
        inBig_.emplace(std::filesystem::path(at("big").toStdU16String()));
    }

    // Going back to the system reader first, then waiting, keeps any read still running in a test
    // from outliving the temporary folder.
    void TearDown() override {
        SetFolderSourceMaker({});
        WaitForLists(kBound);
    }

    // The lambda copies its arguments because it outlives this call, and it builds a fresh
    // SlowSource for each read, so no two reads share pending_.
    static void readSlowly(int batchSize = 20, int pauseMs = 10, const QStringList& failLate = {}) {
        SetFolderSourceMaker([=] { return std::make_unique<SlowSource>(batchSize, pauseMs, failLate); });
    }

    // Joins with '/' whatever the platform; Native converts it where the lists' form is needed.
    QString at(const QString& rel) const { return base_ + QLatin1Char('/') + rel; }

    // Opening for writing creates an empty file. A failed ASSERT here ends only touch, not SetUp,
    // so the test still runs and fails on its counts instead.
    void touch(const QString& rel) const {
        QFile f(at(rel));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }

    // Leaves out the chain rows above the opened folder and keeps the model's order, so the result
    // is the subfolders as shown.
    static QStringList subfolders(const FolderList& list) {
        QStringList out;
        for (int row = 0; row < list.model()->rowCount(); ++row) {
            const QModelIndex index = list.model()->index(row, 0);
            if (!index.data(FolderModel::IsChainRole).toBool())
                out << index.data().toString();
        }
        return out;
    }

    // Members are built in declaration order and destroyed in reverse, so inBig_ leaves big before
    // tmp_ removes the folders.
    TempFolder tmp_{"arkvel-lists"};
    QString base_;
    std::optional<ScopedCurrentFolder> inBig_;
};

// Watches the event loop while a list fills: how often a 5 ms timer got
// through, and how many rows the list showed at each tick. A slow read
// lasts about 400 ms: a loop that answers gets dozens of ticks, or a few
// where timers are coarse and the machine busy (wine: 15 ms, and 9 ticks
// seen at load); one that froze gets one at most.
constexpr int kTicksOfALiveLoop = 5;

// The timer ticks only while something spins the event loop, here the waits that follow its
// creation. A frozen loop gives no ticks and no counts from the middle of the read.
struct LoopWatch {
    explicit LoopWatch(const QAbstractItemModel* model) {
        timer.setInterval(5);
        // The lambda holds this, so a LoopWatch must stay where it was built; the connection ends
        // with the timer member.
        QObject::connect(&timer, &QTimer::timeout, [this, model] {
            ++ticks;
            counts << model->rowCount();
        });
        timer.start();
    }
    QTimer timer;
    int ticks = 0;
    QList<int> counts;
};

TEST_F(ListReadingTest, FileListFillsWhileTheWindowAnswersAndEndsLikeTheSynchronousRead) {
    // "*" should list all 600 files and "*.qzm" the 150 with i % 4 == 0; both are read slowly and
    // then compared with a full-speed read.
    for (const char* pattern : {"*", "*.qzm"}) {
        SCOPED_TRACE(pattern);
        readSlowly();
        FileList list(QString::fromLatin1(pattern), QAbstractItemView::ExtendedSelection);
        list.show();
        ASSERT_TRUE(list.setPath(at("big")));
        // setPath returns before the read is done; the rows arrive later from the reading thread.
        ASSERT_TRUE(list.isReading());
        LoopWatch watch(list.model());
        ASSERT_TRUE(list.waitForRead(kBound));

        // The loop ran throughout, and the list was seen part filled.
        EXPECT_GE(watch.ticks, kTicksOfALiveLoop);
        // A count strictly between zero and the final one proves rows appeared in several steps
        // and not all at the end.
        EXPECT_TRUE(
            std::any_of(watch.counts.begin(), watch.counts.end(), [&](int n) { return n > 0 && n < list.count(); }));
        // From here on reads run at the system's speed, so the second list is the reference.
        SetFolderSourceMaker({});
        // The same folder read at full speed lists the same names.
        FileList again(QString::fromLatin1(pattern), QAbstractItemView::ExtendedSelection);
        ASSERT_TRUE(again.setPath(at("big")));
        ASSERT_TRUE(again.waitForRead(kBound));
        EXPECT_EQ(FileNames(list), FileNames(again));
        EXPECT_EQ(list.count(), QString::fromLatin1(pattern) == QLatin1String("*") ? 600 : 150);
    }
}

TEST_F(ListReadingTest, FolderListFillsInTheBackgroundInQDirsOrder) {
    readSlowly();
    FolderList list;
    list.show();
    ASSERT_TRUE(list.setPath(at("big")));
    // The chain is there at once, the subfolders come.
    EXPECT_EQ(list.path(), Native(at("big")));
    ASSERT_TRUE(list.isReading());
    LoopWatch watch(list.model());
    ASSERT_TRUE(list.waitForRead(kBound));
    EXPECT_GE(watch.ticks, kTicksOfALiveLoop);
    // QDir sorted by name with case ignored is the order the list must end in, although SlowSource
    // reverses entries within batches.
    const QStringList expected =
        QDir(at("big")).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    // 200 folders, one for each i with i % 3 == 0 below 600.
    ASSERT_EQ(expected.size(), 200);
    EXPECT_EQ(subfolders(list), expected);
    // The current folder stays the highlighted row while the list fills.
    EXPECT_EQ(list.currentIndex().data(FolderModel::PathRole).toString(), at("big"));
}

TEST_F(ListReadingTest, TheNewestFolderWins) {
    readSlowly();
    FileList files(QStringLiteral("*"), QAbstractItemView::ExtendedSelection);
    FolderList folders;
    // Both lists start a slow read of big, which takes about 400 ms.
    ASSERT_TRUE(files.setPath(at("big")));
    ASSERT_TRUE(folders.setPath(at("big")));
    ASSERT_TRUE(files.isReading());
    // Opened again before the first read is through.
    ASSERT_TRUE(files.setPath(at("small")));
    ASSERT_TRUE(folders.setPath(at("small")));
    // Nothing of the first folder may show up afterwards.
    QStringList seen;
    // Connected after the switch: every reset from here on must show only small's file. If no
    // reset happens, the loop at the end checks nothing.
    QObject::connect(files.model(), &QAbstractItemModel::modelReset, [&] { seen << FileNames(files); });
    ASSERT_TRUE(WaitForLists(kBound));
    EXPECT_EQ(files.path(), Native(at("small")));
    EXPECT_EQ(FileNames(files), QStringList{"one.txt"});
    EXPECT_EQ(folders.path(), Native(at("small")));
    EXPECT_EQ(subfolders(folders), QStringList{"Inner"});
    // A single name of big's in any reset would show that a stale read reached the model.
    for (const QString& name : seen)
        EXPECT_EQ(name, QStringLiteral("one.txt"));
}

TEST_F(ListReadingTest, SelectionMadeWhileFillingIsKeptAndACheckWaitsForTheWholeList) {
    readSlowly();
    FolderList folders;
    FileList files(QStringLiteral("*"), QAbstractItemView::ExtendedSelection);
    ASSERT_TRUE(folders.setPath(at("big")));
    ASSERT_TRUE(files.setPath(at("big")));
    // The folder list is read to the end first, so only the file list is still filling when the
    // pick is made.
    ASSERT_TRUE(folders.waitForRead(kBound));
    // Pick a file from the part already listed.
    ProcessEventsUntil([&] { return files.count() > 0; }, std::chrono::milliseconds(kBound));
    // With about 400 ms of reading there should be time to pick before the end; if not, the test
    // cannot check what it is meant to.
    ASSERT_TRUE(files.isReading()) << "read finished before a part could be chosen";
    const QString picked = files.name(0);
    files.selectionModel()->select(files.model()->index(0, 0), QItemSelectionModel::Select);

    // What a dialog's command does first: the check waits for the rest.
    EXPECT_NO_THROW(CheckChosen(&folders, &files, Waiting::ForTheList(std::chrono::seconds(1))));
    EXPECT_FALSE(files.isReading());
    EXPECT_EQ(files.count(), 600);
    // The row chosen while filling is still the only selection after the other 599 files arrived.
    EXPECT_EQ(files.selectedNames(), QStringList{picked});
}

// A dialog's drive, folder and file lists chained by a chooser, which
// keeps what it would tell the user.
struct ChainedLists {
    // The layout makes the three lists children of the dialog, so the dialog's destruction deletes
    // them.
    ChainedLists() {
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(drives);
        layout->addWidget(folders);
        layout->addWidget(files);
    }
    QWidget dialog;
    DriveList* drives = new DriveList(&dialog);
    FolderList* folders = new FolderList(&dialog);
    FileList* files = new FileList(QStringLiteral("*"), QAbstractItemView::SingleSelection, &dialog);
    QStringList messages;
    // Declared last, so the lists it chains already exist when it is built and it is destroyed
    // before the dialog deletes them. Every text meant for the user lands in messages.
    FolderChooser chooser{drives, folders, files, [this](const QString& text) { messages << text; }};
};

TEST_F(ListReadingTest, AFolderThatFailsLateIsNamedAndTheListsGoBack) {
    // Batches of 1000 with no pause make ordinary reads quick; only opening broken is slow, taking
    // 200 ms before it fails.
    readSlowly(1000, 0, {at("broken")});
    // The chooser starts in the current folder, so base_ is where the lists must return to after
    // the failure.
    ASSERT_TRUE(QDir::setCurrent(base_));
    ChainedLists lists;
    ASSERT_TRUE(WaitForLists(kBound));

    // The list takes the folder at first: it has not answered yet.
    ASSERT_TRUE(lists.folders->setPath(at("broken")));
    ASSERT_TRUE(WaitForLists(kBound));
    // A single message names the folder in native form.
    EXPECT_EQ(lists.messages, QStringList{QStringLiteral("The folder %1 cannot be read.").arg(Native(at("broken")))});
    EXPECT_EQ(lists.folders->path(), Native(base_));
    EXPECT_EQ(lists.files->path(), Native(base_));
    // The folder list shows base_'s contents again, broken among them, since only opening it
    // failed.
    EXPECT_EQ(subfolders(*lists.folders), (QStringList{"big", "broken", "small"}));
}

TEST_F(ListReadingTest, ADriveThatFailsLateIsNamedAsADriveAndTheListsGoBack) {
    // This folder is never created; SlowSource refuses it before asking the system, after its
    // pause.
    const QString gone = at("no-medium");
    readSlowly(1000, 0, {gone});
    ASSERT_TRUE(QDir::setCurrent(base_));
    ChainedLists lists;
    ASSERT_TRUE(WaitForLists(kBound));
    const QString home = lists.drives->drive();
    lists.drives->addDrive(gone);

    // The drive list holds paths with '/', so the lookup uses that form.
    const int row = lists.drives->findData(QDir::fromNativeSeparators(gone));
    ASSERT_GE(row, 0);
    lists.drives->setCurrentIndex(row);
    // Emitting activated acts as the user picking the row; setCurrentIndex only moves the
    // selection.
    emit lists.drives->activated(row);
    ASSERT_TRUE(WaitForLists(kBound));
    EXPECT_EQ(lists.messages, QStringList{QStringLiteral("The drive %1 cannot be read.").arg(Native(gone))});
    // After the failure the drive list is back on the drive it started with, and the message names
    // a drive, not a folder.
    EXPECT_EQ(lists.drives->drive(), home);
    EXPECT_EQ(lists.folders->path(), Native(base_));
    EXPECT_EQ(lists.files->path(), Native(base_));
}

#ifndef Q_OS_WIN
// Two names that look alike once decoded: one is not valid UTF-8.
class UnusableNameTest : public ListReadingTest {
protected:
    // Adds to small two files and two folders, each pair made of one name that is not valid UTF-8
    // and one valid name that looks like it once decoded. Raw bytes go through fopen and mkdir
    // because a QString path could not express them.
    void SetUp() override {
        ListReadingTest::SetUp();
        const QByteArray folder = QFile::encodeName(at("small"));
        for (const char* name : {"/a\xff.txt", "/a\xef\xbf\xbd.txt", "/d\xe9j\xe0", "/d\xef\xbf\xbdj\xef\xbf\xbd"}) {
            const QByteArray path = folder + name;
            // Names ending in .txt become empty files, the others folders; small then holds three
            // files with one.txt.
            if (path.endsWith(".txt")) {
                FILE* f = std::fopen(path.constData(), "w");
                ASSERT_NE(f, nullptr);
                std::fclose(f);
            } else {
                ASSERT_EQ(::mkdir(path.constData(), 0755), 0);
            }
        }
    }
};

TEST_F(UnusableNameTest, FilesAreListedMarkedAndRefusedByName) {
    FolderList folders;
    FileList files(QStringLiteral("*"), QAbstractItemView::ExtendedSelection);
    ASSERT_TRUE(folders.setPath(at("small")));
    ASSERT_TRUE(files.setPath(at("small")));
    ASSERT_TRUE(WaitForLists(kBound));
    ASSERT_EQ(files.count(), 3);

    int bad = -1;
    int good = -1;
    for (int i = 0; i < files.count(); ++i) {
        const QModelIndex index = files.model()->index(i, 0);
        // The invalid name shows with its bad byte escaped, while unusableName gives back the
        // bytes on disk and the icon and tooltip mark the row.
        if (index.data().toString() == QLatin1String("a\\xFF.txt")) {
            bad = i;
            EXPECT_EQ(files.unusableName(i), QByteArray("a\xff.txt"));
            EXPECT_FALSE(index.data(Qt::DecorationRole).value<QIcon>().isNull());
            EXPECT_FALSE(index.data(Qt::ToolTipRole).toString().isEmpty());
        } else if (index.data().toString() == QString::fromUtf8("a\xef\xbf\xbd.txt")) {
            good = i;
            EXPECT_TRUE(files.unusableName(i).isEmpty());
        }
    }
    ASSERT_GE(bad, 0);
    ASSERT_GE(good, 0);

    // Selecting only the valid name passes the check.
    files.selectionModel()->select(files.model()->index(good, 0), QItemSelectionModel::Select);
    EXPECT_NO_THROW(CheckChosen(&folders, &files));
    // Extended selection adds the marked row to the first, and one unusable name is enough for the
    // check to throw.
    files.selectionModel()->select(files.model()->index(bad, 0), QItemSelectionModel::Select);
    const QString expected =
        QStringLiteral("The name a\\xFF.txt is not valid text, so it cannot be used. Please rename it.");
    try {
        CheckChosen(&folders, &files);
        // Reached only if CheckChosen returned without throwing.
        ADD_FAILURE() << "no error";
    } catch (const arkvel::ActionError& error) {
        EXPECT_EQ(QString::fromStdString(error.what()), expected);
    }
}

TEST_F(UnusableNameTest, FolderIsListedMarkedAndOpeningItIsRefusedByName) {
    FolderList folders;
    ASSERT_TRUE(folders.setPath(at("small")));
    ASSERT_TRUE(folders.waitForRead(kBound));
    // The look-alike with a valid name first, then the marked one.
    EXPECT_EQ(subfolders(folders),
              (QStringList{QString::fromUtf8("d\xef\xbf\xbdj\xef\xbf\xbd"), QStringLiteral("d\\xE9j\\xE0"), "Inner"}));
    // Activating the marked folder must emit openRefused with its full path and no pathChanged.
    QSignalSpy refused(&folders, &FolderList::openRefused);
    QSignalSpy changed(&folders, &FolderList::pathChanged);
    int row = -1;
    for (int r = 0; r < folders.model()->rowCount(); ++r) {
        if (folders.model()->index(r, 0).data().toString() == QLatin1String("d\\xE9j\\xE0"))
            row = r;
    }
    ASSERT_GE(row, 0);
    emit folders.activated(folders.model()->index(row, 0));
    ASSERT_EQ(refused.count(), 1);
    // The refused path joins small's native path and the escaped name with the native separator.
    EXPECT_EQ(refused.at(0).at(0).toString(), Native(at("small")) + QDir::separator() + QStringLiteral("d\\xE9j\\xE0"));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(folders.path(), Native(at("small")));
}

TEST_F(UnusableNameTest, StartingInsideSuchAFolderStartsAboveIt) {
    // Built from raw bytes so the shell-level current folder is one whose name cannot be decoded.
    const QByteArray inside = QFile::encodeName(at("small")) + "/d\xe9j\xe0";
    ASSERT_EQ(::chdir(inside.constData()), 0);
    // UsableCurrentFolder climbs to the nearest folder with a usable name, here small.
    EXPECT_EQ(UsableCurrentFolder(), at("small"));
    QWidget dialog;
    auto* drives = new DriveList(&dialog);
    auto* folders = new FolderList(&dialog);
    auto* files = new FileList(QStringLiteral("*"), QAbstractItemView::SingleSelection, &dialog);
    QStringList messages;
    FolderChooser chooser(drives, folders, files, [&](const QString& text) { messages << text; });
    ASSERT_TRUE(WaitForLists(kBound));
    // Not the look-alike sibling.
    EXPECT_EQ(folders->path(), Native(at("small")));
    EXPECT_EQ(files->path(), Native(at("small")));
    // Starting above such a folder is quiet: no message reaches the user.
    EXPECT_TRUE(messages.isEmpty());
}

struct EscapeCase {
    const char* name;
    QByteArray bytes;
    const char* shown;
};

// Gives gtest a readable name for each case in failure output.
void PrintTo(const EscapeCase& c, std::ostream* out) { *out << c.name; }

class EscapeTest : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(EscapeTest, EscapesWhatIsNotUtf8) {
    // Bytes that do not form valid UTF-8 come out as a backslash, x and two uppercase hex digits
    // each, while valid sequences pass through unchanged, as the cases below set out.
    EXPECT_EQ(EscapedName(GetParam().bytes), QString::fromUtf8(GetParam().shown));
}

INSTANTIATE_TEST_SUITE_P(Names, EscapeTest,
                         ::testing::Values(EscapeCase{"Plain", "a.txt", "a.txt"},
                                           EscapeCase{"Utf8", "\xc3\xa4.txt", "\xc3\xa4.txt"},
                                           EscapeCase{"Latin1", "d\xe9j\xe0", "d\\xE9j\\xE0"},
                                           EscapeCase{"LoneFF", "a\xff.txt", "a\\xFF.txt"},
                                           EscapeCase{"Overlong", "\xc0\xaf", "\\xC0\\xAF"},
                                           EscapeCase{"Surrogate", "\xed\xa0\x80", "\\xED\\xA0\\x80"},
                                           EscapeCase{"CutShort", "ab\xe2\x82", "ab\\xE2\\x82"},
                                           EscapeCase{"FourBytes", "\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct MountCase {
    const char* name;
    const char* mountPoint;
    const char* type;
    bool browsable;
};

// Prints the case as its type and mount point in failure output.
void PrintTo(const MountCase& c, std::ostream* out) { *out << c.type << " on " << c.mountPoint; }

class MountTest : public ::testing::TestWithParam<MountCase> {};

// The decision rests on the mount point and the file system type together, as the cases show: the
// same type can be browsable in one place and left out in another.
TEST_P(MountTest, ListsMediaAndLeavesOutTheSystem) {
    EXPECT_EQ(IsBrowsableMount(QString::fromLatin1(GetParam().mountPoint), QString::fromLatin1(GetParam().type)),
              GetParam().browsable);
}

// Removable media and network shares are listed; pseudo and memory file systems are left out
// wherever they are mounted, and so are the root, bind mounts of single files, /media itself and
// paths that only begin like it.
INSTANTIATE_TEST_SUITE_P(Mounts, MountTest,
                         ::testing::Values(MountCase{"UsbStick", "/media/u/usb", "vfat", true},
                                           MountCase{"RunMediaDisk", "/run/media/u/disk", "ext4", true},
                                           MountCase{"NetworkShare", "/mnt/share", "cifs", true},
                                           // A folder bound into /mnt holds user files like any other.
                                           MountCase{"BindMountUnderMnt", "/mnt/data", "ext4", true},
                                           MountCase{"TmpfsUnderMnt", "/mnt/x", "tmpfs", false},
                                           MountCase{"ProcUnderMedia", "/media/proc", "proc", false},
                                           MountCase{"SysfsUnderMnt", "/mnt/sys", "sysfs", false},
                                           MountCase{"OverlayUnderMnt", "/mnt/overlay", "overlay", false},
                                           MountCase{"Proc", "/proc", "proc", false},
                                           MountCase{"Sysfs", "/sys", "sysfs", false},
                                           MountCase{"ContainerRoot", "/", "overlay", false},
                                           // A container's bind mounts of single files.
                                           MountCase{"BindMountOfAFile", "/etc/hosts", "ext4", false},
                                           MountCase{"MediaItself", "/media/", "ext4", false},
                                           MountCase{"NameOnlyLooksLikeMedia", "/mediafiles/x", "ext4", false}),
                         [](const auto& info) { return std::string(info.param.name); });
#endif

// What keyboard and screen-reader users rely on.
TEST_F(ListReadingTest, FolderInUseStandsApartAndBackspaceGoesUp) {
    // The dialog lays out one folder list, opened on small and read to the end before it is shown.
    QWidget dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* folders = new FolderList(&dialog);
    layout->addWidget(folders);
    ASSERT_TRUE(folders->setPath(at("small")));
    ASSERT_TRUE(folders->waitForRead(kBound));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));

    // The opened folder alone is bold.
    QAbstractItemModel* model = folders->model();
    // The opened folder's row is the list's current index; -1 makes an empty list fail the assert
    // below.
    const int current = model->rowCount() > 0 ? folders->currentIndex().row() : -1;
    ASSERT_GE(current, 0);
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        EXPECT_EQ(index.data(FolderModel::IsCurrentRole).toBool(), row == current) << row;
        EXPECT_EQ(index.data(Qt::FontRole).value<QFont>().bold(), row == current) << row;
    }
    // The row after the opened folder is its first subfolder, here Inner; the click needs it.
    ASSERT_GT(model->rowCount(), current + 1) << "the folder needs a subfolder";

    // A single click only highlights: the opened folder keeps the chosen
    // look, the clicked row gets a lighter one, and the rest none.
    const QModelIndex clicked = model->index(current + 1, 0);
    const QRect clickedRect = folders->visualRect(clicked);
    QTest::mouseClick(folders->viewport(), Qt::LeftButton, {}, clickedRect.center());
    EXPECT_EQ(folders->path(), Native(at("small"))) << "a click opens nothing";
    // Grabbed after the click, so the picture shows both the opened folder's look and the clicked
    // row's.
    const QImage picture = folders->viewport()->grab().toImage();
    const auto colourAt = [&](int row) {
        const QRect rect = folders->visualRect(model->index(row, 0));
        // Samples near the right edge of the row, in its vertical middle, away from the text and
        // icon on the left.
        return picture.pixelColor(rect.right() - 4, rect.center().y());
    };
    // The style draws the chosen look its own way (the palette's highlight,
    // or a themed fill on Windows), so the rows are told apart by colour:
    // the opened folder, the clicked row and the rest each look different.
    const QColor base = folders->palette().color(QPalette::Base);
    const QColor chosen = colourAt(current);
    const QColor light = colourAt(current + 1);
    EXPECT_NE(chosen.rgb(), base.rgb()) << chosen.name().toStdString();
    EXPECT_NE(light.rgb(), base.rgb()) << light.name().toStdString();
    EXPECT_NE(light.rgb(), chosen.rgb()) << light.name().toStdString();
    // Rows above the opened folder are chain rows and must show no fill.
    if (current > 0) {
        EXPECT_EQ(colourAt(current - 1).rgb(), base.rgb());
    }

    // Both the tooltip and the accessible description carry the opened folder's native path.
    EXPECT_EQ(folders->toolTip(), Native(at("small")));
    EXPECT_TRUE(folders->accessibleDescription().contains(Native(at("small"))));

    folders->setFocus();
    // Backspace opens the parent folder, which starts a new read, hence the wait.
    QTest::keyClick(folders, Qt::Key_Backspace);
    ASSERT_TRUE(folders->waitForRead(kBound));
    EXPECT_EQ(folders->path(), Native(base_));
    EXPECT_EQ(folders->toolTip(), Native(base_));
}

TEST_F(ListReadingTest, FileListShowsWhereTheKeyboardIs) {
    QWidget dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* field = new QLineEdit(&dialog);
    layout->addWidget(field);
    // Two file lists, one allowing several names and one a single name, to show that both behave
    // alike on focus.
    auto* several = new FileList(QStringLiteral("*"), QAbstractItemView::ExtendedSelection, &dialog);
    auto* one = new FileList(QStringLiteral("*"), QAbstractItemView::SingleSelection, &dialog);
    layout->addWidget(several);
    layout->addWidget(one);
    ASSERT_TRUE(several->setPath(at("small")));
    ASSERT_TRUE(one->setPath(at("small")));
    ASSERT_TRUE(WaitForLists(kBound));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));

    field->setFocus();
    // Neither list has a current row before it gets focus.
    ASSERT_FALSE(several->currentIndex().isValid());
    ASSERT_FALSE(one->currentIndex().isValid());
    // Tab from the field moves focus to the first list, which then gets a current row but no
    // selection.
    QTest::keyClick(field, Qt::Key_Tab);
    ASSERT_TRUE(several->hasFocus());
    EXPECT_TRUE(several->currentIndex().isValid());
    // Focus alone chooses nothing.
    EXPECT_TRUE(several->selectedNames().isEmpty());
    // The second Tab moves on to the single-selection list, with the same result.
    QTest::keyClick(several, Qt::Key_Tab);
    ASSERT_TRUE(one->hasFocus());
    EXPECT_TRUE(one->currentIndex().isValid());
    EXPECT_TRUE(one->selectedName().isEmpty());
}

} // namespace
