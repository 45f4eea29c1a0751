// SPDX-License-Identifier: GPL-3.0-or-later
// Build-time tool: renders an SVG icon into a square PNG of the given size,
// as the desktop's icon themes want it beside the scalable one.
//   qrt_icon_png ICON.svg SIZE OUT.png
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fputs("Aufruf: qrt_icon_png ICON.svg SIZE OUT.png\n", stderr);
        return 2;
    }
    const int size = std::atoi(argv[2]);
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    if (!renderer.isValid() || size < 1 || size > 1024) {
        std::fprintf(stderr, "qrt_icon_png: %s ist kein SVG-Bild oder %s keine Größe\n", argv[1],
                     argv[2]);
        return 1;
    }
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter);
    }
    if (!image.save(QString::fromLocal8Bit(argv[3]), "PNG")) {
        std::fprintf(stderr, "qrt_icon_png: %s kann nicht geschrieben werden\n", argv[3]);
        return 1;
    }
    return 0;
}
