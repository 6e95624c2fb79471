/*
 * Keeps one process-wide translation function. Said passes texts through it, and Fill puts values
 * into the translated patterns.
 */
#include "core/texts.h"

namespace arkvel {
namespace {

// Built on first use and empty until SetTextTranslation installs a function.
TextTranslation& Installed() {
    static TextTranslation translation;
    return translation;
}

} // namespace

void SetTextTranslation(TextTranslation translation) { Installed() = std::move(translation); }

std::string Said(const char* context, const char* english) {
    const TextTranslation& translation = Installed();
    // With no translation installed, the English literal itself is returned.
    return translation ? translation(context, english) : std::string(english);
}

std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> values) {
    std::string out;
    out.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // "%1" to "%9"; any other '%' is itself.
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            const std::size_t index = std::size_t(pattern[i + 1] - '1');
            if (index < values.size()) {
                out += *(values.begin() + index);
                ++i;
                continue;
            }
        }
        out += pattern[i];
    }
    return out;
}

} // namespace arkvel
