// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QList>

#include <variant>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace praxel {

class GraphBox;

// The controls of Form3 under their own names (Command1, Text1, Label1, Frame1, Picture1, ...),
// and the making of them from the control table. Form3 inherits them, so that its handlers name
// each control directly.
class Form3Controls
{
public:
    // Where a control is kept. The control table and the theme both name controls this way.
    template<class Control> using Member = Control *Form3Controls::*;
    using ControlMember = std::variant<Member<QPushButton>, Member<QLineEdit>, Member<QLabel>,
                                       Member<QGroupBox>, Member<GraphBox>>;

    // The fonts a control is set in.
    enum class Face {
        Default, // the form's own, which the controls take over
        Regular, // "MS Sans Serif" 9.75 pt, or Liberation Sans where that font is not installed
        Bold,    // the same, bold
    };
    // The font of a face on this window.
    QFont fontOf(Face face) const;

    // The form is laid out in twips; at 96 dpi a device-independent pixel is 15 of them.
    static constexpr int pixels(int twips) { return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel; }

    // Makes every control on form, with its place, size, caption, font and tab position.
    void createControls(QWidget *form);

    // The control kept in member.
    QWidget *control(const ControlMember &member) const;
    // Every control, in the order of the control table.
    const QList<QWidget *> &controls() const { return m_controls; }

    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command3 = nullptr;
    QPushButton *Command4 = nullptr;
    QPushButton *Command5 = nullptr;
    QLineEdit *Text1 = nullptr;
    QLineEdit *Text2 = nullptr;
    QLineEdit *Text3 = nullptr;
    QLineEdit *Text4 = nullptr;
    QLineEdit *Text5 = nullptr;
    QLineEdit *Text6 = nullptr;
    QLineEdit *Text7 = nullptr;
    QLineEdit *Text8 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *Label7 = nullptr;
    QLabel *Label8 = nullptr;
    QLabel *Label9 = nullptr;
    QLabel *Label10 = nullptr;
    QGroupBox *Frame1 = nullptr;
    QGroupBox *Frame2 = nullptr;
    GraphBox *Picture1 = nullptr;

private:
    static constexpr int kTwipsPerPixel = 15;

    // The family of the "MS Sans Serif" faces, looked for once for the window.
    static QString faceFamily();

    QList<QWidget *> m_controls;
    QString m_faceFamily = faceFamily();
};

} // namespace praxel
