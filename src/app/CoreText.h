#pragma once
// Texts and file names cross between the Qt layer and the core as UTF-8, the program's one
// encoding inside, on every system. (The local 8-bit code page is met only in the bytes of a
// data log, where the core writes and reads them.)

#include <QString>
#include <string>
#include <string_view>

inline QString fromCore(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string toCore(const QString &text)
{
    return text.toStdString();
}
