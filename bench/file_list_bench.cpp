// Times FileList::setPath on a folder with many files, the way the source
// step shows a folder the user opens.
//
//   file_list_bench [count] [folder]
//
// Without a folder, one is made in the temporary folder with count files
// (100000 unless given; every tenth ends in ".qzm") and removed at the end.
// Runs offscreen unless QT_QPA_PLATFORM says otherwise.

#include "chooser/file_list.h"
#include "chooser/folder_list.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using arkvel::chooser::FileList;
using arkvel::chooser::FolderList;

namespace {

bool MakeFiles(const QString& folder, int count) {
    for (int i = 0; i < count; ++i) {
        const QString name = QStringLiteral("%1/File %2.%3")
                                 .arg(folder)
                                 .arg(i, 6, 10, QLatin1Char('0'))
                                 .arg(i % 10 == 0 ? QStringLiteral("qzm") : QStringLiteral("txt"));
        QFile file(name);
        if (!file.open(QIODevice::WriteOnly))
            return false;
    }
    return true;
}

// Milliseconds of each of several runs: setPath until the list is complete
// (it reads in the background), then the event processing (the view's
// delayed layout) and a paint, as the window would do next.
template <typename List>
std::vector<double> Time(List& list, const QString& folder, int runs) {
    std::vector<double> ms;
    for (int run = 0; run < runs; ++run) {
        // Another folder in between, so every run reloads from scratch.
        list.setPath(QDir::tempPath());
        list.waitForRead(60000);
        QCoreApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        if (!list.setPath(folder) || !list.waitForRead(60000))
            return {};
        QCoreApplication::processEvents();
        list.repaint();
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return ms;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::max(1, atoi(argv[1])) : 100000;

    QTemporaryDir made;
    QString folder;
    if (argc > 2) {
        folder = QString::fromLocal8Bit(argv[2]);
    } else {
        if (!made.isValid() || !MakeFiles(made.path(), count)) {
            std::fprintf(stderr, "cannot make %d files in %s\n", count, qPrintable(made.path()));
            return 1;
        }
        folder = made.path();
    }

    const int runs = 5;
    for (const QString& pattern : {QStringLiteral("*"), QStringLiteral("*.qzm")}) {
        FileList list(pattern, QAbstractItemView::ExtendedSelection);
        list.resize(400, 600);
        list.show();
        const std::vector<double> ms = Time(list, folder, runs);
        if (ms.empty()) {
            std::fprintf(stderr, "cannot list %s\n", qPrintable(folder));
            return 1;
        }
        std::printf("file list, pattern %-6s %6d entries  setPath+paint ms: min %.1f  median %.1f  max %.1f\n",
                    qPrintable(pattern), list.count(), ms.front(), ms[ms.size() / 2], ms.back());
    }
    // Opening the folder in a dialog also lists its subfolders, which reads
    // every entry too.
    FolderList folders;
    folders.resize(400, 600);
    folders.show();
    const std::vector<double> ms = Time(folders, folder, runs);
    if (ms.empty()) {
        std::fprintf(stderr, "cannot list %s\n", qPrintable(folder));
        return 1;
    }
    std::printf("folder list                                setPath+paint ms: min %.1f  median %.1f  max %.1f\n",
                ms.front(), ms[ms.size() / 2], ms.back());
    return 0;
}
