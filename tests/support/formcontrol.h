// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QWidget>

namespace praxel::test {

// The control of the form with this name ("Form3" is the form itself); a test cannot go on
// without it, so a missing one stops the test at once.
template<typename Control = QWidget> Control *control(QWidget &form, const QString &name)
{
    Control *widget = name == form.objectName() ? qobject_cast<Control *>(&form)
                                                : form.findChild<Control *>(name);
    if (!widget)
        qFatal("no control %s", qPrintable(name));
    return widget;
}

} // namespace praxel::test
