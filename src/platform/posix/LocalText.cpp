#include "platform/LocalText.h"

namespace uego::platform {

std::string localTextOf(std::string_view utf8)
{
    return std::string(utf8);
}

void utf8FromLocalText(std::string &) {}

} // namespace uego::platform
