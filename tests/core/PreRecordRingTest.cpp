// The ring of records kept before START: what it holds after a span of sample ticks, at the
// normal and the fast rate, across its wrap, and when its span changes or it is off.
#include "PreRecordRing.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace uego {
namespace {

// `count` records `stepMs` apart from `fromMs`, the time of day a second per ten records from
// 14:05:00, reading "12.0", the ones at the indexes in `marked` marked.
void feed(PreRecordRing &ring, std::int64_t fromMs, int count, int stepMs,
          const std::vector<int> &marked = {})
{
    for (int i = 0; i < count; ++i) {
        const std::int64_t at = fromMs + static_cast<std::int64_t>(i) * stepMs;
        TimeOfDay time;
        time.hour = 14;
        time.minute = 5 + static_cast<int>(at / 60000);
        time.second = static_cast<int>(at / 1000 % 60);
        const bool mark = std::find(marked.begin(), marked.end(), i) != marked.end();
        ring.add(at, time, "12.0", mark);
    }
}

TEST(PreRecordRing, KeepsTheLastSecondsAtEitherRate)
{
    const struct
    {
        int seconds;
        int stepMs;
        int fed;
        std::size_t kept;
        std::int64_t oldestMs;
    } cases[] = {
        // 10 records a second for 100 s, 30 s kept: the records of 70.000 s to 99.900 s.
        {30, 100, 1000, 301, 69900},
        // 20 a second for 700 s, the longest span: 600 s of them.
        {600, 50, 14000, 12001, 99950},
        // Fewer than the span holds: all of them.
        {60, 100, 150, 150, 0},
    };
    for (const auto &c : cases) {
        PreRecordRing ring;
        ring.setSeconds(c.seconds);
        feed(ring, 0, c.fed, c.stepMs);
        ASSERT_EQ(ring.size(), c.kept) << c.seconds;
        EXPECT_EQ(ring.at(0).atMs, c.oldestMs) << c.seconds;
        EXPECT_EQ(ring.at(ring.size() - 1).atMs, (c.fed - 1) * c.stepMs) << c.seconds;
    }
}

TEST(PreRecordRing, EachRecordKeepsItsTimeReadingAndMark)
{
    PreRecordRing ring;
    ring.setSeconds(60);
    TimeOfDay time;
    time.hour = 23;
    time.minute = 59;
    time.second = 58;
    ring.add(1000, time, "14,7", false);
    time.hour = 0;
    time.minute = 0;
    time.second = 1;
    ring.add(4000, time, "1.00", true);

    ASSERT_EQ(ring.size(), 2u);
    EXPECT_EQ(ring.at(0).readingText(), "14,7");
    EXPECT_EQ(ring.at(0).time().hour, 23);
    EXPECT_EQ(ring.at(0).time().minute, 59);
    EXPECT_EQ(ring.at(0).time().second, 58);
    EXPECT_FALSE(ring.at(0).marked);
    EXPECT_EQ(ring.at(1).readingText(), "1.00");
    EXPECT_EQ(ring.at(1).time().hour, 0);
    EXPECT_EQ(ring.at(1).time().second, 1);
    EXPECT_TRUE(ring.at(1).marked);
    EXPECT_EQ(ring.at(1).atMs, 4000);
}

TEST(PreRecordRing, WrapsInOrderWhenTicksComeFasterThanItsRate)
{
    // 30 s hold 620 records; 25 records a second (faster than the fast rate) for 30 s overrun
    // the ring: the oldest give way, the newest stay in order.
    PreRecordRing ring;
    ring.setSeconds(30);
    feed(ring, 0, 750, 40, {749});
    ASSERT_EQ(ring.size(), 620u);
    EXPECT_EQ(ring.at(0).atMs, 130 * 40);
    for (std::size_t i = 1; i < ring.size(); ++i)
        ASSERT_EQ(ring.at(i).atMs - ring.at(i - 1).atMs, 40) << i;
    EXPECT_TRUE(ring.at(619).marked);
}

TEST(PreRecordRing, OldRecordsGoWithTheClockAlsoWithoutNewOnes)
{
    // The readings stop (no signal) after 10 s; the clock goes on.
    PreRecordRing ring;
    ring.setSeconds(30);
    feed(ring, 0, 100, 100);
    ring.dropBefore(35000);
    EXPECT_EQ(ring.size(), 50u) << "the records of 5.0 s and later";
    EXPECT_EQ(ring.at(0).atMs, 5000);
    ring.dropBefore(40000);
    EXPECT_EQ(ring.size(), 0u);
}

TEST(PreRecordRing, OffHoldsNothingAndAShorterSpanKeepsTheNewest)
{
    PreRecordRing ring;
    feed(ring, 0, 100, 100);
    EXPECT_EQ(ring.size(), 0u) << "off by default";
    EXPECT_EQ(ring.bytesHeld(), 0u);

    ring.setSeconds(60);
    feed(ring, 0, 600, 100);
    EXPECT_EQ(ring.size(), 600u);
    ring.setSeconds(20);
    ASSERT_EQ(ring.size(), 201u) << "the last 20 s of what was kept";
    EXPECT_EQ(ring.at(0).atMs, 39900);
    ring.setSeconds(0);
    EXPECT_EQ(ring.size(), 0u);
    EXPECT_EQ(ring.bytesHeld(), 0u);
}

TEST(PreRecordRing, TenMinutesAtTheFastRateHoldUnderHalfAMegabyte)
{
    PreRecordRing ring;
    ring.setSeconds(600);
    EXPECT_LE(ring.bytesHeld(), 500u * 1000u);
    EXPECT_GE(ring.bytesHeld(), 12000u * sizeof(PreRecordRing::Entry));
}

} // namespace
} // namespace uego
