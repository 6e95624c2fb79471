#include "archiver/archive_open.h"

#include "archiver/entry_policy.h"

namespace qzm {

std::unique_ptr<ArchiveReader> OpenArchive(const std::filesystem::path& p, Console& console) {
    CheckArchivePath(p);
    return std::make_unique<ArchiveReader>(p, [&] {
        console.Say("The archive is encrypted.");
        return console.Passphrase(false);
    });
}

std::string UncheckedNote(const ArchiveReader& reader) {
    const auto& frames = reader.UncheckedFrames();
    if (frames.empty())
        return {};
    std::string which;
    for (std::size_t i = 0; i < frames.size() && i < 10; ++i)
        which += (i ? ", " : "") + std::to_string(frames[i]);
    if (frames.size() > 10)
        which += ", ...";
    return std::to_string(frames.size()) + " of the archive's " + std::to_string(reader.Frames()) +
           " zstd frames carry no checksum (frame " + which + ")";
}

} // namespace qzm
