// The program in every language it ships: every text it shows goes through
// the translations, each window keeps its access keys apart and shows its
// texts whole in its fixed size, and the actions do the same in any language.

#include "create/options_dialog.h"
#include "create/source_step.h"
#include "create/target_step.h"
#include "tests/gui_support/event_wait.h"
#include "tests/gui_support/gui_support.h"
#include "tests/gui_support/program_windows.h"
#include "ui/language.h"
#include "ui/path_request.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTranslator>

#include <map>
#include <string_view>

using namespace arkvel;
using namespace arkvel::testing;

namespace {

struct LanguageCase {
    QStringList wanted;
    QString chosen;
};

TEST(Language, TheFirstWantedLanguageThatIsShippedIsChosen) {
    const std::vector<LanguageCase> cases{
        {{"de_DE.UTF-8"}, "de"},
        {{"de_AT"}, "de"},
        {{"de_DE@euro"}, "de"},
        {{"fr-CA", "fr"}, "fr"},
        {{"pt_BR.UTF-8"}, "pt_BR"},
        {{"pt_PT"}, "pt_BR"},
        {{"ru_RU.KOI8-R"}, "ru"},
        {{"zh_CN.UTF-8"}, "zh_CN"},
        {{"zh-Hans-CN"}, "zh_CN"},
        {{"zh_TW"}, ""},
        {{"zh-Hant-HK", "ja-JP"}, "ja"},
        {{"sv_SE", "nl", "it_IT"}, "it"},
        {{"", "es_MX"}, "es"},
        {{"sv_SE"}, ""},
        {{}, ""},
        // English, C and POSIX give the texts as written, whatever follows.
        {{"en_US.UTF-8", "de_DE"}, ""},
        {{"en", "ja"}, ""},
        {{"C"}, ""},
        {{"POSIX", "de"}, ""},
    };
    for (const LanguageCase& each : cases) {
        EXPECT_EQ(ui::ChooseLanguage(each.wanted, ui::ShippedLanguages()), each.chosen)
            << each.wanted.join(',').toStdString();
    }
}

TEST(Language, OnlyAShippedLanguageCanBeUsed) {
    EXPECT_FALSE(ui::UseLanguage("nl"));
    EXPECT_EQ(QCoreApplication::translate("arkvel::ui::frmHaupt", "&Create Archive"), "&Create Archive");
    for (const QString& language : ui::ShippedLanguages()) {
        ASSERT_TRUE(ui::UseLanguage(language)) << language.toStdString();
        EXPECT_NE(QCoreApplication::translate("arkvel::ui::frmHaupt", "&Create Archive"), "&Create Archive")
            << language.toStdString();
        // Qt's own texts come along, for its standard buttons.
        EXPECT_NE(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancel") << language.toStdString();
    }
    EXPECT_TRUE(ui::UseLanguage(""));
    EXPECT_EQ(QCoreApplication::translate("arkvel::ui::frmHaupt", "&Create Archive"), "&Create Archive");
}

TEST(Language, RussianCountsFilesInItsThreeForms) {
    ASSERT_TRUE(ui::UseLanguage("ru"));
    const auto text = [](int n) {
        return QCoreApplication::translate("arkvel::ui::frmHaupt", "Create an archive of %n files", nullptr, n);
    };
    EXPECT_EQ(text(2), QString::fromUtf8("Создать архив из 2 файлов"));
    EXPECT_EQ(text(21), QString::fromUtf8("Создать архив из 21 файла"));
    EXPECT_EQ(text(5), QString::fromUtf8("Создать архив из 5 файлов"));
    ui::UseLanguage("");
    EXPECT_EQ(text(5), "Create an archive of 5 files");
}

// The core's messages, made where there is no Qt, are said in the
// language too, with the name where the language puts it.
TEST(Language, TheCoresMessagesFollowTheLanguage) {
    const QList<ui::GivenPath> quoted{{QStringLiteral("/tmp/a\"b.txt"), true}};
    const ui::GivenPath base{QStringLiteral("/tmp"), true};
    const QString shown = QDir::toNativeSeparators(QStringLiteral("/tmp/a\"b.txt"));
    ASSERT_TRUE(ui::UseLanguage("de"));
    EXPECT_EQ(ui::ReadPaths(quoted, base).problem,
              QString::fromUtf8("\xE2\x80\x9E%1\xE2\x80\x9C kann nicht an das Archivprogramm "
                                "\xC3\xBC"
                                "bergeben werden: Es enth\xC3\xA4lt ein doppeltes "
                                "Anf\xC3\xBChrungszeichen.")
                  .arg(shown));
    ASSERT_TRUE(ui::UseLanguage("ja"));
    EXPECT_TRUE(ui::ReadPaths(quoted, base).problem.startsWith(QString::fromUtf8("\xE3\x80\x8C") + shown));
    ui::UseLanguage("");
    EXPECT_EQ(ui::ReadPaths(quoted, base).problem,
              QStringLiteral("\"%1\" cannot be passed to the archiver: it contains a double quote.").arg(shown));
}

// Each window in one language: the main window and every form, shown as the
// program shows them.
class WindowsIn : public MainWindowTest {
protected:
    void showIn(const QString& language) {
        ASSERT_TRUE(ui::UseLanguage(language));
        MainWindowTest::SetUp();
    }
    void SetUp() override {}
    void TearDown() override {
        if (window_)
            MainWindowTest::TearDown();
        ui::UseLanguage("");
    }
    std::vector<QWidget*> windows() {
        std::vector<QWidget*> shown;
        for (const ProgramWindow& each : ProgramWindows())
            shown.push_back(each.show(*context_, *window_));
        return shown;
    }
    void again(const QString& language) {
        MainWindowTest::TearDown();
        window_.reset();
        showIn(language);
    }
};

// Marks every text the program's own code has translated, so that a text
// left out of the translations shows up unmarked.
class MarkingTranslator : public QTranslator {
public:
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override {
        if (!std::string_view(context).starts_with("arkvel::"))
            return {};
        return QStringLiteral("[") + QString::fromUtf8(source) + QStringLiteral("]");
    }
};

// What a window shows and says about its controls: name, text.
std::vector<std::pair<QString, QString>> ShownTexts(QWidget* window) {
    std::vector<std::pair<QString, QString>> texts{{window->objectName() + " title", window->windowTitle()}};
    for (QWidget* control : window->findChildren<QWidget*>()) {
        const QString name = control->objectName();
        if (control->window() != window || name.isEmpty() || name.startsWith("qt_"))
            continue;
        if (auto* button = qobject_cast<QAbstractButton*>(control))
            texts.emplace_back(name, button->text());
        if (auto* label = qobject_cast<QLabel*>(control); label && label->pixmap().isNull())
            texts.emplace_back(name, label->text());
        if (auto* box = qobject_cast<QGroupBox*>(control))
            texts.emplace_back(name, box->title());
        texts.emplace_back(name + " name", control->accessibleName());
        // A button's preview is the command line itself, never translated.
        if (control->accessibleDescription() != control->toolTip())
            texts.emplace_back(name + " description", control->accessibleDescription());
    }
    for (QAction* action : window->findChildren<QAction*>())
        texts.emplace_back(action->objectName(), action->text());
    for (QMenu* menu : window->findChildren<QMenu*>())
        texts.emplace_back(menu->objectName(), menu->title());
    return texts;
}

TEST_F(WindowsIn, EveryTextShownGoesThroughTheTranslations) {
    MarkingTranslator marking;
    QCoreApplication::installTranslator(&marking);
    MainWindowTest::SetUp();
    // The program's and the archiver's names and the ciphers' are the same
    // in every language.
    const QStringList names{"Arkvel Archiver", "&AES/Rijndael", "&Blowfish", "&CAST-128",
                            "&Triple-DES",     "&Serpent",      "T&wofish"};
    for (QWidget* window : windows()) {
        for (const auto& [who, text] : ShownTexts(window)) {
            if (text.isEmpty() || names.contains(text))
                continue;
            EXPECT_TRUE(text.contains('['))
                << window->objectName().toStdString() << " " << who.toStdString() << ": " << text.toStdString();
        }
    }
    QCoreApplication::removeTranslator(&marking);
}

// The letter after "&", lower case, or 0 without one.
QChar AccessKey(const QString& caption) {
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) != '&')
            continue;
        if (caption.at(i + 1) != '&')
            return caption.at(i + 1).toLower();
        ++i;
    }
    return {};
}

QString WithoutMarker(QString caption) {
    const qsizetype at = caption.indexOf(QRegularExpression("&(?!&)"));
    if (at >= 0)
        caption.remove(at, 1);
    return caption.replace("&&", "&");
}

// The captions that carry an access key in a window: buttons, options,
// labels of a control, the menu bar; each menu by itself.
std::vector<std::map<QString, QString>> CaptionsByScope(QWidget* window) {
    std::map<QString, QString> captions;
    for (auto* button : window->findChildren<QAbstractButton*>()) {
        if (button->window() == window && !button->objectName().startsWith("qt_"))
            captions[button->objectName()] = button->text();
    }
    for (auto* label : window->findChildren<QLabel*>()) {
        if (label->window() == window && label->buddy())
            captions[label->objectName()] = label->text();
    }
    std::vector<std::map<QString, QString>> scopes;
    if (auto* main = qobject_cast<QMainWindow*>(window)) {
        for (QAction* item : main->menuBar()->actions())
            captions[item->objectName().isEmpty() ? item->text() : item->objectName()] = item->text();
        for (QMenu* menu : window->findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) {
            std::map<QString, QString> items;
            for (QAction* item : menu->actions())
                items[item->objectName()] = item->text();
            scopes.push_back(items);
        }
    }
    scopes.push_back(captions);
    return scopes;
}

TEST_F(WindowsIn, EveryLanguageKeepsEachWindowsAccessKeysApart) {
    for (const QString& language : QStringList{""} + ui::ShippedLanguages()) {
        SCOPED_TRACE(language.toStdString());
        window_ ? again(language) : showIn(language);
        for (QWidget* window : windows()) {
            for (const auto& scope : CaptionsByScope(window)) {
                std::map<QChar, QString> keys;
                for (const auto& [who, caption] : scope) {
                    const QChar key = AccessKey(caption);
                    EXPECT_FALSE(key.isNull()) << window->objectName().toStdString() << " " << who.toStdString()
                                               << " \"" << caption.toStdString() << "\" has no access key";
                    if (key.isNull())
                        continue;
                    const auto [it, fresh] = keys.emplace(key, who);
                    EXPECT_TRUE(fresh) << window->objectName().toStdString() << ": " << who.toStdString() << " and "
                                       << it->second.toStdString() << " share the key " << QString(key).toStdString();
                }
            }
        }
    }
}

// How much wider a control's text is than the room it has, in pixels; 0
// when it fits. Word-wrapped labels must hold their lines in their height.
int Overflow(QWidget* control) {
    const QFontMetrics metrics = control->fontMetrics();
    const auto over = [](int needed, int room) { return needed > room ? needed - room : 0; };
    if (auto* label = qobject_cast<QLabel*>(control)) {
        if (!label->pixmap().isNull() || label->text().isEmpty())
            return 0;
        const QString text = label->buddy() ? WithoutMarker(label->text()) : label->text();
        const int room = label->contentsRect().width() - 2 * label->margin();
        if (!label->wordWrap())
            return over(metrics.horizontalAdvance(text), room);
        // Wrapped as the label wraps it: a word wider than the label, or
        // lines beyond its height, are cut off.
        const QRect inside = label->contentsRect();
        const QRect wrapped = metrics.boundingRect(QRect(0, 0, room, 100000), Qt::TextWordWrap, text);
        return over(wrapped.width(), room) + over(wrapped.height(), inside.height());
    }
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        QStyle::SubElement element = QStyle::SE_PushButtonContents;
        if (qobject_cast<QRadioButton*>(button))
            element = QStyle::SE_RadioButtonContents;
        else if (qobject_cast<QCheckBox*>(button))
            element = QStyle::SE_CheckBoxContents;
        else if (!qobject_cast<QPushButton*>(button))
            return 0;
        const QRect room = button->style()->subElementRect(element, &option, button);
        return over(metrics.horizontalAdvance(WithoutMarker(button->text())), room.width());
    }
    if (auto* box = qobject_cast<QGroupBox*>(control))
        return over(metrics.horizontalAdvance(box->title()), box->contentsRect().width());
    return 0;
}

// A translation may not be cut off where the English text is whole, nor be
// cut off more where the English one already is (at a font wider than the
// one the sizes were made for).
TEST_F(WindowsIn, EveryLanguagesTextsFitTheirControls) {
    std::map<QString, int> english;
    for (const QString& language : QStringList{""} + ui::ShippedLanguages()) {
        SCOPED_TRACE(language.toStdString());
        window_ ? again(language) : showIn(language);
        for (QWidget* window : windows()) {
            ASSERT_TRUE(ProcessEventsUntil([&] { return window->isVisible(); }));
            for (QWidget* control : window->findChildren<QWidget*>()) {
                if (control->window() != window || control->objectName().startsWith("qt_") ||
                    !control->isVisibleTo(window))
                    continue;
                const QString who = window->objectName() + " " + control->objectName();
                if (language.isEmpty())
                    english[who] = Overflow(control);
                EXPECT_LE(Overflow(control), english[who]) << who.toStdString() << " cuts off its text";
            }
            // The menu bar shows every menu without an overflow button.
            if (auto* main = qobject_cast<QMainWindow*>(window)) {
                for (QAction* item : main->menuBar()->actions()) {
                    const QRect place = main->menuBar()->actionGeometry(item);
                    EXPECT_TRUE(place.isValid() && main->menuBar()->rect().contains(place))
                        << item->text().toStdString();
                }
            }
        }
    }
}

// The create wizard clicked through in German writes the very script it
// writes in English, and confirms the options and titles the console in
// German.
TEST_F(WindowsIn, GermanCreatesTheSameRunScriptAsEnglish) {
    std::vector<std::string> scripts;
    std::vector<std::string> titles;
    std::vector<QStringList> confirmations;
    for (const QString& language : {QString(), QString("de")}) {
        SCOPED_TRACE(language.toStdString());
        window_ ? again(language) : showIn(language);
        makeFiles({"Pics/a.jpg", "Pics/b.jpg", "Backup/"});
        Click(Child<QPushButton>(window_.get(), "cmdErstellen"));
        auto* target = context_->forms.find<create::frmZiel>();
        ASSERT_NE(target, nullptr);
        Click(target->cmdOpt);
        auto* options = context_->forms.find<create::frmOptionen>();
        ASSERT_NE(options, nullptr);
        Click(options->optCrypt[1]);
        Click(options->cmdCrypt);
        Click(options->optComp[1]);
        Click(options->cmdComp);
        QTest::keyClicks(options->txtMV, "1420");
        Click(options->cmdMV);
        Click(options->cmdBack);
        target = context_->forms.find<create::frmZiel>();
        ASSERT_NE(target, nullptr);
        OpenFolder(target->dirZiel, "Backup");
        QTest::keyClicks(target->txtDateiname, "photos");
        Click(target->cmdWeiter);
        auto* source = context_->forms.find<create::frmQuell>();
        ASSERT_NE(source, nullptr);
        Click(source->optD);
        OpenFolder(source->dirQuell, "Pics");
        SelectFiles(source->FileQ, {"a.jpg", "b.jpg"});
        Click(source->cmdRun);
        ASSERT_EQ(launcher_.scripts.size(), 1u) << messages_.join('\n').toStdString();
        scripts.push_back(launcher_.scripts.front());
        ASSERT_EQ(launcher_.jobs.size(), 1u);
        titles.push_back(launcher_.jobs.front().title);
        confirmations.push_back(messages_);
        launcher_.scripts.clear();
        launcher_.jobs.clear();
        messages_.clear();
    }
    EXPECT_EQ(scripts[0], scripts[1]);
    EXPECT_EQ(titles, (std::vector<std::string>{"Arkvel Archiver \xE2\x80\x93 Create photos.qzm",
                                                "Arkvel Archiver \xE2\x80\x93 Erstellen: photos.qzm"}));
    EXPECT_EQ(confirmations[0],
              (QStringList{"Archive will be encripted with Blowfish", "Compressionrate is set to Improved",
                           "Mulivolumesize of 1420 KB is selected!"}));
    EXPECT_EQ(confirmations[1],
              (QStringList{"Das Archiv wird mit Blowfish verschlüsselt", "Die Kompression ist auf Besser eingestellt",
                           "Eine Teilgröße von 1420 KB ist ausgewählt!"}));
}

} // namespace
