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
    PseudoTerminal(); // opens the pair; ok() tells whether it worked
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal &) = delete;
    PseudoTerminal &operator=(const PseudoTerminal &) = delete;

    bool ok() const { return m_master >= 0; }
    const std::string &slavePath() const { return m_slavePath; }

    // Writes all of `bytes` to the master side; false on failure.
    bool write(const std::vector<std::uint8_t> &bytes);
    // Closes the master side: the slave hangs up, as when the device goes away.
    void closeMaster();

private:
    int m_master = -1;
    std::string m_slavePath;
};

} // namespace uego::test
