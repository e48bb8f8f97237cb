/*
 * Tracks the state of the engine's asynchronous frame grabber, which answers through window
 * messages. Init starts the grabber on a clip's file. ReadyArrived, FrameArrived and ClosedArrived
 * record the engine's notices, Request asks for the frame at a second, and Grab reads it.
 * CurrentState derives Closed, Opening, Showing, Requesting or Closing from these flags. Close
 * runs the event loop while it waits, first for a pending init to answer and then for the
 * un-init's closed notice, and only then releases the library.
 */
#include "FrameGrabberSession.h"

#include "core/EnginePixels.h"
#include "platform/FileNameBytes.h"

#include <QCoreApplication>
#include <QTimer>

namespace {
// The close's wait: at most 100 ms (less when an event comes), then every pending window event.
void WaitAndHandleEvents()
{
    // The timer only bounds the wait; without it, processEvents would block until some other event
    // arrived.
    QTimer tick;
    tick.setSingleShot(true);
    tick.start(100);
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}
}

FrameGrabberSession::FrameGrabberSession(MessageTarget *window)
    : window_(window)
{
}

FrameGrabberSession::State FrameGrabberSession::CurrentState() const
{
    if (closing_)
        return State::Closing;
    if (!IsOpen())
        return State::Closed;
    if (ready_)
        return requestPending_ ? State::Requesting : State::Showing;
    // A loaded library with no init sent, or one the engine has closed, counts as Closed.
    return initSent_ ? State::Opening : State::Closed;
}

bool FrameGrabberSession::Open()
{
    // A library already loaded is reused rather than loaded again.
    return library_.IsLoaded() || library_.Load(EngineLibrary::PreviewEntries);
}

void FrameGrabberSession::Init(TVideoInfo *clip, int second)
{
    clip_ = clip;
    initSent_ = true;
    requestPending_ = false;
    // Reset so that no frame time from an earlier file is compared against requests for this one.
    lastFrameTime_ = 0;
    const QByteArray path = pathBytes(clip->SourcePath());
    library_.X_GetFrame_Init(window_, 2, path.constData(), "", QByteArray::number(second).constData());
}

void FrameGrabberSession::Request(int second)
{
    requestPending_ = true;
    library_.X_Set_NextFrame_Time(second);
}

QImage FrameGrabberSession::Grab(int width, int height)
{
    if (!IsOpen())
        return {};
    const uint8_t *pixels = nullptr;
    int32_t frameTime = 0;
    library_.X_Get_Frame(width, height, nullptr, &pixels, &frameTime);
    // Stored before the size check, so even a call with a zero size updates LastFrameTime.
    lastFrameTime_ = frameTime;
    if (width <= 0 || height <= 0)
        return {};
    return PictureFromEnginePixels(pixels, QSize(width, height));
}

bool FrameGrabberSession::ReadyArrived()
{
    // A ready notice arriving after Close released the library is ignored.
    if (!IsOpen())
        return false;
    ready_ = true;
    closed_ = false;
    initSent_ = false;
    return true;
}

void FrameGrabberSession::FrameArrived()
{
    requestPending_ = false;
}

void FrameGrabberSession::ClosedArrived()
{
    ready_ = false;
    closed_ = true;
    initSent_ = false;
    requestPending_ = false;
}

void FrameGrabberSession::Close()
{
    // closeGuard_ stops a nested Close, reached from events handled during the wait, from starting
    // a second shutdown.
    if (!IsOpen() || closeGuard_)
        return;
    closeGuard_ = true;
    while (initSent_ && !ready_)
        WaitAndHandleEvents();
    // A grabber the engine ended by itself has nothing left to answer an un-init.
    if (ready_) {
        closed_ = false;
        closing_ = true;
        library_.X_GetFrame_UnInit();
        while (!closed_)
            WaitAndHandleEvents();
        closing_ = false;
    }
    // All flags are cleared even when the wait was skipped, so the next Init starts from Closed.
    ready_ = false;
    initSent_ = false;
    requestPending_ = false;
    clip_ = nullptr;
    library_.Release();
    closeGuard_ = false;
}
