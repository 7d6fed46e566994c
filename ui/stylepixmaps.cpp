// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/stylepixmaps.h"

#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QImageReader>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyle>

namespace praxel {

namespace {

// A number as Qt's pixmap cache writes it into a key: its bytes in memory order, each as its low
// and then its high hexadecimal digit.
template<typename T> QString cacheHex(T value)
{
    QString text;
    const auto *bytes = reinterpret_cast<const unsigned char *>(&value);
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        text += QLatin1Char("0123456789abcdef"[bytes[i] & 0xf]);
        text += QLatin1Char("0123456789abcdef"[bytes[i] >> 4]);
    }
    return text;
}

} // namespace

void preloadFramePixmaps()
{
    if (QApplication::style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0)
        return;
    const QFileInfo file(QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png"));
    if (!file.exists())
        return;
    QImageReader reader(file.filePath(), "png");
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    if (image.isNull())
        return;
    constexpr unsigned kPixmapType = 0;
    QPixmapCache::insert(QLatin1String("qt_pixmap") + file.absoluteFilePath()
                             + cacheHex(static_cast<unsigned>(file.lastModified().toSecsSinceEpoch()))
                             + cacheHex(static_cast<quint64>(file.size())) + cacheHex(kPixmapType),
                         QPixmap::fromImage(image));
}

} // namespace praxel
