/*
 * Lets a command wait on an Awaited in one of two ways: a nested event loop with user input held
 * back and a time limit, or a modal dialog with a busy bar and Cancel that waits without one. Each
 * loop is ended by the connected lambdas, which also set the flags the functions return.
 */
#include "chooser/wait_dialog.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEventLoop>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

namespace arkvel::chooser {
namespace {

// The waiting dialog's own texts belong with the folder chooser's.
struct Text {
    // Gives Text a tr() in the folder chooser's translation context, so these strings are
    // translated along with its texts.
    Q_DECLARE_TR_FUNCTIONS(arkvel::chooser::FolderChooser)
};

} // namespace

bool WaitQuietly(Awaited& awaited, int msecs) {
    bool done = false;
    QEventLoop loop;
    QObject::connect(&awaited, &Awaited::finished, &loop, [&] {
        done = true;
        loop.quit();
    });
    // The timer and the connection belong to loop, so neither can fire after the function returns.
    QTimer::singleShot(msecs, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return done;
}

bool WaitInDialog(Awaited& awaited, QWidget* over, const QString& objectName, const QString& title,
                  const QString& text) {
    // On the heap: should the window go meanwhile, it takes the dialog along.
    const QPointer<QDialog> dialog(new QDialog(over ? over->window() : nullptr));
    dialog->setObjectName(objectName);
    dialog->setWindowTitle(title);
    dialog->setWindowModality(over ? Qt::WindowModal : Qt::ApplicationModal);
    // The dialog is deleted explicitly after the loop; if its window destroyed it first, the
    // QPointer is null and that delete does nothing.
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    auto* lblLesen = new QLabel(text, dialog);
    lblLesen->setObjectName(QStringLiteral("lblLesen"));
    auto* prgLesen = new QProgressBar(dialog);
    prgLesen->setObjectName(QStringLiteral("prgLesen"));
    // A range of 0 to 0 turns the bar into a busy indicator.
    prgLesen->setRange(0, 0);
    prgLesen->setAccessibleName(Text::tr("Reading"));
    auto* cmdCancel = new QPushButton(Text::tr("Cancel"), dialog);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setDefault(true);
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(lblLesen);
    layout->addWidget(prgLesen);
    layout->addWidget(cmdCancel, 0, Qt::AlignRight);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    bool finished = false;
    bool cancelled = false;
    QEventLoop loop;
    QObject::connect(&awaited, &Awaited::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    QObject::connect(cmdCancel, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(dialog, &QDialog::rejected, &loop, [&] {
        cancelled = true;
        loop.quit();
    });
    // A dialog destroyed with its window ends the loop with neither flag set, so the result is
    // false.
    QObject::connect(dialog, &QObject::destroyed, &loop, &QEventLoop::quit);
    dialog->show();
    // Returns at once when the program is ending: the loops are told to stop.
    loop.exec();
    delete dialog.data();
    return finished && !cancelled;
}

} // namespace arkvel::chooser
