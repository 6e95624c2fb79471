/*
 * Exercises the chooser's drive, folder and file lists against a small tree made afresh in a
 * temporary folder that is also the process's current folder. makeDialog wires a DriveList, a
 * FolderList and a FileList into a FolderChooser, which reports problems through a callback that
 * appends to messages. The lists read in the background, so every step that moves a list is
 * followed by settle() or waitForRead() before anything is checked. Most tests also check that
 * opening folders and drives never moves the process's current folder. Free functions such as
 * MatchesPattern, driveOf and AvailableDrives are tested on their own, without a dialog.
 */
#include "chooser/drive_list.h"
#include "chooser/file_list.h"
#include "chooser/folder_chooser.h"
#include "chooser/folder_list.h"
#include "chooser/folder_reader.h"
#include "tests/gui_support/gestures.h"
#include "tests/support/folders.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace arkvel::chooser;
using arkvel::testing::ClickFile;
using arkvel::testing::FileNames;
using arkvel::testing::OpenFolder;
using arkvel::testing::ScopedCurrentFolder;
using arkvel::testing::SelectFiles;
using arkvel::testing::TempFolder;
using arkvel::testing::WaitForLists;

// Declared at global scope, beside QString, so gtest finds it and prints failed comparisons as
// quoted text.
void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

// Table rows print as their name in test listings.
template <typename Case>
auto operator<<(std::ostream& out, const Case& row) -> decltype(row.name, out) {
    // The decltype return type makes this overload exist only for types with a name member, so
    // table cases without their own PrintTo print by that name.
    return out << row.name;
}

// The lists report paths with native separators, so every expected path is turned the same way
// before it is compared.
QString Native(const QString& path) { return QDir::toNativeSeparators(path); }

// A fixture tree in a temporary folder that is also the process's current
// folder for the test:
//   work/         current folder: b.txt A.txt c.TXT .hidden, Sub/, .git/, Empty/
//   work/Sub/     x.qzm Y.QZM z.qzmx notes.txt
//   work/Empty/   nothing
//   other/        a second drive: one.txt, Inner/
class ChooserTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Links are resolved so that base_ matches the paths the lists and QDir::currentPath
        // report once work/ is made current.
        base_ = QDir(tmp_.path()).canonicalPath();
        for (const char* dir : {"work", "work/Sub", "work/.git", "work/Empty", "other", "other/Inner"})
            ASSERT_TRUE(QDir(base_).mkpath(QString::fromLatin1(dir)));
        // .hidden and .git test that hidden entries are left out; the mixed case of A.txt, b.txt
        // and c.TXT tests case-insensitive name order.
        for (const char* file : {"work/b.txt", "work/A.txt", "work/c.TXT", "work/.hidden", "work/Sub/x.qzm",
                                 "work/Sub/Y.QZM", "work/Sub/z.qzmx", "work/Sub/notes.txt", "other/one.txt"})
            touch(QString::fromLatin1(file));
        // Held in an optional so it is made here, after work/ exists, rather than when the fixture
        // is built.
        inWork_.emplace(std::filesystem::path(at("work").toStdU16String()));
    }

    QString at(const QString& rel) const { return base_ + QLatin1Char('/') + rel; }

    void touch(const QString& rel) const {
        QFile f(at(rel));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }

    // A dialog's three lists, laid out and shown so that clicks land.
    void makeDialog(const QString& pattern = QStringLiteral("*"),
                    QAbstractItemView::SelectionMode mode = QAbstractItemView::ExtendedSelection) {
        // Every list is a child of dialog_, so the raw pointers below stay valid only while
        // dialog_ lives.
        dialog_ = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(dialog_.get());
        drives = new DriveList(dialog_.get());
        folders = new FolderList(dialog_.get());
        files = new FileList(pattern, mode, dialog_.get());
        layout->addWidget(drives);
        layout->addWidget(folders);
        layout->addWidget(files);
        // Tall enough that each list shows its rows, so that clicks aimed at a row land on it.
        dialog_->resize(400, 700);
        // Every message the chooser reports is kept in messages, which tests compare whole.
        chooser =
            std::make_unique<FolderChooser>(drives, folders, files, [this](const QString& text) { messages << text; });
        dialog_->show();
        // Clicks and key presses are sent only after the window is on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog_.get()));
        settle();
    }

    // Lists read in the background; a small folder is done within moments.
    static void settle() { ASSERT_TRUE(WaitForLists(10000)); }

    // Searches chain rows and subfolders alike by their shown text, so "work" finds its chain row;
    // -1 means no row has that text.
    int folderRow(const QString& display) const {
        for (int row = 0; row < folders->model()->rowCount(); ++row) {
            if (folders->model()->index(row, 0).data().toString() == display)
                return row;
        }
        return -1;
    }

    void enterFolder(const QString& display) {
        const int row = folderRow(display);
        ASSERT_GE(row, 0) << display.toStdString();
        // Making the row current and then pressing Return opens it as a user at the keyboard
        // would.
        folders->setCurrentIndex(folders->model()->index(row, 0));
        QTest::keyClick(folders, Qt::Key_Return);
        settle();
    }

    // Chooses the drive as a click in the drop-down does: the entry becomes
    // current, then the combo box reports it activated.
    void chooseDrive(const QString& root) {
        // Items keep their root with forward slashes as data, so the native root is turned back
        // before it is looked up.
        const int target = drives->findData(QDir::fromNativeSeparators(root));
        ASSERT_GE(target, 0) << root.toStdString();
        drives->setCurrentIndex(target);
        // Setting the index alone is not the user's choice; the activated signal is what the
        // chooser acts on, so it is emitted after the index is set.
        emit drives->activated(target);
        settle();
    }

    // The first row of the folder list: the root its chain starts at.
    QString shownRoot() const { return folders->model()->index(0, 0).data().toString(); }

    QStringList subfolderNames() const {
        QStringList names;
        for (int row = 0; row < folders->model()->rowCount(); ++row) {
            const QModelIndex index = folders->model()->index(row, 0);
            // Chain rows are the folders above and including the open one; only the other rows are
            // its subfolders.
            if (!index.data(FolderModel::IsChainRole).toBool())
                names << index.data().toString();
        }
        return names;
    }

    // Declared first, so it is destroyed last, after the current folder guard and the dialog that
    // look into it.
    TempFolder tmp_{"arkvel-chooser"};
    QString base_;
    std::optional<ScopedCurrentFolder> inWork_;
    std::unique_ptr<QWidget> dialog_;
    DriveList* drives = nullptr;
    FolderList* folders = nullptr;
    FileList* files = nullptr;
    // Declared after dialog_, so it is destroyed before the lists it was given.
    std::unique_ptr<FolderChooser> chooser;
    QStringList messages;
};

TEST_F(ChooserTest, StartsAtTheCurrentFolderWithNothingSelected) {
    makeDialog();
    EXPECT_EQ(folders->path(), Native(at("work")));
    EXPECT_EQ(files->path(), Native(at("work")));
    // The starting drive is a root that work/ lies under.
    EXPECT_TRUE(paths::IsUnder(at("work"), QDir::fromNativeSeparators(drives->drive())))
        << drives->drive().toStdString();
    EXPECT_EQ(shownRoot(), drives->drive());
    // .hidden is left out; A, b, c is name order with case ignored.
    EXPECT_EQ(FileNames(*files), (QStringList{"A.txt", "b.txt", "c.TXT"}));
    EXPECT_EQ(subfolderNames(), (QStringList{"Empty", "Sub"}));
    EXPECT_EQ(files->selectedName(), QString());
    EXPECT_TRUE(files->selectedNames().isEmpty());
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(ChooserTest, FolderListShowsTheChainThenTheSubfolders) {
    makeDialog();
    QAbstractItemModel* model = folders->model();
    // Chain: the drive's root, every folder down to work, each one deeper.
    const QStringList below = QDir::fromNativeSeparators(folders->path())
                                  .mid(QDir::fromNativeSeparators(shownRoot()).size())
                                  .split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const int chain = int(below.size()) + 1;
    ASSERT_EQ(model->rowCount(), chain + 2);
    EXPECT_EQ(shownRoot(), drives->drive());
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        EXPECT_EQ(index.data(FolderModel::IsChainRole).toBool(), row < chain) << row;
        // Chain rows are indented by their place in the chain; every subfolder sits one level
        // below the last chain row, at depth chain.
        EXPECT_EQ(index.data(FolderModel::DepthRole).toInt(), std::min(row, chain)) << row;
        if (row > 0 && row < chain) {
            EXPECT_EQ(index.data().toString(), below.at(row - 1)) << row;
        }
    }
    // The open folder, the last chain row, is the current one.
    EXPECT_EQ(folders->currentIndex().row(), chain - 1);
}

struct OpenCase {
    const char* name;
    bool byEnter;
};

class OpenFolderTest : public ChooserTest, public ::testing::WithParamInterface<OpenCase> {};

// Run once by double-click and once by Enter; both must act the same.
TEST_P(OpenFolderTest, OpeningMovesTheFileListAndNotTheProcess) {
    makeDialog(QStringLiteral("*.qzm"));
    QSignalSpy opened(folders, &FolderList::pathChanged);
    const auto open = [&](const QString& display) {
        if (GetParam().byEnter) {
            enterFolder(display);
        } else {
            OpenFolder(folders, display);
        }
    };

    open(QStringLiteral("Sub"));
    EXPECT_EQ(folders->path(), Native(at("work/Sub")));
    EXPECT_EQ(files->path(), Native(at("work/Sub")));
    // z.qzmx and notes.txt fail the pattern; Y.QZM matches with case ignored.
    EXPECT_EQ(FileNames(*files), (QStringList{"x.qzm", "Y.QZM"}));
    // One pathChanged per opened folder, carrying the native path.
    ASSERT_EQ(opened.count(), 1);
    EXPECT_EQ(opened.at(0).at(0).toString(), Native(at("work/Sub")));

    // Back up through the chain.
    open(QStringLiteral("work"));
    EXPECT_EQ(folders->path(), Native(at("work")));
    EXPECT_TRUE(FileNames(*files).isEmpty());
    EXPECT_EQ(subfolderNames(), (QStringList{"Empty", "Sub"}));

    // Opening folders moves the lists only; the process's current folder is left as it was.
    EXPECT_EQ(QDir::currentPath(), at("work"));
    EXPECT_TRUE(messages.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(ByMouseAndKeyboard, OpenFolderTest,
                         ::testing::Values(OpenCase{"DoubleClick", false}, OpenCase{"Enter", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A bare FolderList in a QDialog with a default button: Return in the list must open the folder
// and not press the button.
TEST_F(ChooserTest, EnterInTheFolderListLeavesTheDefaultButtonAlone) {
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* list = new FolderList(&dialog);
    auto* next = new QPushButton(QStringLiteral("Next >"), &dialog);
    layout->addWidget(list);
    layout->addWidget(next);
    next->setDefault(true);
    ASSERT_TRUE(list->setPath(at("work")));
    ASSERT_TRUE(list->waitForRead(10000));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QSignalSpy pressed(next, &QPushButton::clicked);

    list->setFocus();
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        if (list->model()->index(row, 0).data().toString() == QLatin1String("Sub"))
            list->setCurrentIndex(list->model()->index(row, 0));
    }
    QTest::keyClick(list, Qt::Key_Return);
    ASSERT_TRUE(list->waitForRead(10000));
    EXPECT_EQ(list->path(), Native(at("work/Sub")));
    // The button was not pressed and the dialog stays open.
    EXPECT_EQ(pressed.count(), 0);
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(ChooserTest, DriveChangeMovesFolderAndFileLists) {
    makeDialog();
    const QString home = drives->drive();
    // Any folder can be added as a drive; other/ stands in as a second one.
    drives->addDrive(at("other"));
    QSignalSpy changed(drives, &DriveList::driveChanged);

    chooseDrive(at("other"));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(drives->drive(), Native(at("other")));
    EXPECT_EQ(folders->path(), Native(at("other")));
    EXPECT_EQ(shownRoot(), Native(at("other")));
    EXPECT_EQ(subfolderNames(), QStringList{"Inner"});
    EXPECT_EQ(files->path(), Native(at("other")));
    EXPECT_EQ(FileNames(*files), QStringList{"one.txt"});

    // Back on the drive that holds the current folder: the current folder again.
    chooseDrive(home);
    EXPECT_EQ(drives->drive(), home);
    EXPECT_EQ(folders->path(), Native(at("work")));
    EXPECT_EQ(FileNames(*files), (QStringList{"A.txt", "b.txt", "c.TXT"}));

    EXPECT_EQ(QDir::currentPath(), at("work"));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(ChooserTest, OpeningTheRootKeepsItsSeparator) {
    makeDialog();
    const QString root = shownRoot();
    // The first chain row is the drive's root; opening it must give e.g. "/" back, not a path
    // stripped to nothing.
    enterFolder(root);
    EXPECT_EQ(folders->path(), root);
    EXPECT_EQ(files->path(), root);
    EXPECT_TRUE(root.endsWith(QDir::separator())) << root.toStdString();
    EXPECT_EQ(QDir::currentPath(), at("work"));
}

struct PatternCase {
    const char* name;
    const char* pattern;
    const char* folder;
    QStringList expected;
};

class PatternTest : public ChooserTest, public ::testing::WithParamInterface<PatternCase> {};

TEST_P(PatternTest, ListsMatchingVisibleFilesInNameOrder) {
    // A FileList without a chooser or parent, read straight from a folder.
    FileList list(QString::fromLatin1(GetParam().pattern), QAbstractItemView::SingleSelection);
    ASSERT_TRUE(list.setPath(at(QString::fromLatin1(GetParam().folder))));
    ASSERT_TRUE(list.waitForRead(10000));
    EXPECT_EQ(FileNames(list), GetParam().expected);
    EXPECT_EQ(list.selectedName(), QString());
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, PatternTest,
    ::testing::Values(PatternCase{"AllFilesCaseInsensitiveOrderNoHidden", "*", "work", {"A.txt", "b.txt", "c.TXT"}},
                      PatternCase{"ArchivePatternIgnoresCase", "*.qzm", "work/Sub", {"x.qzm", "Y.QZM"}},
                      PatternCase{"NoMatchIsEmpty", "*.qzm", "work", {}},
                      PatternCase{"EmptyFolderIsEmpty", "*", "work/Empty", {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct MatchCase {
    const char* name;
    const char* pattern;
    bool matches;
};

void PrintTo(const MatchCase& c, std::ostream* out) { *out << '"' << c.name << "\" against \"" << c.pattern << '"'; }

class MatchTest : public ::testing::TestWithParam<MatchCase> {};

// Cases: * may match nothing (".qzm"), the whole name must match ("a.qzm.txt" fails), * may span
// dots ("a.qzm.qzm"), ? takes exactly one character ("a" fails "a?"), and case is ignored.
TEST_P(MatchTest, MatchesLikeWindows) {
    EXPECT_EQ(MatchesPattern(QString::fromUtf8(GetParam().name), QString::fromUtf8(GetParam().pattern)),
              GetParam().matches);
}

INSTANTIATE_TEST_SUITE_P(Patterns, MatchTest,
                         ::testing::Values(MatchCase{"a.qzm", "*.qzm", true}, MatchCase{"A.QZM", "*.qzm", true},
                                           MatchCase{".qzm", "*.qzm", true}, MatchCase{"a.qzmx", "*.qzm", false},
                                           MatchCase{"a.qzm.txt", "*.qzm", false},
                                           MatchCase{"a.qzm.qzm", "*.qzm", true}, MatchCase{"qzm", "*.qzm", false},
                                           MatchCase{"x", "*", true}, MatchCase{"\xc3\x84.QZM", "\xc3\xa4*.qzm", true},
                                           MatchCase{"ab", "a?", true}, MatchCase{"a", "a?", false}));

#ifndef Q_OS_WIN
TEST_F(ChooserTest, LinksCountAsWhatTheyPointTo) {
    // Three links: to a file, to a folder and to nothing; only the one to a file is listed, in
    // name order with case ignored.
    ASSERT_TRUE(QFile::link(at("work/Sub/x.qzm"), at("work/Sub/link.qzm")));
    ASSERT_TRUE(QFile::link(at("work/Empty"), at("work/Sub/folder.qzm")));
    ASSERT_TRUE(QFile::link(at("work/Sub/missing"), at("work/Sub/broken.qzm")));
    FileList list(QStringLiteral("*.qzm"), QAbstractItemView::SingleSelection);
    ASSERT_TRUE(list.setPath(at("work/Sub")));
    ASSERT_TRUE(list.waitForRead(10000));
    EXPECT_EQ(FileNames(list), (QStringList{"link.qzm", "x.qzm", "Y.QZM"}));
}
#endif

TEST_F(ChooserTest, EmptyFolderGivesAnEmptySelection) {
    makeDialog(QStringLiteral("*"), QAbstractItemView::SingleSelection);
    SelectFiles(files, {"A.txt"});
    ASSERT_EQ(files->selectedName(), QStringLiteral("A.txt"));
    // Opening another folder drops the selection made in the last one.
    OpenFolder(folders, QStringLiteral("Empty"));
    EXPECT_EQ(files->count(), 0);
    EXPECT_EQ(files->selectedName(), QString());
    EXPECT_TRUE(files->selectedNames().isEmpty());
}

TEST_F(ChooserTest, ExtendedSelectionReturnsNamesInListOrder) {
    makeDialog();
    ASSERT_EQ(FileNames(*files), (QStringList{"A.txt", "b.txt", "c.TXT"}));
    // Selected in the order c.TXT then A.txt, yet returned in list order; b.txt between them stays
    // unselected.
    SelectFiles(files, {"c.TXT", "A.txt"});
    EXPECT_EQ(files->selectedNames(), (QStringList{"A.txt", "c.TXT"}));
    EXPECT_TRUE(files->isSelected(0));
    EXPECT_FALSE(files->isSelected(1));

    ClickFile(files, "b.txt");
    // Shift-click selects the range from the last click, b.txt through c.TXT, replacing the
    // earlier selection.
    ClickFile(files, "c.TXT", Qt::ShiftModifier);
    EXPECT_EQ(files->selectedNames(), (QStringList{"b.txt", "c.TXT"}));

    // Another folder starts with nothing selected.
    OpenFolder(folders, QStringLiteral("Sub"));
    EXPECT_TRUE(files->selectedNames().isEmpty());
}

TEST_F(ChooserTest, SingleSelectionKeepsTheLastClick) {
    makeDialog(QStringLiteral("*"), QAbstractItemView::SingleSelection);
    // In single selection a second click replaces the first.
    SelectFiles(files, {"c.TXT", "b.txt"});
    EXPECT_EQ(files->selectedName(), QStringLiteral("b.txt"));
    EXPECT_EQ(files->selectedNames(), QStringList{"b.txt"});
}

// Ways a listed folder stops being readable between showing and opening,
// and what work/ holds afterwards: the lists are read again, so the entry
// that went away (or turned into a file) shows as it now is.
struct UnreadableCase {
    const char* name;
    // Changes Sub after the dialog has listed it, so the list still offers Sub when it is opened.
    void (*spoil)(const QString& folder);
    QStringList subfolders;
    QStringList files;
};

class UnreadableFolderTest : public ChooserTest, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableFolderTest, NamesTheFolderAndStaysUsable) {
    makeDialog();
    GetParam().spoil(at("work/Sub"));

    OpenFolder(folders, QStringLiteral("Sub"));
    // Exactly one message, naming the folder with native separators.
    ASSERT_EQ(messages, QStringList{QStringLiteral("The folder %1 cannot be read.").arg(Native(at("work/Sub")))});
    // The lists stay on work/ and are read again, so they show Sub as it now is.
    EXPECT_EQ(folders->path(), Native(at("work")));
    EXPECT_EQ(files->path(), Native(at("work")));
    EXPECT_EQ(subfolderNames(), GetParam().subfolders);
    EXPECT_EQ(FileNames(*files), GetParam().files);

    // The chooser still opens other folders and adds no second message.
    OpenFolder(folders, QStringLiteral("Empty"));
    EXPECT_EQ(folders->path(), Native(at("work/Empty")));
    EXPECT_EQ(files->count(), 0);
    EXPECT_EQ(messages.size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Spoiled, UnreadableFolderTest,
                         ::testing::Values(UnreadableCase{"Vanished",
                                                          [](const QString& f) {
                                                              ASSERT_TRUE(QDir(f).removeRecursively());
                                                          },
                                                          {"Empty"},
                                                          {"A.txt", "b.txt", "c.TXT"}},
                                           UnreadableCase{"ReplacedByAFile",
                                                          [](const QString& f) {
                                                              ASSERT_TRUE(QDir(f).removeRecursively());
                                                              // An empty file named Sub, which then shows in the
                                                              // file list after c.TXT in case-blind order.
                                                              QFile file(f);
                                                              ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                                                          },
                                                          {"Empty"},
                                                          {"A.txt", "b.txt", "c.TXT", "Sub"}}),
                         [](const auto& info) { return std::string(info.param.name); });

#ifndef Q_OS_WIN
// Runs the body as an unprivileged user when the tests run as root, since
// root reads a folder whatever its mode says.
class AsUnprivileged {
public:
    AsUnprivileged() {
        // The group is changed first, while the effective user is still root, since an
        // unprivileged user may not change its group id.
        if (::geteuid() == 0)
            switched_ = ::setegid(65534) == 0 && ::seteuid(65534) == 0;
    }
    ~AsUnprivileged() {
        // The user is made root again before the group is restored, since setegid(0) needs root.
        if (switched_) {
            [[maybe_unused]] const int u = ::seteuid(0);
            [[maybe_unused]] const int g = ::setegid(0);
        }
    }
    AsUnprivileged(const AsUnprivileged&) = delete;
    AsUnprivileged& operator=(const AsUnprivileged&) = delete;
    // True when the body runs unprivileged: either the switch worked or the tests never ran as
    // root.
    bool ok() const { return switched_ || ::geteuid() != 0; }

private:
    bool switched_ = false;
};

TEST_F(ChooserTest, DeniedFolderNamesTheFolderAndStaysUsable) {
    makeDialog();
    // The unprivileged user must reach work/ to see the denial on Sub/ alone;
    // only the fixture's own folders are opened up.
    for (const QString& dir : {base_, at("work")})
        ASSERT_EQ(::chmod(QFile::encodeName(dir).constData(), 0755), 0);
    // Mode 0 on Sub alone; the guard's scope then ends before the mode is put back.
    ASSERT_EQ(::chmod(QFile::encodeName(at("work/Sub")).constData(), 0), 0);
    {
        AsUnprivileged guard;
        if (!guard.ok())
            GTEST_SKIP() << "cannot drop root rights here";
        // Skips where the temporary folder's parents keep the unprivileged user out entirely.
        if (!CanListFolder(at("work/Empty")))
            GTEST_SKIP() << "the temporary folder is out of an unprivileged user's reach";
        OpenFolder(folders, QStringLiteral("Sub"));
        OpenFolder(folders, QStringLiteral("Empty"));
    }
    ::chmod(QFile::encodeName(at("work/Sub")).constData(), 0755);
    EXPECT_EQ(messages, QStringList{QStringLiteral("The folder %1 cannot be read.").arg(Native(at("work/Sub")))});
    // Empty, opened after the denial, is where the lists end up.
    EXPECT_EQ(folders->path(), Native(at("work/Empty")));
}
#endif

TEST_F(ChooserTest, UnreadableDriveNamesTheDriveAndGoesBack) {
    makeDialog();
    const QString home = drives->drive();
    // Never created, so choosing it as a drive fails to read.
    const QString gone = at("no-medium");
    drives->addDrive(gone);
    drives->addDrive(at("other"));

    chooseDrive(gone);
    ASSERT_EQ(messages, QStringList{QStringLiteral("The drive %1 cannot be read.").arg(Native(gone))});
    // The choice is undone in the combo box too, both drive and current index.
    EXPECT_EQ(drives->drive(), home);
    EXPECT_EQ(drives->currentIndex(), drives->findData(QDir::fromNativeSeparators(home)));
    EXPECT_EQ(folders->path(), Native(at("work")));
    EXPECT_EQ(files->path(), Native(at("work")));

    // The drive list still works after the failed choice, with no further message.
    chooseDrive(at("other"));
    EXPECT_EQ(folders->path(), Native(at("other")));
    EXPECT_EQ(FileNames(*files), QStringList{"one.txt"});
    EXPECT_EQ(messages.size(), 1);
}

TEST_F(ChooserTest, FileListRefusesWhatItCannotList) {
    FileList list(QStringLiteral("*"), QAbstractItemView::SingleSelection);
    ASSERT_TRUE(list.setPath(at("work")));
    ASSERT_TRUE(list.waitForRead(10000));
    for (const QString& bad : {at("missing"), at("work/b.txt")}) {
        SCOPED_TRACE(bad.toStdString());
        QSignalSpy failed(&list, &FileList::readFailed);
        // Usually refused at once, leaving work/ and its 3 files; if the list takes the path, the
        // read must fail once and leave the list empty before work/ is set again.
        if (list.setPath(bad)) {
            // A busy system may not answer within the moment the list
            // waits: the list is then taken, shown empty, and found out.
            ASSERT_TRUE(list.waitForRead(10000));
            EXPECT_EQ(failed.count(), 1);
            EXPECT_EQ(list.count(), 0);
            ASSERT_TRUE(list.setPath(at("work")));
            ASSERT_TRUE(list.waitForRead(10000));
            continue;
        }
        EXPECT_EQ(list.path(), Native(at("work")));
        EXPECT_EQ(list.count(), 3);
    }
}

#ifndef Q_OS_WIN
// Roots and paths below are POSIX ones.
struct DriveOfCase {
    const char* name;
    const char* path;
    const char* expected;
};

class DriveOfTest : public ::testing::TestWithParam<DriveOfCase> {};

// The drive holding a path is the listed root it lies deepest under, and a
// root that is merely a prefix of a name ("/media/us" of "/media/usb") is not it.
TEST_P(DriveOfTest, PicksTheDeepestRootThePathLiesUnder) {
    DriveList list;
    // Drops the drives the constructor found, leaving only the three roots below.
    list.clear();
    for (const char* root : {"/", "/media/usb", "/media/us"})
        list.addDrive(QString::fromLatin1(root));
    // Example: for /media/usb2/a neither /media/usb nor /media/us ends at a separator in the path,
    // so only "/" holds it.
    EXPECT_EQ(list.driveOf(QString::fromLatin1(GetParam().path)), Native(QString::fromLatin1(GetParam().expected)));
}

INSTANTIATE_TEST_SUITE_P(Roots, DriveOfTest,
                         ::testing::Values(DriveOfCase{"BelowAMount", "/media/usb/a/b", "/media/usb"},
                                           DriveOfCase{"TheMountItself", "/media/usb", "/media/usb"},
                                           DriveOfCase{"NamePrefixIsNotAMount", "/media/usb2/a", "/"},
                                           DriveOfCase{"ShorterMount", "/media/us/x", "/media/us"},
                                           DriveOfCase{"Root", "/", "/"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DriveListTest, SetDriveAddsAndSelectsWithoutSignalling) {
    DriveList list;
    QSignalSpy changed(&list, &DriveList::driveChanged);
    const int before = list.count();
    // A trailing slash is dropped, so the second call finds the same drive and adds nothing;
    // neither call signals driveChanged.
    list.setDrive(QStringLiteral("/arkvel-test-drive/"));
    EXPECT_EQ(list.count(), before + 1);
    EXPECT_EQ(list.drive(), Native(QStringLiteral("/arkvel-test-drive")));
    list.setDrive(QStringLiteral("/arkvel-test-drive"));
    EXPECT_EQ(list.count(), before + 1);
    EXPECT_EQ(changed.count(), 0);
}

// With the home folder as the current folder's nearest drive, the list
// lists home second and starts there rather than on the root.
TEST_F(ChooserTest, DriveListStartsOnTheDriveOfTheCurrentFolder) {
    const QByteArray oldHome = qgetenv("HOME");
    // HOME is changed only while the list is built and put back at once; base_ holds work/, so it
    // is the current folder's nearest drive.
    qputenv("HOME", QFile::encodeName(base_));
    DriveList list;
    qputenv("HOME", oldHome);
    ASSERT_GE(list.count(), 2);
    // Root first, the home drive second, and the list starts on home.
    EXPECT_EQ(list.itemData(0).toString(), QStringLiteral("/"));
    EXPECT_EQ(list.itemData(1).toString(), base_);
    EXPECT_EQ(list.drive(), base_);
    EXPECT_EQ(list.currentIndex(), 1);
}

TEST_F(ChooserTest, OpeningTheDriveListAddsDrivesThatAppeared) {
    DriveList list;
    list.show();
    ASSERT_LT(list.findData(at("other")), 0);
    const QString before = list.drive();
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(at("other")));
    // Opening the popup reads the drives again, so the HOME set just before it is added while the
    // chosen drive stays.
    list.showPopup();
    qputenv("HOME", oldHome);
    list.hidePopup();
    EXPECT_GE(list.findData(at("other")), 0);
    EXPECT_EQ(list.drive(), before);
}

TEST(DriveListTest, ListsRootFirstAndNoPseudoFileSystems) {
    const QList<Drive> drives = AvailableDrives();
    ASSERT_FALSE(drives.isEmpty());
    EXPECT_EQ(drives.first().root, QStringLiteral("/"));
    QStringList roots;
    for (const Drive& d : drives) {
        // No drive lies under a pseudo file system, and each root is listed once.
        for (const char* pseudo : {"/proc", "/sys", "/dev", "/run/user", "/run/lock"})
            EXPECT_FALSE(paths::IsUnder(d.root, QString::fromLatin1(pseudo))) << d.root.toStdString();
        EXPECT_FALSE(roots.contains(d.root)) << d.root.toStdString();
        roots << d.root;
    }
}
#endif

} // namespace
