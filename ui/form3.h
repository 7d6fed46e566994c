// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/form3controls.h"
#include "ui/theme.h"

#include "model/entry.h"

#include <QPalette>
#include <QWidget>

#include <initializer_list>
#include <memory>
#include <optional>
#include <string_view>

class QLineEdit;

namespace praxel {

class FormRuntime;
class QtFormRuntime;

// The program's only window, with every control in place and in the given theme. Its code is
// the handlers: the controls come from Form3Controls, the look from Theme.
class Form3 : public QWidget, private Form3Controls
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
    void formHelp();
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
    // The amount, rate and term of an "ОК" button's fields, or nothing after the warning that
    // the term is too large.
    std::optional<Loan> loanFrom(QLineEdit *amount, QLineEdit *rate, QLineEdit *term);
    void warn(std::string_view prompt, QLineEdit *field);
    void becomeIdle();
    void tellAnswers();
    void copyResult();
    void copyGraphTable();

    std::unique_ptr<QtFormRuntime> m_ownRuntime;
    FormRuntime *m_runtime = nullptr;
    std::optional<QPalette> m_helpPalette; // the theme's, as the message boxes have it
    bool m_loaded = false;
};

} // namespace praxel
