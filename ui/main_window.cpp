#include "ui/main_window.h"

#include "ui/accessible.h"
#include "ui/app_context.h"
#include "ui/form.h"
#include "ui/info_dialog.h"
#include "ui/pictures.h"
#include "ui/twips.h"

#include "core/printable.h"

#include <QCloseEvent>
#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QToolTip>
#include <QUrl>
#include <QGroupBox>
#include <QLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>

namespace arkvel::ui {
namespace {

QAction* MakeAction(QObject* parent, const QString& name, const QString& caption) {
    auto* action = new QAction(caption, parent);
    action->setObjectName(name);
    return action;
}

// The local files and folders among dragged data, or none when anything
// else is among them. A name's bytes are taken from the address itself,
// so one that is not valid text ("%FF") is refused as such, never decoded
// into a look-alike.
QList<GivenPath> DroppedPaths(const QMimeData* data) {
    QList<GivenPath> paths;
    if (!data || !data->hasUrls())
        return paths;
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile())
            return {};
        const QByteArray bytes = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
        if (QString::fromUtf8(bytes).toUtf8() == bytes)
            paths.append({url.toLocalFile(), true});
        else
            paths.append({QString::fromStdString(PrintableName(bytes.toStdString())), false});
    }
    return paths;
}

QString DropHint(const PathRequest& request) {
    switch (request.kind) {
        case PathRequest::Kind::Archive:
            return frmHaupt::tr("Extract %1").arg(request.names.value(0));
        case PathRequest::Kind::SourceFolder:
            return frmHaupt::tr("Create an archive of the folder %1").arg(request.folder);
        case PathRequest::Kind::SourceFiles:
            return request.names.size() == 1
                       ? frmHaupt::tr("Create an archive of %1").arg(request.names.value(0))
                       : frmHaupt::tr("Create an archive of %n files", nullptr, int(request.names.size()));
        case PathRequest::Kind::Refused:
            break;
    }
    return request.problem.isEmpty() ? frmHaupt::tr("Looking the files up...") : request.problem;
}

} // namespace

frmHaupt::frmHaupt(AppContext& context, QWidget* parent) : QMainWindow(parent), context_(context) {
    InstallAccessibility();
    setObjectName(QStringLiteral("frmHaupt"));
    setWindowTitle(QStringLiteral("Arkvel Archiver"));
    setWindowIcon(Picture(QStringLiteral("create")));
    // Fixed in size like the dialogs: the layout has one size only.
    setWindowFlags(Qt::Window | FixedSizeFlags() | Qt::WindowMinimizeButtonHint);
    context_.forms.setOwner(this);

    auto* client = new QWidget(this);
    SetClientTwips(client, 5850, 4500);
    client->setAccessibleName(QStringLiteral("Arkvel Archiver"));
    setCentralWidget(client);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    lblHeader = MakeHeader(client, "lblHeader", {120, 120, 3015, 3495}, "Arkvel Archiver");
    imgCreate = MakePicture(client, "imgCreate", {240, 720, 585, 585}, "create", tr("Create Archive picture"));
    cmdErstellen = MakeControl<QPushButton>(client, "cmdErstellen", {960, 840, 1935, 375}, tr("&Create Archive"));
    imgXtract = MakePicture(client, "imgXtract", {240, 1560, 600, 600}, "extract", tr("Extract Archive picture"));
    cmdEntpacken = MakeControl<QPushButton>(client, "cmdEntpacken", {960, 1680, 1935, 375}, tr("&Extract Archive"));
    imgList = MakePicture(client, "imgList", {240, 2520, 600, 600}, "list", tr("List Archive picture"));
    cmdList = MakeControl<QPushButton>(client, "cmdList", {960, 2640, 1935, 375}, tr("&List Archive"));

    auto* fraCredit =
        MakeControl<QGroupBox>(client, "fraCredit", {120, 3720, 3015, 615}, tr("GUI coded and designed by"));
    lblCredit = MakeControl<QLabel>(fraCredit, "lblCredit", {0, 240, 3015, 255}, tr("Arkvel contributors"));
    lblCredit->setAlignment(Qt::AlignCenter);
    QFont creditFont(QStringLiteral("Arial"));
    creditFont.setPointSize(12);
    creditFont.setBold(true);
    lblCredit->setFont(creditFont);

    imgSide = MakePicture(client, "imgSide", {3240, 120, 2460, 4305}, "side", tr("Arkvel Archiver picture"));

    mnuEnd = MakeAction(this, QStringLiteral("mnuEnd"), tr("Cl&ose"));
    mnuFunc = new QMenu(tr("&Functions"), this);
    mnuFunc->setObjectName(QStringLiteral("mnuFunc"));
    mnuFunc->setAccessibleName(tr("Functions"));
    mnuCreate = MakeAction(mnuFunc, QStringLiteral("mnuCreate"), tr("&Create Archive"));
    mnuExtr = MakeAction(mnuFunc, QStringLiteral("mnuExtr"), tr("&Extract Archive"));
    mnuList = MakeAction(mnuFunc, QStringLiteral("mnuList"), tr("&List Archive"));
    mnuFunc->addActions({mnuCreate, mnuExtr, mnuList});
    mnuInfo = MakeAction(this, QStringLiteral("mnuInfo"), tr("&Info"));
    menuBar()->setAccessibleName(tr("Menu"));
    menuBar()->addAction(mnuEnd);
    menuBar()->addMenu(mnuFunc);
    menuBar()->addAction(mnuInfo);
    // F10 opens the menu, as on any desktop; the arrow keys reach the rest.
    auto* openMenu = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(openMenu, &QShortcut::activated, this, [this] { menuBar()->setActiveAction(mnuFunc->menuAction()); });

    // Enter presses the focused button, as Space does.
    for (QPushButton* button : {cmdErstellen, cmdEntpacken, cmdList})
        button->setAutoDefault(true);
    setTabOrder(cmdErstellen, cmdEntpacken);
    setTabOrder(cmdEntpacken, cmdList);

    connect(cmdErstellen, &QPushButton::clicked, this, &frmHaupt::createRequested);
    connect(mnuCreate, &QAction::triggered, this, &frmHaupt::createRequested);
    connect(cmdEntpacken, &QPushButton::clicked, this, &frmHaupt::extractRequested);
    connect(mnuExtr, &QAction::triggered, this, &frmHaupt::extractRequested);
    connect(cmdList, &QPushButton::clicked, this, &frmHaupt::listRequested);
    connect(mnuList, &QAction::triggered, this, &frmHaupt::listRequested);
    connect(mnuInfo, &QAction::triggered, this, &frmHaupt::mnuInfo_Click);
    connect(mnuEnd, &QAction::triggered, this, &QWidget::close);

    // An archive dropped here is extracted, anything else archived.
    setAcceptDrops(true);
}

void frmHaupt::showDrag(QDropEvent* event) {
    // The cursor says what a drop does: an archive is opened where it lies
    // (a link), sources are copied into a new archive; a refusal shows the
    // no-drop cursor, and the hint beside it says why.
    const PathRequest::Kind kind = dragged_.kind;
    if (kind == PathRequest::Kind::Refused) {
        event->ignore();
    } else {
        const Qt::DropAction wanted = kind == PathRequest::Kind::Archive ? Qt::LinkAction : Qt::CopyAction;
        event->setDropAction((event->possibleActions() & wanted) ? wanted : event->proposedAction());
        event->accept();
    }
    // The button of the action that will run shows pressed.
    cmdEntpacken->setDown(kind == PathRequest::Kind::Archive);
    cmdErstellen->setDown(kind == PathRequest::Kind::SourceFolder || kind == PathRequest::Kind::SourceFiles);
    QToolTip::showText(mapToGlobal(event->position().toPoint()), DropHint(dragged_), this);
}

void frmHaupt::endDrag() {
    cmdEntpacken->setDown(false);
    cmdErstellen->setDown(false);
    QToolTip::hideText();
}

void frmHaupt::dragEnterEvent(QDragEnterEvent* event) {
    const QList<GivenPath> paths = DroppedPaths(event->mimeData());
    if (paths.isEmpty()) {
        // Not files: nothing to say about it.
        event->ignore();
        return;
    }
    // Looked up once per drag (the data stays the same while it moves), on
    // a thread of its own: a file system that does not answer never holds
    // the window up. Until it answers, the drag is not taken.
    dragged_ = PathRequest{};
    const int drag = ++drag_;
    ReadPathsInBackground(paths, CurrentFolderPath(), this, [this, drag](const PathRequest& request) {
        if (drag == drag_)
            dragged_ = request;
    });
    showDrag(event);
    // The window takes the drag whatever it says so far, so that the moves
    // that follow reach it and show the answer once it comes.
    event->accept();
}

void frmHaupt::dragMoveEvent(QDragMoveEvent* event) {
    if (DroppedPaths(event->mimeData()).isEmpty())
        return event->ignore();
    showDrag(event);
}

void frmHaupt::dragLeaveEvent(QDragLeaveEvent* event) {
    endDrag();
    QMainWindow::dragLeaveEvent(event);
}

void frmHaupt::dropEvent(QDropEvent* event) {
    endDrag();
    ++drag_;
    const QList<GivenPath> paths = DroppedPaths(event->mimeData());
    if (paths.isEmpty())
        return event->ignore();
    event->acceptProposedAction();
    // Looked up again, once the drop is over: the files may have changed
    // since the drag began, and a wait must not hold the dragging program.
    QMetaObject::invokeMethod(
        this, [this, paths] { emit pathsDropped(paths); }, Qt::QueuedConnection);
}

void frmHaupt::showEvent(QShowEvent* event) {
    PrepareShowing(this, centralWidget(), menuBar()->sizeHint().height());
    QMainWindow::showEvent(event);
}

void frmHaupt::mnuInfo_Click() { context_.forms.show<frmInfo>(); }

void frmHaupt::closeEvent(QCloseEvent* event) {
    context_.runScript.DeleteRunBat();
    event->accept();
    emit programEnd();
}

} // namespace arkvel::ui
