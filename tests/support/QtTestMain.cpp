// main() for the GoogleTest executables that need a QApplication.
#include "TempFolder.h"

#include <QApplication>
#include <QFont>
#include <gtest/gtest.h>
#include <optional>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef UEGO_TEST_LOCALE
    // A test of a locale of its own (under Wine its test's environment sets it too: Wine takes
    // the locale when the process starts).
    qputenv("LC_ALL", UEGO_TEST_LOCALE);
    qputenv("LANG", UEGO_TEST_LOCALE);
#endif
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
#ifdef UEGO_TEST_FONT_DIR
    // On Windows the offscreen platform knows only the fonts of one folder, and under Wine
    // that folder has none: give it Liberation Sans, which has Arial's metrics, so the
    // controls that size to their text measure as they do with Arial.
    if (qEnvironmentVariableIsEmpty("QT_QPA_FONTDIR"))
        qputenv("QT_QPA_FONTDIR", UEGO_TEST_FONT_DIR);
#endif
    QApplication app(argc, argv);
#ifdef UEGO_TEST_FONT_DIR
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Sans Serif"), QStringLiteral("Liberation Sans"));
#endif
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
