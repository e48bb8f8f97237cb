/*
 * Paints a non-editable combo box by hand and frames its dropped list by filtering the list
 * window's events. setUIStyle() and the colour setters only store colours and schedule a repaint;
 * paintEvent() reads them, with color() taken from the palette's Base role, which the list view
 * shares. showPopup() installs this object as a filter on the list's window the first time that
 * window is seen. From then on the filter moves the list inside the program window where the
 * window system does not keep it on screen, and draws the border over the list after each of its
 * paints.
 */
#include "skin/inputs/TsuiComboBox.h"

#include "skin/WindowSystem.h"
#include "skin/art/SkinPalette.h"
#include "skin/inputs/ComboButtonGeometry.h"
#include "skin/inputs/DropDownPlacement.h"
#include "skin/inputs/FieldBorder.h"
#include "skin/inputs/StylePictures.h"

#include <QAbstractItemView>
#include <QPaintEvent>
#include <QPainter>

namespace {
constexpr int kTextIndent = 4;
const QColor kDisabledArrow = QColor::fromRgb(SkinPalette::DisabledArrow);
}

TsuiComboBox::TsuiComboBox(QWidget *parent)
    : QComboBox(parent)
{
    setEditable(false);
    setUIStyle(UIStyle::BlueGlass);
    // Connected to activated rather than currentIndexChanged; that choice is what keeps selections
    // made from code from raising OnChange.
    connect(this, &QComboBox::activated, this, &TsuiComboBox::OnChange);
}

void TsuiComboBox::setUIStyle(UIStyle style)
{
    uiStyle_ = style;
    // A style replaces all three colours at once, so individual setters must be called after
    // setUIStyle() to override any of them.
    const UIStyleColors colors = uiStyleColors(style);
    borderColor_ = colors.border;
    buttonColor_ = colors.button;
    arrowColor_ = colors.arrow;
    update();
}

void TsuiComboBox::setBorderColor(const QColor &color)
{
    borderColor_ = color;
    update();
}

void TsuiComboBox::setArrowColor(const QColor &color)
{
    arrowColor_ = color;
    update();
}

void TsuiComboBox::setButtonColor(const QColor &color)
{
    buttonColor_ = color;
    update();
}

QColor TsuiComboBox::color() const
{
    return palette().color(QPalette::Base);
}

void TsuiComboBox::setColor(const QColor &color)
{
    QPalette colors = palette();
    colors.setColor(QPalette::Base, color);
    setPalette(colors);
    // The list is shown in a separate popup window, so it is given the palette directly and its
    // background follows setColor().
    view()->setPalette(colors);
    update();
}

void TsuiComboBox::showPopup()
{
    QWidget *popup = view()->window();
    // The comparison installs the filter once per popup window, however often the list is opened.
    if (popup != framedPopup_) {
        popup->installEventFilter(this);
        framedPopup_ = popup;
    }
    QComboBox::showPopup();
}

void TsuiComboBox::hidePopup()
{
    QComboBox::hidePopup();
    if (parentWidget())
        parentWidget()->update();
}

bool TsuiComboBox::eventFilter(QObject *watched, QEvent *event)
{
    // Shown before its window is, so the window system gets the place once.
    if (watched == framedPopup_ && event->type() == QEvent::Show && !WindowSystem::placesPopupsOnScreen())
        framedPopup_->setGeometry(popupWithinWindow(framedPopup_->geometry()));
    // Show events reach this point too and still go on to QComboBox's own filter after the move;
    // only the popup's Paint events are taken over.
    if (watched != framedPopup_ || event->type() != QEvent::Paint)
        return QComboBox::eventFilter(watched, event);
    // Let the list window paint itself first, then frame it.
    watched->event(event);
    // watched->event() calls the popup's handler directly without passing through filters again,
    // so there is no recursion, and the frame lands on top of the painted list; returning true
    // stops a second delivery.
    QPainter painter(framedPopup_);
    paintFrame(painter, framedPopup_->rect(), borderColor_);
    return true;
}

QRect TsuiComboBox::popupWithinWindow(const QRect &popup) const
{
    // Both rectangles are in global coordinates, the same frame as a top-level popup's geometry;
    // the bounds are the program window's client area, not the screen.
    const QRect field(mapToGlobal(QPoint(0, 0)), size());
    return listBesideField(popup, field, QRect(window()->mapToGlobal(QPoint(0, 0)), window()->size()));
}

void TsuiComboBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), color());

    const QRect button = comboButtonRect(size());
    // The text area starts at (3, 3), inside the two border rings and one more pixel; a height of
    // 22 gives it 16 rows.
    const QRect textArea(3, 3, button.left() - 4, height() - 6);
    QColor textColor = palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text);
    // The focus highlight is left out while the list is open.
    if (hasFocus() && !view()->isVisible()) {
        painter.fillRect(textArea, palette().color(QPalette::Highlight));
        textColor = palette().color(QPalette::HighlightedText);
    }
    painter.setPen(textColor);
    // The area already begins at x = 3, so adding kTextIndent - 3 puts the text kTextIndent pixels
    // from the field's edge.
    const QRect textRect = textArea.adjusted(kTextIndent - 3, 0, -1, 0);
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                     fontMetrics().elidedText(currentText(), Qt::ElideRight, textRect.width()));

    paintFieldBorder(painter, rect(), borderColor_, color());
    paintButton(painter, button);
}

void TsuiComboBox::paintButton(QPainter &painter, const QRect &button) const
{
    // WinXP draws a picture instead of the flat fill, edge line and arrow, so buttonColor_ and
    // arrowColor_ have no effect on the button there.
    if (uiStyle_ == UIStyle::WinXP) {
        comboXPButtonPicture().draw(painter, button);
        return;
    }
    painter.fillRect(button, buttonColor_);
    painter.setPen(borderColor_);
    painter.drawLine(comboButtonEdge(button));
    paintArrow(painter, button);
}

void TsuiComboBox::paintArrow(QPainter &painter, const QRect &button) const
{
    const QPoint origin = comboArrowOrigin(button);
    auto triangle = [&painter](QPoint at, const QColor &color) {
        painter.setPen(color);
        painter.setBrush(color);
        painter.drawPolygon(comboArrow(at));
    };
    if (isEnabled()) {
        triangle(origin, arrowColor_);
    } else {
        // The shadow goes first, one pixel down and right, so the arrow drawn over it leaves only
        // an offset edge of shadow showing.
        triangle(origin + QPoint(1, 1), QColor::fromRgb(SkinPalette::DisabledArrowShadow));
        triangle(origin, kDisabledArrow);
    }
}
