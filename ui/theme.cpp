// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/theme.h"

#include <QMap>

#include <utility>

namespace praxel {

namespace {

const QString kFallbackFamily = QStringLiteral("Liberation Sans");

} // namespace

Theme::Theme(QList<Look> looks)
    : m_looks(std::move(looks))
{
}

Theme Theme::plain()
{
    return Theme({});
}

Theme Theme::colour()
{
    const QColor orange(255, 192, 128);
    const QColor peach(255, 224, 192);
    const QColor white(255, 255, 255);
    const QColor green(0, 128, 0);

    QMap<QString, Look> looks;
    auto on = [&looks](const QString &control) -> Look & {
        Look &look = looks[control];
        look.control = control;
        return look;
    };
    auto each = [](QStringView prefix, std::initializer_list<int> numbers) {
        QStringList names;
        for (int number : numbers)
            names << prefix.toString() + QString::number(number);
        return names;
    };

    for (const QString &name :
         {QStringLiteral("Form3"), QStringLiteral("Picture1"), QStringLiteral("Label9")})
        on(name).background = orange;
    for (const QString &name :
         {QStringLiteral("Frame1"), QStringLiteral("Frame2"), QStringLiteral("Command1")})
        on(name).background = peach;
    for (const QString &name : each(u"Text", {1, 2, 3, 4, 5, 6, 7, 8}))
        on(name).background = white;
    for (const QString &name : each(u"Label", {1, 2, 3, 4, 5, 6, 7, 8, 10})) {
        on(name).background = green;
        on(name).text = white;
    }
    for (const QString &name : each(u"Command", {3, 4, 5}) + each(u"Label", {1, 3, 4, 6, 7, 10}))
        on(name).formFont = true;
    on(QStringLiteral("Label10")).alignment = Qt::AlignHCenter | Qt::AlignVCenter;
    for (const QString &name : each(u"Label", {1, 3, 4, 7}))
        on(name).widthTwips = 2895;

    return Theme(looks.values());
}

QFont Theme::defaultFont()
{
    QFont font;
    font.setFamilies({kFallbackFamily, font.family()});
    font.setPointSizeF(9);
    return font;
}

QFont Theme::msSansSerif(bool bold)
{
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), kFallbackFamily, QFont().family()});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(9.75);
    font.setBold(bold);
    return font;
}

} // namespace praxel
