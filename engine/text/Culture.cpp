/*
 * Builds four fixed cultures and keeps the device's chosen one. The other Make functions start
 * from the invariant culture and overwrite what differs. Each accessor holds its culture in a
 * function-local static, built on the first call and shared by reference from then on. The current
 * culture is a copy held in a service of the running runtime, so setting it never touches the
 * shared ones.
 */
#include "engine/text/Culture.h"

#include <cassert>

#include "engine/core/Runtime.h"
#include "engine/text/Ascii.h"

namespace engine {

namespace {

constexpr std::array<const char*, 12> kEnglishMonths = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};
constexpr std::array<const char*, 12> kEnglishMonthsShort = {
    "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr std::array<const char*, 7> kEnglishDays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                     "Thursday", "Friday", "Saturday"};
constexpr std::array<const char*, 7> kEnglishDaysShort = {"Sun", "Mon", "Tue", "Wed",
                                                          "Thu", "Fri", "Sat"};

// The source needs a name in every slot: a shorter list leaves null pointers, which a std::string
// cannot be assigned from.
template <std::size_t N>
void Fill(std::array<std::string, N>& target, const std::array<const char*, N>& source) {
    for (std::size_t i = 0; i < N; ++i) target[i] = source[i];
}

// The other cultures begin as copies of this one, so a value changed here reaches each culture
// that does not override it.
Culture MakeInvariant() {
    Culture c;  // the member defaults are the invariant culture's values
    c.name = "";
    Fill(c.monthNames, kEnglishMonths);
    Fill(c.abbreviatedMonthNames, kEnglishMonthsShort);
    Fill(c.dayNames, kEnglishDays);
    Fill(c.abbreviatedDayNames, kEnglishDaysShort);
    return c;
}

// Separators, signs and names stay the invariant ones. The percent patterns drop the space: 0.5 as
// "P" gives "50.00%" here and "50.00 %" in the invariant culture.
Culture MakeEnUS() {
    Culture c = MakeInvariant();
    c.name = "en-US";
    c.positiveInfinitySymbol = "\u221E";
    c.negativeInfinitySymbol = "-\u221E";
    c.percentPositivePattern = "#%";
    c.percentNegativePattern = "-#%";
    c.shortDatePattern = "M/d/yyyy";
    c.longDatePattern = "dddd, MMMM d, yyyy";
    c.shortTimePattern = "h:mm tt";
    c.longTimePattern = "h:mm:ss tt";
    c.monthDayPattern = "MMMM d";
    c.yearMonthPattern = "MMMM yyyy";
    return c;
}

Culture MakeEnGB() {
    Culture c = MakeInvariant();
    c.name = "en-GB";
    c.positiveInfinitySymbol = "\u221E";
    c.negativeInfinitySymbol = "-\u221E";
    c.percentPositivePattern = "#%";
    c.percentNegativePattern = "-#%";
    c.shortDatePattern = "dd/MM/yyyy";
    c.longDatePattern = "dd MMMM yyyy";
    c.shortTimePattern = "HH:mm";
    c.longTimePattern = "HH:mm:ss";
    c.monthDayPattern = "d MMMM";
    c.yearMonthPattern = "MMMM yyyy";
    return c;
}

// The two number separators swap roles, so 1234.5 as "N" reads "1.234,50". A no-break space
// (U+00A0) stands before the percent sign. The AM, PM and NaN texts stay as inherited.
Culture MakeDeDE() {
    Culture c = MakeInvariant();
    c.name = "de-DE";
    c.decimalSeparator = ",";
    c.groupSeparator = ".";
    c.positiveInfinitySymbol = "\u221E";
    c.negativeInfinitySymbol = "-\u221E";
    c.percentPositivePattern = "#\u00A0%";
    c.percentNegativePattern = "-#\u00A0%";
    c.shortDatePattern = "dd.MM.yyyy";
    c.longDatePattern = "dddd, d. MMMM yyyy";
    c.shortTimePattern = "HH:mm";
    c.longTimePattern = "HH:mm:ss";
    c.monthDayPattern = "d. MMMM";
    c.yearMonthPattern = "MMMM yyyy";
    c.dateSeparator = ".";
    Fill(c.monthNames, std::array<const char*, 12>{"Januar", "Februar", "M\u00E4rz", "April", "Mai",
                                                   "Juni", "Juli", "August", "September", "Oktober",
                                                   "November", "Dezember"});
    Fill(c.abbreviatedMonthNames,
         std::array<const char*, 12>{"Jan", "Feb", "M\u00E4r", "Apr", "Mai", "Jun", "Jul", "Aug",
                                     "Sep", "Okt", "Nov", "Dez"});
    Fill(c.dayNames, std::array<const char*, 7>{"Sonntag", "Montag", "Dienstag", "Mittwoch",
                                                "Donnerstag", "Freitag", "Samstag"});
    Fill(c.abbreviatedDayNames,
         std::array<const char*, 7>{"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"});
    return c;
}

// The runtime's device culture.
struct CurrentCultureState {
    // A copy, so assigning another culture here leaves the shared en-US one as it was.
    Culture culture = Culture::EnUS();
};

}  // namespace

const Culture& Culture::Invariant() {
    static const Culture culture = MakeInvariant();
    return culture;
}

const Culture& Culture::EnUS() {
    static const Culture culture = MakeEnUS();
    return culture;
}

const Culture& Culture::EnGB() {
    static const Culture culture = MakeEnGB();
    return culture;
}

const Culture& Culture::DeDE() {
    static const Culture culture = MakeDeDE();
    return culture;
}

const Culture* Culture::Find(std::string_view name) {
    // The first search builds all four. The result points to a static, so the caller must not
    // delete it.
    for (const Culture* c : {&Invariant(), &EnUS(), &EnGB(), &DeDE()})
        if (EqualsIgnoreCase(c->name, name)) return c;
    return nullptr;
}

// With a runtime, the reference is to its own copy: a later SetCurrentCulture changes what a
// holder sees. Copy the culture to keep it.
const Culture& CurrentCulture() {
    Runtime* runtime = Runtime::CurrentOrNull();
    if (runtime == nullptr) return Culture::EnUS();
    return runtime->Service<CurrentCultureState>().culture;
}

void SetCurrentCulture(const Culture& culture) {
    Runtime* runtime = Runtime::CurrentOrNull();
    assert(runtime != nullptr && "SetCurrentCulture needs a running runtime");
    // With NDEBUG the assert above is gone, and the call then changes nothing.
    if (runtime == nullptr) return;
    CurrentCultureState& state = runtime->Service<CurrentCultureState>();
    // Passing CurrentCulture() back in hands over this very object; the address check skips the
    // self-assignment.
    if (&state.culture != &culture) state.culture = culture;
}

}  // namespace engine
