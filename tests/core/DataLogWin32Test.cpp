// The data log's file on Windows: the messages for Windows error codes, a read-only file, and
// the file's sharing while the log is open (others may read it, none may write it).
#include "FileErrorCauses.h"
#include "LogTestSupport.h"
#include "TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <windows.h>

namespace uego::test {
namespace {

using platform::FileErrorKind;
INSTANTIATE_TEST_SUITE_P(
    WindowsErrors, FileErrorCauseTest,
    testing::Values(
        FileErrorCase{2, FileErrorKind::NoSuchPath, "the system cannot find the file specified"},
        FileErrorCase{3, FileErrorKind::NoSuchPath, "the system cannot find the path specified"},
        FileErrorCase{5, FileErrorKind::Denied, "access is denied"},
        FileErrorCase{32, FileErrorKind::Other,
                      "the process cannot access the file because it is being used by another "
                      "process"},
        FileErrorCase{112, FileErrorKind::DiskFull, "there is not enough space on the disk"},
        FileErrorCase{39, FileErrorKind::DiskFull, "the disk is full"},
        FileErrorCase{19, FileErrorKind::ReadOnly, "the media is write protected"},
        FileErrorCase{206, FileErrorKind::Other, "the filename or extension is too long"},
        FileErrorCase{1167, FileErrorKind::Other, "system error 1167"}));

INSTANTIATE_TEST_SUITE_P(
    WindowsPaths, CreateFaultTest,
    testing::Values(CreateFault{"ReservedCharacterInTheName",
                                [](const TempFolder &dir) { return dir / "run?.txt"; },
                                "Cannot create run?.txt: the filename, directory name, or volume "
                                "label syntax is incorrect. Choose an existing folder and press "
                                "START again."}),
    [](const testing::TestParamInfo<CreateFault> &tested) { return tested.param.name; });

// What another program can do with the file: open it to read, or to write.
HANDLE openAsAnotherProgram(const std::string &path, DWORD access)
{
    return ::CreateFileW(pathOf(path).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

class DataLogWin32Test : public testing::Test, public LogHarness
{
protected:
    TempFolder m_dir;
};

// The log is written in the ANSI code page (1252 where these tests run under Wine, an English
// Windows): a regional text it holds becomes its byte there, one it cannot hold a '?'.
TEST_F(DataLogWin32Test, RegionalTextsAreWrittenInTheAnsiCodePage)
{
    ASSERT_EQ(::GetACP(), 1252u) << "a Western Windows";
    regional.decimalSymbol = "\xC2\xB7"; // U+00B7 MIDDLE DOT: 0xB7 in 1252
    regional.twentyFourHour = false;
    regional.designatorBefore = true;
    regional.pmDesignator = "n\xC3\xA4"; // "nä": 0xE4 in 1252
    clock.time = {14, 5, 9};
    const std::string path = m_dir / "log.txt";
    start(path);
    ASSERT_TRUE(writeRecord(log, "14\xC2\xB7"
                                 "7"));
    regional.decimalSymbol = "\xD9\xAB"; // U+066B ARABIC DECIMAL SEPARATOR: none in 1252
    ASSERT_TRUE(writeRecord(log, "14\xD9\xAB"
                                 "7"));
    stop();

    EXPECT_EQ(readFile(path), kHeader + "n\xE4 02:05:09,14\xB7"
                                        "7\r\n"
                                        "n\xE4 02:05:09,14?7\r\n");
}

TEST_F(DataLogWin32Test, ReadOnlyFileIsDeniedAndKept)
{
    const std::string path = m_dir / "old.txt";
    writeFile(path, "keep me\r\n");
    ASSERT_TRUE(::SetFileAttributesW(pathOf(path).c_str(), FILE_ATTRIBUTE_READONLY));
    // Wine keeps the attribute as the file's Unix mode, which a Wine run as root ignores.
    if (const HANDLE probe = openAsAnotherProgram(path, GENERIC_WRITE);
        probe != INVALID_HANDLE_VALUE) {
        ::CloseHandle(probe);
        ::SetFileAttributesW(pathOf(path).c_str(), FILE_ATTRIBUTE_NORMAL);
        GTEST_SKIP() << "the read-only attribute is not enforced here (Wine run as root)";
    }

    start(path);

    EXPECT_EQ(view.errorReports,
              std::vector<std::string>{"Cannot create old.txt: access is denied. Choose a folder "
                                       "you may write to and press START again."});
    EXPECT_EQ(observed(), kIdle);
    EXPECT_EQ(readFile(path), "keep me\r\n");
    ::SetFileAttributesW(pathOf(path).c_str(), FILE_ATTRIBUTE_NORMAL); // so it can be removed
}

TEST_F(DataLogWin32Test, SecondWriterIsRefusedWhileTheLogIsOpen)
{
    const std::string path = m_dir / "run.txt";
    start(path);
    ASSERT_EQ(observed(), kLogging);
    for (int i = 0; i < 20; ++i) // 38 + 20 * 15 bytes: two blocks out, the rest buffered
        tick();

    // A second log on the same file, as a second copy of the program would start it.
    LogHarness second;
    second.start(path);
    EXPECT_EQ(second.view.errorReports,
              std::vector<std::string>{
                  "Cannot create run.txt: the process cannot access the file because it is being "
                  "used by another process. Check the file's name and folder and press START "
                  "again."});
    EXPECT_EQ(second.observed(), kIdle);

    // Any other program: writing and deleting are refused, reading is allowed.
    const HANDLE writer = openAsAnotherProgram(path, GENERIC_WRITE);
    EXPECT_EQ(writer, INVALID_HANDLE_VALUE);
    EXPECT_EQ(::GetLastError(), 32u); // sharing violation
    if (writer != INVALID_HANDLE_VALUE)
        ::CloseHandle(writer);
    EXPECT_FALSE(::DeleteFileW(pathOf(path).c_str()));

    const HANDLE reader = openAsAnotherProgram(path, GENERIC_READ);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    char bytes[1024] = {};
    DWORD read = 0;
    EXPECT_TRUE(::ReadFile(reader, bytes, sizeof bytes, &read, nullptr));
    ::CloseHandle(reader);
    EXPECT_EQ(read, 256u); // two whole 128-byte blocks
    EXPECT_EQ(std::string(bytes, read), expected.substr(0, 256));

    // The first log is untouched by all that, and once it is closed the file is free.
    EXPECT_EQ(observed(), kLogging);
    EXPECT_TRUE(view.errorReports.empty());
    stop();
    EXPECT_EQ(readFile(path), expected);
    second.start(path);
    EXPECT_EQ(second.observed(), kLogging);
    second.stop();
    EXPECT_EQ(readFile(path), kHeader);
}

// Names the local 8-bit code page cannot hold (or holds differently from UTF-8): they reach the
// file system only as UTF-16, folders included.
struct NonAsciiName
{
    const char *label;
    const char *folder; // UTF-8; made first when not empty
    const char *name;   // UTF-8
};

class DataLogFileNameTest : public testing::TestWithParam<NonAsciiName>, public LogHarness
{
protected:
    TempFolder m_dir;
};

TEST_P(DataLogFileNameTest, LogIsCreatedAndWrittenUnderItsOwnName)
{
    std::string folder = m_dir.utf8();
    if (GetParam().folder[0] != '\0') {
        folder = m_dir / GetParam().folder;
        ASSERT_TRUE(std::filesystem::create_directory(pathOf(folder)));
    }
    const std::string path = folder + "/" + GetParam().name;
    start(path);
    ASSERT_EQ(observed(), kLogging) << (view.errorReports.empty() ? "" : view.errorReports[0]);
    tick();
    stop();

    std::vector<std::u8string> names;
    for (const auto &entry : std::filesystem::directory_iterator(pathOf(folder)))
        names.push_back(entry.path().filename().u8string());
    EXPECT_EQ(names, std::vector<std::u8string>{pathOf(GetParam().name).u8string()});
    EXPECT_EQ(readFile(path), expected);
    EXPECT_TRUE(view.errorReports.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Names, DataLogFileNameTest,
    testing::Values(
        // "Läufe/Öltemp.txt": Latin-1 letters, in a folder of such a name too.
        NonAsciiName{"GermanFolderAndName", "L\xc3\xa4ufe", "\xc3\x96ltemp.txt"},
        // "Пробег.txt"
        NonAsciiName{"Cyrillic", "", "\xd0\x9f\xd1\x80\xd0\xbe\xd0\xb1\xd0\xb5\xd0\xb3.txt"},
        // "走行記録.txt"
        NonAsciiName{"Japanese", "", "\xe8\xb5\xb0\xe8\xa1\x8c\xe8\xa8\x98\xe9\x8c\xb2.txt"},
        // Greek, Cyrillic and Japanese in one name: no ANSI code page holds them all.
        NonAsciiName{"ThreeScripts", "",
                     "\xce\xbb-\xd0\xbf\xd1\x80\xd0\xbe\xd0\xb1\xd0\xb5\xd0\xb3-"
                     "\xe8\xb5\xb0\xe8\xa1\x8c.txt"}),
    [](const testing::TestParamInfo<NonAsciiName> &tested) { return tested.param.label; });

} // namespace
} // namespace uego::test
