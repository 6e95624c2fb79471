// The reference for the program's start: a bare Qt Widgets window with a
// title and nothing in it, of the size given on the command line (the
// benchmark passes the main window's own), shown and left to the event loop.
// With "text" it also has a menu bar and a line of text, so it pays what
// any window that shows text pays before it can show: the fonts.
//   build/bin/bare_window [WIDTH HEIGHT [text]]
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

#include <cstdlib>
#include <cstring>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare Qt window"));
    if (argc >= 4 && std::strcmp(argv[3], "text") == 0) {
        window.menuBar()->addMenu(QStringLiteral("&Functions"));
        window.setCentralWidget(new QLabel(QStringLiteral("Bare Qt window")));
    }
    if (argc >= 3)
        window.setFixedSize(std::atoi(argv[1]), std::atoi(argv[2]));
    window.show();
    return QApplication::exec();
}
