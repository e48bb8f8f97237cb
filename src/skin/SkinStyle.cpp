#include "skin/SkinStyle.h"

#include "skin/MessageBoxIcons.h"

namespace {

// Pixels added around a tooltip's text: the desktop styles leave about two, and a text there
// seems to touch the border.
constexpr int ToolTipPadding = 2;
// A message box's icon, in window pixels: the size the desktop styles' pictures have.
constexpr int MessageBoxIconSize = 32;

} // namespace

int SkinStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    const int base = QProxyStyle::pixelMetric(metric, option, widget);
    if (metric == PM_MessageBoxIconSize)
        return MessageBoxIconSize;
    // A tooltip's label takes its margin from this metric.
    return metric == PM_ToolTipLabelFrameWidth ? base + ToolTipPadding : base;
}

QIcon SkinStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption *option, const QWidget *widget) const
{
    const QIcon drawn = messageBoxIcon(standardIcon);
    return drawn.isNull() ? QProxyStyle::standardIcon(standardIcon, option, widget) : drawn;
}
