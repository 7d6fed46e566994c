// SPDX-License-Identifier: GPL-3.0-or-later
// Writes square PNG pictures as a C++ source of premultiplied ARGB words, one array a picture,
// row after row, for data/icon/iconpixels.h: the program makes its icon of them at its start with
// no picture to decode.
// Usage: writepixels OUTPUT.cpp PICTURE.png...
#include <QFile>
#include <QImage>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
{
    if (argc < 3) {
        std::fputs("usage: writepixels OUTPUT.cpp PICTURE.png...\n", stderr);
        return EXIT_FAILURE;
    }
    QFile output(QString::fromLocal8Bit(argv[1]));
    if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        std::fprintf(stderr, "writepixels: cannot write %s\n", argv[1]);
        return EXIT_FAILURE;
    }
    QTextStream out(&output);
    out << "// Made when building by data/icon/writepixels.cpp: do not edit.\n"
           "#include \"data/icon/iconpixels.h\"\n\nnamespace praxel {\n\nnamespace {\n\n";
    QString table;
    for (int i = 2; i < argc; ++i) {
        const QImage picture =
            QImage(QString::fromLocal8Bit(argv[i])).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        if (picture.isNull() || picture.width() != picture.height()) {
            std::fprintf(stderr, "writepixels: %s is not a square picture\n", argv[i]);
            return EXIT_FAILURE;
        }
        const QString name = QStringLiteral("kPixels%1").arg(picture.width());
        out << "const std::uint32_t " << name << "[] = {";
        for (int y = 0; y < picture.height(); ++y) {
            const auto *row = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
            for (int x = 0; x < picture.width(); ++x)
                out << (x % 8 == 0 ? "\n    " : " ") << "0x"
                    << QString::number(row[x], 16).rightJustified(8, u'0') << "u,";
        }
        out << "\n};\n\n";
        table += QStringLiteral("    {%1, %2},\n").arg(picture.width()).arg(name);
    }
    out << "const IconPixels kIcons[] = {\n"
        << table << "};\n\n} // namespace\n\n"
        << "std::span<const IconPixels> iconPixels()\n{\n    return kIcons;\n}\n\n} // namespace praxel\n";
    out.flush();
    return output.error() == QFile::NoError ? EXIT_SUCCESS : EXIT_FAILURE;
}
