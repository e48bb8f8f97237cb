/*
 * Turns drags onto a window into lists of local file paths by filtering the window's events. Drag
 * enter and drag move are accepted only when the accepting callback agrees and at least one local
 * file is dragged. A drop checks the same, then queues the dropped callback on a zero-delay timer
 * so that it runs after the drop event has returned.
 */
#include "ClipDropTarget.h"

#include "platform/FileNameBytes.h"

#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>

ClipDropTarget::ClipDropTarget(QWidget *window, std::function<bool()> accepting,
                               std::function<void(const QStringList &)> dropped,
                               QObject *parent)
    : QObject(parent), accepting_(std::move(accepting)), dropped_(std::move(dropped))
{
    window->setAcceptDrops(true);
    window->installEventFilter(this);
}

QStringList ClipDropTarget::LocalFiles(const QMimeData *data)
{
    QStringList files;
    if (!data || !data->hasUrls())
        return files;
    for (const QUrl &url : data->urls()) {
        // Non-local URLs are skipped, so a drag of only web links gives an empty list and is
        // ignored.
        if (!url.isLocalFile())
            continue;
        // A file manager sends the name's bytes percent-encoded; toLocalFile() would lose those that
        // are not UTF-8.
        const QString path = pathFromBytes(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
        files << (url.host().isEmpty() ? path : QStringLiteral("//") + url.host() + path);
    }
    return files;
}

bool ClipDropTarget::eventFilter(QObject *, QEvent *event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDropEvent *>(event);
        if (accepting_() && !LocalFiles(drag->mimeData()).isEmpty())
            drag->acceptProposedAction();
        else
            drag->ignore();
        // Drag events are consumed whether accepted or not, so the window's own handlers never see
        // them.
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        const QStringList files = LocalFiles(drop->mimeData());
        if (!accepting_() || files.isEmpty()) {
            drop->ignore();
            return true;
        }
        drop->acceptProposedAction();
        // The list is captured by value, because the drop event and its mime data are gone when
        // the timer fires.
        QTimer::singleShot(0, this, [this, files] { dropped_(files); });
        return true;
    }
    default:
        return false;
    }
}
