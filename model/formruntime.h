// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace praxel {

// The two message box styles the program uses.
enum class MessageStyle : int {
    OkOnly = 0,       // an OK button, no icon
    Exclamation = 48, // an OK button and the exclamation icon
};

// What the model needs from the window's runtime. Texts are UTF-8.
class FormRuntime
{
public:
    virtual ~FormRuntime() = default;

    // Shows a modal message and returns once the user has closed it.
    virtual void messageBox(std::string_view prompt, std::string_view title, MessageStyle style) = 0;

    // Asks for the program to end: the window goes away and the event loop stops.
    // It returns to the caller, which then abandons the running action by throwing ProgramEnded.
    virtual void endProgram() = 0;
};

// Thrown after FormRuntime::endProgram() so that no further code of the running action runs.
// The window's event handlers catch it at their boundary; it never reaches the event loop.
struct ProgramEnded
{
};

} // namespace praxel
