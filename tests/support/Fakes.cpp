#include "Fakes.h"

namespace uego::test {

FakeView::FakeView()
{
    for (auto lamp : {Lamp::Online, Lamp::Warmup, Lamp::LowVolts, Lamp::LogToDisk})
        lamps[lamp] = LampColour::Off;
}

namespace {

template <class Key> bool IsChecked(const std::map<Key, bool> &checks, Key key)
{
    const auto it = checks.find(key);
    return it != checks.end() && it->second;
}

} // namespace

bool FakeView::PortChecked(int port) const
{
    return IsChecked(portChecks, port);
}

bool FakeView::FuelChecked(Fuel fuel) const
{
    return IsChecked(fuelChecks, fuel);
}

bool FakeView::DisplayChecked(DisplayMode display) const
{
    return IsChecked(displayChecks, display);
}

bool FakeRecordWriter::WriteRecord(const std::string &reading)
{
    const int call = calls++;
    for (int failing : failures) {
        if (failing == call)
            return false;
    }
    records.push_back(reading);
    return true;
}

bool FakeLink::OpenPort()
{
    ++opens;
    if (open)
        return true;
    open = comPort >= 1 && comPort <= 8 && portPresent[comPort];
    return open;
}

} // namespace uego::test
