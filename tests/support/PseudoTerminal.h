#pragma once
// A pseudo-terminal pair for the serial tests: the test writes to the master side as the
// controller would, the code under test opens the slave side as a serial port.

#include <cstdint>
#include <string>
#include <vector>

namespace uego::test {

class PseudoTerminal
{
public:
    PseudoTerminal(); // opens the pair; Ok() tells whether it worked
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal &) = delete;
    PseudoTerminal &operator=(const PseudoTerminal &) = delete;

    bool Ok() const { return m_master >= 0; }
    const std::string &SlavePath() const { return m_slavePath; }

    // Writes all of `bytes` to the master side; false on failure.
    bool Write(const std::vector<std::uint8_t> &bytes);
    // Closes the master side: the slave hangs up, as when the device goes away.
    void CloseMaster();

private:
    int m_master = -1;
    std::string m_slavePath;
};

} // namespace uego::test
