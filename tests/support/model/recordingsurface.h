// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/drawingsurface.h"

#include <cstdint>
#include <ostream>
#include <vector>

namespace praxel::test {

// Records every call that changes a drawing surface, as made on a picture of columns x rows device
// pixels: it offers the grid such a picture has, so the model leaves out what would repeat there.
class RecordingSurface : public DrawingSurface
{
public:
    enum class Kind {
        Cls,
        Scale,
        DrawWidth,
        Line,
        LineTo,
        PSet,
        CurrentX,
        CurrentY
    };

    // One call: the coordinates in call order, the width for DrawWidth, the colour for Line.
    struct Op
    {
        Kind kind;
        float a = 0.0f, b = 0.0f, c = 0.0f, d = 0.0f;
        int width = 0;
        Rgb colour{};
        friend bool operator==(const Op &, const Op &) = default;
    };

    // Picture1's size in device-independent pixels unless given.
    explicit RecordingSurface(std::int32_t columns = 425, std::int32_t rows = 393)
        : m_columns(columns)
        , m_rows(rows)
    {
    }

    void cls() override
    {
        m_ops.push_back({Kind::Cls});
        m_x = m_y = 0.0f;
    }
    void scale(float x1, float y1, float x2, float y2) override
    {
        m_ops.push_back({Kind::Scale, x1, y1, x2, y2});
    }
    void setDrawWidth(int width) override
    {
        m_ops.push_back({.kind = Kind::DrawWidth, .width = width});
        m_width = width;
    }
    // The width last set: a surface keeps it for whatever is drawn next.
    int drawWidth() const { return m_width; }
    void line(float x1, float y1, float x2, float y2, Rgb colour) override
    {
        m_ops.push_back({.kind = Kind::Line, .a = x1, .b = y1, .c = x2, .d = y2, .colour = colour});
        m_x = x2;
        m_y = y2;
    }
    void line(float x, float y) override
    {
        m_ops.push_back({Kind::LineTo, m_x, m_y, x, y});
        m_x = x;
        m_y = y;
    }
    void pset(float x, float y) override
    {
        m_ops.push_back({Kind::PSet, x, y});
        m_x = x;
        m_y = y;
    }
    float currentX() const override { return m_x; }
    float currentY() const override { return m_y; }
    void setCurrentX(float x) override
    {
        m_ops.push_back({Kind::CurrentX, x});
        m_x = x;
    }
    void setCurrentY(float y) override
    {
        m_ops.push_back({Kind::CurrentY, y});
        m_y = y;
    }
    // The grid of the scale on the recorder's columns and rows, as a picture box maps it.
    PixelGrid pixelGridFor(float x1, float y1, float x2, float y2) const override
    {
        return PixelGrid::ofScale(x1, y1, x2, y2, m_columns, m_rows);
    }

    const std::vector<Op> &ops() const { return m_ops; }

private:
    std::int32_t m_columns;
    std::int32_t m_rows;
    std::vector<Op> m_ops;
    float m_x = 0.0f;
    float m_y = 0.0f;
    int m_width = 1;
};

// Makes the recorded call again on another surface.
inline void replay(const RecordingSurface::Op &op, DrawingSurface &surface)
{
    using Kind = RecordingSurface::Kind;
    switch (op.kind) {
    case Kind::Cls:
        surface.cls();
        break;
    case Kind::Scale:
        surface.scale(op.a, op.b, op.c, op.d);
        break;
    case Kind::DrawWidth:
        surface.setDrawWidth(op.width);
        break;
    case Kind::Line:
        surface.line(op.a, op.b, op.c, op.d, op.colour);
        break;
    case Kind::LineTo:
        surface.setCurrentX(op.a);
        surface.setCurrentY(op.b);
        surface.line(op.c, op.d);
        break;
    case Kind::PSet:
        surface.pset(op.a, op.b);
        break;
    case Kind::CurrentX:
        surface.setCurrentX(op.a);
        break;
    case Kind::CurrentY:
        surface.setCurrentY(op.a);
        break;
    }
}

inline std::ostream &operator<<(std::ostream &out, const RecordingSurface::Op &op)
{
    static const char *const names[] = {"Cls",    "Scale", "DrawWidth", "Line",
                                        "LineTo", "PSet",  "CurrentX",  "CurrentY"};
    out << names[static_cast<int>(op.kind)];
    if (op.kind == RecordingSurface::Kind::DrawWidth)
        return out << ' ' << op.width;
    out << std::hexfloat << ' ' << op.a << ' ' << op.b << ' ' << op.c << ' ' << op.d << std::defaultfloat;
    if (op.kind == RecordingSurface::Kind::Line)
        out << " rgb(" << int(op.colour.red) << ',' << int(op.colour.green) << ',' << int(op.colour.blue)
            << ')';
    return out;
}

} // namespace praxel::test
