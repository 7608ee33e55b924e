#include "run/last_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "support/paths.h"

namespace cs {
namespace {

// The folder of the workbook chosen last, kept beside the settings file and not in it; none
// kept, or none that can be written, is the empty text, which starts the dialog in Documents.
TEST(LastFolder, IsKeptBesideTheSettingsFile) {
    test::TempDir config;
    const char* before = std::getenv("XDG_CONFIG_HOME");
    const std::string kept = before != nullptr ? before : "";
    ASSERT_EQ(setenv("XDG_CONFIG_HOME", config.path().c_str(), 1), 0);

    EXPECT_EQ(lastWorkbookFolder(), "");
    rememberWorkbookFolder("/exports/tower B/tower.xlsx");
    EXPECT_EQ(lastWorkbookFolder(), "/exports/tower B");
    EXPECT_EQ(test::readFileBytes(config.path() + "/column-summary/last-folder"),
              "/exports/tower B\n");
    EXPECT_FALSE(std::filesystem::exists(config.path() + "/column-summary/settings.ini"));
    rememberWorkbookFolder("/tower.xlsx");
    EXPECT_EQ(lastWorkbookFolder(), "/");

    // A file where the folder would be: nothing kept, and no failure.
    const std::string blocked = config.path() + "/blocked";
    test::writeFileBytes(blocked, "a file where the folder would be");
    ASSERT_EQ(setenv("XDG_CONFIG_HOME", blocked.c_str(), 1), 0);
    rememberWorkbookFolder("/exports/tower.xlsx");
    EXPECT_EQ(lastWorkbookFolder(), "");

    if (before != nullptr) {
        setenv("XDG_CONFIG_HOME", kept.c_str(), 1);
    } else {
        unsetenv("XDG_CONFIG_HOME");
    }
}

}  // namespace
}  // namespace cs
