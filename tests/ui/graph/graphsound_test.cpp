// SPDX-License-Identifier: GPL-3.0-or-later
// The graph's keys where no sound can be heard: no sound server, and in a second run no client
// library of one either. H, under either layout, says so each time it is pressed, and only H; every
// key goes on working.
#include "tests/support/window/formfixture.h"
#include "ui/graph/graphbox.h"
#include "ui/graph/graphsound.h"
#include "ui/sound/toneplayer.h"

#include <QLibrary>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

#include <optional>

using praxel::GraphSound;
using praxel::Theme;
using praxel::TonePlayer;
using praxel::test::FormFixture;

namespace {

// A key as a layout gives it: its code and the text it types.
struct Key
{
    int code;
    QString text;
};

// Under a Russian layout the key of H types "р", and Qt names it by its capital letter.
constexpr int kCyrillicEr = 0x0420;

Key latin(Qt::Key code, const char *text = "")
{
    return {code, QString::fromLatin1(text)};
}

} // namespace

Q_DECLARE_METATYPE(Key)

class GraphSoundTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void onlyPlayKeysSayThereIsNoSound_data();
    void onlyPlayKeysSayThereIsNoSound();

private:
    std::optional<FormFixture> m_window;
};

void GraphSoundTest::initTestCase()
{
    // The run without the library must really have none, and the other one must have it, or the
    // two runs are one.
    const bool expectNone = qEnvironmentVariableIsSet("PRAXEL_EXPECT_NO_SOUND_LIBRARY");
    QLibrary library(QStringLiteral("pulse"), 0);
    QVERIFY2(library.load() != expectNone, qPrintable(library.errorString()));
}

void GraphSoundTest::cleanup()
{
    QToolTip::hideText();
    m_window.reset();
}

void GraphSoundTest::onlyPlayKeysSayThereIsNoSound_data()
{
    QTest::addColumn<QList<Key>>("keys");
    QTest::addColumn<QList<bool>>("tells"); // whether the key says that there is no sound

    const Key h = latin(Qt::Key_H, "h");
    const Key end = latin(Qt::Key_End);
    const Key left = latin(Qt::Key_Left);
    QTest::newRow("H") << QList<Key>{h} << QList<bool>{true};
    QTest::newRow("р under a Russian layout")
        << QList<Key>{{kCyrillicEr, QStringLiteral("р")}} << QList<bool>{true};
    QTest::newRow("Р under a Russian layout with Caps Lock")
        << QList<Key>{{kCyrillicEr, QStringLiteral("Р")}} << QList<bool>{true};
    // The cursor key finds the server missing first; H must look for it again.
    QTest::newRow("a cursor key before the first H") << QList<Key>{end, h} << QList<bool>{false, true};
    QTest::newRow("each H once, the cursor keys between them never")
        << QList<Key>{h, end, left, left, h} << QList<bool>{true, false, false, false, true};
    // Keys that stop the curve reach a player that has nothing to stop.
    QTest::newRow("every key of the picture after H")
        << QList<Key>{h,
                      latin(Qt::Key_Escape),
                      latin(Qt::Key_Space, " "),
                      latin(Qt::Key_Right),
                      latin(Qt::Key_Right),
                      latin(Qt::Key_Home),
                      h}
        << QList<bool>{true, false, false, false, false, false, true};
}

void GraphSoundTest::onlyPlayKeysSayThereIsNoSound()
{
    QFETCH(QList<Key>, keys);
    QFETCH(QList<bool>, tells);
    m_window.emplace(Theme::colour());
    m_window->drawGraph({"1000", "0.1", "10", "0.5"});
    QWidget *picture = m_window->picture();
    picture->setFocus();
    auto *player = picture->findChild<TonePlayer *>();
    QVERIFY(player);
    const QSignalSpy reported(player, &TonePlayer::unavailable);

    for (qsizetype i = 0; i < keys.size(); ++i) {
        // A tooltip of other words before each key, which a key's own replaces: a hidden tooltip
        // stays up a moment after it is told to go.
        QToolTip::showText(picture->mapToGlobal(QPoint(0, 0)), QStringLiteral("before the key"), picture);
        QTest::sendKeyEvent(QTest::Click, picture, Qt::Key(keys[i].code), keys[i].text, Qt::NoModifier);
        // The first tone asked for finds out, on the sound library's thread or at once, that it
        // cannot be heard; after that a key that does not look again learns it at once.
        QTRY_VERIFY_WITH_TIMEOUT(!reported.isEmpty(), 20000);
        const auto told = [] {
            return QToolTip::isVisible() && QToolTip::text() == GraphSound::unavailableText();
        };
        if (tells[i]) {
            QTRY_VERIFY2_WITH_TIMEOUT(told(), qPrintable(QStringLiteral("key %1 told nothing").arg(i)),
                                      20000);
        } else {
            QCoreApplication::processEvents();
            QVERIFY2(!told(), qPrintable(QStringLiteral("key %1 told that there is no sound").arg(i)));
        }
    }
}

QTEST_MAIN(GraphSoundTest)
#include "graphsound_test.moc"
