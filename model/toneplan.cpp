// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/toneplan.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace praxel {

namespace {

// The height of a round in the picture's own vertical scale, which runs from 0 at the bottom edge
// to the graph's largest value at the top.
double heightOf(const GraphReadout &graph, const DrawnRound &round)
{
    return static_cast<double>(round.s) / static_cast<double>(graph.ymax());
}

} // namespace

TonePlan::TonePlan(std::vector<ToneKey> keys, double seconds)
    : m_keys(std::move(keys))
    , m_seconds(seconds)
{
}

double TonePlan::hertzOf(double height)
{
    const double within = std::clamp(height, 0.0, 1.0);
    return kLowestHertz * std::pow(kHighestHertz / kLowestHertz, within);
}

TonePlan TonePlan::ofCurve(const GraphReadout &graph)
{
    const DrawnRound last = graph.last();
    const auto span = static_cast<double>(last.t);
    std::vector<ToneKey> keys;
    for (std::optional<DrawnRound> round = graph.first(); round; round = graph.after(*round)) {
        // A graph of one round has no time to spread over the ears: it sounds in the middle.
        const double pan = span > 0.0 ? static_cast<double>(round->t) / span : 0.5;
        keys.push_back({span > 0.0 ? pan * kCurveSeconds : 0.0, heightOf(graph, *round), pan});
    }
    return {std::move(keys), kCurveSeconds};
}

TonePlan TonePlan::ofCursor(const GraphReadout &graph, const DrawnRound &round)
{
    const auto span = static_cast<double>(graph.last().t);
    const double pan = span > 0.0 ? static_cast<double>(round.t) / span : 0.5;
    return {{{0.0, heightOf(graph, round), pan}}, kCursorSeconds};
}

ToneSample TonePlan::at(double seconds) const
{
    if (std::isnan(seconds) || seconds < 0.0 || seconds >= m_seconds)
        return {};
    // The last key at or before the moment, and the one after it, between which the tone moves.
    const auto next = std::upper_bound(
        m_keys.begin(), m_keys.end(), seconds,
        [](double moment, const ToneKey &key) { return moment < key.seconds; });
    const ToneKey &from = *std::prev(next);
    double height = from.height;
    double pan = from.pan;
    if (next != m_keys.end()) {
        const double part = (seconds - from.seconds) / (next->seconds - from.seconds);
        height += (next->height - from.height) * part;
        pan += (next->pan - from.pan) * part;
    }
    const double gain = std::min({1.0, seconds / kFadeSeconds, (m_seconds - seconds) / kFadeSeconds});
    return {hertzOf(height), pan, gain};
}

} // namespace praxel
