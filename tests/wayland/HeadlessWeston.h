#pragma once

#include <QImage>
#include <QRgb>
#include <QSize>
#include <QString>
#include <QTemporaryDir>

#include <sys/types.h>

// Debian's Weston compositor with its headless backend, drawing with pixman, for running the
// program on Wayland in a test: in a runtime folder of its own (mode 0700, as Wayland requires),
// with a flat background, no panel and no animations so that a screenshot shows the windows as they
// are on one known colour, and with --debug, without which weston-screenshooter takes none.
// The headless backend has no input devices; a compositor with a seat runs on the X11 backend in
// an Xvfb of its own instead, whose pointer xdotool moves.
class HeadlessWeston {
public:
    static constexpr QRgb Background = 0xFF204060;

    struct Setup {
        QSize output{1400, 900};  // in window pixels
        int scale = 1;            // screen pixels per window pixel
        bool seat = false;
    };

    // Starts the compositor and waits until it takes clients.
    HeadlessWeston();
    explicit HeadlessWeston(const Setup &setup);
    ~HeadlessWeston();
    HeadlessWeston(const HeadlessWeston &) = delete;
    HeadlessWeston &operator=(const HeadlessWeston &) = delete;

    bool running() const { return pid_ > 0; }
    // Why it is not running: the start failed, with the end of what it said.
    const QString &failure() const { return failure_; }
    // What a client sets XDG_RUNTIME_DIR and WAYLAND_DISPLAY to.
    QString runtimeFolder() const { return runtime_.path(); }
    QString socketName() const;

    // The whole output as the compositor shows it, in screen pixels; a null image, with *why set,
    // when no screenshot could be taken.
    QImage screenshot(QString *why) const;

    // With a seat, as a user's mouse, at screen pixels of the output: moves the pointer; clicks
    // the left button; drags the window under `from` with the super key held, as the compositor
    // moves windows (Wayland leaves a window's place to the compositor). False when xdotool could not.
    bool movePointer(QPoint to) const;
    bool click(QPoint at) const;
    bool moveWindow(QPoint from, QPoint to) const;

private:
    void fail(const QString &why);
    bool startDisplay();
    bool pointer(const QStringList &actions) const;
    void stop();

    QTemporaryDir runtime_;
    pid_t pid_ = -1;
    pid_t displayPid_ = -1;
    QString display_;
    QString failure_;
};
