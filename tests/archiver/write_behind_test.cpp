// Files written behind the reading: bytes without a holder are copied at
// once, held bytes stay alive until written, and a failed write is kept
// for the file and stops its later writes and its finishing.
#include "archiver/write_behind.h"

#include "tests/support/folders.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

using arkvel::testing::TempFolder;
using qzm::WriteBehind;

std::string Contents(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// The writer's thread is held inside a write to a pipe nobody reads yet,
// so what is queued behind it waits, until Release() drains the pipe.
class HeldWriter {
public:
    HeldWriter() {
        int fds[2];
        EXPECT_EQ(pipe(fds), 0);
        readEnd_ = fds[0];
        pipe_ = writer.Open(fdopen(fds[1], "wb"));
        // More than a pipe holds: the write blocks until it is read.
        writer.Write(pipe_, block_.data(), block_.size(), std::make_shared<int>(0));
        writer.Close(pipe_, nullptr);
    }
    ~HeldWriter() {
        Release();
        close(readEnd_);
    }
    void Release() {
        if (drain_.joinable())
            return;
        drain_ = std::thread([fd = readEnd_] {
            char buffer[65536];
            while (read(fd, buffer, sizeof buffer) > 0) {
            }
        });
        writer.WaitAll();
        drain_.join();
    }

    WriteBehind writer{8u << 20, 2};

private:
    std::vector<std::uint8_t> block_ = std::vector<std::uint8_t>(1u << 20, 'p');
    int readEnd_ = -1;
    std::shared_ptr<WriteBehind::File> pipe_;
    std::thread drain_;
};

TEST(WriteBehind, BytesWithoutAHolderAreCopiedAndHeldBytesLiveUntilWritten) {
    const TempFolder folder;
    HeldWriter held;
    std::vector<std::uint8_t> reused = Bytes("first bytes ");
    auto kept = std::make_shared<std::vector<std::uint8_t>>(Bytes("held bytes"));
    const std::weak_ptr<std::vector<std::uint8_t>> watch = kept;
    const auto file = held.writer.Open(std::fopen((folder / "a").c_str(), "wb"));
    held.writer.Write(file, reused.data(), reused.size(), nullptr);
    // The reader's buffer is reused at once for the next bytes.
    std::fill(reused.begin(), reused.end(), 'x');
    held.writer.Write(file, kept->data(), kept->size(), kept);
    kept.reset();
    EXPECT_FALSE(watch.expired()) << "the bytes went before they were written";
    bool finished = false;
    held.writer.Close(file, [&](std::FILE* stream) {
        // Finished on the open stream, after every write.
        finished = std::ftell(stream) == 22;
        return std::string();
    });
    EXPECT_FALSE(held.writer.Done(*file));
    held.Release();
    EXPECT_TRUE(watch.expired());
    EXPECT_TRUE(held.writer.Done(*file));
    EXPECT_EQ(held.writer.Failure(*file), "");
    EXPECT_TRUE(finished);
    EXPECT_EQ(Contents(folder / "a"), "first bytes held bytes");
}

// A frame is kept whole while any piece of it waits. While the queue is
// short even a small piece keeps its frame; a small piece that would make
// frames pile up (more than half the bound) is copied instead, so its
// frame goes at once; a large piece keeps its frame either way.
TEST(WriteBehind, ASmallPieceKeepsItsFrameOnlyWhileTheQueueIsShort) {
    const TempFolder folder;
    HeldWriter held; // a bound of 8 MiB
    const auto file = held.writer.Open(std::fopen((folder / "a").c_str(), "wb"));
    auto kept = std::make_shared<std::vector<std::uint8_t>>(Bytes("kept"));
    auto small = std::make_shared<std::vector<std::uint8_t>>(Bytes("tiny"));
    auto large = std::make_shared<std::vector<std::uint8_t>>(std::vector<std::uint8_t>(4096, 'L'));
    const std::weak_ptr<std::vector<std::uint8_t>> keptWatch = kept, smallWatch = small, largeWatch = large;
    held.writer.Write(file, kept->data(), kept->size(), kept, 1u << 20);
    held.writer.Write(file, small->data(), small->size(), small, 6u << 20);
    held.writer.Write(file, large->data(), large->size(), large, 8192);
    kept.reset();
    small.reset();
    large.reset();
    EXPECT_FALSE(keptWatch.expired()) << "a piece of 4 bytes was copied though the queue was short";
    EXPECT_TRUE(smallWatch.expired()) << "a piece of 4 bytes kept its frame of 6 MiB";
    EXPECT_FALSE(largeWatch.expired()) << "the piece was copied though it was half its frame";
    held.writer.Close(file, nullptr);
    held.Release();
    EXPECT_TRUE(keptWatch.expired());
    EXPECT_TRUE(largeWatch.expired());
    EXPECT_EQ(Contents(folder / "a"), "kepttiny" + std::string(4096, 'L'));
}

// No more files wait open than the writer was given: one more waits
// until a file is closed, which cannot happen while the writer is held.
TEST(WriteBehind, OpenFilesWaitingAreBounded) {
    const TempFolder folder;
    HeldWriter held; // its pipe is one open file, of at most 2
    const auto file = held.writer.Open(std::fopen((folder / "a").c_str(), "wb"));
    held.writer.Close(file, nullptr);
    std::atomic<bool> room{false};
    std::thread waiting([&] {
        held.writer.WaitForFileRoom();
        room = true;
    });
    EXPECT_FALSE(room);
    held.Release();
    waiting.join();
    EXPECT_TRUE(room);
    EXPECT_FALSE(held.writer.WaitForAClose()) << "no file is open to be closed";
}

TEST(WriteBehind, AFailedWriteIsKeptAndTheFileIsNotFinished) {
    const TempFolder folder;
    { std::ofstream(folder / "read-only") << "old"; }
    WriteBehind writer(1u << 20, 64);
    // Opened for reading: every write fails.
    const auto broken = writer.Open(std::fopen((folder / "read-only").c_str(), "rb"));
    const auto fine = writer.Open(std::fopen((folder / "fine").c_str(), "wb"));
    const std::vector<std::uint8_t> bytes = Bytes("data");
    bool brokenFinished = false;
    bool fineFinished = false;
    writer.Write(broken, bytes.data(), bytes.size(), nullptr);
    writer.Write(broken, bytes.data(), bytes.size(), nullptr);
    writer.Close(broken, [&](std::FILE*) {
        brokenFinished = true;
        return std::string();
    });
    writer.Write(fine, bytes.data(), bytes.size(), nullptr);
    writer.Close(fine, [&](std::FILE*) {
        fineFinished = true;
        return std::string();
    });
    writer.WaitAll();
    EXPECT_TRUE(writer.Done(*broken));
    EXPECT_EQ(writer.Failure(*broken), std::generic_category().message(EBADF));
    EXPECT_FALSE(brokenFinished);
    EXPECT_EQ(Contents(folder / "read-only"), "old");
    EXPECT_EQ(writer.Failure(*fine), "");
    EXPECT_TRUE(fineFinished);
    EXPECT_EQ(Contents(folder / "fine"), "data");
}

TEST(WriteBehind, AFinishingStepThatFailsOrFallsShortIsReportedForItsFile) {
    const TempFolder folder;
    WriteBehind writer(1u << 20, 64);
    const auto failed = writer.Open(std::fopen((folder / "named").c_str(), "wb"));
    writer.Close(failed, [](std::FILE*) -> std::string { throw std::runtime_error("the name is taken"); });
    const auto noted = writer.Open(std::fopen((folder / "noted").c_str(), "wb"));
    writer.Close(noted, [](std::FILE*) { return std::string("its time could not be set"); });
    writer.WaitAll();
    EXPECT_TRUE(writer.Done(*failed));
    EXPECT_EQ(writer.Failure(*failed), "the name is taken");
    EXPECT_EQ(writer.Note(*failed), "");
    EXPECT_TRUE(writer.Done(*noted));
    EXPECT_EQ(writer.Failure(*noted), "");
    EXPECT_EQ(writer.Note(*noted), "its time could not be set");
}

TEST(WriteBehind, AbandonClosesOpenFilesAsFailedAndTakesNothingMore) {
    const TempFolder folder;
    WriteBehind writer(1u << 20, 64);
    const auto open = writer.Open(std::fopen((folder / "open").c_str(), "wb"));
    const std::vector<std::uint8_t> bytes = Bytes("data");
    writer.Write(open, bytes.data(), bytes.size(), nullptr);
    writer.WaitAll();
    writer.Abandon();
    EXPECT_TRUE(writer.Done(*open));
    EXPECT_EQ(writer.Failure(*open), std::generic_category().message(ECANCELED));
    // Closed: its bytes reached the file; nothing given later is written.
    EXPECT_EQ(Contents(folder / "open"), "data");
    writer.Write(open, bytes.data(), bytes.size(), nullptr);
    writer.WaitAll();
    EXPECT_EQ(Contents(folder / "open"), "data");
}

} // namespace
