// The run script started for real: the system's cmd.exe runs "run.bat" in a
// new console and the recorder, placed as the archiver in an
// application folder, writes what it was given.
#include "core/commands.h"
#include "core/launcher.h"
#include "core/native.h"
#include "core/run_script.h"
#include "tests/windows/windows_test_support.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <sstream>

namespace arkvel {
namespace {

using testing::ToUtf8;
using testing::ToWide;

// What the recorder recorded.
struct Record {
    std::string release; // "released" unless StartRunBat held the recorder up
    std::string commandLine;
    std::string currentFolder;
    std::vector<std::string> arguments; // argv[0] first
};

Record ParseRecord(const std::string& text) {
    Record record;
    std::istringstream lines(text);
    std::getline(lines, record.release);
    std::getline(lines, record.commandLine);
    std::getline(lines, record.currentFolder);
    for (std::string line; std::getline(lines, line);)
        record.arguments.push_back(line);
    return record;
}

class ConsoleRun : public ::testing::Test {
protected:
    // Lays out an application folder of the given name inside the scratch
    // folder, with the recorder as the archiver.
    void MakeAppFolder(const std::string& name) {
        // The cases decide the quoting of the program's path by the
        // application folder's own name alone.
        ASSERT_EQ(scratch_.path().wstring().find_first_of(L" &()[]{}^=;!'+,~`"), std::wstring::npos)
            << "the temporary folder " << ToUtf8(scratch_.path().wstring())
            << " holds a blank or a character cmd.exe treats specially; set TMP to a plain folder";
        appFolder_ = scratch_.path().wstring() + L"\\" + ToWide(name);
        ASSERT_TRUE(CreateDirectoryW(appFolder_.c_str(), nullptr));
        const std::wstring stub = testing::ProgramFolder() + L"\\record_stub.exe";
        ASSERT_TRUE(CopyFileW(stub.c_str(), (appFolder_ + L"\\qzm0969.exe").c_str(), TRUE))
            << "cannot copy " << ToUtf8(stub);
    }

    std::string AppFolder() const { return ToUtf8(appFolder_); }

    // An event the started recorder can see through its environment.
    static HANDLE SharedEvent(const wchar_t* variable) {
        static unsigned counter = 0;
        const std::wstring name =
            L"arkvel-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++counter);
        HANDLE event = CreateEventW(nullptr, TRUE, FALSE, name.c_str());
        EXPECT_NE(event, nullptr);
        SetEnvironmentVariableW(variable, name.c_str());
        return event;
    }

    // Writes the command into "run.bat", starts it, lets the recorder go on
    // once StartRunBat has returned, and waits a bounded time for its record.
    Record RunThroughConsole(const Command& command) {
        HANDLE hold = SharedEvent(L"ARKVEL_HOLD_EVENT");
        HANDLE recorded = SharedEvent(L"ARKVEL_RECORD_EVENT");

        RunScript script;
        const std::string bytes = script.WriteRunBat(command);
        MakePlatformLauncher(AppFolder())->StartRunBat({bytes, "Arkvel Archiver", ""});
        SetEvent(hold);
        const DWORD waited = WaitForSingleObject(recorded, 60000);
        CloseHandle(recorded);
        CloseHandle(hold);
        SetEnvironmentVariableW(L"ARKVEL_HOLD_EVENT", nullptr);
        SetEnvironmentVariableW(L"ARKVEL_RECORD_EVENT", nullptr);
        EXPECT_EQ(waited, WAIT_OBJECT_0) << "the recorder did not run within 60 s";

        const auto text = testing::ReadBytes(appFolder_ + L"\\record.txt");
        EXPECT_TRUE(text.has_value()) << "no record beside the recorder";
        const Record record = ParseRecord(text.value_or(""));
        EXPECT_EQ(record.release, "released") << "StartRunBat waited for the console";
        return record;
    }

    void TearDown() override { testing::EndChildProcesses(); }

    testing::TempCurrentFolder scratch_;
    std::wstring appFolder_;
};

struct Case {
    const char* label;
    const char* appFolderName;
    std::function<Command(const std::string& appFolder)> build;
    // The command line after the archiver's path; the path itself is quoted
    // or not as quotedProgram says.
    std::string expectedTail;
    bool quotedProgram;
    std::vector<std::string> expectedArguments; // after argv[0]
};

std::ostream& operator<<(std::ostream& out, const Case& c) { return out << c.label; }

// The separator the program joins with on this platform.
const char kSep = NativeSeparator();

const Case kCases[] = {
    // The worked examples, with the application folder in a temporary folder.
    {"WorkedCreateWithFiles",
     "Tools",
     [](const std::string& app) {
         return BuildCreateCommand(app, " -CB -M2 -U1420 -R ", R"(C:\Backup\photos)",
                                   BuildFileSources(R"(C:\Pics)", {"a.jpg", "b.jpg"}, kSep), kSep);
     },
     R"( C  -CB -M2 -U1420 -R  "C:\Backup\photos"  "C:\Pics\a.jpg" "C:\Pics\b.jpg")",
     false,
     {"C", "-CB", "-M2", "-U1420", "-R", R"(C:\Backup\photos)", R"(C:\Pics\a.jpg)", R"(C:\Pics\b.jpg)"}},
    {"WorkedCreateWithFolder",
     "Tools",
     [](const std::string& app) {
         return BuildCreateCommand(app, "", R"(C:\Backup\photos)", BuildFolderSource(R"(C:\Pics)"), kSep);
     },
     R"( C  "C:\Backup\photos" "C:\Pics")",
     false,
     {"C", R"(C:\Backup\photos)", R"(C:\Pics)"}},
    {"WorkedExtractToFolder",
     "Tools",
     [](const std::string& app) {
         return BuildExtractCommand(app, true, R"(C:\Backup\photos.qzm)", false, R"(C:\Restore)", kSep);
     },
     R"( X -pn "C:\Backup\photos.qzm" "-tC:\Restore")",
     false,
     {"X", "-pn", R"(C:\Backup\photos.qzm)", R"(-tC:\Restore)"}},
    {"WorkedExtractHere",
     "Tools",
     [](const std::string& app) { return BuildExtractCommand(app, false, R"(C:\Backup\photos.qzm)", true, "", kSep); },
     R"( X "C:\Backup\photos.qzm")",
     false,
     {"X", R"(C:\Backup\photos.qzm)"}},
    {"WorkedList",
     "Tools",
     [](const std::string& app) { return BuildListCommand(app, R"(C:\Backup)", "photos.qzm", kSep); },
     R"( L "C:\Backup\photos.qzm")",
     false,
     {"L", R"(C:\Backup\photos.qzm)"}},

    // cmd.exe's special characters inside operands reach the archiver as typed.
    {"SpecialCharactersInName",
     "Tools",
     [](const std::string& app) { return BuildListCommand(app, R"(C:\Backup)", "100% & ^(x)! y.qzm", kSep); },
     R"( L "C:\Backup\100% & ^(x)! y.qzm")",
     false,
     {"L", R"(C:\Backup\100% & ^(x)! y.qzm)"}},
    {"VariableNamesAreNotExpanded",
     "Tools",
     [](const std::string& app) {
         return BuildExtractCommand(app, false, R"(C:\%OS%\a.qzm)", false, R"(C:\!OS! %PATH% ^& (1))", kSep);
     },
     R"x( X "C:\%OS%\a.qzm" "-tC:\!OS! %PATH% ^& (1)")x",
     false,
     {"X", R"(C:\%OS%\a.qzm)", R"(-tC:\!OS! %PATH% ^& (1))"}},

    // Trailing backslashes before a closing quote.
    {"RootDestination",
     "Tools",
     [](const std::string& app) { return BuildExtractCommand(app, false, R"(C:\photos.qzm)", false, R"(C:\)", kSep); },
     R"( X "C:\photos.qzm" "-tC:\\")",
     false,
     {"X", R"(C:\photos.qzm)", R"(-tC:\)"}},
    {"ArchiveAtDriveRoot",
     "Tools",
     [](const std::string& app) { return BuildListCommand(app, R"(C:\)", "photos.qzm", kSep); },
     R"( L "C:\\photos.qzm")",
     false,
     {"L", R"(C:\\photos.qzm)"}},
    {"NoArchiveChosen",
     "Tools",
     [](const std::string& app) { return BuildListCommand(app, R"(C:\Backup)", "", kSep); },
     R"( L "C:\Backup\\")",
     false,
     {"L", R"(C:\Backup\)"}},

    // Application folders that need the program path quoted.
    {"AppFolderWithSpace",
     "My Tools",
     [](const std::string& app) {
         return BuildCreateCommand(app, " -M3", R"(C:\Backup\photos)",
                                   BuildFileSources(R"(C:\Pics)", {"a b.jpg"}, kSep), kSep);
     },
     R"( C  -M3 "C:\Backup\photos"  "C:\Pics\a b.jpg")",
     true,
     {"C", "-M3", R"(C:\Backup\photos)", R"(C:\Pics\a b.jpg)"}},
    {"AppFolderWithSpecialCharacters",
     "Tools & (x86) ^!",
     [](const std::string& app) { return BuildListCommand(app, R"(C:\Backup)", "photos.qzm", kSep); },
     R"( L "C:\Backup\photos.qzm")",
     true,
     {"L", R"(C:\Backup\photos.qzm)"}},

    // Characters of the console's code page arrive intact.
    {"CodePageCharacters",
     "Tools",
     [](const std::string& app) {
         return BuildCreateCommand(app, "", "C:\\Backup\\B\u00e4cker", BuildFolderSource("C:\\Caf\u00e9\\Stra\u00dfe"),
                                   kSep);
     },
     " C  \"C:\\Backup\\B\u00e4cker\" \"C:\\Caf\u00e9\\Stra\u00dfe\"",
     false,
     {"C", "C:\\Backup\\B\u00e4cker", "C:\\Caf\u00e9\\Stra\u00dfe"}},
};

class ConsoleRunCase : public ConsoleRun, public ::testing::WithParamInterface<Case> {};

TEST_P(ConsoleRunCase, ArchiverReceivesTheCommandAsBuilt) {
    const Case& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(MakeAppFolder(c.appFolderName));
    const std::string program = AppFolder() + "\\qzm0969.exe";
    const Command command = c.build(AppFolder());
    const std::string line = Render(command);
    ASSERT_EQ(line, (c.quotedProgram ? "\"" + program + "\"" : program) + c.expectedTail);

    const Record record = RunThroughConsole(command);

    EXPECT_EQ(record.commandLine, line);
    EXPECT_EQ(record.currentFolder, ToUtf8(scratch_.path().wstring()));
    std::vector<std::string> expected{program};
    expected.insert(expected.end(), c.expectedArguments.begin(), c.expectedArguments.end());
    EXPECT_EQ(record.arguments, expected);
}

INSTANTIATE_TEST_SUITE_P(Commands, ConsoleRunCase, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.label); });

// A cmd.exe in the current folder must never be the one that runs.
TEST_F(ConsoleRun, IgnoresCommandInterpreterInCurrentFolder) {
    ASSERT_NO_FATAL_FAILURE(MakeAppFolder("Tools"));
    const std::wstring stub = testing::ProgramFolder() + L"\\record_stub.exe";
    ASSERT_TRUE(CopyFileW(stub.c_str(), (scratch_.path().wstring() + L"\\cmd.exe").c_str(), TRUE));

    const Record record = RunThroughConsole(BuildListCommand(AppFolder(), R"(C:\Backup)", "photos.qzm", kSep));

    EXPECT_EQ(record.arguments,
              (std::vector<std::string>{AppFolder() + "\\qzm0969.exe", "L", R"(C:\Backup\photos.qzm)"}));
    EXPECT_FALSE(testing::Exists(scratch_.path().wstring() + L"\\record.txt"))
        << "the cmd.exe of the current folder ran";
}

} // namespace
} // namespace arkvel
