// Windows-1250, the code page of every text stored in the program's files and exchange files.
// Inside the program all text is UTF-8; conversion happens only at the file boundary.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace meron {

// Every byte has a meaning except the five unassigned ones, which read as U+FFFD.
std::string cp1250ToUtf8(std::string_view bytes);
// Characters with no Windows-1250 byte become '?'; malformed UTF-8 bytes too.
std::string utf8ToCp1250(std::string_view utf8);

// The character of UTF-8 text that starts at `at`, moving `at` past it. A malformed byte reads
// as U+FFFD and moves one byte on. `at` must lie inside the text.
char32_t nextCharacter(std::string_view utf8, std::size_t& at);

// Whether the text is well-formed UTF-8 with at least one character beyond ASCII (a BOM counts):
// what tells a UTF-8 file from one in the code page, whose Polish letters are never all valid
// UTF-8 sequences in practice.
bool looksLikeUtf8(std::string_view bytes);

// Upper case as the program understands it: the ASCII letters and every accented letter of the
// code page (ą to Ą, ł to Ł, ż to Ż, é to É ...); any other byte or character is its own upper
// case. The byte form serves text still in the code page, the character form text inside the
// program; both fold alike, so a name compares the same in either.
char upperCp1250(char byte);
char32_t upperCp1250(char32_t c);

}  // namespace meron
