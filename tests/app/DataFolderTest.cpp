/*
 * Checks that FindContentFolder returns share/velkaro/content beside the given bin folder once
 * that exists, and the built-in path otherwise, also for an empty program folder.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "app/DataFolder.h"

namespace app {
namespace {

namespace fs = std::filesystem;

TEST(ContentFolder, InstalledLayoutWinsOverTheBuiltInFolder) {
    fs::path prefix = fs::temp_directory_path() / ("velkaro_prefix_" + std::to_string(::getpid()));
    fs::remove_all(prefix);
    fs::create_directories(prefix / "bin");
    // A binary outside an installed layout keeps the built-in folder.
    EXPECT_EQ(FindContentFolder((prefix / "bin").string(), "/src/content"), "/src/content");
    EXPECT_EQ(FindContentFolder("", "/src/content"), "/src/content");
    fs::create_directories(prefix / "share/velkaro/content");
    // The trailing slash must not upset the step from bin up to the prefix.
    EXPECT_EQ(FindContentFolder((prefix / "bin/").string(), "/src/content"),
              fs::canonical(prefix / "share/velkaro/content").string());
    fs::remove_all(prefix);
}

}  // namespace
}  // namespace app
