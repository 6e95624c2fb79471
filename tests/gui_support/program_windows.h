#pragma once

// Every window the program has, in the order a user meets them: the one list
// that the showcase, the screenshots, and the accessibility and keyboard
// tests walk. A new window is added here, and each of those then asks for
// what it needs to know about it (how to reach it, its Tab order, a picture).

#include <QString>
#include <QStringList>
#include <QWidget>

#include <vector>

namespace arkvel::ui {
struct AppContext;
class frmHaupt;
} // namespace arkvel::ui

namespace arkvel::testing {

struct ProgramWindow {
    QString name; // its objectName, the window's name
    // Shows it through the form registry, as the program shows it; the main
    // window is the one given.
    QWidget* (*show)(ui::AppContext& context, ui::frmHaupt& main);
};

const std::vector<ProgramWindow>& ProgramWindows();

// The names of ProgramWindows(), in their order.
QStringList ProgramWindowNames();

} // namespace arkvel::testing
