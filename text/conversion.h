#pragma once
// JavaScript hands over UTF-8 byte strings; Windows takes UTF-16. The two
// conversions are deliberately not mirror images: launch arguments are
// narrowed unit by unit, so they match tags only for text up to U+007F.
#include <string>
#include <string_view>

namespace bramlith {

// Decodes well-formed UTF-8. Input that is not (which no string read from
// JavaScript can be) ends the process: there is no caller to report to.
std::u16string Utf8ToWide(std::string_view utf8);

// Keeps the low 8 bits of each unit of a terminated UTF-16 text.
std::string NarrowLaunchArgs(const char16_t* text);

}  // namespace bramlith
