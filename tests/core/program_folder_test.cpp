// The application folder comes from the program's real path, byte for
// byte, wherever the program is started from.

#include "core/program_folder.h"
#include "tests/support/test_support.h"
#include "tests/support/built_programs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using arkvel::testing::CopyProgram;
using arkvel::testing::RunProcess;
using arkvel::testing::TempFolder;

TEST(ProgramFolder, ComesFromTheRealPathByteForByte) {
    TempFolder root{"arkvel-folder"};
    TempFolder elsewhere{"arkvel-elsewhere"};
    struct Case {
        std::string folder; // below root
        bool usable;
        std::string problem; // a part of the message when not usable
    };
    const Case cases[] = {
        {"plain", true, ""},
        {"with blank", true, ""},
        {"not text \xFF\xFE", true, ""},
        {"quote\"d", false, "contains a double quote"},
        {"line\nend", false, "line\\x0Aend"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        const fs::path folder = root / c.folder;
        fs::create_directory(folder);
        CopyProgram(kBuiltPrintProgramFolder, folder / "printer");
        // Started through a link from elsewhere: the real path counts.
        fs::create_symlink(folder / "printer", elsewhere / "link");

        const auto result = RunProcess({(elsewhere / "link").string()}, elsewhere.path());
        fs::remove(elsewhere / "link");

        ASSERT_EQ(result.status, 0) << result.output;
        const std::size_t newline = result.output.find('\n');
        ASSERT_NE(newline, std::string::npos) << result.output;
        const std::string found = result.output.substr(0, newline);
        const std::string problem = result.output.substr(newline + 1);
        if (c.usable) {
            EXPECT_EQ(found, folder.string());
            EXPECT_EQ(problem, "");
        } else {
            EXPECT_EQ(found, "") << "a folder the command line cannot carry is not used";
            EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
        }
    }
}

} // namespace
