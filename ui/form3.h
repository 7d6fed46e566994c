// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/theme.h"

#include <QList>
#include <QWidget>

#include <initializer_list>
#include <memory>
#include <string_view>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace praxel {

class FlatFrameStyle;
class PictureBox;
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

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // One handler for each control and event of the form.
    void formLoad();
    void command1Click();
    void command2Click();
    void command3Click();
    void command4Click();
    void command5Click();
    static void textChange(QLineEdit *field);
    void textKeyPress(QLineEdit *field, int keyAscii);

    // Runs a handler's body; an overflow abandons it from inside by throwing ProgramEnded.
    void handle(void (Form3::*handler)());
    void connectHandlers();
    // The not-set check of an "ОК" button: a warning and the focus for each field that fails.
    bool fieldsAreSet(std::initializer_list<QLineEdit *> fields);
    void warn(std::string_view prompt, QLineEdit *field);
    void becomeIdle();
    void copyResult();

    void createControls();
    void applyTheme(const Theme &theme);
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
    PictureBox *Picture1 = nullptr;

    QList<QWidget *> m_controls; // in the order the form stores them
    std::unique_ptr<QtFormRuntime> m_ownRuntime;
    FormRuntime *m_runtime = nullptr;
    FlatFrameStyle *m_frameStyle = nullptr;
    bool m_loaded = false;
};

} // namespace praxel
