// The bytes of "run.bat" on Windows: CR LF line ends and the console's OEM
// code page, and the refusal of text that code page cannot hold.
#include "core/commands.h"
#include "core/errors.h"
#include "core/native.h"
#include "core/run_script.h"
#include "tests/windows/windows_test_support.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>

namespace arkvel {
namespace {

const char kSep = '\\';

std::string Fixture(const char* name) {
    const auto bytes = testing::ReadBytes(testing::ProgramFolder() + L"\\windows_fixtures\\" + testing::ToWide(name));
    EXPECT_TRUE(bytes.has_value()) << "missing fixture " << name;
    return bytes.value_or("");
}

TEST(RunScriptBytes, MatchExpectedFiles) {
    // The fixture with accented letters holds their bytes in code pages 437
    // and 850, where they agree.
    ASSERT_TRUE(GetOEMCP() == 437 || GetOEMCP() == 850) << "OEM code page " << GetOEMCP();
    const struct {
        const char* fixture;
        std::function<Command()> build;
    } cases[] = {
        {"worked_create.bat",
         [] {
             return BuildCreateCommand(R"(C:\Tools)", " -CB -M2 -U1420 -R ", R"(C:\Backup\photos)",
                                       BuildFileSources(R"(C:\Pics)", {"a.jpg", "b.jpg"}, kSep), kSep);
         }},
        {"code_page_list.bat",
         [] {
             return BuildListCommand(R"(C:\Tools)", R"(C:\Backup)", "100% B\u00e4cker Caf\u00e9 Stra\u00dfe.qzm", kSep);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        testing::TempCurrentFolder folder;
        RunScript script;
        script.WriteRunBat(c.build());
        EXPECT_EQ(testing::ReadBytes(folder.path().wstring() + L"\\run.bat"), Fixture(c.fixture));
    }
}

TEST(RunScriptBytes, RefuseCharactersOutsideTheCodePage) {
    ASSERT_TRUE(GetOEMCP() == 437 || GetOEMCP() == 850) << "OEM code page " << GetOEMCP();
    const struct {
        const char* appFolder;
        const char* name;
        const char* named; // the text the message must open with, quoted
        const char* character;
    } cases[] = {
        {R"(C:\Tools)", "\u4e2d\u6587.qzm", "C:\\Backup\\\u4e2d\u6587.qzm", "\u4e2d"},
        // no euro sign in 437 or 850; the name keeps its single "%"
        {R"(C:\Tools)", "50% \u20acuro.qzm", "C:\\Backup\\50% \u20acuro.qzm", "\u20ac"},
        // outside the basic plane: a surrogate pair
        {R"(C:\Tools)", "smile \U0001F600.qzm", "C:\\Backup\\smile \U0001F600.qzm", "\U0001F600"},
        // the first character that does not fit is named
        {R"(C:\Tools)", "Gro\u00dfe \u0141\u00f3d\u017a.qzm", "C:\\Backup\\Gro\u00dfe \u0141\u00f3d\u017a.qzm",
         "\u0141"},
        // the program's own path stands unquoted on the line
        {"C:\\\u5de5\u5177", "photos.qzm", "C:\\\u5de5\u5177\\qzm0969.exe", "\u5de5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        testing::TempCurrentFolder folder;
        const Command earlier = BuildListCommand(R"(C:\Tools)", R"(C:\Backup)", "photos.qzm", kSep);
        RunScript script;
        script.WriteRunBat(earlier);
        const auto before = testing::ReadBytes(folder.path().wstring() + L"\\run.bat");

        try {
            script.WriteRunBat(BuildListCommand(c.appFolder, R"(C:\Backup)", c.name, kSep));
            ADD_FAILURE() << "not refused";
        } catch (const ActionError& e) {
            const std::string message = e.what();
            EXPECT_TRUE(message.starts_with(std::string("\"") + c.named + "\" ")) << message;
            EXPECT_NE(message.find(std::string("\"") + c.character + "\""), std::string::npos) << message;
        }
        EXPECT_EQ(testing::ReadBytes(folder.path().wstring() + L"\\run.bat"), before)
            << "the earlier script was changed";
    }
}

TEST(RunScriptBytes, RefuseInvalidUtf8) { EXPECT_THROW(EncodeForRunScript("C:\\Backup\\\xff.qzm"), ActionError); }

} // namespace
} // namespace arkvel
