#pragma once

// Shared pieces of the dialog tests: a temporary current folder, an
// application context whose messages and console starts are recorded, and
// the user's gestures on the chooser lists.

#include "ui/app_context.h"
#include "chooser/file_list.h"
#include "chooser/folder_list.h"
#include "chooser/folder_reader.h"
#include "core/launcher.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace arkvel::testing {

// Records every start with the run script as it stood at that moment.
class RecordingLauncher : public Launcher {
public:
    void StartRunBat() override {
        QFile file(QStringLiteral("run.bat"));
        scripts.push_back(file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string("<missing>"));
    }
    std::vector<std::string> scripts;
};

class GuiTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(temp_.isValid());
        root_ = QDir(temp_.path()).canonicalPath();
        old_ = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(root_));
        context_ = std::make_unique<ui::AppContext>(
            launcher_, QStringLiteral("/opt/arkvel"), [this](const QString& text) { messages_ << text; }, '/');
    }
    void TearDown() override {
        context_.reset();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QDir::setCurrent(old_);
    }

    // Makes folders and files below the temporary current folder.
    void makeFiles(const QStringList& paths) const {
        for (const QString& path : paths) {
            const QString full = root_ + QLatin1Char('/') + path;
            if (path.endsWith(QLatin1Char('/'))) {
                ASSERT_TRUE(QDir().mkpath(full));
                continue;
            }
            ASSERT_TRUE(QDir().mkpath(QFileInfo(full).path()));
            QFile file(full);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("x");
        }
    }

    QString path(const QString& relative) const { return root_ + QLatin1Char('/') + relative; }

    static std::string script(const QString& command) {
        return "@ECHO OFF\r\n" + command.toStdString() + "\r\nPAUSE\r\n";
    }

    std::string runBat() const {
        QFile file(root_ + QStringLiteral("/run.bat"));
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string("<missing>");
    }

    // Lets deferred deletions of closed forms happen.
    static void settle() { QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    QTemporaryDir temp_;
    QString root_;
    QString old_;
    RecordingLauncher launcher_;
    QStringList messages_;
    std::unique_ptr<ui::AppContext> context_;
};

template <class T>
T* Child(QWidget* parent, const QString& name) {
    T* child = parent->findChild<T*>(name);
    EXPECT_NE(child, nullptr) << "no control " << name.toStdString();
    return child;
}

inline void Click(QWidget* widget) {
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(widget->isVisible()) << widget->objectName().toStdString() << " is not visible";
    QTest::mouseClick(widget, Qt::LeftButton);
}

// Double-clicks the folder list's row of the named subfolder.
inline void OpenFolder(chooser::FolderList* list, const QString& name) {
    ASSERT_NE(list, nullptr);
    QAbstractItemModel* model = list->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        if (index.data(Qt::DisplayRole).toString() != name)
            continue;
        list->scrollTo(index);
        const QPoint centre = list->visualRect(index).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centre);
        // The lists read the folder in the background.
        ASSERT_TRUE(chooser::FolderReader::waitForAll(10000));
        return;
    }
    FAIL() << "no folder row " << name.toStdString();
}

// Clicks the named files, holding Control after the first, as a user
// selects several files.
inline void SelectFiles(chooser::FileList* list, const QStringList& names) {
    ASSERT_NE(list, nullptr);
    bool first = true;
    for (const QString& name : names) {
        int found = -1;
        for (int i = 0; i < list->count(); ++i) {
            if (list->name(i) == name)
                found = i;
        }
        ASSERT_GE(found, 0) << "no file " << name.toStdString();
        const QModelIndex index = list->model()->index(found, 0);
        list->scrollTo(index);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, first ? Qt::KeyboardModifiers{} : Qt::ControlModifier,
                          list->visualRect(index).center());
        first = false;
    }
}

} // namespace arkvel::testing
