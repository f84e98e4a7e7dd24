#include "controls/Artwork.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace artwork {

QImage logo()
{
    QImage image(kLogoWidth, kLogoHeight, QImage::Format_RGB32);
    image.fill(Qt::white);

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor navy(0, 0, 128);
    const QColor orange(230, 100, 0);

    // A thin navy border with rounded corners.
    painter.setPen(QPen(navy, 3));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(2.5, 2.5, kLogoWidth - 5, kLogoHeight - 5), 12, 12);

    // The wordmark.
    QFont wordmark(QStringLiteral("Liberation Sans"));
    wordmark.setPixelSize(62);
    wordmark.setBold(true);
    wordmark.setLetterSpacing(QFont::AbsoluteSpacing, 4);
    painter.setFont(wordmark);
    painter.setPen(navy);
    painter.drawText(QRect(0, 4, kLogoWidth, 66), Qt::AlignCenter, QStringLiteral("UEGO"));

    // A sensor's response: a step that overshoots and settles, across the lower part.
    QPainterPath curve;
    const double base = 100.0;
    curve.moveTo(14, base);
    curve.lineTo(50, base);
    for (int x = 50; x <= 236; ++x) {
        const double t = (x - 50) / 9.0;
        curve.lineTo(x, base - 20.0 * (1.0 - std::exp(-t / 3.0) * std::cos(t)));
    }
    painter.setPen(QPen(orange, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(curve);
    return image;
}

QImage lambdaGlyph()
{
    QImage image(kLambdaWidth, kLambdaHeight, QImage::Format_RGB32);
    image.fill(kLambdaGround);

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Slant the upright letter a little to the right, pivoting on its baseline.
    QTransform slant;
    slant.translate(0, 27);
    slant.shear(-0.18, 0);
    slant.translate(1.5, -27);
    painter.setTransform(slant);

    // The long stroke: a hook at the top, down to the right, with a small foot.
    QPainterPath longStroke;
    longStroke.moveTo(5.5, 3.5);
    longStroke.cubicTo(7.5, 1.8, 9.8, 2.6, 11.0, 6.0);
    longStroke.lineTo(17.5, 24.0);
    longStroke.cubicTo(18.3, 26.3, 19.5, 26.8, 21.0, 25.5);
    // The short stroke: from the middle of the long one down to the left.
    QPainterPath shortStroke;
    shortStroke.moveTo(11.8, 12.5);
    shortStroke.lineTo(4.0, 27.0);

    painter.setPen(QPen(Qt::black, 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(longStroke);
    painter.setPen(QPen(Qt::black, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(shortStroke);
    return image;
}

} // namespace artwork
