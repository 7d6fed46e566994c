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

// The graph's inputs as the window reads them from its fields: the amount and the rate already
// Singles, the term rounded, the step the field's value as a double.
struct GraphInputs
{
    float p = 0.0f;
    float del = 0.0f;
    std::int16_t n = 0;
    double step = 0.0;
};

// A graph as it was drawn: its inputs with the step as both loops take it, a Single, and the
// largest value found. Only drawGrowthGraph() hands one out, so whatever reads a drawn graph back
// reads one whose sums are known not to overflow.
struct DrawnGraph
{
    float p = 0.0f;
    float del = 0.0f;
    std::int16_t n = 0;
    float step = 0.0f;
    float ymax = 0.0f;
};

// Tells whether the graph can be drawn for these inputs: cheap, and meant for the window's field
// checks before anything is cleared. Problems are reported in the order of the enum.
GraphInputProblem checkGraphInputs(const GraphInputs &inputs);

// Draws the growth graph of s(p, del, t) for t from 0 to the term n on the surface and returns it
// as drawn. The inputs must pass checkGraphInputs() (std::invalid_argument otherwise). A sum that
// overflows shows the overflow message, ends the program and throws ProgramEnded, with nothing
// drawn after it.
DrawnGraph drawGrowthGraph(const GraphInputs &inputs, DrawingSurface &surface, FormRuntime &runtime);

} // namespace praxel
