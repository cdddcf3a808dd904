// Work made on a thread of its own, a few items ahead of the thread that takes it.
#include "platform/report/Ahead.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>

using report::Ahead;

// Every item comes once, in order, however the two threads' speeds differ, and the maker
// never runs more than its depth ahead of the taker.
TEST(ReportAhead, HandsTheItemsOverInOrderAndKeepsToItsDepth)
{
    for (const bool slowTaker : {false, true}) {
        std::atomic<int> made = 0, taken = 0, furthest = 0;
        {
            Ahead<std::string> ahead(200, [&](int i) {
                furthest = std::max(furthest.load(), ++made - taken);
                if (!slowTaker) std::this_thread::yield();
                return std::to_string(i);
            }, 3);
            for (int i = 0; i < 200; ++i) {
                if (slowTaker) std::this_thread::yield();
                ASSERT_EQ(ahead.take(), std::to_string(i)) << slowTaker;
                ++taken;
            }
            EXPECT_THROW(ahead.take(), std::out_of_range);
        }
        EXPECT_EQ(made, 200);
        EXPECT_LE(furthest, 4) << slowTaker;  // the items waiting and the one being made
    }
}

// What making an item throws comes out of taking that item, after the items before it; no
// item after it is made.
TEST(ReportAhead, AFailureComesOutWhereItHappened)
{
    for (const int failing : {0, 1, 7}) {
        std::atomic<int> made = 0;
        Ahead<int> ahead(50, [&](int i) {
            if (i == failing) throw std::runtime_error("falhou em " + std::to_string(i));
            ++made;
            return i;
        });
        for (int i = 0; i < failing; ++i) EXPECT_EQ(ahead.take(), i);
        try {
            ahead.take();
            ADD_FAILURE() << failing;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), "falhou em " + std::to_string(failing));
        }
        EXPECT_EQ(made, failing);
        EXPECT_THROW(ahead.take(), std::runtime_error);  // and again: nothing comes after it
    }
}

// Left before its last item (the taker failed), it stops after the item it is making, and
// returns at once.
TEST(ReportAhead, LeftEarlyItStopsMaking)
{
    std::atomic<int> made = 0;
    {
        Ahead<int> ahead(1000000, [&](int i) {
            ++made;
            return i;
        }, 4);
        EXPECT_EQ(ahead.take(), 0);
        EXPECT_EQ(ahead.take(), 1);
    }
    EXPECT_LE(made, 2 + 4 + 1);
}
