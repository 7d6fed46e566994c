// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>

namespace praxel {

// One size of the program's icon: size × size premultiplied ARGB words, row after row.
struct IconPixels
{
    int size;
    const std::uint32_t *pixels;
};

// The program's icon at the sizes built into it, drawn from its SVG when the program was built.
std::span<const IconPixels> iconPixels();

} // namespace praxel
