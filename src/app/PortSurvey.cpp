// The ports of a POSIX system: the comN link in the ports folder, else the n-th port that
// QSerialPortInfo reports, described as QSerialPortInfo describes it.
#include "PortSurvey.h"

#include "PortNames.h"

#include <QFile>
#include <QList>
#include <QSerialPortInfo>
#include <string>
#include <vector>

namespace uego {

std::array<PortEntry, kPortCount> surveyPorts(const std::filesystem::path &portsDir)
{
    const QList<QSerialPortInfo> infos = QSerialPortInfo::availablePorts();
    std::vector<std::string> systemPorts;
    systemPorts.reserve(static_cast<std::size_t>(infos.size()));
    for (const QSerialPortInfo &info : infos)
        systemPorts.push_back(QFile::encodeName(info.systemLocation()).toStdString());

    std::array<PortEntry, kPortCount> entries;
    for (int port = 1; port <= kPortCount; ++port) {
        PortEntry &entry = entries[static_cast<std::size_t>(port - 1)];
        entry.port = port;
        const std::optional<PortDevice> device = resolvePort(port, portsDir, systemPorts);
        if (!device)
            continue;
        entry.device = device->path;
        entry.present = device->exists;
        entry.throughLink = device->throughLink;
        // A link to a port the system reports (a /dev/serial/by-id/ name, say) is described
        // as that port.
        for (const QSerialPortInfo &info : infos) {
            if (QFile::encodeName(info.systemLocation()).toStdString() == device->path) {
                entry.description = info.description().toStdString();
                entry.manufacturer = info.manufacturer().toStdString();
                break;
            }
        }
    }
    return entries;
}

} // namespace uego
