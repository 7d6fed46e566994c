// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/graph/drawnpixels.h"
#include "ui/graph/picturebox.h"

#include "model/graphreadout.h"
#include "model/growthgraph.h"

#include <QPointF>
#include <QRectF>
#include <QString>

#include <memory>
#include <optional>

class QMimeData;

namespace praxel {

class GraphSound;

// The picture box as the window's graph: besides being drawn on, it reads the graph last drawn
// on it back to the learner. One cursor shows a round's t and sum beside its mark on the curve:
// the keys move it, and so does the pointer resting over the picture. It shows while the picture
// has the focus or the pointer is over it. A screen reader hears the graph described and the
// cursor's readout; copying takes the picture with what it shows as text. Before any graph, the
// keys that would read it say that there is none. cls() forgets the graph.
class GraphBox : public PictureBox
{
    Q_OBJECT

public:
    explicit GraphBox(QWidget *parent = nullptr);

    void cls() override;

    // The graph just drawn on the picture.
    void setGraph(const DrawnGraph &graph);
    // The drawn graph as it can be read on the picture now, or null while there is none.
    const GraphReadout *readout() const { return m_readout ? &*m_readout : nullptr; }
    // The round the keys have put the cursor on, or nothing before the first key.
    std::optional<DrawnRound> cursor() const { return m_cursor; }
    // The cursor's readout, or "" without a cursor.
    QString cursorReadout() const;
    // The cursor's readout as a screen reader speaks it, "время 5, сумма 1648.721", or "" without
    // a cursor.
    QString spokenReadout() const;
    // What the picture's keys say while no graph is drawn on it.
    static QString noGraphText();

    // What copying the graph puts on the clipboard: the picture as it is seen, for a report, with
    // the cursor's readout as text, or without a cursor the caption given (the maximum under the
    // picture). Null while there is no graph.
    std::unique_ptr<QMimeData> copied(const QString &caption);
    // What copying the graph's values puts on the clipboard: its table for a spreadsheet, as HTML
    // and as tab-separated text. Null while there is no graph.
    std::unique_ptr<QMimeData> copiedTable() const;

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void gridChanged() override;
    void paintMarks(QPainter &painter) const override;

private:
    void moveCursor(const std::optional<DrawnRound> &to);
    void tellNoGraph();
    QRectF readoutBox(QPointF point, QSizeF size) const;
    const DrawnPixels &drawnPixels() const;

    GraphSound *m_sound;                   // H and the cursor keys heard
    std::optional<GraphReadout> m_readout; // on the grid of the picture as it is now
    std::optional<DrawnRound> m_cursor;
    std::optional<QPointF> m_pointer; // where the pointer is on the picture, as exactly as known
    // The drawn pixels of the picture whose contents have this key, made at the first paint of a
    // cursor on it and kept while it is unchanged: a key press then only looks them up.
    mutable std::optional<DrawnPixels> m_drawn;
    mutable qint64 m_drawnKey = 0;
};

} // namespace praxel
