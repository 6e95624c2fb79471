#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

namespace arkvel {

// How the front end says this layer's texts in the user's language: given
// a context and an English text, its translation (UTF-8), or the text as
// it is.
using TextTranslation = std::function<std::string(const char* context, const char* english)>;

// Installs the translation; set once, before any thread says a text.
void SetTextTranslation(TextTranslation translation);

// The English text in the user's language. The translators find the texts
// by these calls, so context and english are always literals.
std::string Said(const char* context, const char* english);

// The pattern with %1, %2, ... replaced by the values in their order,
// wherever the user's language puts them.
std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> values);

} // namespace arkvel
