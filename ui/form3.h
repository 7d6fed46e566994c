// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/theme.h"

#include <QList>
#include <QWidget>

#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace praxel {

class FlatFrameStyle;
class FormRuntime;
class QtFormRuntime;

// The program's only window, with every control in place and in the given theme.
class Form3 : public QWidget
{
    Q_OBJECT

public:
    // runtime: the services the form and the model use; nullptr makes the form own a
    // QtFormRuntime over itself.
    explicit Form3(const Theme &theme, FormRuntime *runtime = nullptr, QWidget *parent = nullptr);
    ~Form3() override;

    // The form is laid out in twips; at 96 dpi a device-independent pixel is 15 of them.
    static constexpr int kTwipsPerPixel = 15;
    static constexpr int pixels(int twips) { return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel; }

    FormRuntime &runtime() const { return *m_runtime; }
    const Theme &theme() const { return m_theme; }

private:
    void createControls();
    void applyTheme();
    void makeResultReadable();

    // The controls keep the names the form gives them.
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
    QWidget *Picture1 = nullptr;

    QList<QWidget *> m_controls; // in the order the form stores them
    Theme m_theme;
    std::unique_ptr<QtFormRuntime> m_ownRuntime;
    FormRuntime *m_runtime = nullptr;
    FlatFrameStyle *m_frameStyle = nullptr;
};

} // namespace praxel
