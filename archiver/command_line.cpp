/*
 * Turns the argument list, verb first, into a Request by dispatching on the upper-cased verb to
 * one parser per command. Each parser rejects bad input by throwing Failure with a single
 * sentence. When a switch is repeated with a different value, the last one takes effect and a line
 * is added to Request::notes. For C, switches must come before the archive name. For X, switches
 * may come before or after the archive.
 */
#include "command_line.h"

#include "byte_stream.h"
#include "utf8_path.h"

#include <cctype>

namespace qzm {

const char* const kUsage =
    "Usage:\n"
    "  qzm0969.exe C [-CA|-CB|-CC|-CD|-CS|-CT] [-M1|-M2|-M3] [-U<KiB>] [-R] \"archive\" \"source\"...\n"
    "  qzm0969.exe X [-pn] \"archive.qzm\" [\"-t<folder>\"]\n"
    "  qzm0969.exe L \"archive.qzm\"\n"
    "  qzm0969.exe T \"archive.qzm\"\n"
    "Ciphers: A AES-256, B Blowfish, C CAST-128, D Triple-DES, S Serpent, T Twofish.\n"
    "Compression: M1 fast, M2 normal (default), M3 strongest. -U: volumes of at most <KiB> KiB.\n"
    "-R: include subfolders. -pn: rebuild the stored folders. -t: extract into <folder>.\n"
    "T: test every checksum of the archive without writing anything.";

namespace {

// The cast to unsigned char keeps bytes above 0x7F valid arguments to toupper.
std::string Upper(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Remembers a repeated switch so the console can say which one counts.
void Repeat(std::vector<std::string>& notes, const char* kind, std::string& previous, const std::string& now) {
    // Repeating the same value adds no note. Giving -M1 and then -M3 records "Compression: -M3 is
    // used; the earlier -M1 is ignored."
    if (!previous.empty() && previous != now)
        notes.push_back(std::string(kind) + ": " + now + " is used; the earlier " + previous + " is ignored.");
    previous = now;
}

// The switch is taken as typed, and substr(2) drops its "-U" or "-u". For example, "-U1420" gives
// 1420.
std::uint64_t VolumeSize(const std::string& sw) {
    const std::string digits = sw.substr(2);
    if (digits.empty())
        throw Failure("The switch -U needs a positive number of KiB, for example -U1420.");
    std::uint64_t value = 0;
    for (char c : digits) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            throw Failure("The volume size in " + Printable(sw) + " is not a positive whole number of KiB.");
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        // The value is checked after each digit, so it never exceeds 2^40 before being multiplied
        // by 10, and the arithmetic cannot overflow 64 bits.
        if (value > (std::uint64_t{1} << 40))
            throw Failure("The volume size in " + Printable(sw) + " is too large.");
    }
    if (value == 0)
        throw Failure("The volume size in " + Printable(sw) + " must be at least 1 KiB.");
    return value;
}

Request ParseCreate(const std::vector<std::string>& args) {
    Request r;
    r.verb = Request::Verb::Create;
    CreateRequest& c = r.create;
    std::string cipherSeen, levelSeen, volumeSeen;
    std::size_t i = 1;
    // Switches end at the first argument that is empty or does not start with '-'. That argument
    // is the target, and everything after it is a source, even if it starts with '-'.
    for (; i < args.size() && !args[i].empty() && args[i][0] == '-'; ++i) {
        const std::string sw = Upper(args[i]);
        // Matches a three-character switch such as "-CA" whose letter CipherForLetter accepts.
        if (sw.size() == 3 && sw[1] == 'C' && CipherForLetter(sw[2])) {
            c.cipher = CipherForLetter(sw[2])->id;
            Repeat(r.notes, "Cipher", cipherSeen, sw);
        } else if (sw == "-M1" || sw == "-M2" || sw == "-M3") {
            // For example, "-M3" gives the digit '3' minus '0', which is level 3.
            c.level = static_cast<std::uint8_t>(sw[2] - '0');
            Repeat(r.notes, "Compression", levelSeen, sw);
        } else if (sw.rfind("-U", 0) == 0) {
            // The original argument is passed instead of the upper-cased one, so error messages
            // show the switch as the user typed it.
            c.volumeKiB = VolumeSize(args[i]);
            Repeat(r.notes, "Volume size", volumeSeen, sw);
        } else if (sw == "-R") {
            c.recurse = true;
        } else {
            throw Failure("Unknown switch " + Printable(args[i]) + " for C (create).");
        }
    }
    // Reaching here means every argument was a switch, so no target follows.
    if (i == args.size())
        throw Failure("No archive name given: C needs the archive to create and at least one source.");
    c.target = args[i++];
    if (c.target.empty())
        throw Failure("The archive name is empty.");
    c.sources.assign(args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
    if (c.sources.empty())
        throw Failure("No source given: choose a folder or at least one file to put into the archive.");
    for (const auto& s : c.sources)
        if (s.empty())
            throw Failure("A source operand is empty.");
    return r;
}

Request ParseExtract(const std::vector<std::string>& args) {
    Request r;
    r.verb = Request::Verb::Extract;
    ExtractRequest& x = r.extract;
    std::string destSeen;
    bool haveArchive = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        const std::string up = Upper(a);
        // -t is matched without regard to case, but the folder is taken from the original argument
        // so its case is kept.
        if (up.rfind("-T", 0) == 0) {
            if (a.size() == 2)
                throw Failure("The switch -t needs a folder right after it, for example \"-t/home/me/restore\".");
            x.toCurrentFolder = false;
            x.destination = a.substr(2);
            Repeat(r.notes, "Destination", destSeen, Printable(a));
        } else if (up == "-PN") {
            x.keepPaths = true;
        } else if (!a.empty() && a[0] == '-' && !haveArchive) {
            throw Failure("Unknown switch " + Printable(a) + " for X (extract).");
        } else if (haveArchive) {
            throw Failure("Unexpected operand " + Printable(a) + ": X takes one archive.");
        } else {
            x.archive = a;
            haveArchive = true;
        }
    }
    if (!haveArchive)
        throw Failure("No archive given: X needs the archive to extract.");
    // An empty argument is accepted as the archive above and rejected only here.
    if (x.archive.empty())
        throw Failure("The archive name is empty.");
    return r;
}

// L and T take one archive and nothing else.
Request ParseOneArchive(const std::vector<std::string>& args, Request::Verb verb, const char* what) {
    Request r;
    r.verb = verb;
    const std::string verbName = Upper(args[0]);
    if (args.size() < 2)
        throw Failure("No archive given: " + verbName + " needs the archive to " + what + ".");
    if (args.size() > 2)
        throw Failure("Unexpected operand " + Printable(args[2]) + ": " + verbName + " takes one archive.");
    if (args[1].empty())
        throw Failure("The archive name is empty.");
    // Both fields are filled because only the verb decides which one is read.
    r.list.archive = args[1];
    r.test.archive = args[1];
    return r;
}

} // namespace

Request ParseCommandLine(const std::vector<std::string>& args) {
    if (args.empty())
        throw Failure("No command given: use C (create), X (extract), L (list) or T (test).");
    const std::string verb = Upper(args[0]);
    if (verb == "C")
        return ParseCreate(args);
    if (verb == "X")
        return ParseExtract(args);
    if (verb == "L")
        return ParseOneArchive(args, Request::Verb::List, "list");
    if (verb == "T")
        return ParseOneArchive(args, Request::Verb::Test, "test");
    throw Failure("Unknown command " + Printable(args[0]) + ": use C (create), X (extract), L (list) or T (test).");
}

} // namespace qzm
