// The test program's entry point: every test starts from the process state of the start.
#include <gtest/gtest.h>

#include "tests/ProcessState.h"

namespace {

class ResetProcessState : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        velkaro::testing::RestoreProcessState();
    }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    velkaro::testing::RememberProcessState();
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetProcessState);
    return RUN_ALL_TESTS();
}
