#include "chooser/drive_list.h"

#include <QDir>
#include <QFileInfo>

namespace arkvel::chooser {

namespace paths {

namespace {
Qt::CaseSensitivity FileNameCase() {
#ifdef Q_OS_WIN
    return Qt::CaseInsensitive;
#else
    return Qt::CaseSensitive;
#endif
}
} // namespace

QString Normal(const QString& path) {
    return QDir::cleanPath(QFileInfo(QDir::fromNativeSeparators(path)).absoluteFilePath());
}

bool Same(const QString& a, const QString& b) { return a.compare(b, FileNameCase()) == 0; }

bool IsUnder(const QString& path, const QString& root) {
    if (root.isEmpty())
        return false;
    if (Same(path, root))
        return true;
    const QString prefix = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
    return path.startsWith(prefix, FileNameCase());
}

QString TopRoot(const QString& path) {
    if (path.startsWith(QLatin1String("//"))) {
        // A share: //server/share is as far up as one can go.
        const int serverEnd = path.indexOf(QLatin1Char('/'), 2);
        if (serverEnd < 0)
            return path;
        const int shareEnd = path.indexOf(QLatin1Char('/'), serverEnd + 1);
        return shareEnd < 0 ? path : path.left(shareEnd);
    }
    if (path.size() >= 2 && path.at(1) == QLatin1Char(':'))
        return path.left(2) + QLatin1Char('/');
    return QStringLiteral("/");
}

} // namespace paths

DriveList::DriveList(QWidget* parent) : QComboBox(parent) {
    for (const Drive& d : AvailableDrives())
        addDrive(d.root, d.label);
    // Start on the drive that holds the process's current folder.
    const QString here = driveOf(QDir::currentPath());
    if (!here.isEmpty())
        setDrive(here);
    else if (count() > 0)
        setDrive(itemData(0).toString());

    // activated fires for mouse and keyboard choices only, never for setDrive.
    connect(this, &QComboBox::activated, this, [this](int index) {
        const QString root = itemData(index).toString();
        if (root == current_)
            return;
        current_ = root;
        emit driveChanged(QDir::toNativeSeparators(root));
    });
}

void DriveList::showPopup() {
    for (const Drive& d : AvailableDrives())
        addDrive(d.root, d.label);
    QComboBox::showPopup();
}

QString DriveList::drive() const { return QDir::toNativeSeparators(current_); }

void DriveList::setDrive(const QString& root) {
    addDrive(root);
    current_ = paths::Normal(root);
    setCurrentIndex(indexOf(current_));
}

void DriveList::addDrive(const QString& root, const QString& label) {
    const QString normal = paths::Normal(root);
    if (indexOf(normal) >= 0)
        return;
    QString text = QDir::toNativeSeparators(normal);
    if (!label.isEmpty())
        text += QStringLiteral(" [%1]").arg(label);
    addItem(text, normal);
}

QString DriveList::driveOf(const QString& path) const {
    const QString normal = paths::Normal(path);
    QString best;
    for (int i = 0; i < count(); ++i) {
        const QString root = itemData(i).toString();
        if (root.size() > best.size() && paths::IsUnder(normal, root))
            best = root;
    }
    return QDir::toNativeSeparators(best);
}

int DriveList::indexOf(const QString& root) const {
    for (int i = 0; i < count(); ++i) {
        if (paths::Same(root, itemData(i).toString()))
            return i;
    }
    return -1;
}

} // namespace arkvel::chooser
