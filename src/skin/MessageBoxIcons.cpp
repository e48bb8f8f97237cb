#include "skin/MessageBoxIcons.h"

#include "skin/art/SkinPalette.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

constexpr QRgb CriticalRed = 0xFFD33C3C;
constexpr QRgb WarningAmber = 0xFFF2B01E;
constexpr QRgb WarningMark = 0xFF2A2100;
constexpr QRgb Mark = 0xFFFFFFFF;

class DrawnMessageBoxIcon : public QIconEngine {
public:
    explicit DrawnMessageBoxIcon(QStyle::StandardPixmap kind) : kind_(kind) {}

    QIconEngine *clone() const override { return new DrawnMessageBoxIcon(kind_); }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        // The picture is cleared to transparent, so everything outside the drawn shape stays
        // see-through. The drawing itself is shared with paint().
        QPixmap picture(size);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        paint(&painter, picture.rect(), mode, state);
        return picture;
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode, QIcon::State) override
    {
        // The drawing area is the largest centred square. For example, a 48x32 rect gives a side
        // of 32, moved 8 px to the right.
        const qreal side = std::min(rect.width(), rect.height());
        const QRectF area(rect.x() + (rect.width() - side) / 2, rect.y() + (rect.height() - side) / 2, side, side);
        // Pen, brush, font and hints are changed on the caller's painter, so they are saved here
        // and restored afterwards.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        // Any kind other than warning and critical gets the disc. Only question shows "?"; the
        // rest show "i".
        if (kind_ == QStyle::SP_MessageBoxWarning)
            drawWarning(*painter, area);
        else if (kind_ == QStyle::SP_MessageBoxCritical)
            drawCritical(*painter, area);
        else
            drawSign(*painter, area, kind_ == QStyle::SP_MessageBoxQuestion ? QStringLiteral("?") : QStringLiteral("i"));
        painter->restore();
    }

private:
    static void drawMark(QPainter &painter, const QRectF &area, const QString &mark, QRgb colour)
    {
        QFont font = painter.font();
        font.setBold(true);
        // The font size follows the height of the area, with a minimum of 1 so that very small
        // icons still get a valid size.
        font.setPixelSize(std::max(1, qRound(area.height())));
        painter.setFont(font);
        painter.setPen(QColor::fromRgb(colour));
        painter.drawText(area, Qt::AlignCenter, mark);
    }

    // A blue disc with a white letter.
    static void drawSign(QPainter &painter, const QRectF &area, const QString &letter)
    {
        // The disc is inset by 1/32 of the side on each edge. For a 32 px area, that is 1 px.
        const QRectF disc = area.adjusted(area.width() / 32, area.height() / 32, -area.width() / 32, -area.height() / 32);
        painter.setBrush(QColor::fromRgb(SkinPalette::Accent));
        painter.drawEllipse(disc);
        // The letter is fitted into the middle three fifths of the disc's height.
        drawMark(painter, disc.adjusted(0, disc.height() / 5, 0, -disc.height() / 5), letter, Mark);
    }

    // An amber triangle with a dark exclamation mark.
    static void drawWarning(QPainter &painter, const QRectF &area)
    {
        QPainterPath triangle;
        // The apex is 1/16 of the height below the top. The base is 1/16 above the bottom and 1/32
        // in from each side.
        triangle.moveTo(area.center().x(), area.top() + area.height() / 16);
        triangle.lineTo(area.right() - area.width() / 32, area.bottom() - area.height() / 16);
        triangle.lineTo(area.left() + area.width() / 32, area.bottom() - area.height() / 16);
        triangle.closeSubpath();
        painter.fillPath(triangle, QColor::fromRgb(WarningAmber));
        // The mark's box runs from 38% of the height down to 12% above the bottom, which keeps it
        // in the triangle's wider lower part.
        drawMark(painter, area.adjusted(0, area.height() * 0.38, 0, -area.height() * 0.12), QStringLiteral("!"), WarningMark);
    }

    // A red disc with a white cross.
    static void drawCritical(QPainter &painter, const QRectF &area)
    {
        const QRectF disc = area.adjusted(area.width() / 32, area.height() / 32, -area.width() / 32, -area.height() / 32);
        painter.setBrush(QColor::fromRgb(CriticalRed));
        painter.drawEllipse(disc);
        // Each arm reaches 0.2 of the disc width from the centre, and the pen is 1/9 of that
        // width. For a 36 px disc, that is 7.2 px arms drawn 4 px thick.
        const qreal arm = disc.width() * 0.2;
        const QPointF centre = disc.center();
        painter.setPen(QPen(QColor::fromRgb(Mark), disc.width() / 9, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(centre + QPointF(-arm, -arm), centre + QPointF(arm, arm));
        painter.drawLine(centre + QPointF(-arm, arm), centre + QPointF(arm, -arm));
    }

    QStyle::StandardPixmap kind_;
};

} // namespace

QIcon messageBoxIcon(QStyle::StandardPixmap kind)
{
    switch (kind) {
    case QStyle::SP_MessageBoxInformation:
    case QStyle::SP_MessageBoxQuestion:
    case QStyle::SP_MessageBoxWarning:
    case QStyle::SP_MessageBoxCritical:
        // The QIcon takes ownership of the engine and copies it through clone().
        return QIcon(new DrawnMessageBoxIcon(kind));
    default:
        // Any other kind gets a null QIcon.
        return {};
    }
}
