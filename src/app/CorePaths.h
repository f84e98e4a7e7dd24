#pragma once
// File names cross between the window and the core as UTF-8 on every system. The core's files
// take them as UTF-8 (and hand Windows UTF-16), so a name never passes through the local 8-bit
// code page, which on Windows cannot hold most names.

#include <QString>
#include <string>

inline std::string toCorePath(const QString &path)
{
    return path.toUtf8().toStdString();
}

inline QString fromCorePath(const std::string &path)
{
    return QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size()));
}
