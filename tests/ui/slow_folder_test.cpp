// A folder that does not answer (a network share gone quiet): a command
// that needs its file list waits a moment, then says so in a small dialog
// whose Cancel calls the action off; the rest of the program stays usable.

#include "tests/gui_support/gui_support.h"

#include "chooser/folder_reader.h"
#include "create/create_wizard.h"
#include "create/source_step.h"
#include "create/target_step.h"
#include "extract/extract_to.h"
#include "extract/extract_wizard.h"
#include "extract/list_archive.h"
#include "extract/open_archive.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <chrono>
#include <condition_variable>
#include <mutex>

using namespace arkvel;
using namespace arkvel::testing;

namespace {

// Holds every read of one folder at its start until released; other
// folders read as usual.
class Gate {
public:
    void hold(const QString& folder) {
        std::lock_guard lock(mutex_);
        folder_ = QDir::fromNativeSeparators(folder);
        open_ = false;
    }
    void release() {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    void pass(const QString& folder) {
        std::unique_lock lock(mutex_);
        if (QDir::fromNativeSeparators(folder) == folder_)
            changed_.wait(lock, [this] { return open_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    QString folder_;
    bool open_ = true;
};

class GatedSource : public chooser::FolderSource {
public:
    explicit GatedSource(Gate& gate) : gate_(gate) {}
    bool open(const QString& folder) override {
        gate_.pass(folder);
        return inner_->open(folder);
    }
    bool next(std::vector<chooser::FolderEntry>& batch) override { return inner_->next(batch); }

private:
    Gate& gate_;
    std::unique_ptr<chooser::FolderSource> inner_ = chooser::MakeSystemFolderSource();
};

// The current folder does not answer until the test lets it.
class SlowFolder : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        makeFiles({"photos.qzm", "a.txt"});
        gate_.hold(root_);
        chooser::SetFolderSourceMaker([this] { return std::make_unique<GatedSource>(gate_); });
    }
    void TearDown() override {
        gate_.release();
        WaitForLists(10000);
        chooser::SetFolderSourceMaker({});
        GuiTest::TearDown();
    }

    Gate gate_;
};

// How long a command waits quietly here before it says so: short, so that
// the cases do not wait out the program's own second each.
constexpr std::chrono::milliseconds kListWait{150};

// What the user does to meet the wait: press Cancel, press Escape, or wait
// until the folder answers.
enum class Meet { Cancel, Escape, Answer };

struct Seen {
    bool dialog = false;
    qint64 afterMs = -1; // from the click to the dialog
    QString text;
};

// Clicks the button; once the waiting dialog shows, meets it as told. Gives
// up after a bound and lets the folder answer, so that a program without
// the dialog comes back too.
Seen ClickAndMeet(QPushButton* button, Meet meet, Gate& gate) {
    Seen seen;
    QElapsedTimer clock;
    QTimer probe;
    probe.setInterval(20);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        QWidget* dialog = VisibleWindow(QStringLiteral("frmLesen"));
        if (!dialog) {
            if (clock.elapsed() > 10000) {
                probe.stop();
                gate.release();
            }
            return;
        }
        probe.stop();
        seen.dialog = true;
        seen.afterMs = clock.elapsed();
        if (auto* label = dialog->findChild<QLabel*>(QStringLiteral("lblLesen")))
            seen.text = label->text();
        if (meet == Meet::Cancel)
            Click(dialog->findChild<QPushButton*>(QStringLiteral("cmdCancel")));
        else if (meet == Meet::Escape)
            QTest::keyClick(dialog, Qt::Key_Escape);
        else
            gate.release();
    });
    clock.start();
    probe.start();
    Click(button);
    return seen;
}

TEST_F(SlowFolder, CommandWaitsInADialogThatCancelsTheAction) {
    struct Action {
        const char* name;
        // Opens the dialogs up to the button that needs the file list.
        std::function<QPushButton*()> open;
        // Whether the action went ahead.
        std::function<bool()> wentAhead;
    };
    const std::vector<Action> actions{
        {"List it!",
         [&] {
             extract::ShowListDialog(*context_);
             return context_->forms.find<extract::frmLOpen>()->cmdList;
         },
         [&] { return launcher_.jobs.size() == 1; }},
        {"Next > to the extraction",
         [&] {
             extract::StartExtractWizard(*context_);
             return context_->forms.find<extract::frmOpen>()->cmdWeiter;
         },
         [&] { return context_->forms.find<extract::frmXtra>() != nullptr; }},
        {"Create Archive from files",
         [&] {
             create::StartCreateWizard(*context_);
             auto* target = context_->forms.find<create::frmZiel>();
             target->txtDateiname->setText(QStringLiteral("photos"));
             Click(target->cmdWeiter);
             auto* source = context_->forms.find<create::frmQuell>();
             Click(source->optD);
             return source->cmdRun;
         },
         [&] { return launcher_.jobs.size() == 1; }},
    };
    const std::vector<std::pair<const char*, Meet>> meetings{
        {"Cancel", Meet::Cancel}, {"Escape", Meet::Escape}, {"the folder answers", Meet::Answer}};
    for (const Action& action : actions) {
        for (const auto& [how, meet] : meetings) {
            SCOPED_TRACE(std::string(action.name) + ", " + how);
            // Each case from a fresh program state, the folder held again.
            context_ = std::make_unique<ui::AppContext>(
                launcher_, context_->appFolder, [this](const QString& text) { messages_ << text; }, '/');
            context_->listWait = kListWait;
            settle();
            launcher_.jobs.clear();
            launcher_.scripts.clear();
            messages_.clear();
            QFile::remove(path(QStringLiteral("run.bat")));
            gate_.release();
            ASSERT_TRUE(WaitForLists(10000));
            gate_.hold(root_);

            QPushButton* button = action.open();
            ASSERT_NE(button, nullptr);
            const Seen seen = ClickAndMeet(button, meet, gate_);
            ASSERT_TRUE(seen.dialog) << "no waiting dialog while the folder did not answer";
            // A folder that answers within a moment shows no dialog.
            EXPECT_GE(seen.afterMs, kListWait.count());
            EXPECT_TRUE(seen.text.contains(root_)) << seen.text.toStdString();
            EXPECT_EQ(VisibleWindow(QStringLiteral("frmLesen")), nullptr) << "the dialog stayed";
            EXPECT_TRUE(messages_.isEmpty()) << messages_.join(" | ").toStdString();
            if (meet == Meet::Answer) {
                EXPECT_TRUE(action.wentAhead()) << "the action did not go on once the folder answered";
                continue;
            }
            EXPECT_FALSE(action.wentAhead());
            EXPECT_EQ(runBat(), "<missing>");
            EXPECT_TRUE(button->isVisible()) << "the dialog of the action went away";

            // Once the folder answers, the same button goes ahead.
            gate_.release();
            ASSERT_TRUE(WaitForLists(10000));
            Click(button);
            EXPECT_TRUE(action.wentAhead()) << "the action did not go ahead after the folder answered";
        }
    }
}

} // namespace
