// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tests/support/model/recordingruntime.h"
#include "ui/form3.h"
#include "ui/graph/graphbox.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>

namespace praxel::test {

// The states of the window between two actions, as the frames, buttons and labels show them.
enum class FormState {
    Idle,
    Calculation, // calculation entry
    Graph,       // graph entry
};

// One Form3 for a window test, in the given theme, its message boxes and its end recorded by a
// RecordingRuntime, or with the form's own runtime for a test that looks at the real boxes. It is
// shown and active, so that keys and clicks reach it as a user's do, unless made Hidden for a test
// that only looks at it. Every helper works on the form as a user meets it: clicks, keys typed
// into the focused control, fields filled through the Enter chain.
class FormFixture
{
public:
    enum Showing {
        Shown,
        Hidden
    };
    enum Runtime {
        Recording,
        Real // real message boxes open, and runtime() records nothing
    };

    explicit FormFixture(const Theme &theme, Showing showing = Shown, Runtime runtime = Recording)
        : m_form(theme, runtime == Recording ? &m_runtime : nullptr)
    {
        if (showing == Hidden)
            return;
        m_form.show();
        m_form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&m_form));
    }

    Form3 &form() { return m_form; }
    RecordingRuntime &runtime() { return m_runtime; }
    const RecordingRuntime &runtime() const { return m_runtime; }

    // The control with this name ("Form3" is the form itself); a test cannot go on without it,
    // so a missing one stops the test at once.
    template<typename Control = QWidget> Control *control(const QString &name)
    {
        Control *widget = name == m_form.objectName() ? qobject_cast<Control *>(&m_form)
                                                      : m_form.findChild<Control *>(name);
        if (!widget)
            qFatal("no control %s", qPrintable(name));
        return widget;
    }
    QLineEdit *text(int i) { return control<QLineEdit>(QStringLiteral("Text%1").arg(i)); }
    QLabel *label(int i) { return control<QLabel>(QStringLiteral("Label%1").arg(i)); }
    GraphBox *picture() { return control<GraphBox>(QStringLiteral("Picture1")); }
    static QWidget *focused() { return QApplication::focusWidget(); }

    // A left click on the control, as with the mouse.
    void click(const QString &name) { QTest::mouseClick(control(name), Qt::LeftButton); }

    // Keys typed into the focused control; a character beyond ASCII comes as the text of a key of
    // another layout, with no key code of its own.
    static void type(const QString &keys)
    {
        for (const QChar c : keys) {
            if (c.unicode() < 128) {
                QTest::keyClicks(focused(), QString(c));
            } else {
                QTest::sendKeyEvent(QTest::Press, focused(), Qt::Key_unknown, QString(c), Qt::NoModifier);
                QTest::sendKeyEvent(QTest::Release, focused(), Qt::Key_unknown, QString(c), Qt::NoModifier);
            }
        }
    }
    // The same keys typed into the named control, after giving it the focus.
    void type(const QString &name, const QString &keys)
    {
        control(name)->setFocus(Qt::OtherFocusReason);
        type(keys);
    }
    static void enter() { QTest::keyClick(focused(), Qt::Key_Return); }

    // Replaces the text of the focused field as a user does: all selected and deleted, then the
    // new text typed, or pasted when it is longer than anybody types.
    static void retype(const QString &value)
    {
        QTest::keyClick(focused(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(focused(), Qt::Key_Backspace);
        if (value.size() > 100) {
            QGuiApplication::clipboard()->setText(value);
            QTest::keyClick(focused(), Qt::Key_V, Qt::ControlModifier);
        } else {
            type(value);
        }
    }
    // The named field given this text, as a user gives it.
    void fill(const QString &name, const QString &value)
    {
        control(name)->setFocus(Qt::OtherFocusReason);
        retype(value);
    }
    // The fields from the focused one on given these texts through the Enter chain, ending on the
    // control after the last one (the frame's "ОК" after its last field).
    static void fill(const QStringList &values)
    {
        for (const QString &value : values) {
            retype(value);
            enter();
        }
    }

    // The pointer come to rest at this point of the picture, where a tooltip is asked for.
    void restOnPicture(QPoint at)
    {
        QHelpEvent help(QEvent::ToolTip, at, picture()->mapToGlobal(at));
        QApplication::sendEvent(picture(), &help);
    }
    // The tooltip window on the screen; nullptr when none shows.
    static QWidget *shownTooltip()
    {
        QWidget *tip = nullptr;
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (QWidget *widget : windows) {
            if (widget->isVisible() && widget->windowType() == Qt::ToolTip)
                tip = widget;
        }
        return tip;
    }

    // Opens the graph frame, fills its four fields and presses its "ОК", with nothing refused.
    void drawGraph(const QStringList &values)
    {
        click(QStringLiteral("Command2"));
        fill(values);
        click(QStringLiteral("Command4"));
        QVERIFY2(m_runtime.messages().empty(), "the graph's inputs were refused");
    }

    // The cursor's readouts on the focused picture, one for each column that shows a round, as
    // Home and then → step through them to the last.
    QStringList cursorReadouts()
    {
        GraphBox *box = picture();
        QTest::keyClick(box, Qt::Key_Home);
        QStringList readouts{box->cursorReadout()};
        for (std::optional<DrawnRound> at = box->cursor();;) {
            QTest::keyClick(box, Qt::Key_Right);
            if (box->cursor() == at)
                return readouts;
            at = box->cursor();
            readouts.append(box->cursorReadout());
        }
    }

    // The first control whose enabled or visible flag differs from the state, as
    // "Frame1 enabled: true, expected false"; "" when the window is in that state.
    QString differenceFrom(FormState state)
    {
        const bool calculation = state == FormState::Calculation;
        const bool graph = state == FormState::Graph;
        const bool idle = state == FormState::Idle;
        struct Expected
        {
            QString name;
            bool enabled;
        };
        QList<Expected> expected = {{"Frame1", calculation}, {"Frame2", graph},  {"Command1", idle},
                                    {"Command2", idle},      {"Command5", true}, {"Text8", false}};
        for (int i = 1; i <= 7; ++i)
            expected.append({QStringLiteral("Label%1").arg(i), i <= 3 ? calculation : graph});
        for (const Expected &e : expected) {
            if (control(e.name)->isEnabled() != e.enabled)
                return QStringLiteral("%1 enabled: %2, expected %3")
                    .arg(e.name, flag(!e.enabled), flag(e.enabled));
        }
        // Label10 names the maximum, so it shows exactly while Label9 holds one.
        const bool maximum = !label(9)->text().isEmpty();
        if (label(10)->isVisible() != maximum)
            return QStringLiteral("Label10 visible: %1, while Label9 holds \"%2\"")
                .arg(flag(label(10)->isVisible()), label(9)->text());
        return {};
    }

private:
    static QString flag(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

    RecordingRuntime m_runtime;
    Form3 m_form;
};

} // namespace praxel::test
