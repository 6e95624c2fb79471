/*
 * Implements the dialog-test fixtures. A launcher records each console job together with the run
 * script read from the current folder at that moment. GuiTest builds the application context over
 * a temporary folder and that launcher, and MainWindowTest adds the wired main window. The
 * application folder and the expected scripts follow the platform separator.
 */
#include "tests/gui_support/gui_support.h"

#include "app/wiring.h"
#include "core/native.h"

#include <QFileInfo>

namespace arkvel::testing {

void RecordingLauncher::StartRunBat(const ConsoleJob& job) {
    QFile file(QStringLiteral("run.bat"));
    // A script that cannot be opened is recorded as "<missing>", so the two lists always grow
    // together.
    scripts.push_back(file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string("<missing>"));
    jobs.push_back(job);
}

namespace {

const std::string kPosixAppFolder = "/opt/arkvel";
const std::string kWindowsAppFolder = "C:\\Arkvel";

std::string AppFolder() { return NativeSeparator() == '\\' ? kWindowsAppFolder : kPosixAppFolder; }

} // namespace

void GuiTest::SetUp() {
    root_ = QDir::toNativeSeparators(QDir(temp_.path()).canonicalPath());
    // An empty path, as when the folder cannot be resolved, stops the setup.
    ASSERT_FALSE(root_.isEmpty());
    context_ = std::make_unique<ui::AppContext>(
        launcher_, AppFolder(), [this](const QString& text) { messages_ << text; }, NativeSeparator());
}

void GuiTest::TearDown() {
    // The context is reset first, so that settle flushes any deletions it posts before the next
    // test starts.
    context_.reset();
    settle();
}

void GuiTest::makeFiles(const QStringList& paths) const {
    for (const QString& relative : paths) {
        const QString full = path(relative);
        // A trailing slash marks a folder. For example, "Pics/" makes only the folder, while
        // "Pics/a.jpg" makes Pics and a one-byte file in it.
        if (relative.endsWith(QLatin1Char('/'))) {
            ASSERT_TRUE(QDir().mkpath(full));
            continue;
        }
        ASSERT_TRUE(QDir().mkpath(QFileInfo(full).path()));
        QFile file(full);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
}

std::string GuiTest::script(const QString& command) {
    QString line = command;
    // Where the separator is a backslash, "/opt/arkvel/qzm0969.exe x" becomes
    // "C:\Arkvel\qzm0969.exe x"; on POSIX the line stays unchanged. The script uses CRLF line
    // ends.
    line.replace(QString::fromStdString(kPosixAppFolder + "/"),
                 QString::fromStdString(AppFolder()) + QLatin1Char(NativeSeparator()));
    return "@ECHO OFF\r\n" + line.toStdString() + "\r\nPAUSE\r\n";
}

std::string GuiTest::runBat() const {
    QFile file(QDir::current().filePath(QStringLiteral("run.bat")));
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string("<missing>");
}

void GuiTest::settle() { QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

void MainWindowTest::SetUp() {
    GuiTest::SetUp();
    window_ = std::make_unique<ui::frmHaupt>(*context_);
    app::ConnectActions(*window_, *context_);
    window_->show();
}

void MainWindowTest::TearDown() {
    window_.reset();
    GuiTest::TearDown();
}

QString FolderOperand(const QString& path) {
    // For example, "C:\out\" becomes "C:\out\\". A path without a trailing backslash, which
    // includes every POSIX path ending in "/", is returned unchanged.
    return path.endsWith(QLatin1Char('\\')) ? path + QLatin1Char('\\') : path;
}

QString UncarriableName(const QString& before, const QString& after) {
    // U+2603 is in none of the OEM code pages; only a console switched to
    // UTF-8 could carry it.
    const QChar odd = NativeSeparator() == '\\' ? QChar(0x2603) : QChar(QLatin1Char('"'));
    return before + odd + after;
}

} // namespace arkvel::testing
