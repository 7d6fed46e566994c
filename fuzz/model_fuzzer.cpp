// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary field texts through the entry rules and the accrued sum, as the calculation
// frame (amount, rate, term) and the graph frame (amount, rate, term, step) use them, and stops
// at the first broken invariant.
#include "fuzz/check.h"
#include "model/accrual.h"
#include "model/entry.h"
#include "model/formruntime.h"
#include "tests/support/model/recordingruntime.h"

#include "model/growthgraph.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace {

using praxel::fuzz::check;

using praxel::test::RecordingRuntime;

// The smallest field value whose term no longer fits in 16 bits: 32767.5 ties to even, 32768.
constexpr double kFirstRefusedTerm = 32767.5;

bool isDigitOrPoint(char16_t c)
{
    return (c >= u'0' && c <= u'9') || c == u'.';
}

// Input bytes to text. Most inputs are read one byte per character, so digits and points are
// common; an input that starts with 'U' is UTF-16LE code units instead, surrogates and all.
std::u16string decode(const std::uint8_t *data, std::size_t size)
{
    std::u16string text;
    if (size > 0 && data[0] == 'U') {
        for (std::size_t i = 1; i + 1 < size; i += 2)
            text.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
    } else {
        text.assign(data, data + size);
    }
    return text;
}

// What the window does on every change (the filter) and on "ОК" (the reading), with the
// invariants each step promises. Returns the value the field reads as.
double enterField(std::u16string_view typed)
{
    const bool emptied = praxel::mustEmpty(typed);
    bool allAllowed = true;
    for (const char16_t c : typed)
        allAllowed = allAllowed && isDigitOrPoint(c);
    check(emptied != allAllowed,
          "the filter kept a character other than digits and points, or emptied a clean text");

    // Reading never sees an unfiltered text in the window, but must not fail on one either.
    const double raw = praxel::readField(typed);
    check(!std::isnan(raw) && !std::signbit(raw), "an unfiltered text read as NaN or below zero");

    const std::u16string_view field = emptied ? std::u16string_view() : typed;
    const double value = praxel::readField(field);
    check(!std::isnan(value) && !std::signbit(value), "a field read as NaN or below zero");
    check(praxel::isNotSet(field) == (field.empty() || value == 0.0), "not set disagrees with the reading");

    const float single = praxel::toSingle(value);
    check(!std::isnan(single) && !std::signbit(single), "toSingle gave NaN or a negative value");
    if (std::isfinite(single)) {
        // Rounded to nearest: no further than half a Single step from the value.
        const double next = static_cast<double>(std::nextafter(single, INFINITY));
        const double halfStep = (next - static_cast<double>(single)) / 2.0;
        check(std::fabs(static_cast<double>(single) - value) <= halfStep,
              "toSingle did not round to nearest");
    } else {
        check(value > static_cast<double>(std::numeric_limits<float>::max()), "toSingle overflowed early");
    }

    const std::optional<std::int16_t> term = praxel::toTerm(value);
    check(term.has_value() == (value < kFirstRefusedTerm),
          "toTerm refused a term that fits, or kept one that does not");
    if (term)
        check(std::fabs(static_cast<double>(*term) - value) <= 0.5, "toTerm did not round to nearest");
    return value;
}

// s either returns the sum accrue gives, with no message, or shows the overflow message once,
// asks once for the end and throws; the sum itself is finite and not below zero.
void checkSum(float p, float del, float n)
{
    const std::optional<float> sum = praxel::accrue(p, del, n);
    if (sum)
        check(std::isfinite(*sum) && !std::signbit(*sum), "accrue gave an infinite, NaN or negative sum");

    RecordingRuntime runtime;
    bool ended = false;
    float result = 0.0f;
    try {
        result = praxel::s(p, del, n, runtime);
    } catch (const praxel::ProgramEnded &) {
        ended = true;
    }
    if (sum) {
        check(!ended && runtime.messages().empty() && runtime.endRequests() == 0, "s ended on a finite sum");
        check(std::bit_cast<std::uint32_t>(result) == std::bit_cast<std::uint32_t>(*sum),
              "s differs from accrue");
    } else {
        const RecordingRuntime::Message expected{std::string(praxel::kOverflowPrompt),
                                                 std::string(praxel::kOverflowTitle),
                                                 praxel::MessageStyle::OkOnly};
        check(ended, "s returned after an overflow");
        check(runtime.messages().size() == 1 && runtime.messages().front() == expected,
              "s did not show the overflow message exactly once");
        check(runtime.endRequests() == 1, "s did not ask once for the end of the program");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // Fields are separated by line feeds: amount, rate, term, step.
    const std::u16string text = decode(data, size);
    std::array<std::u16string_view, 4> fields{};
    std::size_t start = 0;
    for (std::size_t i = 0; i < fields.size() && start <= text.size(); ++i) {
        const std::size_t end = std::min(text.find(u'\n', start), text.size());
        fields[i] = std::u16string_view(text).substr(start, end - start);
        start = end + 1;
    }

    std::array<double, 4> values{};
    for (std::size_t i = 0; i < fields.size(); ++i)
        values[i] = enterField(fields[i]);

    const float p = praxel::toSingle(values[0]);
    const float del = praxel::toSingle(values[1]);
    const std::optional<std::int16_t> term = praxel::toTerm(values[2]);
    const float step = praxel::toSingle(values[3]);
    if (!term) // the window warns about the term and computes nothing
        return 0;
    const float n = *term; // the term widened to a Single, as s takes it

    // Calculation frame.
    checkSum(p, del, n);

    // Graph frame: the same amount, rate and term, plus the step.
    checkSum(p, del, step);
    // Growth graph: what passes its input test has a coordinate system and a loop that moves.
    if (praxel::checkGraphInputs({p, del, *term, values[3]}) == praxel::GraphInputProblem::None)
        check(*term > 0 && p != 0.0f && step > 0.0f, "the graph check passed inputs it cannot draw");
    return 0;
}
