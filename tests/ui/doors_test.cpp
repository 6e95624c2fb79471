// The doors by which paths come into the program on Linux, the command line
// and drops, against what others may leave in a folder: names that are not
// valid text beside their look-alikes, hidden and special files, archives
// without their name, and a file system that does not answer.

#include "tests/gui_support/gui_support.h"

#include "app/command_line.h"
#include "create/source_step.h"
#include "create/target_step.h"
#include "extract/open_archive.h"
#include "ui/path_request.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>
#include <QToolTip>
#include <QUrl>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>

using namespace arkvel;
using namespace arkvel::testing;
namespace fs = std::filesystem;

namespace {

class Doors : public MainWindowTest {
protected:
    // The program started with these arguments, as the system hands them.
    void start(const std::vector<std::string>& arguments) {
        std::vector<std::string> words{"arkvel"};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        const int argc = int(words.size());
        const app::CommandLine line =
            app::ParseCommandLine(app::ProgramArguments(argc, argv.data()), app::ArgumentsNotText(argc, argv.data()));
        ASSERT_FALSE(line.exitStatus) << line.text.toStdString();
        app::OpenFromCommandLine(*context_, line);
    }
    // Files dropped on the main window, by the addresses a file manager
    // hands over; the drop is carried out once the event loop runs.
    void drop(const QList<QUrl>& urls) {
        QMimeData data;
        data.setUrls(urls);
        QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction | Qt::LinkAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window_.get(), &enter);
        QDropEvent event(QPointF(20, 20), Qt::CopyAction | Qt::LinkAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window_.get(), &event);
        ProcessEventsUntil([&] { return !messages_.isEmpty() || openWindows() > 0; });
    }
    // The dialogs open besides the main window.
    int openWindows() const {
        int count = 0;
        for (QWidget* widget : QApplication::topLevelWidgets())
            count += widget != window_.get() && widget->isVisible() && widget->windowType() != Qt::ToolTip ? 1 : 0;
        return count;
    }
    // Started from the test's folder; started with files, it works in
    // their folder from then on.
    void startHere(const std::vector<std::string>& arguments) {
        QDir::setCurrent(root_);
        start(arguments);
    }
    fs::path root() const { return fs::path(root_.toStdString()); }
    static void writeBytes(const fs::path& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary) << bytes;
    }
};

// A name whose bytes are not valid text is refused by name from every door,
// whether or not another user has put its look-alike (the same name with
// U+FFFD in place of the odd byte) beside it; the look-alike is never
// opened, and a missing one does not make the name "not exist".
TEST_F(Doors, ANameThatIsNotTextIsRefusedFromEveryDoor) {
    enum class Door { Argument, List, Test, Drop, RelativeInOddFolder };
    struct Case {
        const char* name;
        Door door;
    };
    const std::vector<Case> doors{{"argument", Door::Argument},
                                  {"--list", Door::List},
                                  {"--test", Door::Test},
                                  {"drop", Door::Drop},
                                  {"relative name in a current folder that is not text", Door::RelativeInOddFolder}};
    const std::string odd = "backup\xFF.qzm";
    const std::string lookAlike = "backup\xEF\xBF\xBD.qzm";
    for (const bool lookAlikePresent : {false, true}) {
        for (const Case& c : doors) {
            SCOPED_TRACE(std::string(c.name) + (lookAlikePresent ? ", look-alike present" : ", no look-alike"));
            TempFolder place("arkvel-doors");
            const fs::path folder = fs::canonical(place.path());
            std::string expectedName;
            if (c.door == Door::RelativeInOddFolder) {
                // The user's folder "w\xFF" holds backup.qzm; another user's
                // "w\uFFFD" a look-alike.
                fs::create_directory(folder / "w\xFF");
                writeBytes(folder / "w\xFF" / "backup.qzm", "mine");
                if (lookAlikePresent) {
                    fs::create_directory(folder / "w\xEF\xBF\xBD");
                    writeBytes(folder / "w\xEF\xBF\xBD" / "backup.qzm", "theirs");
                }
                expectedName = folder.string() + "/w\\xFF/backup.qzm";
            } else {
                writeBytes(folder / odd, "mine");
                if (lookAlikePresent)
                    writeBytes(folder / lookAlike, "theirs");
                expectedName = folder.string() + "/backup\\xFF.qzm";
            }
            messages_.clear();
            const std::size_t jobs = launcher_.jobs.size();
            switch (c.door) {
                case Door::Argument:
                    start({(folder / odd).string()});
                    break;
                case Door::List:
                    start({"--list", (folder / odd).string()});
                    break;
                case Door::Test:
                    start({"--test", (folder / odd).string()});
                    break;
                case Door::Drop:
                    drop({QUrl::fromEncoded(
                        "file://" + QByteArray::fromStdString((folder / odd).string()).toPercentEncoding("/"))});
                    break;
                case Door::RelativeInOddFolder: {
                    ScopedCurrentFolder inOdd(folder / "w\xFF");
                    start({"backup.qzm"});
                    break;
                }
            }
            ASSERT_EQ(messages_.size(), 1) << messages_.join('|').toStdString();
            EXPECT_EQ(messages_[0].toStdString(),
                      "The name " + expectedName + " is not valid text, so it cannot be used. Please rename it.");
            EXPECT_EQ(openWindows(), 0) << "a dialog opened";
            EXPECT_EQ(launcher_.jobs.size(), jobs) << "the archiver was started";
        }
    }
}

// Exactly the files named are taken, a hidden one like any other; what is
// no file or folder (a named pipe, a socket, a device) is refused, each one
// named with what it is.
TEST_F(Doors, ExactlyTheNamedFilesAreTakenAndTheRestNamed) {
    makeFiles({"Pics/a.txt", "Pics/.hidden", "Pics/b.txt"});
    ASSERT_EQ(mkfifo(path("Pics/fifo").toLocal8Bit().constData(), 0600), 0);
    ASSERT_EQ(mkfifo(path("Pics/f.qzm").toLocal8Bit().constData(), 0600), 0);
    const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = path("Pics/sock").toStdString();
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::copy(socketPath.begin(), socketPath.end(), address.sun_path);
    ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

    startHere({"Pics/a.txt", "Pics/.hidden"});
    EXPECT_EQ(QDir::toNativeSeparators(QDir::currentPath()), path("Pics"));
    auto* target = context_->forms.find<create::frmZiel>();
    ASSERT_NE(target, nullptr);
    QTest::keyClicks(target->txtDateiname, "t");
    Click(target->cmdWeiter);
    settle();
    auto* source = context_->forms.find<create::frmQuell>();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(ProcessEventsUntil([&] { return !source->FileQ->isReading(); }));
    EXPECT_EQ(source->FileQ->selectedNames(), (QStringList{".hidden", "a.txt"}));
    Click(source->cmdRun);
    EXPECT_EQ(runBat(), script(QStringLiteral(R"(/opt/arkvel/qzm0969.exe C  "%1"  "%2" "%3")")
                                   .arg(path("Pics/t"), path("Pics/.hidden"), path("Pics/a.txt"))));
    EXPECT_TRUE(messages_.isEmpty()) << messages_.join('|').toStdString();
    context_->forms.close<create::frmQuell>();
    settle();

    struct Case {
        std::vector<std::string> arguments;
        QString message;
    };
    const std::vector<Case> cases{
        {{"Pics/a.txt", "Pics/fifo", "Pics/sock", "/dev/null"},
         path("Pics/fifo") + " is a named pipe, not a file or folder, so it cannot be used.\n" + path("Pics/sock") +
             " is a socket, not a file or folder, so it cannot be used.\n/dev/null is a device, not a file or "
             "folder, so it cannot be used."},
        {{"Pics/f.qzm"}, path("Pics/f.qzm") + " is a named pipe, not a file or folder, so it cannot be used."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        messages_.clear();
        startHere(c.arguments);
        ASSERT_EQ(messages_.size(), 1);
        EXPECT_EQ(messages_[0], c.message);
        EXPECT_EQ(openWindows(), 0);
    }
    close(sock);
}

// A file that is an archive by its content (a sealed archive's header, or
// a zstd stream ending with the archiver's level record) opens the extract
// wizard whatever its name; a plain zstd file is a source like any file.
TEST_F(Doors, AnArchiveByItsContentOpensTheExtractWizard) {
    makeFiles({"Arch/"});
    const std::string record(
        "\x50\x2A\x4D\x18\x08\x00\x00\x00"
        "ARKV\x01\x02\x00\x00",
        16);
    writeBytes(root() / "Arch" / "sealed.bin", std::string("ARKVLENC") + std::string(100, '\x01'));
    writeBytes(root() / "Arch" / "plain.download", std::string("\x28\xB5\x2F\xFD", 4) + std::string(40, 'z') + record);
    writeBytes(root() / "Arch" / "other.zst", std::string("\x28\xB5\x2F\xFD", 4) + std::string(40, 'z'));
    for (const QString name : {"sealed.bin", "plain.download"}) {
        SCOPED_TRACE(name.toStdString());
        startHere({("Arch/" + name).toStdString()});
        auto* chooser = context_->forms.find<extract::frmOpen>();
        ASSERT_NE(chooser, nullptr);
        EXPECT_TRUE(chooser->isVisible());
        EXPECT_TRUE(ProcessEventsUntil([&] { return !chooser->FileX->isReading(); }));
        EXPECT_EQ(chooser->FileX->selectedName(), name);
        context_->forms.close<extract::frmOpen>();
        settle();
    }
    startHere({"Arch/other.zst"});
    EXPECT_NE(context_->forms.find<create::frmZiel>(), nullptr) << "a zstd file without the record is a source";
    EXPECT_EQ(context_->forms.find<extract::frmOpen>(), nullptr);
    EXPECT_TRUE(messages_.isEmpty()) << messages_.join('|').toStdString();
}

// A lookup held until the test lets it go, for paths named "slow.qzm": a
// file system that does not answer.
class HeldLookup {
public:
    HeldLookup() {
        ui::SetPathLookup([state = state_](const QString& path) {
            if (path.endsWith(QLatin1String("/slow.qzm"))) {
                std::unique_lock lock(state->mutex);
                state->changed.wait(lock, [&] { return state->open; });
            }
            return ui::LookUpPath(path);
        });
    }
    ~HeldLookup() {
        release();
        ui::SetPathLookup({});
    }
    void release() {
        std::lock_guard lock(state_->mutex);
        state_->open = true;
        state_->changed.notify_all();
    }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        bool open = false;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

// A path that does not answer holds the window up neither on the command
// line nor in a drag: after a moment a small dialog over the main window
// says what is awaited, its Cancel calls the action off for good, and an
// answer while it shows carries the action out.
TEST_F(Doors, APathThatDoesNotAnswerWaitsInADialogThatCancels) {
    makeFiles({"Arch/slow.qzm"});
    const auto waitingDialog = [] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->objectName() == QLatin1String("frmSuchen") && widget->isVisible())
                return widget;
        return static_cast<QWidget*>(nullptr);
    };
    for (const bool cancel : {true, false}) {
        SCOPED_TRACE(cancel ? "cancelled" : "answered");
        HeldLookup held;
        bool sawDialog = false;
        // Looks for the dialog while the command line's request waits: the
        // window's event loop goes on meanwhile.
        QTimer watch;
        watch.setInterval(10);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            QWidget* dialog = waitingDialog();
            if (!dialog)
                return;
            watch.stop();
            sawDialog = true;
            EXPECT_EQ(dialog->parentWidget(), window_.get());
            EXPECT_TRUE(Child<QLabel>(dialog, "lblLesen")->text().contains(path("Arch/slow.qzm")));
            if (cancel)
                Click(Child<QPushButton>(dialog, "cmdCancel"));
            else
                held.release();
        });
        watch.start();
        // Should the dialog never show, the test still ends.
        QTimer bound;
        bound.setSingleShot(true);
        QObject::connect(&bound, &QTimer::timeout, [&held] { held.release(); });
        bound.start(20000);
        start({"Arch/slow.qzm"});
        EXPECT_TRUE(sawDialog) << "no dialog said what was awaited";
        EXPECT_EQ(waitingDialog(), nullptr);
        held.release();
        if (cancel) {
            // The answer that comes after the Cancel opens nothing.
            QTest::qWait(0);
            QApplication::processEvents();
            EXPECT_EQ(context_->forms.find<extract::frmOpen>(), nullptr);
        } else {
            auto* chooser = context_->forms.find<extract::frmOpen>();
            ASSERT_NE(chooser, nullptr);
            EXPECT_TRUE(chooser->isVisible());
            context_->forms.close<extract::frmOpen>();
            settle();
        }
        EXPECT_TRUE(messages_.isEmpty()) << messages_.join('|').toStdString();
    }

    // Dragged over the window: the drag is answered at once, not taken
    // until the lookup answers, then taken as it says.
    HeldLookup held;
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path("Arch/slow.qzm"))});
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction | Qt::LinkAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window_.get(), &enter);
    QDragMoveEvent move(QPoint(21, 21), Qt::CopyAction | Qt::LinkAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window_.get(), &move);
    EXPECT_FALSE(move.isAccepted());
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Looking the files up..."));
    held.release();
    EXPECT_TRUE(ProcessEventsUntil([&] {
        QApplication::sendEvent(window_.get(), &move);
        return move.isAccepted();
    }));
    EXPECT_EQ(move.dropAction(), Qt::LinkAction);
}

} // namespace
