/*
 * Tests the disk cache of drawn pictures. Windows show kept drawings instead of drawing them
 * again. A damaged or foreign file is drawn afresh and replaced. Nothing is written outside the
 * cache folder, and nothing is written before a window has shown. SetUp points the program at a
 * folder under the test root with a fixed environment string, and TearDown undoes that and waits
 * for pool threads. Each check reads the files through a separate PictureCache on the same folder
 * and environment string.
 */
#include "tests/gui_support/event_wait.h"
#include "tests/gui_support/gui_support.h"
#include "ui/main_window.h"
#include "ui/picture_cache.h"
#include "ui/pictures.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QThreadPool>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace arkvel;
using namespace arkvel::testing;

namespace {

// Kept files are tied to this string: the "drawn with other fonts" case keeps a file under a
// string differing only in fonts, and this one must not accept it.
const QByteArray kEnvironment = "toolkit 1, program 1, fonts 1";

// The main window's pictures: control and picture.
const std::vector<std::pair<const char*, QString>> kPictures{
    {"imgCreate", "create"}, {"imgXtract", "extract"}, {"imgList", "list"}, {"imgSide", "side"}};

// QImage equality also compares formats, so both sides are brought to one format before any
// comparison.
QImage Pixels(const QImage& image) { return image.convertToFormat(QImage::Format_ARGB32_Premultiplied); }

QImage Shown(const QLabel* label) { return Pixels(label->pixmap().toImage()); }

// The label's size in device pixels, which is the size pictures are drawn and kept at; for
// example, a 48x48 label at ratio 2 gives 96x96.
QSize ShownPixels(const QLabel* label) { return label->size() * label->devicePixelRatioF(); }

// The window's pictures drawn afresh at the sizes its labels show them.
// Text is drawn a little differently once any window has painted text on
// the screen, so a drawing compares with one made at the same point.
std::vector<QImage> FreshDrawings(QWidget* window) {
    std::vector<QImage> drawings;
    for (const auto& [control, name] : kPictures)
        drawings.push_back(Pixels(ui::DrawPicture(name, ShownPixels(window->findChild<QLabel*>(control)))));
    return drawings;
}

// Made in the same format Pixels gives, so a solid image compares equal to what a label shows.
QImage Solid(const QSize& size, QColor colour) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

class PictureCacheTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        folder_ = QDir(root_).filePath(QStringLiteral("cache/pictures"));
        ui::UsePictureCache(folder_, kEnvironment);
    }
    void TearDown() override {
        // Undoes the cache setting from SetUp, then waits for pool threads so no pending write
        // outlives the test.
        ui::UsePictureCache({}, {});
        QThreadPool::globalInstance()->waitForDone();
        GuiTest::TearDown();
    }

    // The main window as the program opens it.
    std::unique_ptr<ui::frmHaupt> makeWindow() const { return std::make_unique<ui::frmHaupt>(*context_); }

    static void showWindow(QWidget* window) {
        window->show();
        // The keeping test requires a shown window before anything is written, so this waits until
        // the window is actually exposed.
        EXPECT_TRUE(ProcessEventsUntil([&] { return window->windowHandle() && window->windowHandle()->isExposed(); }));
    }

    // Runs the event loop until the cache holds the named picture for
    // pixels, the drawing that was waiting to be kept written.
    bool waitForKept(const QString& name, const QSize& pixels) const {
        return ProcessEventsUntil([&] {
            // Each poll first lets pool work finish, so a file being written is complete before a
            // fresh cache looks it up.
            QThreadPool::globalInstance()->waitForDone();
            return !cache().find(name, pixels).isNull();
        });
    }

    // A new cache object for each call, on the same folder and environment string, so every lookup
    // goes to the files.
    ui::PictureCache cache() const { return ui::PictureCache(folder_, kEnvironment); }

    QString folder_;
};

TEST_F(PictureCacheTest, KeptPicturesHaveThePixelsOfAFreshDrawing) {
    // The first window draws its pictures and keeps them; the next one
    // shows them read back, pixel for pixel the same.
    const auto first = makeWindow();
    // Drawn before showWindow, matching the point at which the first window draws its own
    // pictures.
    const std::vector<QImage> fresh = FreshDrawings(first.get());
    showWindow(first.get());
    for (const auto& [control, name] : kPictures)
        ASSERT_TRUE(waitForKept(name, ShownPixels(Child<QLabel>(first.get(), control)))) << control;

    const auto second = makeWindow();
    for (std::size_t i = 0; i < kPictures.size(); ++i) {
        const auto& [control, name] = kPictures[i];
        const QLabel* label = Child<QLabel>(second.get(), control);
        // Both the file read back and the label's pixmap must equal the fresh drawing exactly.
        EXPECT_TRUE(cache().find(name, ShownPixels(label)) == fresh[i]) << control;
        EXPECT_TRUE(Shown(label) == fresh[i]) << control;
    }
}

TEST_F(PictureCacheTest, AWindowShowsWhatTheCacheKeeps) {
    // Kept drawings are read, not drawn again: a window shows what the
    // files hold, here plain colours in place of the pictures.
    const auto probe = makeWindow();
    for (const auto& [control, name] : kPictures) {
        const QLabel* label = Child<QLabel>(probe.get(), control);
        // Red squares are kept at each label's size before the window that reads them is built.
        ASSERT_TRUE(cache().keep(name, ShownPixels(label), Solid(ShownPixels(label), Qt::red))) << control;
    }
    const auto window = makeWindow();
    for (const auto& [control, name] : kPictures) {
        const QLabel* label = Child<QLabel>(window.get(), control);
        EXPECT_TRUE(Shown(label) == Solid(ShownPixels(label), Qt::red)) << control;
    }
}

TEST_F(PictureCacheTest, WindowIconsAreReadFromTheCache) {
    // Only SVG pictures are read through the cache for window icons, so other builds skip this
    // test.
    if (!ui::PictureFile(QStringLiteral("create")).endsWith(QLatin1String(".svg")))
        GTEST_SKIP() << "the window icons are the toolkit's own icons of the pictures' renderings here";
    const QSize size(32, 32);
    // A blue 32x32 square kept for "create" must come back as the window icon at that size.
    ASSERT_TRUE(cache().keep(QStringLiteral("create"), size, Solid(size, Qt::blue)));
    const auto window = makeWindow();
    EXPECT_TRUE(Pixels(window->windowIcon().pixmap(size).toImage()) == Solid(size, Qt::blue));
}

// Damage done to a kept file, given the file and the cache folder.
struct Damage {
    const char* what;
    // Called with the kept file's path and the cache folder, after a good file has been kept.
    std::function<void(const QString& file, const QString& folder)> apply;
};

void Resize(const QString& file, qint64 size) {
    QFile damaged(file);
    ASSERT_TRUE(damaged.resize(size));
}

void Rewrite(const QString& file, const std::function<void(QByteArray&)>& change) {
    QFile damaged(file);
    ASSERT_TRUE(damaged.open(QIODevice::ReadWrite));
    // The whole file is read, changed in memory, written back from the start, and then cut to the
    // new length, so a shorter replacement leaves no old tail behind.
    QByteArray bytes = damaged.readAll();
    change(bytes);
    ASSERT_TRUE(damaged.seek(0));
    ASSERT_EQ(damaged.write(bytes), bytes.size());
    ASSERT_TRUE(damaged.resize(bytes.size()));
}

TEST_F(PictureCacheTest, AFileThatIsDamagedOrNotThePicturesIsDrawnAgainAndReplaced) {
    // The list picture has no text: its drawing is the same at any point.
    const QString name = QStringLiteral("list");
    const auto probe = makeWindow();
    const QSize pixels = ShownPixels(Child<QLabel>(probe.get(), "imgList"));
    const QImage fresh = Pixels(ui::DrawPicture(name, pixels));
    const QString file = cache().fileFor(name, pixels);
    // Expected file length: the 56 bytes the "header only" case keeps, plus four bytes per ARGB32
    // pixel; a 40x40 picture gives 56 + 6400 = 6456.
    const qint64 whole = 56 + qint64(fresh.width()) * fresh.height() * 4;

    const std::vector<Damage> damages{
        {"empty", [](const QString& f, const QString&) { Resize(f, 0); }},
        {"header only", [](const QString& f, const QString&) { Resize(f, 56); }},
        {"one byte short", [whole](const QString& f, const QString&) { Resize(f, whole - 1); }},
        {"one byte longer", [whole](const QString& f, const QString&) { Resize(f, whole + 1); }},
        {"a pixel changed",
         [](const QString& f, const QString&) { Rewrite(f, [](QByteArray& b) { b[b.size() - 2] ^= 1; }); }},
        {"a narrower size in its header",
         [](const QString& f, const QString&) {
             // Changes one header byte without changing the length; a lookup must still reject the
             // file.
             Rewrite(f, [](QByteArray& b) { b[40] = static_cast<char>(b[40] - 1); });
         }},
        {"a foreign file",
         [](const QString& f, const QString&) {
             // 21 bytes repeated 100 times gives a 2100-byte file with no picture in it.
             Rewrite(f, [](QByteArray& b) { b = QByteArray("not a picture at all\n").repeated(100); });
         }},
        {"another picture of the same size",
         [pixels](const QString& f, const QString& folder) {
             ui::PictureCache(folder, kEnvironment)
                 .keep(QStringLiteral("extract"), pixels, ui::DrawPicture(QStringLiteral("extract"), pixels));
             QFile::remove(f);
             // Copies a valid file of the right size and format, but one kept for "extract", over
             // the "list" file.
             ASSERT_TRUE(
                 QFile::copy(ui::PictureCache(folder, kEnvironment).fileFor(QStringLiteral("extract"), pixels), f));
         }},
        {"drawn with other fonts",
         [name, pixels](const QString& f, const QString& folder) {
             QFile::remove(f);
             ASSERT_TRUE(ui::PictureCache(folder, "toolkit 1, program 1, fonts 2")
                             .keep(name, pixels, Solid(pixels, Qt::green)));
         }},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        // Every case starts from a good kept file, so each damage is tested on its own.
        ASSERT_TRUE(cache().keep(name, pixels, fresh));
        damage.apply(file, folder_);
        EXPECT_TRUE(cache().find(name, pixels).isNull());

        const auto window = makeWindow();
        showWindow(window.get());
        // Even with the damaged file, the window shows the correct drawing and then rewrites the
        // file at the full expected length.
        EXPECT_TRUE(Shown(Child<QLabel>(window.get(), "imgList")) == fresh);
        EXPECT_TRUE(waitForKept(name, pixels));
        EXPECT_TRUE(cache().find(name, pixels) == fresh);
        EXPECT_EQ(QFile(file).size(), whole);
    }
}

TEST_F(PictureCacheTest, AFolderThatCannotBeMadeStillShowsThePictures) {
    // A file stands where the cache's folder would be made.
    QFile blocker(QDir(root_).filePath(QStringLiteral("cache")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const auto window = makeWindow();
    const std::vector<QImage> fresh = FreshDrawings(window.get());
    showWindow(window.get());
    for (std::size_t i = 0; i < kPictures.size(); ++i) {
        const auto& [control, name] = kPictures[i];
        const QLabel* label = Child<QLabel>(window.get(), control);
        EXPECT_TRUE(Shown(label) == fresh[i]) << control;
        // Keeping fails where the folder cannot exist, yet every label still shows its fresh
        // drawing.
        EXPECT_FALSE(cache().keep(name, ShownPixels(label), Shown(label))) << control;
    }
    // Whatever was waiting to be kept has been tried by now.
    ProcessEventsUntil([] { return QThreadPool::globalInstance()->activeThreadCount() == 0; });
    QThreadPool::globalInstance()->waitForDone();
    // The blocking file must survive as a file, not be removed or replaced by a folder.
    EXPECT_TRUE(QFileInfo(blocker.fileName()).isFile());
}

TEST_F(PictureCacheTest, WritesNothingOutsideItsOwnFolder) {
    // Names that are not plain file names are never kept at all.
    for (const QString& name :
         {QStringLiteral("../create"), QStringLiteral("a/b"), QStringLiteral(""), QStringLiteral("..")}) {
        // For each of these names fileFor gives no path and keep refuses, so nothing can land
        // outside the folder.
        EXPECT_TRUE(cache().fileFor(name, QSize(16, 16)).isEmpty()) << name.toStdString();
        EXPECT_FALSE(cache().keep(name, QSize(16, 16), Solid(QSize(16, 16), Qt::red))) << name.toStdString();
    }
    const auto window = makeWindow();
    showWindow(window.get());
    ASSERT_TRUE(waitForKept(QStringLiteral("side"), ShownPixels(Child<QLabel>(window.get(), "imgSide"))));
    QThreadPool::globalInstance()->waitForDone();
    // Walks every file under the test root, hidden and system files included.
    QDirIterator every(root_, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    int files = 0;
    while (every.hasNext()) {
        const QString file = QDir::cleanPath(every.next());
        EXPECT_TRUE(file.startsWith(QDir::cleanPath(folder_) + QLatin1Char('/'))) << file.toStdString();
        EXPECT_TRUE(file.endsWith(QLatin1String(".pixels"))) << file.toStdString();
        ++files;
    }
    // At least one file for each of the four kPictures entries.
    EXPECT_GE(files, 4);
}

TEST_F(PictureCacheTest, KeepsDrawingsOnlyOnceAWindowHasShown) {
    // A drawing made before any window shows waits: the start does not
    // write files before its first paint.
    const QSize pixels(40, 40);
    // Before any window shows, CachedPicture still returns a full drawing, identical to
    // DrawPicture's.
    const QImage drawn = ui::CachedPicture(QStringLiteral("target"), pixels);
    EXPECT_TRUE(Pixels(drawn) == Pixels(ui::DrawPicture(QStringLiteral("target"), pixels)));
    QCoreApplication::processEvents();
    QThreadPool::globalInstance()->waitForDone();
    EXPECT_FALSE(QFile::exists(cache().fileFor(QStringLiteral("target"), pixels)));

    const auto window = makeWindow();
    showWindow(window.get());
    // "target" is not one of the window's own pictures, so this file can only come from the
    // drawing made before the window showed.
    EXPECT_TRUE(waitForKept(QStringLiteral("target"), pixels));
}

} // namespace
