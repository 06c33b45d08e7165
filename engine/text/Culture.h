#pragma once

#include <array>
#include <string>
#include <string_view>

namespace engine {

// How a culture writes numbers and dates: the separators, symbols and date
// patterns the number and date formatters and parsers read. A plain value;
// the built-in cultures are immutable singletons, and the device's current
// culture is kept per runtime (CurrentCulture / SetCurrentCulture).
//
// Patterns use the custom date-time pattern letters (yyyy, MM, dd, HH, h, mm,
// ss, tt, MMM, dddd ...). In number patterns below, '#' stands for the number,
// '-' for the negative sign and '%' for the percent symbol.
struct Culture {
    std::string name;

    // Numbers.
    std::string decimalSeparator = ".";
    std::string groupSeparator = ",";
    std::string negativeSign = "-";
    std::string positiveSign = "+";
    std::string percentSymbol = "%";
    std::string perMilleSymbol = "\u2030";
    std::string nanSymbol = "NaN";
    std::string positiveInfinitySymbol = "Infinity";
    std::string negativeInfinitySymbol = "-Infinity";
    std::string numberNegativePattern = "-#";
    std::string percentPositivePattern = "# %";
    std::string percentNegativePattern = "-# %";
    // Decimals of "F", "N" and "P" when the format gives none.
    int numberDecimalDigits = 2;
    int percentDecimalDigits = 2;

    // Dates.
    std::string shortDatePattern = "MM/dd/yyyy";
    std::string longDatePattern = "dddd, dd MMMM yyyy";
    std::string shortTimePattern = "HH:mm";
    std::string longTimePattern = "HH:mm:ss";
    std::string monthDayPattern = "MMMM dd";
    std::string yearMonthPattern = "yyyy MMMM";
    std::string dateSeparator = "/";
    std::string timeSeparator = ":";
    std::string amDesignator = "AM";
    std::string pmDesignator = "PM";
    std::array<std::string, 12> monthNames;
    std::array<std::string, 12> abbreviatedMonthNames;
    // Sunday first.
    std::array<std::string, 7> dayNames;
    std::array<std::string, 7> abbreviatedDayNames;

    // The culture-independent one: what stored texts that must read back on
    // every device use ("MM/dd/yyyy HH:mm:ss" dates, "." decimals).
    static const Culture& Invariant();
    // English (United States): "M/d/yyyy h:mm:ss tt"; the default device culture.
    static const Culture& EnUS();
    // English (United Kingdom): "dd/MM/yyyy HH:mm:ss", day before month.
    static const Culture& EnGB();
    // German (Germany): "dd.MM.yyyy HH:mm:ss", "," decimals and "." groups.
    static const Culture& DeDE();
    // A built-in culture by name ("", "en-US", "en-GB", "de-DE"; any case),
    // or nullptr.
    static const Culture* Find(std::string_view name);
};

// The device culture of the running runtime; en-US until someone sets
// another, and en-US when no runtime exists. Main thread only.
const Culture& CurrentCulture();
// Replaces the running runtime's device culture (kept by value, so a caller's
// temporary is fine). Needs a current runtime.
void SetCurrentCulture(const Culture& culture);

}  // namespace engine
