#pragma once
// JavaScript hands over UTF-8 byte strings; Windows takes and gives UTF-16.
#include <cstddef>
#include <string>
#include <string_view>

namespace bramlith {

// Decodes well-formed UTF-8. Input that is not (which no string read from
// JavaScript can be) ends the process: there is no caller to report to.
std::u16string Utf8ToWide(std::string_view utf8);

// Encodes UTF-16 from Windows as UTF-8, the bytes JavaScript's own encoding
// gives: an unpaired surrogate becomes U+FFFD, as it does in Node.
size_t Utf8Length(std::u16string_view wide);
// Writes exactly Utf8Length(wide) bytes at `out` and returns their end.
char* WriteUtf8(std::u16string_view wide, char* out);
std::string WideToUtf8(std::u16string_view wide);

}  // namespace bramlith
