// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace praxel {

// The two message box styles the program uses.
enum class MessageStyle : int {
    OkOnly = 0,       // an OK button, no icon
    Exclamation = 48, // an OK button and the exclamation icon
};

// How the program ends, as its exit status tells whoever started it: an end the learner asked
// for is a success; the end after an overflow is the program failing at its task.
enum class EndStatus : int {
    Success = 0,
    Failure = 1,
};

// What the model needs from the window's runtime. Texts are UTF-8.
class FormRuntime
{
public:
    virtual ~FormRuntime() = default;

    // Shows a modal message and returns once the user has closed it.
    virtual void messageBox(std::string_view prompt, std::string_view title, MessageStyle style) = 0;

    // Asks for the program to end with this status: the window goes away and the event loop stops.
    // It returns to the caller, which then abandons the running action by throwing ProgramEnded.
    // The first end asked for decides the status.
    virtual void endProgram(EndStatus status) = 0;
};

// Thrown after FormRuntime::endProgram() so that no further code of the running action runs.
// The window's event handlers catch it at their boundary; it never reaches the event loop.
struct ProgramEnded
{
};

} // namespace praxel
