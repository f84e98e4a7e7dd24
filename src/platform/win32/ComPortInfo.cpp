// What Windows tells of its COM ports: whether the name COMn leads to a device (its DOS device
// name), and the description and maker that the device's driver gives (SetupAPI, the ports
// class). Ports without a driver of that class (virtual ones, Wine's) have no description.
#include "platform/ComPort.h"

#include <map>

// In this order: windows.h, then initguid.h so that GUID_DEVCLASS_PORTS is defined here rather
// than expected from a library.
// clang-format off
#include <windows.h>
#include <initguid.h>
#include <devguid.h>
#include <setupapi.h>
// clang-format on

namespace uego::platform {

namespace {

std::string utf8(const wchar_t *text)
{
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1)
        return {};
    std::string out(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
    out.resize(static_cast<std::size_t>(size - 1));
    return out;
}

std::string deviceProperty(HDEVINFO devices, SP_DEVINFO_DATA &device, DWORD property)
{
    wchar_t text[512] = {};
    DWORD type = 0;
    if (!::SetupDiGetDeviceRegistryPropertyW(devices, &device, property, &type,
                                             reinterpret_cast<BYTE *>(text), sizeof text - 2,
                                             nullptr) ||
        type != REG_SZ)
        return {};
    return utf8(text);
}

// The port number n of a device whose port name is "COMn"; 0 for any other.
int portNumber(const std::wstring &name)
{
    if (name.size() < 4 || ::_wcsnicmp(name.c_str(), L"COM", 3) != 0)
        return 0;
    int number = 0;
    for (std::size_t i = 3; i < name.size(); ++i) {
        if (name[i] < L'0' || name[i] > L'9' || number > 10000)
            return 0;
        number = number * 10 + (name[i] - L'0');
    }
    return number;
}

// The present devices of the ports class, by their port number.
std::map<int, ComPortDescription> describedPorts()
{
    std::map<int, ComPortDescription> described;
    const HDEVINFO devices =
        ::SetupDiGetClassDevsW(&GUID_DEVCLASS_PORTS, nullptr, nullptr, DIGCF_PRESENT);
    if (devices == INVALID_HANDLE_VALUE)
        return described;
    SP_DEVINFO_DATA device{};
    device.cbSize = sizeof device;
    for (DWORD index = 0; ::SetupDiEnumDeviceInfo(devices, index, &device); ++index) {
        const HKEY key =
            ::SetupDiOpenDevRegKey(devices, &device, DICS_FLAG_GLOBAL, 0, DIREG_DEV, KEY_READ);
        if (key == INVALID_HANDLE_VALUE)
            continue;
        wchar_t name[64] = {};
        DWORD size = sizeof name - 2;
        DWORD type = 0;
        const LONG read = ::RegQueryValueExW(key, L"PortName", nullptr, &type,
                                             reinterpret_cast<BYTE *>(name), &size);
        ::RegCloseKey(key);
        const int port = read == ERROR_SUCCESS && type == REG_SZ ? portNumber(name) : 0;
        if (port == 0)
            continue;
        ComPortDescription &entry = described[port];
        entry.description = deviceProperty(devices, device, SPDRP_DEVICEDESC);
        entry.manufacturer = deviceProperty(devices, device, SPDRP_MFG);
    }
    ::SetupDiDestroyDeviceInfoList(devices);
    return described;
}

} // namespace

std::vector<ComPortDescription> describeComPorts(const std::vector<int> &ports)
{
    const std::map<int, ComPortDescription> described = describedPorts();
    std::vector<ComPortDescription> out;
    out.reserve(ports.size());
    for (const int port : ports) {
        ComPortDescription entry;
        if (const auto found = described.find(port); found != described.end())
            entry = found->second;
        entry.port = port;
        wchar_t target[1024] = {};
        const std::wstring name = L"COM" + std::to_wstring(port);
        entry.present = port > 0 && (::QueryDosDeviceW(name.c_str(), target, 1024) != 0 ||
                                     ::GetLastError() == ERROR_INSUFFICIENT_BUFFER);
        out.push_back(std::move(entry));
    }
    return out;
}

} // namespace uego::platform
