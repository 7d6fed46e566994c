// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/graphreadout.h"

#include <vector>

namespace praxel {

// One point of a tone: from this moment of the tone on, its height and its place between the ears.
struct ToneKey
{
    double seconds = 0.0; // from the tone's start
    double height = 0.0;  // in the picture: 0 at its bottom edge, 1 at its top
    double pan = 0.5;     // 0 the left channel alone, 1 the right alone
    friend bool operator==(const ToneKey &, const ToneKey &) = default;
};

// How a tone sounds at one moment.
struct ToneSample
{
    double hertz = 0.0;
    double pan = 0.5;
    double gain = 0.0; // 0..1, the fades at either end included
};

// A drawn graph as one continuous tone: its pitch follows the height of the curve in the picture,
// its place moves from the left ear to the right as t goes on. Between two keys the height and the
// place move evenly; the pitch of a height is fixed, so equal steps of height are equal musical
// steps, and a higher point sounds higher.
class TonePlan
{
public:
    static constexpr double kLowestHertz = 200.0;   // the bottom edge of the picture
    static constexpr double kHighestHertz = 1000.0; // its top edge
    static constexpr double kCurveSeconds = 3.0;
    static constexpr double kCursorSeconds = 0.15;
    // Fades in and out, so that the start and the end do not click.
    static constexpr double kFadeSeconds = 0.01;

    // The whole curve, from the first round to the last, one key for each column that shows a round.
    static TonePlan ofCurve(const GraphReadout &graph);
    // The short tone of the round the cursor is on.
    static TonePlan ofCursor(const GraphReadout &graph, const DrawnRound &round);

    // The pitch of a height in the picture; heights beyond the picture sound at its edges.
    static double hertzOf(double height);

    double seconds() const { return m_seconds; }
    const std::vector<ToneKey> &keys() const { return m_keys; }
    // The tone at a moment from its start; silent before it and after its end.
    ToneSample at(double seconds) const;

private:
    TonePlan(std::vector<ToneKey> keys, double seconds);

    std::vector<ToneKey> m_keys; // at least one, the first at 0 s, in time order
    double m_seconds;
};

} // namespace praxel
