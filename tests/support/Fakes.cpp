#include "Fakes.h"

namespace uego::test {

FakeView::FakeView()
{
    for (auto lamp : {Lamp::Online, Lamp::Warmup, Lamp::LowVolts, Lamp::LogToDisk})
        lamps[lamp] = LampColour::Off;
}

bool FakeView::Checked(MenuItem item) const
{
    auto it = checks.find(item);
    return it != checks.end() && it->second;
}

void ScriptedLink::Feed(std::vector<int> more)
{
    script.insert(script.end(), more.begin(), more.end());
}

void ScriptedLink::FeedBytes(const std::vector<std::uint8_t> &bytes)
{
    script.insert(script.end(), bytes.begin(), bytes.end());
}

bool ScriptedLink::OpenPort()
{
    ++opens;
    if (open)
        return true;
    open = comPort >= 1 && comPort <= 8 && portPresent[comPort];
    return open;
}

bool ScriptedLink::ReadOneByte(std::uint8_t &byte)
{
    ++reads;
    if (holdCount > maxHoldDuringRead)
        maxHoldDuringRead = holdCount;
    if (script.empty() || script.front() == kTimeout) {
        if (!script.empty())
            script.pop_front();
        ++timeouts;
        return false;
    }
    byte = static_cast<std::uint8_t>(script.front());
    script.pop_front();
    return true;
}

void ScriptedLink::PurgeBuffers(bool input, bool /*output*/)
{
    if (input && open) {
        ++inputPurges;
        script.clear();
    }
}

} // namespace uego::test
