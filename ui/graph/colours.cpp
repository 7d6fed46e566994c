// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/graph/colours.h"

#include <algorithm>
#include <cmath>

namespace praxel {

// Derives colours and compares them by luminance, keeping no state: markColour tests each
// candidate with contrast, which takes the luminance of both colours, while mix blends the stored
// channel values directly.
double luminance(const QColor &colour)
{
    // Undoes the sRGB encoding, since the weights below apply to linear light.
    auto channel = [](float c) { return c <= 0.03928f ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF())
        + 0.0722 * channel(colour.blueF());
}

double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    // Taking the larger over the smaller makes the argument order irrelevant, and 0.05 keeps black
    // from dividing by zero: white on black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor mix(const QColor &from, const QColor &to, double fraction)
{
    // A quarter of the way from 100 to 200 gives 125. A fraction outside 0 to 1 can push a channel
    // out of range, making the QColor invalid.
    auto channel = [fraction](int a, int b) { return qRound(a + (b - a) * fraction); };
    return {channel(from.red(), to.red()), channel(from.green(), to.green()),
            channel(from.blue(), to.blue())};
}

QColor markColour(const QColor &highlight, const QColor &background)
{
    constexpr double kContrast = 3.0;
    constexpr int kSteps = 100;
    // Black and white stand out equally from a colour of this luminance.
    const bool darker = luminance(background) > std::sqrt(1.05 * 0.05) - 0.05;
    const QColor hsl = highlight.toHsl();
    const float end = darker ? 0.0f : 1.0f;
    QColor colour = highlight;
    // A highlight already at 3:1 skips the loop. Each step starts again from the highlight's own
    // lightness, so 0.5 going darker is 0.4 at step 20 and black at step 100.
    for (int step = 1; step <= kSteps && contrast(colour, background) < kContrast; ++step) {
        const float part = static_cast<float>(step) / kSteps;
        const float lightness = hsl.lightnessF() + (end - hsl.lightnessF()) * part;
        colour = QColor::fromHslF(hsl.hslHueF(), hsl.hslSaturationF(), lightness);
    }
    // The loop leaves an HSL colour, so this gives callers RGB either way.
    return colour.toRgb();
}

} // namespace praxel
