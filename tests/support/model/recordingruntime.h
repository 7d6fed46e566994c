// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/formruntime.h"

#include <string>
#include <vector>

namespace praxel::test {

// Records what the model asks of the runtime, so no dialog opens and nothing exits.
class RecordingRuntime : public FormRuntime
{
public:
    struct Message
    {
        std::string prompt;
        std::string title;
        MessageStyle style;
        bool operator==(const Message &) const = default;
    };

    void messageBox(std::string_view prompt, std::string_view title, MessageStyle style) override
    {
        m_messages.push_back({std::string(prompt), std::string(title), style});
    }
    void endProgram(EndStatus status) override { m_ends.push_back(status); }

    const std::vector<Message> &messages() const { return m_messages; }
    int endRequests() const { return static_cast<int>(m_ends.size()); }
    // The statuses of the ends asked for, in order.
    const std::vector<EndStatus> &ends() const { return m_ends; }

private:
    std::vector<Message> m_messages;
    std::vector<EndStatus> m_ends;
};

} // namespace praxel::test
