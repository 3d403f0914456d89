/*
 * Pins down the money arithmetic at its edges: adding clamps to the range from 0 to kMax, spending
 * is all or nothing, and a stored number that is no valid balance gives way to a default with a
 * warning. The tests are tables of cases run one by one through static functions, with no engine
 * or profile.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/log/Log.h"
#include "game/profile/Balance.h"

namespace game {
namespace {

// In plain 32-bit arithmetic 2147483000 + 1000 would wrap to -2147483296, a value that returns
// below as a damaged stored balance. With INT64_MAX even a 64-bit sum would overflow, so the limit
// has to be tested without simply adding.
TEST(Balance, AddingStopsAtTheTopAndAtZero) {
    struct Case {
        int32_t balance;
        int64_t amount;
        int32_t result;
    } cases[] = {
        {2147483000, 1000, Balance::kMax},  // a daily reward on a full purse
        {Balance::kMax, 1, Balance::kMax},
        {Balance::kMax, int64_t(Balance::kMax) * 3, Balance::kMax},  // a tripled reward
        {5, INT64_MAX, Balance::kMax},
        {100, -30, 70},
        {10, -30, 0},
        {10, INT64_MIN, 0},
        {0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.balance) + " + " + std::to_string(c.amount));
        EXPECT_EQ(Balance::Added(c.balance, c.amount), c.result);
        int32_t b = c.balance;
        // The in-place form must agree with the one that returns its result.
        Balance::Add(b, c.amount);
        EXPECT_EQ(b, c.result);
    }
}

TEST(Balance, APurchaseTakesTheWholePriceOrNothing) {
    struct Case {
        int32_t balance;
        int64_t price;
        bool taken;
        int32_t left;
    } cases[] = {
        {100, 100, true, 0},
        {99, 100, false, 99},
        {500, 0, true, 500},
        {500, -100, false, 500},  // a negative price would pay the player
        {Balance::kMax, int64_t(Balance::kMax) + 1, false, Balance::kMax},
    };
    // A refused purchase must leave the balance untouched, so both the answer and the remainder
    // are checked.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.balance) + " - " + std::to_string(c.price));
        int32_t b = c.balance;
        EXPECT_EQ(Balance::Spend(b, c.price), c.taken);
        EXPECT_EQ(b, c.left);
    }
}

TEST(Balance, AStoredAmountThatIsNoBalanceKeepsTheDefaultAndSaysSo) {
    struct Case {
        double stored;
        int32_t result;
        bool warned;
    } cases[] = {
        {0, 0, false},
        {2147483647.0, Balance::kMax, false},
        {2147483648.0, 7, true},
        {-1, 7, true},
        {-2147483296.0, 7, true},  // a balance an older build wrapped
        {2.5, 7, true},
        {1e300, 7, true},
        {std::nan(""), 7, true},
    };
    // The default of 7 differs from the valid results, which makes a fallback recognisable. A
    // fresh capture in each round keeps the warning count to one case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        engine::LogCapture log;
        EXPECT_EQ(Balance::FromStored(c.stored, 7, "cash"), c.result);
        EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), c.warned ? 1 : 0);
        if (c.warned) {
            ASSERT_FALSE(log.Lines().empty());
            EXPECT_NE(log.Lines()[0].text.find("stored cash"), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace game
