// The archiver with a person at its console: a passphrase mistyped gets
// another try, and the time it reports is the work's, not the person's.
#include "tests/support/test_support.h"
#include "tests/support/built_programs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using arkvel::testing::Input;
using arkvel::testing::PollUntil;
using arkvel::testing::ProcessOptions;
using arkvel::testing::ProcessResult;
using arkvel::testing::PtyProcess;
using arkvel::testing::ReadFile;
using arkvel::testing::RunProcess;
using arkvel::testing::TempFolder;
using arkvel::testing::WriteFile;

// Drives the built archiver through a pseudo-terminal, as a person would, and checks what it
// prints, its exit status and the files it leaves. Each test gets a fresh temporary folder holding
// in/a.txt. The parameterized test types a scripted answer at each prompt and then looks for
// expected messages in order. A run that succeeds is then checked by extracting with the
// passphrase given on standard input. A second test waits two seconds before typing and checks
// that the reported time leaves that wait out.
const std::string kPassphrase = "correct horse battery";

// The built archiver's path comes first, followed by the given arguments.
std::vector<std::string> Line(const std::vector<std::string>& args) {
    std::vector<std::string> line{kBuiltArchiver};
    line.insert(line.end(), args.begin(), args.end());
    return line;
}

// Run with the passphrase on standard input, as scripts give it.
ProcessResult Scripted(const std::vector<std::string>& args) {
    ProcessOptions o;
    o.input = Input::Text;
    // The trailing newline ends the line the archiver reads as the passphrase.
    o.inputText = kPassphrase + "\n";
    return RunProcess(Line(args), o);
}

class AtTheConsole : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Parameterized test names contain '/', as in
        // "AMistypedPassphraseIsAskedAgainUpToThreeTimes/0", so it is replaced to keep the folder
        // name a single path component.
        std::string name = std::string("archiver-console-") + info->name();
        std::replace(name.begin(), name.end(), '/', '-');
        folder_ = std::make_unique<TempFolder>(name);
        work_ = folder_->path();
        // Every extraction check compares against this exact content.
        WriteFile(work_ / "in" / "a.txt", "secret text\n");
    }

    std::string Path(const std::string& name) const { return (work_ / name).string(); }

    std::unique_ptr<TempFolder> folder_;
    fs::path work_;
};

// What is typed at each prompt, in order.
struct Typing {
    std::string prompt;
    std::string typed;
};

struct TriesCase {
    const char* label;
    bool create; // else extract an archive sealed with kPassphrase
    std::vector<Typing> typing;
    // Substrings of the output, searched for one after another so that their order is checked too.
    std::vector<std::string> said; // in this order, after the typing
    int status;
};

// Makes gtest print the case label, not the struct's raw bytes.
void PrintTo(const TriesCase& c, std::ostream* os) { *os << c.label; }

class PassphraseTries : public AtTheConsole, public ::testing::WithParamInterface<TriesCase> {};

TEST_P(PassphraseTries, AMistypedPassphraseIsAskedAgainUpToThreeTimes) {
    const TriesCase& c = GetParam();
    if (!c.create) {
        // The extract run names arc.qzm, so this scripted create must leave that file.
        ASSERT_EQ(Scripted({"C", "-CT", Path("arc"), Path("in")}).status, 0);
    }
    PtyProcess t(c.create ? Line({"C", "-CT", Path("arc"), Path("in")})
                          : Line({"X", Path("arc.qzm"), "-t" + Path("out")}));
    for (const Typing& step : c.typing) {
        // After a retry the expected prompt follows the complaint, whose line ends in "\r\n" as
        // the terminal shows it.
        ASSERT_TRUE(t.Expect(step.prompt)) << t.Output();
        t.SendLine(step.typed);
    }
    EXPECT_EQ(t.Finish(), c.status) << t.Output();
    std::size_t at = 0;
    for (const std::string& line : c.said) {
        // Each search starts where the previous line was found. A missing line leaves `at`
        // unchanged, so the remaining lines are still looked for.
        const std::size_t found = t.Output().find(line, at);
        EXPECT_NE(found, std::string::npos) << "\"" << line << "\" in " << t.Output();
        at = found == std::string::npos ? at : found;
    }
    // Typed input must not be echoed. A mistyped confirmation such as kPassphrase + "x" contains
    // kPassphrase, so it is caught too.
    EXPECT_EQ(t.Output().find(kPassphrase), std::string::npos) << "the passphrase was echoed";
    if (c.status != 0)
        return;
    // The passphrase that was taken is the one typed last.
    if (c.create) {
        // Only the last, matching passphrase sealed the archive, so extracting with kPassphrase
        // must succeed.
        EXPECT_EQ(Scripted({"X", Path("arc.qzm"), "-t" + Path("out")}).status, 0);
    }
    EXPECT_EQ(ReadFile(work_ / "out" / "a.txt"), "secret text\n");
}

const std::string kDiffer = "The two passphrases differ; try again.";
const std::string kEmpty = "An empty passphrase is not accepted; try again.";
const std::string kWrong = "Wrong passphrase; try again.";

INSTANTIATE_TEST_SUITE_P(
    Archiver, PassphraseTries,
    ::testing::Values(TriesCase{"confirmation mistyped",
                                true,
                                {{"Passphrase: ", kPassphrase},
                                 {"Passphrase again: ", kPassphrase + "x"},
                                 {kDiffer + "\r\nPassphrase: ", kPassphrase},
                                 {"Passphrase again: ", kPassphrase}},
                                {kDiffer, "Created "},
                                0},
                      // Refused at once, without asking for it twice.
                      TriesCase{"empty",
                                true,
                                {{"Passphrase: ", ""},
                                 {kEmpty + "\r\nPassphrase: ", kPassphrase},
                                 {"Passphrase again: ", kPassphrase}},
                                {kEmpty, "Created "},
                                0},
                      TriesCase{"three times mistyped",
                                true,
                                {{"Passphrase: ", "one"},
                                 {"Passphrase again: ", "two"},
                                 {kDiffer + "\r\nPassphrase: ", ""},
                                 {kEmpty + "\r\nPassphrase: ", "three"},
                                 {"Passphrase again: ", "four"}},
                                {kDiffer, kEmpty, "Error: The two passphrases differ; nothing was written."},
                                1},
                      TriesCase{"wrong, then right",
                                false,
                                {{"Passphrase: ", "wrong"}, {kWrong + "\r\nPassphrase: ", kPassphrase}},
                                {"The archive is encrypted.", kWrong, "Extracted 1 file "},
                                0},
                      TriesCase{"wrong three times",
                                false,
                                {{"Passphrase: ", "wrong"},
                                 {kWrong + "\r\nPassphrase: ", "wronger"},
                                 {kWrong + "\r\nPassphrase: ", "wrongest"}},
                                {"Error: Wrong passphrase, or the archive header is damaged."},
                                3}));

// A person who takes a while to type the passphrase: the summary says how
// long the work took, not how long the prompt waited.
TEST_F(AtTheConsole, TheTimeTakenCountsFromAfterTheKeyDerivation) {
    // The archive is sealed with kPassphrase beforehand, so the test command below prompts for it.
    ASSERT_EQ(Scripted({"C", "-CA", Path("arc"), Path("in")}).status, 0);
    PtyProcess t(Line({"T", Path("arc.qzm")}));
    ASSERT_TRUE(t.Expect("Passphrase: ")) << t.Output();
    // The person thinks for two seconds before typing.
    const auto typed = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    // Waits until two seconds have passed, giving up after at most three.
    PollUntil([&] { return std::chrono::steady_clock::now() >= typed; }, std::chrono::seconds(3));
    t.SendLine(kPassphrase);
    EXPECT_EQ(t.Finish(), 0) << t.Output();
    std::smatch took;
    const std::string output = t.Output();
    // Captures the seconds, with one decimal, from the summary line: for "in 0.4 s." the capture
    // is "0.4".
    ASSERT_TRUE(std::regex_search(output, took, std::regex(R"(Everything verified: .* in (\d+\.\d) s\.)"))) << output;
    // A clock started before the prompt would include the two-second wait and report at least 2.0.
    EXPECT_LT(std::stod(took[1]), 1.5) << output;
}

} // namespace
