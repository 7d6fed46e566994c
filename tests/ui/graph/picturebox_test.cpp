// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/growthgraph.h"
#include "tests/support/model/perroundgraph.h"
#include "tests/support/model/recordingruntime.h"
#include "tests/support/window/imageanalysis.h"
#include "ui/graph/picturebox.h"

#include <QApplication>
#include <QTest>

#include <bit>
#include <cmath>

using namespace praxel;

namespace {

// Picture1's size in device-independent pixels: 6375 x 5895 twips at 15 twips a pixel.
constexpr QSize kPictureSize(425, 393);

// The two colours differ clearly, so extentOf can tell what was drawn in the foreground from what
// cls() filled in.
const QColor kBackground(255, 192, 128);
const QColor kForeground(0, 0, 96);

// Gives a box its size and colours and then an empty picture. cls() comes last because it fills
// with the palette's window colour, and it leaves the current position at (0, 0).
void paint(PictureBox &box, QSize size = kPictureSize)
{
    QPalette palette = box.palette();
    palette.setColor(QPalette::Window, kBackground);
    palette.setColor(QPalette::WindowText, kForeground);
    box.setPalette(palette);
    box.resize(size);
    box.cls();
}

using test::extentOf;
using test::firstDifference;
using test::rendered;

// The current position, bit for bit, as the surface holds it.
QPair<quint32, quint32> positionOf(const PictureBox &box)
{
    // Bits are compared because float equality would take -0.0 for 0.0 and would never find a NaN
    // equal to itself.
    return {std::bit_cast<quint32>(box.currentX()), std::bit_cast<quint32>(box.currentY())};
}

QPair<quint32, quint32> position(float x, float y)
{
    return {std::bit_cast<quint32>(x), std::bit_cast<quint32>(y)};
}

// Widths are given in device-independent pixels and images hold device pixels: at a ratio of 1.5 a
// width of 5 becomes 7.5 and is rounded to 8.
int deviceWidth(int width, qreal ratio)
{
    return qRound(width * ratio);
}

} // namespace

class PictureBoxTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void dotIsAsWideAsDrawWidth_data();
    void dotIsAsWideAsDrawWidth();
    void dotIsADiscOfWholePixels_data();
    void dotIsADiscOfWholePixels();
    void scaleCornersAreCornerPixels();
    void clsAndColours();
    void drawingSurvivesHidingAndRepainting();
    void focusIsShownOverThePicture();
    void fastDrawingIsPixelIdentical_data();
    void fastDrawingIsPixelIdentical();
};

void PictureBoxTest::initTestCase()
{
    // A run meant for a HiDPI screen must really have one, or it proves nothing.
    const QByteArray expected = qgetenv("PRAXEL_EXPECT_PIXEL_RATIO");
    PictureBox box;
    // With the variable unset the test accepts whatever ratio the screen has.
    if (!expected.isEmpty())
        QCOMPARE(box.devicePixelRatioF(), expected.toDouble());
}

void PictureBoxTest::dotIsAsWideAsDrawWidth_data()
{
    QTest::addColumn<int>("width");
    QTest::newRow("curve dot, 5") << 5;
    QTest::newRow("marker, 8") << 8;
    QTest::newRow("one pixel") << 1;
    QTest::newRow("axis width, 2") << 2;
}

void PictureBoxTest::dotIsAsWideAsDrawWidth()
{
    QFETCH(int, width);
    PictureBox box;
    paint(box, QSize(40, 30));
    // From 0 to 39 over 40 pixels and from 0 to 29 over 30, so at a pixel ratio of 1 one unit is
    // one pixel and (20, 15) is pixel (20, 15).
    box.scale(0.0f, 0.0f, 39.0f, 29.0f);
    box.setDrawWidth(width);
    box.pset(20.0f, 15.0f);
    const QImage image = box.image();
    const int across = deviceWidth(width, image.devicePixelRatio());
    const QRect extent = extentOf(image, kForeground);
    QCOMPARE(extent.width(), across);
    QCOMPARE(extent.height(), across);
    // Centred on the pixel the point falls on.
    const DevicePixel at = box.pixelGridFor(0.0f, 0.0f, 39.0f, 29.0f).pixelOf(20.0f, 15.0f);
    // The division drops the remainder, so an even dot reaches one pixel further right and down:
    // around 20, a width of 5 covers 18 to 22 and a width of 8 covers 17 to 24.
    QCOMPARE(extent.left(), at.x - (across - 1) / 2);
    QCOMPARE(extent.top(), at.y - (across - 1) / 2);
    // pset also moves the current position to its point.
    QCOMPARE(positionOf(box), position(20.0f, 15.0f));
}

void PictureBoxTest::dotIsADiscOfWholePixels_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QPointF>("at");
    QTest::newRow("curve dot, 5") << 5 << QPointF(20, 15);
    QTest::newRow("marker, 8") << 8 << QPointF(20, 15);
    QTest::newRow("odd, 13") << 13 << QPointF(20, 15);
    QTest::newRow("even, 2") << 2 << QPointF(20, 15);
    QTest::newRow("cut by the top-left corner") << 8 << QPointF(0, 0);
    QTest::newRow("cut by the bottom-right corner") << 13 << QPointF(39, 29);
    // At a pixel ratio of 1 this dot covers columns -4 to 0, so only its last column is in the
    // picture: the three pixels in rows 14 to 16.
    QTest::newRow("mostly off the left edge") << 5 << QPointF(-2, 15);
}

// Exactly the pixels whose centres lie in the disc of the dot's diameter, and nothing off the image.
void PictureBoxTest::dotIsADiscOfWholePixels()
{
    QFETCH(int, width);
    QFETCH(QPointF, at);
    PictureBox box;
    paint(box, QSize(40, 30));
    box.scale(0.0f, 0.0f, 39.0f, 29.0f);
    box.setDrawWidth(width);
    box.pset(static_cast<float>(at.x()), static_cast<float>(at.y()));
    const QImage image = box.image();
    const int diameter = deviceWidth(width, image.devicePixelRatio());
    const DevicePixel centre = box.pixelGridFor(0.0f, 0.0f, 39.0f, 29.0f)
                                   .pixelOf(static_cast<float>(at.x()), static_cast<float>(at.y()));
    const int left = centre.x - (diameter - 1) / 2;
    const int top = centre.y - (diameter - 1) / 2;
    const double radius = diameter / 2.0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Measured from the pixel's centre, hence the 0.5. For a diameter of 5 the radius is
            // 2.5: a pixel 2 across and 1 down gives 5, within 6.25, while the corner pixel at 2
            // and 2 gives 8 and stays out.
            const double dx = x - left + 0.5 - radius;
            const double dy = y - top + 0.5 - radius;
            const bool inDisc = dx * dx + dy * dy <= radius * radius; // exact: quarters
            // Fails both for a pixel missing from the disc and for one drawn outside it, anywhere
            // in the image.
            if ((image.pixelColor(x, y) == kForeground) != inDisc)
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2)").arg(x).arg(y)));
        }
    }
}

void PictureBoxTest::scaleCornersAreCornerPixels()
{
    PictureBox box;
    paint(box);
    const float ymax = 2718.282f;
    // The first pair is the top-left corner and the second the bottom-right one, so y grows
    // upwards, as on a graph.
    box.scale(0.0f, ymax, 10.0f, 0.0f);
    const QImage image = box.image();
    const PixelGrid grid = box.pixelGridFor(0.0f, ymax, 10.0f, 0.0f);
    QCOMPARE(grid.pixelOf(0.0f, ymax), (DevicePixel{0, 0}));
    QCOMPARE(grid.pixelOf(10.0f, 0.0f), (DevicePixel{image.width() - 1, image.height() - 1}));
    const DevicePixel middle = grid.pixelOf(5.0f, ymax / 2);
    // An even number of pixels has no middle one, and the point may then go to either neighbour,
    // half a pixel away. At a ratio of 1 the 425 columns have a true middle, column 212.
    QVERIFY(std::abs(middle.x - (image.width() - 1) / 2.0) <= 0.5);
    QVERIFY(std::abs(middle.y - (image.height() - 1) / 2.0) <= 0.5);
    QCOMPARE(image.size(), kPictureSize * image.devicePixelRatio());

    // What is drawn lands on those pixels: a one-pixel dot in each corner.
    box.setDrawWidth(1);
    box.pset(0.0f, ymax);
    box.pset(10.0f, 0.0f);
    const QImage drawn = box.image();
    QCOMPARE(drawn.pixelColor(0, 0), kForeground);
    QCOMPARE(drawn.pixelColor(drawn.width() - 1, drawn.height() - 1), kForeground);
}

void PictureBoxTest::clsAndColours()
{
    PictureBox box;
    paint(box, QSize(50, 40));
    box.scale(0.0f, 1.0f, 1.0f, 0.0f);
    box.setDrawWidth(2);
    box.line(0.0f, 0.5f, 1.0f, 0.5f, Rgb{0, 255, 0});
    box.setDrawWidth(1);
    box.setCurrentX(0.0f);
    box.setCurrentY(0.0f);
    // This form of line() starts at the current position, so that is set to the origin first. With
    // no colour given it draws in the foreground.
    box.line(1.0f, 1.0f);
    QImage image = box.image();
    const QRect axis = extentOf(image, QColor(0, 255, 0));
    QCOMPARE(axis.width(), image.width());
    QCOMPARE(axis.height(), deviceWidth(2, image.devicePixelRatio()));
    QVERIFY(!extentOf(image, kForeground).isEmpty());
    QCOMPARE(positionOf(box), position(1.0f, 1.0f));

    // The foreground is the palette's, read when drawing.
    QPalette palette = box.palette();
    palette.setColor(QPalette::WindowText, QColor(200, 0, 200));
    box.setPalette(palette);
    box.pset(0.5f, 0.25f);
    QVERIFY(!extentOf(box.image(), QColor(200, 0, 200)).isEmpty());

    box.cls();
    image = box.image();
    QCOMPARE(extentOf(image, kBackground), image.rect());
    // cls() resets the position as well as the pixels; before it the position was where pset had
    // left it.
    QCOMPARE(positionOf(box), position(0.0f, 0.0f));
}

void PictureBoxTest::drawingSurvivesHidingAndRepainting()
{
    PictureBox box;
    paint(box);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    test::RecordingRuntime runtime;
    drawGrowthGraph({1000.0f, 0.1f, 10, 0.5}, box, runtime);
    // Taken before the window is hidden, as the reference for both the screen and the box's own
    // image afterwards.
    const QImage drawn = box.image();

    box.hide();
    box.showMinimized();
    box.showNormal();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    box.repaint();
    const QImage shown = rendered(box);
    // One screen pixel for every image pixel, and the same pixels.
    QCOMPARE(shown.devicePixelRatio(), drawn.devicePixelRatio());
    QCOMPARE(shown.size(), drawn.size());
    QVERIFY(shown == drawn);
    QCOMPARE(box.image(), drawn);
}

void PictureBoxTest::focusIsShownOverThePicture()
{
    QWidget window;
    auto *box = new PictureBox(&window);
    box->setGeometry(0, 0, 60, 40);
    auto *other = new QWidget(&window);
    other->setGeometry(0, 50, 10, 10);
    other->setFocusPolicy(Qt::StrongFocus);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Something else holds the focus first, so that the picture taken next surely shows the box
    // without it.
    other->setFocus();
    box->cls();
    // image() is the drawing alone and grab() is the widget as painted. Focus must change the
    // second and leave the first as it was, or the mark would become part of the graph.
    const QImage picture = box->image();
    const QImage unfocused = box->grab().toImage();

    box->setFocus(Qt::TabFocusReason);
    QVERIFY(box->hasFocus());
    const QImage focused = box->grab().toImage();
    QVERIFY(focused != unfocused);
    QCOMPARE(box->image(), picture);
}

void PictureBoxTest::fastDrawingIsPixelIdentical_data()
{
    QTest::addColumn<float>("p");
    QTest::addColumn<float>("del");
    QTest::addColumn<int>("n");
    QTest::addColumn<double>("step");
    // The number of rounds is about the term divided by the step: 10 / 0.5 is 20, and 1 / 3.3e-6
    // is about 300 thousand.
    QTest::newRow("term 10, step 0.5") << 1000.0f << 0.1f << 10 << 0.5;
    QTest::newRow("term 1, step 0.1") << 1000.0f << 0.1f << 1 << 0.1;
    QTest::newRow("step beyond term") << 1000.0f << 0.1f << 5 << 10.0;
    // 32767 is the largest term a 16-bit integer holds, so the cast in the test still keeps it.
    QTest::newRow("long term, 47k rounds") << 1000.0f << 0.001f << 32767 << 0.7;
    QTest::newRow("flat, rate 0 as a Single") << 7.0f << 0.0f << 30 << 1e-3;
    QTest::newRow("steep, 20k rounds") << 1.0f << 1.0f << 2 << 1e-4;
    QTest::newRow("steep, 300k rounds") << 3.0f << 4.0f << 1 << 3.3e-6;
    QTest::newRow("dense, 1.5M rounds") << 1000.0f << 0.1f << 15 << 1e-5;
    // A negative rate no field can give: the maximum is not at the full term, and no sum can be
    // left out.
    QTest::newRow("falling sum") << 5.0f << -0.5f << 4 << 1e-4;
}

void PictureBoxTest::fastDrawingIsPixelIdentical()
{
    QFETCH(float, p);
    QFETCH(float, del);
    QFETCH(int, n);
    QFETCH(double, step);
    const auto term = static_cast<std::int16_t>(n);
    test::RecordingRuntime runtime;
    PictureBox fast;
    // The reference: the same size, colours and input, but drawn by the test's own routine that
    // goes through every round.
    PictureBox everyRound;
    paint(fast);
    paint(everyRound);
    const float ymax = drawGrowthGraph({p, del, term, step}, fast, runtime).ymax;
    const float expected = test::drawGraphEveryRound(p, del, term, step, everyRound, runtime);
    // Compared as bits, so that not even the last digit of the maximum may differ; the scale of
    // the picture depends on it.
    QCOMPARE(std::bit_cast<quint32>(ymax), std::bit_cast<quint32>(expected));

    // Two empty pictures would be identical too, so the reference must have something drawn in it.
    QVERIFY(!extentOf(everyRound.image(), kForeground).isEmpty());
    // firstDifference gives an empty string when the images agree; otherwise its text appears in
    // the failure message.
    QCOMPARE(firstDifference(fast.image(), everyRound.image()), QString());
    QCOMPARE(positionOf(fast), positionOf(everyRound));
    // Both leave the same width for what is drawn next: a dot in the middle of the picture.
    fast.pset(static_cast<float>(term) / 2, ymax / 2);
    everyRound.pset(static_cast<float>(term) / 2, ymax / 2);
    QCOMPARE(firstDifference(fast.image(), everyRound.image()), QString());
}

QTEST_MAIN(PictureBoxTest)
#include "picturebox_test.moc"
