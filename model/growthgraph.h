// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace praxel {

class DrawingSurface;
class FormRuntime;

// Inputs with which the graph could not be drawn: no coordinate system, or a loop that never ends.
enum class GraphInputProblem {
    None,
    TermTooSmall,   // the term is 0
    AmountTooSmall, // the amount is 0 as a Single
    StepTooSmall,   // the step is 0 as a Single, or too small ever to take t past the term
};

// Tells whether the graph can be drawn for these inputs: cheap, and meant for the window's field
// checks before anything is cleared. Problems are reported in the order of the enum.
GraphInputProblem checkGraphInputs(float p, float del, std::int16_t n, double step);

// Draws the growth graph of s(p, del, t) for t from 0 to the term n on the surface and returns the
// largest value found. The inputs must pass checkGraphInputs() (std::invalid_argument otherwise).
// An overflow in s() shows its message, ends the program and throws ProgramEnded.
float drawGrowthGraph(float p, float del, std::int16_t n, double step, DrawingSurface &surface,
                      FormRuntime &runtime);

} // namespace praxel
