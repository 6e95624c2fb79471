/*
 * Opens the archive named on the command line for reading and builds two user-facing messages: one
 * for running out of memory and one listing frames without checksums. OpenArchive gives
 * ArchiveReader a callback that asks the console for the passphrase on each attempt.
 */
#include "archiver/archive_open.h"

#include "archiver/entry_policy.h"
#include "archiver/utf8_path.h"

namespace qzm {

std::unique_ptr<ArchiveReader> OpenArchive(const std::filesystem::path& p, Console& console) {
    CheckArchivePath(p);
    // Asked again on a console when it does not open the archive.
    auto reader = std::make_unique<ArchiveReader>(
        p,
        [&](unsigned attempt) {
            if (attempt == 1)
                console.Say("The archive is encrypted.");
            else
                console.Warn("Wrong passphrase; try again.");
            return console.Passphrase(false);
        },
        console.InputIsTerminal() ? kPassphraseTries : 1);
    // The work's clock starts once the keys are derived.
    if (reader->GetCipher() != Cipher::None)
        console.StartClock();
    return reader;
}

std::string OutOfMemory(const std::string& name) {
    return "Out of memory while reading " + (name.empty() ? std::string("the archive") : Printable(name)) +
           "; with fewer threads it needs less (QZM_THREADS=1 uses the least).";
}

std::string UncheckedNote(const ArchiveReader& reader) {
    const auto& frames = reader.UncheckedFrames();
    if (frames.empty())
        return {};
    std::string which;
    // At most ten frame numbers are listed: with twelve unchecked frames, the first ten appear and
    // then ", ...".
    for (std::size_t i = 0; i < frames.size() && i < 10; ++i)
        which += (i ? ", " : "") + std::to_string(frames[i]);
    if (frames.size() > 10)
        which += ", ...";
    // With a single unchecked frame, say frame 3, the singular form ends in "(frame 3)".
    return std::to_string(frames.size()) + " of the archive's " + Count(reader.Frames(), "zstd frame", "zstd frames") +
           (frames.size() == 1 ? " carries no checksum (frame " : " carry no checksum (frames ") + which + ")";
}

} // namespace qzm
