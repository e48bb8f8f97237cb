#include "FieldBorder.h"

#include <QPainter>

// Filled rectangles cover whole screen pixels up to the area's edge at any scale, where a pen's
// line would leave the last one out at 1.5x and 2x.
void paintFrame(QPainter &painter, const QRect &area, const QColor &colour)
{
    painter.fillRect(QRect(area.left(), area.top(), area.width(), 1), colour);
    painter.fillRect(QRect(area.left(), area.bottom(), area.width(), 1), colour);
    painter.fillRect(QRect(area.left(), area.top(), 1, area.height()), colour);
    painter.fillRect(QRect(area.right(), area.top(), 1, area.height()), colour);
}

void paintFieldBorder(QPainter &painter, const QRect &area, const QColor &border, const QColor &fill)
{
    paintFrame(painter, area, border);
    paintFrame(painter, area.adjusted(1, 1, -1, -1), fill);
}
