#pragma once
// The system's local 8-bit text, which the program meets only in the bytes of a data log: a
// log is written in it, so that other programs of the machine read its regional texts (the
// designators, the decimal symbol) right, and is read back from it. Inside the program every
// text is UTF-8. On POSIX systems the local 8-bit text is UTF-8 itself; on Windows it is the
// ANSI code page.

#include <string>
#include <string_view>

namespace uego::platform {

// UTF-8 text as the local 8-bit text. A character the code page cannot hold becomes '?'.
std::string localTextOf(std::string_view utf8);

// The local 8-bit text `text` turned into UTF-8, in place (nothing to do where they are the
// same, as for ASCII text).
void utf8FromLocalText(std::string &text);

// The local 8-bit text `text` as UTF-8: `text` itself where they are the same (POSIX; ASCII
// text on Windows), otherwise the text turned into UTF-8 in `room`. No copy where none is
// needed, for the blocks of a long log.
std::string_view utf8OfLocalText(std::string_view text, std::string &room);

} // namespace uego::platform
