// The final button of each action shows, as its tooltip and accessible
// description, the line that pressing it writes into "run.bat", or why no
// line can be made.
#include "core/native.h"
#include "create/create_wizard.h"
#include "create/options_dialog.h"
#include "create/source_step.h"
#include "create/target_step.h"
#include "extract/extract_to.h"
#include "extract/extract_wizard.h"
#include "extract/list_archive.h"
#include "extract/open_archive.h"
#include "tests/gui_support/gui_support.h"

#include <QCheckBox>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace arkvel;
using namespace arkvel::testing;

namespace {

class Preview : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        // Backup serves as the target folder, Pics holds the sources, arch holds two archives and
        // out is an extraction target.
        makeFiles({"Backup/", "Pics/a.jpg", "Pics/b.jpg", "arch/photos.qzm", "arch/old.qzm", "out/"});
    }
    // The second line of "run.bat", the command as written.
    std::string writtenLine() const {
        const QStringList lines = QString::fromStdString(runBat()).split(QStringLiteral("\r\n"));
        // A run script splits into four parts, "@ECHO OFF", the command, "PAUSE" and an empty
        // tail, so part 1 is the command; when the file is missing, the split yields a single
        // part.
        return lines.size() == 4 ? lines[1].toStdString() : "<no run.bat>";
    }
    // The preview, checked to be the accessible description as well.
    static std::string preview(const QPushButton* button) {
        // Every preview read also checks that the tooltip and the accessible description agree.
        EXPECT_EQ(button->toolTip().toStdString(), button->accessibleDescription().toStdString());
        return button->toolTip().toStdString();
    }
    // The line of a command as the fixture names the archiver.
    static std::string line(const QString& command) {
        const std::string bytes = script(command);
        return bytes.substr(11, bytes.size() - 11 - 9); // between "@ECHO OFF\r\n" and "\r\nPAUSE\r\n"
    }
    create::frmQuell* sourceStep(const QString& name) {
        create::StartCreateWizard(*context_);
        auto* target = context_->forms.find<create::frmZiel>();
        Click(target->cmdOpt);
        auto* opts = context_->forms.find<create::frmOptionen>();
        // These option clicks give every expected create line its -CB, which strOptions later
        // still holds.
        Click(opts->optCrypt[1]);
        Click(opts->cmdCrypt);
        OpenFolder(target->dirZiel, "Backup");
        QTest::keyClicks(target->txtDateiname, name);
        Click(target->cmdWeiter);
        settle();
        // Returns null if Next did not reach the source step; callers assert on that.
        return context_->forms.find<create::frmQuell>();
    }
};

TEST_F(Preview, CreateFollowsEveryChoiceAndIsTheLineWritten) {
    // A "%" shows doubled, as the run script holds it.
    auto* source = sourceStep("100%");
    ASSERT_NE(source, nullptr);
    const QString target = path("Backup/100%%");
    // With no source chosen yet, the line holds only the quoted target.
    EXPECT_EQ(preview(source->cmdRun), line(QStringLiteral(R"(/opt/arkvel/qzm0969.exe C  -CB "%1" )").arg(target)));

    Click(source->optV);
    // Clicking optV adds root_ as a quoted operand; opening Pics then replaces it with that
    // folder.
    EXPECT_EQ(preview(source->cmdRun),
              line(QStringLiteral(R"(/opt/arkvel/qzm0969.exe C  -CB "%1" "%2")").arg(target, root_)));
    OpenFolder(source->dirQuell, "Pics");
    EXPECT_EQ(preview(source->cmdRun),
              line(QStringLiteral(R"(/opt/arkvel/qzm0969.exe C  -CB "%1" "%2")").arg(target, path("Pics"))));
    Click(source->optD);
    // Chosen b first, yet the expected line lists a.jpg first, so the order of selection does not
    // set the order of operands.
    SelectFiles(source->FileQ, {"b.jpg", "a.jpg"});
    Click(source->optUV);
    const std::string expected = line(QStringLiteral(R"(/opt/arkvel/qzm0969.exe C  -CB -R  "%1"  "%2" "%3")")
                                          .arg(target, path("Pics/a.jpg"), path("Pics/b.jpg")));
    EXPECT_EQ(preview(source->cmdRun), expected);

    // Making the preview changed nothing the run uses.
    EXPECT_TRUE(source->ListQ.isEmpty());
    EXPECT_EQ(context_->strings.strOptions, " -CB");
    EXPECT_FALSE(QFile::exists(path("run.bat")));

    Click(source->cmdRun);
    ASSERT_EQ(launcher_.scripts.size(), 1u);
    // The click writes exactly one script, and its command is the preview, byte for byte.
    EXPECT_EQ(writtenLine(), expected);
}

TEST_F(Preview, ExtractFollowsEveryChoiceAndIsTheLineWritten) {
    struct Case {
        const char* name;
        bool currentFolder, keepPaths;
        QString expected;
    };
    const QString archive = path("arch/photos.qzm");
    // -pn comes from keepPaths, and "-t" with the chosen folder appears only when extracting away
    // from the current folder.
    const std::vector<Case> cases{
        {"chosen folder", false, false, QStringLiteral(R"( X "%1" "-t%2")").arg(archive, path("out"))},
        {"chosen folder, full paths", false, true, QStringLiteral(R"( X -pn "%1" "-t%2")").arg(archive, path("out"))},
        {"current folder, full paths", true, true, QStringLiteral(R"( X -pn "%1")").arg(archive)},
        {"current folder", true, false, QStringLiteral(R"( X "%1")").arg(archive)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        extract::StartExtractWizard(*context_);
        auto* open = context_->forms.find<extract::frmOpen>();
        // Each pass starts the wizard anew; only a dialog not already in arch needs to be moved
        // there.
        if (open->dirAOpen->path() != path("arch"))
            OpenFolder(open->dirAOpen, "arch");
        SelectFiles(open->FileX, {"photos.qzm"});
        Click(open->cmdWeiter);
        auto* xtra = context_->forms.find<extract::frmXtra>();
        ASSERT_NE(xtra, nullptr);
        EXPECT_EQ(preview(xtra->cmdEntp),
                  line(QStringLiteral(R"(/opt/arkvel/qzm0969.exe X "%1" "-t%2")").arg(archive, FolderOperand(root_))));
        OpenFolder(xtra->dirEntp, "out");
        if (c.currentFolder)
            Click(xtra->optaV);
        if (c.keepPaths)
            Click(xtra->optPath);
        // Each case's text begins with a space, so it follows the archiver's path directly.
        const std::string expected = line("/opt/arkvel/qzm0969.exe" + c.expected);
        EXPECT_EQ(preview(xtra->cmdEntp), expected);

        Click(xtra->cmdEntp);
        settle();
        EXPECT_EQ(writtenLine(), expected);
    }
}

TEST_F(Preview, ListFollowsTheChoiceAndIsTheLineWritten) {
    extract::ShowListDialog(*context_);
    auto* list = context_->forms.find<extract::frmLOpen>();
    ASSERT_NE(list, nullptr);
    OpenFolder(list->dirALOpen, "arch");
    EXPECT_EQ(preview(list->cmdList),
              line(QStringLiteral(R"(/opt/arkvel/qzm0969.exe L "%1")").arg(FolderOperand(path("arch/")))));
    SelectFiles(list->FileL, {"old.qzm"});
    EXPECT_EQ(preview(list->cmdList),
              line(QStringLiteral(R"(/opt/arkvel/qzm0969.exe L "%1")").arg(path("arch/old.qzm"))));
    // A new selection replaces the earlier one rather than adding to it.
    SelectFiles(list->FileL, {"photos.qzm"});
    const std::string expected = line(QStringLiteral(R"(/opt/arkvel/qzm0969.exe L "%1")").arg(path("arch/photos.qzm")));
    EXPECT_EQ(preview(list->cmdList), expected);

    Click(list->cmdList);
    EXPECT_EQ(writtenLine(), expected);
}

// A name's direction controls (a right-to-left override makes
// "invoice_<RLO>gpj.qzm" read as "invoice_mzq.jpg") are shown by their
// numbers, so the preview shows the line in the order it stands; the line
// written keeps them, byte for byte.
TEST_F(Preview, DirectionControlsInANameAreShownNotObeyed) {
    // Skipped where the native separator is a backslash, per the message given.
    if (NativeSeparator() == '\\')
        GTEST_SKIP() << "the console's code page holds no direction control";
    const QString name = QStringLiteral("invoice_\u202Egpj.qzm");
    makeFiles({"arch/" + name});
    extract::ShowListDialog(*context_);
    auto* list = context_->forms.find<extract::frmLOpen>();
    ASSERT_NE(list, nullptr);
    OpenFolder(list->dirALOpen, "arch");
    SelectFiles(list->FileL, {name});
    const QString written = QStringLiteral(R"(/opt/arkvel/qzm0969.exe L "%1")").arg(path("arch/" + name));
    QString shown = QString::fromStdString(line(written));
    shown.replace(QChar(0x202E), QStringLiteral("\\u202E"));
    EXPECT_EQ(preview(list->cmdList), shown.toStdString());
    Click(list->cmdList);
    EXPECT_EQ(writtenLine(), line(written));
}

TEST_F(Preview, SaysWhyWhenNoLineCanBeMade) {
    const QString name = UncarriableName("bad", "name.txt");
    makeFiles({"Odd/" + name});
    auto* source = sourceStep("t");
    ASSERT_NE(source, nullptr);
    Click(source->optD);
    OpenFolder(source->dirQuell, "Odd");
    SelectFiles(source->FileQ, {name});
    const std::string why = preview(source->cmdRun);
    // The reason names the full path of the file that cannot be carried and ends with a full stop.
    EXPECT_NE(why.find(path("Odd/" + name).toStdString()), std::string::npos) << why;
    EXPECT_TRUE(why.ends_with('.')) << why;

    // Cleared so that only the message from the click is counted.
    messages_.clear();
    Click(source->cmdRun);
    ASSERT_EQ(messages_.size(), 1);
    // Pressing the button shows the same text the preview gave, and writes no run.bat.
    EXPECT_EQ(messages_[0].toStdString(), why) << "the message the run then shows";
    EXPECT_FALSE(QFile::exists(path("run.bat")));
}

TEST_F(Preview, ReadsTheWizardStringsAfreshWhenShown) {
    // The options dialog may still be open beside the source step.
    auto* source = sourceStep("t");
    ASSERT_NE(source, nullptr);
    auto* opts = context_->forms.find<create::frmOptionen>();
    ASSERT_NE(opts, nullptr);
    Click(opts->optComp[2]);
    // The options change after the source step is already shown; the tooltip event makes the
    // button read them again, so the preview carries " -CB -M3 ".
    Click(opts->cmdComp);
    QHelpEvent tip(QEvent::ToolTip, {1, 1}, source->cmdRun->mapToGlobal(QPoint(1, 1)));
    QApplication::sendEvent(source->cmdRun, &tip);
    EXPECT_NE(preview(source->cmdRun).find(" -CB -M3 "), std::string::npos) << preview(source->cmdRun);
}

} // namespace
