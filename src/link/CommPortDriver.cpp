/*
 * Keeps the ports folder and COM number it is given; opening, the connection query and byte reads
 * answer false, and the other calls do nothing. The parent passed to QObject owns the driver and
 * deletes it.
 */
#include "link/CommPortDriver.h"

TCommPortDriver::TCommPortDriver(QObject *parent) : QObject(parent) {}
TCommPortDriver::~TCommPortDriver() = default;
void TCommPortDriver::SetPortsDir(const std::filesystem::path &dir) { m_portsDir = dir; }
void TCommPortDriver::SetComPort(int port) { m_comPort = port; }
bool TCommPortDriver::OpenPort() { return false; }
void TCommPortDriver::ClosePort() {}
bool TCommPortDriver::Connected() const { return false; }
void TCommPortDriver::HoldPolling() {}
void TCommPortDriver::ResumePolling() {}
bool TCommPortDriver::ReadOneByte(std::uint8_t &) { return false; }
void TCommPortDriver::PurgeBuffers(bool, bool) {}
void TCommPortDriver::Poll() {}
void TCommPortDriver::HandleError(QSerialPort::SerialPortError) {}
