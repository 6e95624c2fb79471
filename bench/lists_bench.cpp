// Opens one chooser dialog (drive, folder and file list chained as the
// source step and the archive dialogs do) in the given folder, the way a
// click on a main-window button does, and prints one line of figures:
//
//   lists_bench FOLDER PATTERN
//
//   first_paint_ms  click until the dialog's first paint
//   complete_ms     click until both lists hold the whole folder
//   max_stall_ms    longest gap of a 1 ms timer from the click until complete
//   folders, files  rows listed
//   peak_kib        the process's peak resident memory (VmHWM)
//   base_kib        resident memory just before the click
//
// The folder becomes the current folder first, as when the program is
// started there; a dialog on an empty folder is shown and closed before, as
// the running program has shown its main window. Run offscreen unless QT_QPA_PLATFORM says otherwise;
// bench/lists_bench.sh runs it against ls on made-up folders.

#include "chooser/drive_list.h"
#include "chooser/file_list.h"
#include "chooser/folder_chooser.h"
#include "chooser/folder_list.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <memory>

using namespace arkvel::chooser;

namespace {

long StatusKib(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// Notes when the watched widget is painted first.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(const QElapsedTimer& clock) : clock_(clock) {}
    double firstPaintMs = -1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && firstPaintMs < 0)
            firstPaintMs = double(clock_.nsecsElapsed()) / 1e6;
        return QObject::eventFilter(watched, event);
    }

private:
    const QElapsedTimer& clock_;
};

bool Busy(const FolderList* folders, const FileList* files) { return folders->isReading() || files->isReading(); }

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: lists_bench FOLDER PATTERN\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QString pattern = QString::fromLocal8Bit(argv[2]);
    if (!QDir(folder).exists()) {
        std::fprintf(stderr, "cannot enter %s\n", argv[1]);
        return 1;
    }

    // Warm up as the running program is: style, fonts and the first window
    // come once per process, before the main window shows.
    {
        QTemporaryDir empty;
        QDir::setCurrent(empty.path());
        QWidget warm;
        auto* layout = new QVBoxLayout(&warm);
        auto* drives = new DriveList(&warm);
        auto* list = new FolderList(&warm);
        auto* names = new FileList(pattern, QAbstractItemView::ExtendedSelection, &warm);
        layout->addWidget(drives);
        layout->addWidget(list);
        layout->addWidget(names);
        new FolderChooser(
            drives, list, names, [](const QString&) {}, &warm);
        warm.show();
        names->waitForRead(5000);
        list->waitForRead(5000);
        warm.repaint();
        QDir::setCurrent(folder);
    }

    QElapsedTimer clock;
    PaintWatch watch(clock);
    std::unique_ptr<QWidget> dialog;
    FolderList* folders = nullptr;
    FileList* files = nullptr;
    double completeMs = -1;
    double maxStallMs = 0;
    double lastTickMs = 0;
    long baseKib = 0;

    // LISTS_BENCH_GAPS=1 names every gap over 20 ms, to find where they come from.
    const bool showGaps = qEnvironmentVariableIsSet("LISTS_BENCH_GAPS");
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        if (!clock.isValid())
            return;
        const double now = double(clock.nsecsElapsed()) / 1e6;
        maxStallMs = std::max(maxStallMs, now - lastTickMs);
        if (showGaps && now - lastTickMs > 20)
            std::fprintf(stderr, "gap of %.1f ms ending at %.1f ms\n", now - lastTickMs, now);
        lastTickMs = now;
        if (completeMs < 0 && folders && !Busy(folders, files))
            completeMs = now;
        // A little past complete, so a stall right after it shows too.
        if (completeMs >= 0 && watch.firstPaintMs >= 0 && now > completeMs + 200)
            app.quit();
    });

    // The click: build and show the dialog from inside the event loop, as a
    // button's handler would, while the timer runs.
    QTimer::singleShot(50, [&] {
        baseKib = StatusKib("VmRSS:");
        clock.start();
        dialog = std::make_unique<QWidget>();
        dialog->installEventFilter(&watch);
        auto* layout = new QVBoxLayout(dialog.get());
        auto* drives = new DriveList(dialog.get());
        folders = new FolderList(dialog.get());
        files = new FileList(pattern, QAbstractItemView::ExtendedSelection, dialog.get());
        layout->addWidget(drives);
        layout->addWidget(folders);
        layout->addWidget(files);
        new FolderChooser(
            drives, folders, files,
            [](const QString& text) { std::fprintf(stderr, "message: %s\n", qPrintable(text)); }, dialog.get());
        dialog->resize(500, 700);
        dialog->show();
    });
    ticker.start();
    QTimer::singleShot(120000, [&] { app.exit(3); });
    const int rc = app.exec();
    if (rc != 0) {
        std::fprintf(stderr, "timed out\n");
        return rc;
    }
    std::printf(
        "first_paint_ms=%.1f complete_ms=%.1f max_stall_ms=%.1f folders=%d files=%d peak_kib=%ld "
        "base_kib=%ld\n",
        watch.firstPaintMs, completeMs, maxStallMs, folders->model()->rowCount(), files->count(), StatusKib("VmHWM:"),
        baseKib);
    return 0;
}
