// Writes the program's icon as a Windows icon file (.ico), drawn by the same code that gives
// the windows their icon. Built for the build machine and run while the Windows program is
// built: the icon file goes into the program's resources.
// Usage: render_windows_icon OUTPUT.ico SIZE...
//
// An .ico is a directory of images. Up to 64 pixels each is kept as a 32-bit bitmap with an
// AND mask, the form every part of Windows reads; larger ones as PNG, as Windows' own
// 256-pixel icons are.
#include "app/app_icon.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr int kLargestBitmapSize = 64;

void putU16(QByteArray& out, std::uint16_t value)
{
    out.append(char(value & 0xff));
    out.append(char(value >> 8));
}

void putU32(QByteArray& out, std::uint32_t value)
{
    putU16(out, std::uint16_t(value & 0xffff));
    putU16(out, std::uint16_t(value >> 16));
}

// BITMAPINFOHEADER, the colour rows bottom-up as BGRA, then the AND mask (1 where the pixel
// is fully transparent), whose rows are padded to 32 bits; the header counts both halves in
// its height.
QByteArray bitmapEntry(const QImage& image)
{
    const int size = image.width();
    const int maskRowBytes = (size + 31) / 32 * 4;
    QByteArray out;
    putU32(out, 40);
    putU32(out, std::uint32_t(size));
    putU32(out, std::uint32_t(2 * size));
    putU16(out, 1);   // planes
    putU16(out, 32);  // bits per pixel
    putU32(out, 0);   // BI_RGB
    putU32(out, std::uint32_t(size * size * 4 + maskRowBytes * size));
    for (int i = 0; i < 4; ++i)
        putU32(out, 0);  // resolution and palette: unused
    for (int y = size - 1; y >= 0; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < size; ++x) {
            out.append(char(qBlue(line[x])));
            out.append(char(qGreen(line[x])));
            out.append(char(qRed(line[x])));
            out.append(char(qAlpha(line[x])));
        }
    }
    for (int y = size - 1; y >= 0; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        QByteArray row(maskRowBytes, '\0');
        for (int x = 0; x < size; ++x) {
            if (qAlpha(line[x]) == 0)
                row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        }
        out.append(row);
    }
    return out;
}

QByteArray pngEntry(const QImage& image)
{
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return out;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: render_windows_icon OUTPUT.ico SIZE...\n");
        return 2;
    }
    // Pixmaps need a GUI application; it sees no arguments, they are this tool's own.
    int qtArgumentCount = 1;
    QGuiApplication app(qtArgumentCount, argv);

    std::vector<int> sizes;
    std::vector<QByteArray> images;
    for (int i = 2; i < argc; ++i) {
        bool isNumber = false;
        const int size = QString::fromLocal8Bit(argv[i]).toInt(&isNumber);
        if (!isNumber || size <= 0 || size > 256) {
            std::fprintf(stderr, "not an icon size (1 to 256): %s\n", argv[i]);
            return 2;
        }
        const QImage image = drawAppIcon(size).toImage().convertToFormat(QImage::Format_ARGB32);
        sizes.push_back(size);
        images.push_back(size <= kLargestBitmapSize ? bitmapEntry(image) : pngEntry(image));
    }

    // ICONDIR, then one ICONDIRENTRY per image (a size of 256 is written as 0), then the images.
    QByteArray file;
    putU16(file, 0);
    putU16(file, 1);  // an icon, not a cursor
    putU16(file, std::uint16_t(sizes.size()));
    std::uint32_t offset = std::uint32_t(6 + 16 * sizes.size());
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const char side = char(sizes[i] == 256 ? 0 : sizes[i]);
        file.append(side);
        file.append(side);
        file.append('\0');  // no palette
        file.append('\0');
        putU16(file, 1);   // planes
        putU16(file, 32);  // bits per pixel
        putU32(file, std::uint32_t(images[i].size()));
        putU32(file, offset);
        offset += std::uint32_t(images[i].size());
    }
    for (const QByteArray& image : images)
        file.append(image);

    QFile out(QString::fromLocal8Bit(argv[1]));
    if (!out.open(QIODevice::WriteOnly) || out.write(file) != file.size() || !out.flush()) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
