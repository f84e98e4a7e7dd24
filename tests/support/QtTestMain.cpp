// main() for the GoogleTest executables that need a QApplication.
#include "TempFolder.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <optional>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef UEGO_TEST_SCALE_FACTOR
    // A test of a scaled desktop: every screen at this scale.
    qputenv("QT_SCALE_FACTOR", UEGO_TEST_SCALE_FACTOR);
#endif
    // Qt wants a private runtime folder (its owner's alone); CI and test runners often have
    // none.
    std::optional<uego::test::TempFolder> runtime;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        runtime.emplace("uego-runtime");
        qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(runtime->utf8()));
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
