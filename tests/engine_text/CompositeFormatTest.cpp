/*
 * Checks AppendComposite, which fills {index} places in a format from a list of arguments and
 * appends the result to the caller's string, or returns false for a malformed format.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/text/CompositeFormat.h"

namespace {

struct Case {
    const char* format;
    std::vector<std::string_view> arguments;
    // nullptr: malformed.
    const char* expected;
};

TEST(CompositeFormat, FillsIndexesAndLiteralBracesAndRefusesMalformedFormats) {
    // In "{{0}} is {0}" the doubled braces become single literal ones around a plain 0, and only
    // the last part takes the argument, giving "{0} is 7". Widths, format suffixes, spaces and
    // signs inside braces are refused, as is an index with no argument.
    const Case cases[] = {
        {"x{0} coins", {"25"}, "x25 coins"},
        {"{0}", {"1.5K"}, "1.5K"},
        {"{1} before {0}, {0} again", {"a", "b"}, "b before a, a again"},
        {"no number", {"7"}, "no number"},
        {"{{0}} is {0}", {"7"}, "{0} is 7"},
        {"", {"7"}, ""},
        {"{10}", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "ten"}, "ten"},
        {"{1}", {"7"}, nullptr},
        {"{0", {"7"}, nullptr},
        {"0}", {"7"}, nullptr},
        {"{}", {"7"}, nullptr},
        {"{0,5}", {"7"}, nullptr},
        {"{0:N0}", {"7"}, nullptr},
        {"{ 0}", {"7"}, nullptr},
        {"{-1}", {"7"}, nullptr},
        {"{99999999999999999999}", {"7"}, nullptr},
        {"{0}", {}, nullptr},
    };
    for (const Case& c : cases) {
        // The existing text shows that output is appended, and that a refused format leaves the
        // string untouched.
        std::string out = "kept:";
        const bool ok = engine::AppendComposite(out, c.format, c.arguments);
        if (c.expected == nullptr) {
            EXPECT_FALSE(ok) << c.format;
            EXPECT_EQ(out, "kept:") << c.format;
        } else {
            EXPECT_TRUE(ok) << c.format;
            EXPECT_EQ(out, std::string("kept:") + c.expected) << c.format;
        }
    }
}

}  // namespace
