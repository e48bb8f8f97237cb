#pragma once

#include <QProxyStyle>

// The program's style: the desktop's, with room around the texts of tooltips and message box
// icons drawn at the screen's pixels.
class SkinStyle : public QProxyStyle {
    Q_OBJECT

public:
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
};
