/*
 * Checks how DateTime is written and read as text: the invariant form, the forms of each culture,
 * standard and custom format strings, and HTTP dates. Many tests go both ways, formatting a value
 * and parsing the text back, so a change to a writer usually needs the matching change in its
 * reader. The culture is mostly passed explicitly; calls without one take it from the current
 * runtime. A runtime is also set up where a local time needs the clock offset. Text that does not
 * fit gives an empty optional.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/text/Culture.h"
#include "engine/time/DateTime.h"
#include "tests/support/TestRuntime.h"

namespace {

using engine::Culture;
using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;

// The day is above 12, so swapping day and month cannot go unnoticed, and the hour is past noon,
// so 12-hour and 24-hour forms differ.
const DateTime kAfternoon(2026, 12, 26, 15, 4, 5);

TEST(DateTimeText, InvariantFormIsMonthDayYear24Hour) {
    EXPECT_EQ(DateTime(2026, 12, 20, 6, 30, 0).ToInvariantString(), "12/20/2026 06:30:00");
    EXPECT_EQ(DateTime(2026, 12, 20, 14, 5, 9).ToInvariantString(), "12/20/2026 14:05:09");
    EXPECT_EQ(DateTime::MinValue().ToInvariantString(), "01/01/0001 00:00:00");
    // The maximum also has a fraction of .9999999 seconds, which this form drops without rounding
    // up.
    EXPECT_EQ(DateTime::MaxValue().ToInvariantString(), "12/31/9999 23:59:59");
}

TEST(DateTimeText, GeneralFormOfEachCulture) {
    EXPECT_EQ(kAfternoon.ToString(Culture::EnUS()), "12/26/2026 3:04:05 PM");
    // On the 12-hour clock hour 0 is written as 12 AM and hour 12 as 12 PM, so taking the hour
    // modulo 12 is not enough.
    EXPECT_EQ(DateTime(2026, 1, 2).ToString(Culture::EnUS()), "1/2/2026 12:00:00 AM");
    EXPECT_EQ(DateTime(2026, 1, 2, 12, 30, 0).ToString(Culture::EnUS()), "1/2/2026 12:30:00 PM");
    EXPECT_EQ(kAfternoon.ToString(Culture::EnGB()), "26/12/2026 15:04:05");
    EXPECT_EQ(kAfternoon.ToString(Culture::DeDE()), "26.12.2026 15:04:05");
}

TEST(DateTimeText, ToStringUsesTheRuntimesCulture) {
    testing_support::TestRuntime runtime;
    EXPECT_EQ(kAfternoon.ToString(), "12/26/2026 3:04:05 PM");
    engine::SetCurrentCulture(Culture::EnGB());
    EXPECT_EQ(kAfternoon.ToString(), "26/12/2026 15:04:05");
    // Parsing without a culture follows the same runtime setting. Under en-US this text would
    // fail, as 26 is no month.
    EXPECT_EQ(DateTime::TryParse("26/12/2026 15:04:05"), kAfternoon);
}

TEST(DateTimeText, StandardAndCustomFormats) {
    // 1234567 ticks are 0.1234567 seconds, so each of the seven possible fraction digits is
    // different.
    const DateTime fraction = kAfternoon.AddTicks(1234567);
    const DateTime utc = DateTime::SpecifyKind(fraction, DateTimeKind::Utc);
    const Culture& us = Culture::EnUS();
    // A single letter names a standard format, and a percent sign turns it into a custom one: "d"
    // is the short date, "%d" just the day. FFF drops trailing zeros and then the point too, while
    // fff keeps them. A slash stands for the culture's date separator, hence 26.12 in German. An
    // unknown letter such as Q falls back to the general form.
    const struct {
        DateTime value;
        const char* format;
        const Culture& culture;
        const char* expected;
    } cases[] = {
        {kAfternoon, "yyyy-MM-dd", us, "2026-12-26"},
        {kAfternoon, "HH:mm:ss", us, "15:04:05"},
        {kAfternoon, "dd", us, "26"},
        {kAfternoon, "MMM", us, "Dec"},
        {kAfternoon, "dddd, MMMM d", us, "Saturday, December 26"},
        {kAfternoon, "%d", us, "26"},
        {kAfternoon, "%M", us, "12"},
        {kAfternoon, "h:mm tt", us, "3:04 PM"},
        {kAfternoon, "yy", us, "26"},
        {kAfternoon, "'Day' d", us, "Day 26"},
        {kAfternoon, "HH\\h", us, "15h"},
        {kAfternoon, "ss.FFF", us, "05"},
        {kAfternoon, "ss.fff", us, "05.000"},
        {fraction, "ss.fff", us, "05.123"},
        {fraction, "ss.FFFFFFF", us, "05.1234567"},
        {kAfternoon, "d", us, "12/26/2026"},
        {kAfternoon, "D", us, "Saturday, December 26, 2026"},
        {kAfternoon, "t", us, "3:04 PM"},
        {kAfternoon, "T", us, "3:04:05 PM"},
        {kAfternoon, "g", us, "12/26/2026 3:04 PM"},
        {kAfternoon, "", us, "12/26/2026 3:04:05 PM"},
        {kAfternoon, "Q", us, "12/26/2026 3:04:05 PM"},
        {kAfternoon, "s", us, "2026-12-26T15:04:05"},
        {kAfternoon, "u", us, "2026-12-26 15:04:05Z"},
        {fraction, "o", us, "2026-12-26T15:04:05.1234567"},
        {utc, "o", us, "2026-12-26T15:04:05.1234567Z"},
        {kAfternoon, "r", us, "Sat, 26 Dec 2026 15:04:05 GMT"},
        {kAfternoon, "MMMM", Culture::DeDE(), "Dezember"},
        {kAfternoon, "d", Culture::DeDE(), "26.12.2026"},
        {kAfternoon, "dd/MM", Culture::DeDE(), "26.12"},
        {kAfternoon, "d", Culture::Invariant(), "12/26/2026"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value.ToString(c.format, c.culture), c.expected) << c.format;
}

TEST(DateTimeText, LocalTimesCarryTheClockOffset) {
    testing_support::TestRuntime runtime;
    runtime.Clock().SetLocalOffsetTicks(TimeSpan::FromHours(2).Ticks());
    // SpecifyKind only relabels the value; the clock reading stays 15:04:05.
    const DateTime local = DateTime::SpecifyKind(kAfternoon, DateTimeKind::Local);
    EXPECT_EQ(local.ToString("o", Culture::Invariant()), "2026-12-26T15:04:05.0000000+02:00");
    EXPECT_EQ(local.ToString("zzz", Culture::Invariant()), "+02:00");
    // HTTP dates are in GMT, so the local time is converted first: 15:04:05 less two hours is
    // 13:04:05.
    EXPECT_EQ(local.ToHttpDate(), "Sat, 26 Dec 2026 13:04:05 GMT");
}

TEST(DateTimeText, EveryFormReadsBackWithItsCulture) {
    // These are whole seconds because the forms tested here carry no fraction. That is why the
    // last entry is spelled out instead of using MaxValue, which would not read back equal.
    const DateTime dates[] = {
        DateTime(2026, 12, 20, 6, 30, 0), DateTime(2026, 1, 2), DateTime(2000, 2, 29, 23, 59, 59),
        DateTime(2026, 7, 4, 12, 0, 0),   DateTime::MinValue(), DateTime(9999, 12, 31, 23, 59, 59)};
    for (const DateTime& date : dates) {
        EXPECT_EQ(DateTime::TryParseInvariant(date.ToInvariantString()), date)
            << date.ToInvariantString();
        for (const Culture* culture : {&Culture::EnUS(), &Culture::EnGB(), &Culture::DeDE()}) {
            const std::string text = date.ToString(*culture);
            EXPECT_EQ(DateTime::TryParse(text, *culture), date) << culture->name << " " << text;
        }
        // The year-first form is recognized by the invariant parser as well, next to its own
        // month-first form.
        EXPECT_EQ(DateTime::TryParseInvariant(date.ToString("s", Culture::Invariant())), date);
    }
}

TEST(DateTimeText, ParseAcceptsTheCommonVariants) {
    const DateTime at(2026, 12, 20, 6, 30, 0);
    // Seconds and even the whole time may be missing, and then count as zero. The two-digit year
    // 26 means 2026. Fraction digits are read by position, so .5 is 500 ms and not 5 ticks. 12 AM
    // is hour 0, while 6 PM adds twelve hours.
    const struct {
        const char* text;
        DateTime expected;
    } cases[] = {
        {"12/20/2026 06:30:00", at},
        {"12/20/2026 6:30:00", at},
        {"12/20/2026 6:30", at},
        {"  12/20/2026   06:30:00  ", at},
        {"12/20/2026", DateTime(2026, 12, 20)},
        {"1/2/2026 3:04:05", DateTime(2026, 1, 2, 3, 4, 5)},
        {"2026-12-20T06:30:00", at},
        {"2026-12-20 06:30:00", at},
        {"2026-12-20", DateTime(2026, 12, 20)},
        {"12-20-2026 06:30:00", at},
        {"12/20/26 06:30:00", at},
        {"12/20/2026 06:30:00.5", at.AddMilliseconds(500)},
        {"12/20/2026 06:30:00.1234567", at.AddTicks(1234567)},
        {"12/20/2026 6:30:00 AM", at},
        {"12/20/2026 6:30:00 pm", at.AddHours(12)},
        {"12/20/2026 12:00:00 AM", DateTime(2026, 12, 20)},
        {"12/20/2026 6:30:00PM", at.AddHours(12)},
    };
    for (const auto& c : cases) {
        const auto parsed = DateTime::TryParseInvariant(c.text);
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(*parsed, c.expected) << c.text;
        // Without a zone suffix the text does not say which clock it means, so the Kind stays
        // unspecified.
        EXPECT_EQ(parsed->Kind(), DateTimeKind::Unspecified) << c.text;
    }
    // Some platforms write a narrow no-break space before the designator.
    EXPECT_EQ(DateTime::TryParse("12/26/2026 3:04:05\u202FPM", Culture::EnUS()), kAfternoon);
}

TEST(DateTimeText, ZoneSuffixGivesUtc) {
    const auto z = DateTime::TryParseInvariant("2026-12-20T06:30:00Z");
    ASSERT_TRUE(z.has_value());
    EXPECT_EQ(*z, DateTime(2026, 12, 20, 6, 30, 0));
    EXPECT_EQ(z->Kind(), DateTimeKind::Utc);
    // The offset is subtracted to reach UTC: 08:30 at +02:00 and 01:30 at -0500 are both 06:30.
    // The colon is optional, and so are the minutes, as in +01 below.
    EXPECT_EQ(DateTime::TryParseInvariant("2026-12-20T08:30:00+02:00"),
              DateTime(2026, 12, 20, 6, 30, 0));
    EXPECT_EQ(DateTime::TryParseInvariant("2026-12-20T01:30:00-0500"),
              DateTime(2026, 12, 20, 6, 30, 0));
    EXPECT_EQ(DateTime::TryParseInvariant("12/20/2026 07:30:00 +01"),
              DateTime(2026, 12, 20, 6, 30, 0));
    // Going to UTC would land an hour before year 1. Parsing reports that as a failure, while
    // ToUniversalTime clamps.
    EXPECT_FALSE(DateTime::TryParseInvariant("0001-01-01T00:00:00+01:00").has_value());
}

TEST(DateTimeText, ParseRejectsAnythingElse) {
    // Besides out-of-range fields, this covers near misses of accepted forms: mixed separators, an
    // hour without minutes, T after a month-first date, an eighth fraction digit, and an offset of
    // one digit where +01 would pass. The last text is not valid UTF-8 and must simply fail.
    for (const char* text : {"",
                             "   ",
                             "hello",
                             "13/01/2026 00:00:00",
                             "02/30/2026",
                             "00/10/2026",
                             "12/20/2026 24:00:00",
                             "12/20/2026 06:60:00",
                             "12/20/2026 06:30:60",
                             "12/20/2026 06:30:00 XM",
                             "12/20/2026 13:00:00 PM",
                             "12/20/2026 06:30:00 trailing",
                             "12-20/2026",
                             "12/20",
                             "06:30:00",
                             "2026-12-20T",
                             "1/2/2026 3",
                             "1/2/2026 3:",
                             "10000-01-01",
                             "12/20/12026",
                             "123/20/2026",
                             "12/20/2026 06:30:00Z+",
                             "12/20/2026 06:30:00.12345678",
                             "12/20/2026 06:30:00.",
                             "12/20/2026T06:30:00",
                             "2026-12-20T06:30:00+25:00",
                             "12/20/2026 06:30:00 +1",
                             "\xff\xfe"})
        EXPECT_FALSE(DateTime::TryParseInvariant(text).has_value()) << text;
}

// Stored texts read with another culture than the one that wrote them.
TEST(DateTimeText, WrongCultureFailsOrMisreads) {
    const std::string us = kAfternoon.ToString(Culture::EnUS());  // 12/26/2026 3:04:05 PM
    // British order puts the day first, so 12 is the day and 26 would have to be the month.
    EXPECT_FALSE(DateTime::TryParse(us, Culture::EnGB()).has_value());
    const std::string gb = kAfternoon.ToString(Culture::EnGB());  // 26/12/2026 15:04:05
    EXPECT_FALSE(DateTime::TryParse(gb, Culture::EnUS()).has_value());
    // German order is also day first, which makes 20 the month, so the text fails whatever is done
    // about the slashes.
    EXPECT_FALSE(DateTime::TryParse("12/20/2026 06:30:00", Culture::DeDE()).has_value());
    // When the day fits as a month the text reads, as the wrong date.
    EXPECT_EQ(DateTime::TryParse("12/06/2026 3:04:05 PM", Culture::EnGB()),
              DateTime(2026, 6, 12, 15, 4, 5));
    // The invariant form reads the same under every culture whose order is month first.
    EXPECT_EQ(DateTime::TryParse("12/20/2026 06:30:00", Culture::EnUS()),
              DateTime(2026, 12, 20, 6, 30, 0));
}

TEST(DateTimeText, HttpDatesInAllThreeForms) {
    const DateTime expected(1994, 11, 6, 8, 49, 37, DateTimeKind::Utc);
    // The second form has a two-digit year, where 94 means 1994. The third pads a one-digit day
    // with an extra space, so its double blank matters. White space around the text is ignored.
    for (const char* text : {"Sun, 06 Nov 1994 08:49:37 GMT", "Sunday, 06-Nov-94 08:49:37 GMT",
                             "Sun Nov  6 08:49:37 1994", " Sun, 06 Nov 1994 08:49:37 GMT\t"}) {
        const auto parsed = DateTime::TryParseHttpDate(text);
        ASSERT_TRUE(parsed.has_value()) << text;
        EXPECT_EQ(*parsed, expected) << text;
        EXPECT_EQ(parsed->Kind(), DateTimeKind::Utc) << text;
    }
    EXPECT_EQ(DateTime::TryParseHttpDate("Thu, 31 Dec 2026 23:59:59 GMT"),
              DateTime(2026, 12, 31, 23, 59, 59));
    EXPECT_EQ(expected.ToHttpDate(), "Sun, 06 Nov 1994 08:49:37 GMT");
    EXPECT_EQ(DateTime::TryParseHttpDate(kAfternoon.ToHttpDate()), kAfternoon);
}

TEST(DateTimeText, MalformedHttpDatesFail) {
    // The weekday has to agree with the date: November 6, 1994 was a Sunday, so "Mon" fails. Each
    // form is also strict about its own layout, so a four-digit year in the dashed form, a
    // one-digit day, or a single blank in the third form is refused.
    for (const char* text :
         {"", "Mon, 06 Nov 1994 08:49:37 GMT", "Sun, 06 Nov 1994 08:49:37 UTC",
          "Sun, 6 Nov 1994 08:49:37 GMT", "Sun, 06 Foo 1994 08:49:37 GMT",
          "Sun, 31 Nov 1994 08:49:37 GMT", "Sun, 06 Nov 1994 24:49:37 GMT",
          "Sun, 06 Nov 1994 08:49 GMT", "Sun, 06 Nov 1994 08:49:37 GMT extra",
          "Sun, 06 Nov 94 08:49:37 GMT", "Sun,06 Nov 1994 08:49:37 GMT", "1994-11-06T08:49:37Z",
          "Sun Nov 6 08:49:37 1994", "Sunday, 06-Nov-1994 08:49:37 GMT", "Sun, 06 Nov 1994"})
        EXPECT_FALSE(DateTime::TryParseHttpDate(text).has_value()) << text;
    // Overlong input has to come back as an ordinary failure, whatever its length.
    EXPECT_FALSE(DateTime::TryParseHttpDate(std::string(1000, 'x')).has_value());
}

}  // namespace
