/*
 * Sends one message full of control characters to a capture and to a file, and checks that it
 * stays a single line in both.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/log/Log.h"

namespace engine {
namespace {

TEST(Log, ControlCharactersInAValueCannotStartALineOfTheirOwn) {
    auto path = std::filesystem::temp_directory_path() / "velkaro-log-escape.txt";
    // Starts from no file, so the count of lines below belongs to this run alone.
    std::filesystem::remove(path);
    LogCapture capture;
    ASSERT_TRUE(Log::SetFile(path.string()));
    Log::Warning("levelRateData: 1|2\n[error] forged\r\t\x01\x7f");
    Log::SetFile("");
    ASSERT_EQ(capture.Lines().size(), 1u);
    // The doubled backslashes stand for visible text: the line break has become a backslash and an
    // n.
    EXPECT_EQ(capture.Lines()[0].text, "levelRateData: 1|2\\n[error] forged\\r\\t\\x01\\x7f");

    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 1u);
    // A line in the file carries more than the message, so its text is searched for rather than
    // compared whole.
    EXPECT_NE(lines[0].find("[warning] levelRateData: 1|2\\n[error] forged"), std::string::npos);
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace engine
