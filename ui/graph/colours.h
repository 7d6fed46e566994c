// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>

namespace praxel {

// The relative luminance of a colour as the eye weighs its channels: 0 for black, 1 for white.
double luminance(const QColor &colour);

// How far two colours stand apart for the eye, from 1 (the same luminance) to 21 (black and
// white): what a text or a mark needs against its background to be read.
double contrast(const QColor &a, const QColor &b);

// The colour a fraction of the way from one colour to another, channel by channel.
QColor mix(const QColor &from, const QColor &to, double fraction);

// A mark's colour, such as the graph's cursor: the highlight, so that it reads as the desktop's
// mark, made darker on a light background or lighter on a dark one until it stands out from the
// background at 3:1, as a mark the eye must find should. Black or white always gets there: each
// stands out from any colour at 4.5:1 or better, black from the lighter ones, white from the darker.
QColor markColour(const QColor &highlight, const QColor &background);

} // namespace praxel
