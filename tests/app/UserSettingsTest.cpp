// Qt's file dialog keeps its history in Qt's settings of the user (QtProject.conf in the
// configuration folder): the program sends them nowhere, so a dialog used and gone leaves no
// file and no folder behind.
#include "UserSettings.h"

#include "TempFolder.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

TEST(UserSettings, AFileDialogUsedAndGoneLeavesNothing)
{
    const uego::test::TempFolder config;
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(config.utf8()));
    keepNoUserSettings();
    {
        QFileDialog dialog;
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setDirectory(QDir::tempPath());
    } // saves its history as it goes

    EXPECT_TRUE(std::filesystem::is_empty(config.path())) << "a file in the configuration folder";
    QSettings settings(QSettings::UserScope, QStringLiteral("QtProject"));
    EXPECT_TRUE(settings.childGroups().isEmpty()) << "history read back";
    settings.setValue(QStringLiteral("lastVisited"), QStringLiteral("somewhere"));
    settings.sync();
    EXPECT_EQ(settings.status(), QSettings::AccessError);
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(settings.fileName()).absolutePath()));
    qunsetenv("XDG_CONFIG_HOME");
}

} // namespace
