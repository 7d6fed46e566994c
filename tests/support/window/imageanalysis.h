// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Reading the window's pictures as the eye does: colours and their contrast, where the texts
// are drawn and in which ink, the desktop's colour schemes a test puts the window on, and where
// two pictures first differ.

#include <QApplication>
#include <QColor>
#include <QGroupBox>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPalette>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QToolTip>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <optional>

namespace praxel::test {

// What the user sees: the whole window, or any widget of it, rendered as it is drawn on the screen.
inline QImage rendered(QWidget &widget)
{
    widget.ensurePolished();
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

inline QRect areaOf(QWidget &form, QWidget *widget)
{
    return QRect(widget->mapTo(&form, QPoint(0, 0)), widget->size());
}

inline double luminance(QColor colour)
{
    auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.red()) + 0.7152 * channel(colour.green())
        + 0.0722 * channel(colour.blue());
}

inline double contrast(QColor a, QColor b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The brightest pixel by its weakest channel: white text shows as a value near 255.
inline int whitest(const QImage &image, const QRect &area)
{
    int best = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            best = std::max(best, std::min({c.red(), c.green(), c.blue()}));
        }
    }
    return best;
}

// The text in area as the eye meets it: in each row the most common colour is the background
// around the text, and the pixel that stands out most from its row's background is the text.
struct Ink
{
    QColor text;
    QColor background;
    double ratio = 1.0;
};

inline Ink inkIn(const QImage &image, const QRect &area)
{
    Ink ink;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        QHash<QRgb, int> counts;
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[image.pixel(x, y)];
        const QRgb background =
            std::max_element(counts.keyValueBegin(), counts.keyValueEnd(), [](auto a, auto b) {
                return a.second < b.second;
            })->first;
        for (int x = area.left(); x <= area.right(); ++x) {
            const double ratio = contrast(QColor(image.pixel(x, y)), QColor(background));
            if (ratio > ink.ratio)
                ink = {QColor(image.pixel(x, y)), QColor(background), ratio};
        }
    }
    return ink;
}

// Where each text of the form is drawn, and whether it is the text of an enabled control.
struct Caption
{
    QString control;
    QRect area;
    bool enabled;
};

inline QList<Caption> captionsOf(QWidget &form)
{
    QList<Caption> captions;
    auto add = [&](QWidget *widget, QRect area, bool enabled) {
        captions.append(
            {widget->objectName(), QRect(widget->mapTo(&form, area.topLeft()), area.size()), enabled});
    };
    // Inside the buttons' and text boxes' frames, clear of the focus marks on them.
    const QList<QPushButton *> buttons = form.findChildren<QPushButton *>();
    for (auto *button : buttons)
        add(button, button->rect().adjusted(4, 4, -4, -4), button->isEnabled());
    const QList<QLineEdit *> texts = form.findChildren<QLineEdit *>();
    for (auto *text : texts) {
        // Text8 is disabled only against editing: its result counts as enabled text.
        if (!text->text().isEmpty())
            add(text, text->rect().adjusted(3, 3, -3, -3),
                text->isEnabled() || text->objectName() == QLatin1String("Text8"));
    }
    const QList<QLabel *> labels = form.findChildren<QLabel *>();
    for (auto *label : labels) {
        if (label->isVisible() && !label->text().isEmpty())
            add(label, label->rect(), label->isEnabled());
    }
    const QList<QGroupBox *> frames = form.findChildren<QGroupBox *>();
    for (auto *frame : frames) {
        QStyleOptionGroupBox option;
        option.initFrom(frame);
        option.text = frame->title();
        option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        QRect title = frame->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel,
                                                     frame);
        // The title's band ends where the first control inside the frame begins.
        const QList<QWidget *> insides = frame->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        for (const QWidget *inside : insides)
            title.setBottom(std::min(title.bottom(), inside->y() - 1));
        add(frame, title, frame->isEnabled());
    }
    return captions;
}

// A dark desktop colour scheme as users pick one, as qt6ct's "darker" gives it: white text on
// near-black windows, grey buttons, and dark tooltips.
inline QPalette darkPalette()
{
    QPalette palette(QColor(0xff, 0xff, 0xff), QColor(0x42, 0x42, 0x45), QColor(0x97, 0x97, 0x97),
                     QColor(0x30, 0x2f, 0x2e), QColor(0x4a, 0x49, 0x47), QColor(0xff, 0xff, 0xff),
                     QColor(0xff, 0xff, 0xff), QColor(0x3d, 0x3d, 0x3d), QColor(0x22, 0x20, 0x20));
    palette.setColor(QPalette::Highlight, QColor(0x12, 0x60, 0x8a));
    palette.setColor(QPalette::ToolTipBase, QColor(0x2a, 0x2a, 0x2a));
    palette.setColor(QPalette::ToolTipText, QColor(0xe0, 0xe0, 0xe0));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, QColor(0x80, 0x80, 0x80));
    return palette;
}

// Colours no scheme would choose, so that any of them that shows through stands out.
inline QPalette unusualPalette()
{
    QPalette palette(QColor(255, 255, 0), QColor(0, 0, 255), QColor(0, 255, 255), QColor(128, 0, 0),
                     QColor(0, 128, 128), QColor(0, 255, 0), QColor(255, 0, 0), QColor(128, 0, 128),
                     QColor(255, 0, 255));
    palette.setColor(QPalette::Highlight, QColor(255, 128, 0));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(255, 0, 128));
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(0, 128, 255));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(128, 255, 0));
    return palette;
}

// The application's and the tooltips' palette for the rest of a test, as a desktop colour scheme
// sets them.
inline auto desktopColours(const QPalette &palette)
{
    const QPalette saved = QApplication::palette();
    const QPalette savedTips = QToolTip::palette();
    QApplication::setPalette(palette);
    QToolTip::setPalette(palette);
    return qScopeGuard([saved, savedTips] {
        QApplication::setPalette(saved);
        QToolTip::setPalette(savedTips);
    });
}

inline QString firstDifference(const QImage &actual, const QImage &expected)
{
    if (actual.size() != expected.size())
        return QStringLiteral("sizes differ");
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            if (actual.pixel(x, y) != expected.pixel(x, y))
                return QStringLiteral("(%1, %2): %3 instead of %4")
                    .arg(x)
                    .arg(y)
                    .arg(actual.pixelColor(x, y).name(), expected.pixelColor(x, y).name());
        }
    }
    return {};
}

// Whether every pixel of the picture has one colour: nothing is drawn on it.
inline bool isBlank(const QImage &image)
{
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != first)
                return false;
        }
    }
    return true;
}

// The bounding box of the pixels in the given colour.
inline QRect extentOf(const QImage &image, const QColor &colour)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour)
                box |= QRect(x, y, 1, 1);
    return box;
}

// How many separate areas of this colour, of at least least pixels, the image shows, pixels that
// touch side by side being one area. (A box's text leaves small areas of it inside its letters.)
inline int regionsOf(const QImage &image, const QColor &colour, int least)
{
    const QRgb wanted = colour.rgb();
    QImage seen(image.size(), QImage::Format_Mono);
    seen.fill(0);
    int regions = 0;
    QList<QPoint> next;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != wanted || seen.pixelIndex(x, y))
                continue;
            int size = 0;
            next = {QPoint(x, y)};
            seen.setPixel(x, y, 1);
            while (!next.isEmpty()) {
                const QPoint at = next.takeLast();
                ++size;
                for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint to = at + step;
                    if (image.rect().contains(to) && !seen.pixelIndex(to) && image.pixel(to) == wanted) {
                        seen.setPixel(to, 1);
                        next.append(to);
                    }
                }
            }
            if (size >= least)
                ++regions;
        }
    }
    return regions;
}

// The most common colour of the picture: its background.
inline QColor commonest(const QImage &image)
{
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    return QColor(std::max_element(counts.keyValueBegin(), counts.keyValueEnd(), [](auto a, auto b) {
                      return a.second < b.second;
                  })->first);
}

// The marks a cursor adds over a picture, read from two grabs of it at the same pixel ratio, one
// with the marks and one without: a line down the picture, a ring round its point and a readout
// box beside it. The frame's outermost pixels are left out: the focus mark, up to two pixels wide,
// runs round them.
struct CursorMarks
{
    QColor background;         // the picture's, around the marks
    int lineColumn = -1;       // the column of the line's strongest colour, or -1 without a line
    QColor line;               // that colour
    double lineContrast = 1.0; // against the background
    QRect box;                 // the changed pixels clear of the line and its ring
    QString underBox;          // the first pixel under the box that is not the background, or ""
};

inline CursorMarks cursorMarks(const QImage &with, const QImage &without)
{
    CursorMarks marks;
    marks.background = commonest(without);
    const int border = static_cast<int>(std::ceil(2 * with.devicePixelRatio())) + 1;
    const QRect inside = with.rect().adjusted(border, border, -border, -border);
    auto changed = [&](int x, int y) { return with.pixel(x, y) != without.pixel(x, y); };

    // A solid focus mark changes a whole edge of the picture to its colour; its sides are no
    // line. The curve may run along the top or the bottom and hide part of it there, so the edge
    // that changed most tells.
    std::optional<QRgb> focusMark;
    const int right = with.width() - 1;
    const int bottom = with.height() - 1;
    const std::pair<QPoint, QPoint> edges[] = {{{0, 0}, {right, 0}},
                                               {{0, bottom}, {right, bottom}},
                                               {{0, 0}, {0, bottom}},
                                               {{right, 0}, {right, bottom}}};
    for (const auto &[from, to] : edges) {
        QHash<QRgb, int> counts;
        int total = 0;
        int length = 0;
        for (int y = from.y(); y <= to.y(); ++y) {
            for (int x = from.x(); x <= to.x(); ++x, ++length) {
                if (changed(x, y)) {
                    ++counts[with.pixel(x, y)];
                    ++total;
                }
            }
        }
        if (10 * total >= 9 * length) {
            focusMark = std::max_element(counts.keyValueBegin(), counts.keyValueEnd(), [](auto a, auto b) {
                            return a.second < b.second;
                        })->first;
            break;
        }
    }

    // The line runs down the whole picture, even along its edge: a column changed over nearly all
    // of its height (the dotted focus mark changes half). Its edges may be blends with what is
    // under them; its core is the colour that stands out most.
    for (int x = 0; x < with.width(); ++x) {
        QHash<QRgb, int> counts;
        int total = 0;
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            if (changed(x, y)) {
                ++counts[with.pixel(x, y)];
                ++total;
            }
        }
        if (10 * total < 9 * inside.height())
            continue;
        const QRgb core = std::max_element(counts.keyValueBegin(), counts.keyValueEnd(), [](auto a, auto b) {
                              return a.second < b.second;
                          })->first;
        if (core == focusMark)
            continue;
        const QColor colour(core);
        const double ratio = contrast(colour, marks.background);
        if (ratio > marks.lineContrast) {
            marks.lineColumn = x;
            marks.line = colour;
            marks.lineContrast = ratio;
        }
    }

    // The ring reaches five pixels either side of the line; the box is what changed beyond it.
    const double ring = 6 * with.devicePixelRatio();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (changed(x, y) && (marks.lineColumn < 0 || std::abs(x - marks.lineColumn) > ring))
                marks.box |= QRect(x, y, 1, 1);

    for (int y = marks.box.top(); y <= marks.box.bottom() && marks.underBox.isEmpty(); ++y) {
        for (int x = marks.box.left(); x <= marks.box.right(); ++x) {
            if (without.pixelColor(x, y) != marks.background) {
                marks.underBox =
                    QStringLiteral("(%1, %2) is %3").arg(x).arg(y).arg(without.pixelColor(x, y).name());
                break;
            }
        }
    }
    return marks;
}

} // namespace praxel::test
