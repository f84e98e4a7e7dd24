/*
 * Copies the system's port list into plain standard strings, so that callers need no Qt types.
 */
#include "SystemPorts.h"

#include <QFile>
#include <QList>
#include <QSerialPortInfo>

namespace uego {

std::vector<SystemPort> systemPorts()
{
    // Queried afresh on each call, so two calls can differ if a device comes or goes between them.
    const QList<QSerialPortInfo> infos = QSerialPortInfo::availablePorts();
    std::vector<SystemPort> ports;
    ports.reserve(static_cast<std::size_t>(infos.size()));
    for (const QSerialPortInfo &info : infos)
        ports.push_back({QFile::encodeName(info.systemLocation()).toStdString(),
                         info.description().toStdString(), info.manufacturer().toStdString()});
    return ports;
}

std::vector<std::string> devicePathsOf(const std::vector<SystemPort> &ports)
{
    // Order and duplicates are kept: paths[n] belongs to ports[n].
    std::vector<std::string> paths;
    paths.reserve(ports.size());
    for (const SystemPort &port : ports)
        paths.push_back(port.device);
    return paths;
}

} // namespace uego
