/*
 * Hands text through unchanged; the view returned still points at the caller's bytes, never into
 * the room.
 */
#include "platform/LocalText.h"

namespace uego::platform {

std::string localTextOf(std::string_view utf8)
{
    return std::string(utf8);
}

void utf8FromLocalText(std::string &) {}

std::string_view utf8OfLocalText(std::string_view text, std::string &)
{
    return text;
}

} // namespace uego::platform
