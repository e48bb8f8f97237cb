/*
 * Runs a ConversionJob on a thread of its own and passes what the run reports back to the window.
 * Display callbacks go through the context's event queue, and the run's end is posted as a window
 * message.
 */
#include "ConversionThread.h"

#include <QMetaObject>
#include <QObject>

ConversionThread::ConversionThread(ConversionJob job, QObject *context, MessageTarget *window, Display display)
    : run_(std::move(job))
    , context_(context)
    , window_(window)
    , display_(std::move(display))
{
    // The thread starts in the body, after every member is set, so the run never sees a half-built
    // observer.
    thread_ = std::thread([this] { run_.Run(*this); });
}

ConversionThread::~ConversionThread()
{
    if (thread_.joinable()) {
        // The stop request comes first, so join() waits only for the run to wind down, not for it
        // to finish its work.
        run_.RequestStop();
        thread_.join();
    }
}

void ConversionThread::Join()
{
    if (thread_.joinable())
        thread_.join();
}

void ConversionThread::Queue(std::function<void()> call)
{
    // Calls still queued when the context goes are dropped with it.
    QMetaObject::invokeMethod(context_, std::move(call), Qt::QueuedConnection);
}

void ConversionThread::ClipStarting(const ClipJob &clip, const ClipPlan &plan)
{
    // The clip and the plan are captured by value, because the worker's references may not live
    // until the queued call runs.
    Queue([show = display_.clipStarting, clip, plan] { show(clip, plan); });
}

void ConversionThread::EngineCallStarting()
{
    Queue(display_.engineCallStarting);
}

void ConversionThread::EngineCallEnded()
{
    Queue(display_.engineCallEnded);
}

void ConversionThread::ClipWarning(const QString &text)
{
    Queue([show = display_.clipWarning, text] { show(text); });
}

void ConversionThread::RunFinished(int outcome)
{
    // The end goes as a window message, not through Queue, so the window's dispatcher handles it
    // and can hold it back.
    if (window_)
        window_->post(window_, RunFinishedMessage, outcome, 0);
}
