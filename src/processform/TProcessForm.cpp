/*
 * The conversion window builds its skinned controls in code and runs each job through
 * ConversionThread. While an engine call is going, it polls the run every half second to show
 * time, frames and progress. Reports from the worker arrive through the Display callbacks, and the
 * run's end arrives as a window message. That end is held back while a prompt box of this window
 * waits for an answer, so the outcome is shown after the question. Closing is refused while a run
 * goes on and is put off until an upload ends. Copy is enabled only after a run ends with AllDone,
 * and it uploads the ticked clips' outputs.
 */
#include "processform/TProcessForm.h"

#include "core/AppGlobals.h"
#include "core/TextHelpers.h"
#include "core/conversion/ClipJobs.h"
#include "platform/FileNameBytes.h"
#include "platform/FloatingPoint.h"
#include "platform/Prompts.h"
#include "processform/ConversionThread.h"
#include "processform/PspUpload.h"
#include "skin/ElidedLabel.h"
#include "skin/ImageButtons.h"
#include "skin/PictureBox.h"
#include "skin/SkinFonts.h"
#include "skin/SkinLabels.h"
#include "skin/SkinPictures.h"
#include "skin/TsuiImageButton.h"
#include "skin/TsuiSkinForm.h"
#include "skin/WindowSystem.h"
#include "skin/art/SkinLayout.h"
#include "skin/art/SkinPictureNames.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QEventLoop>
#include <QLabel>
#include <QScopeGuard>
#include <algorithm>
#include <utility>

namespace L = ProcessFormLayout;
namespace N = SkinPictureName;

namespace {

QRect row(const QRect &column, int index)
{
    // Row 0 sits at FirstRowTop and each later row is RowPitch lower. For example, index 3 is
    // moved down by FirstRowTop + 3*RowPitch.
    return column.translated(0, L::FirstRowTop + index * L::RowPitch);
}

} // namespace

TProcessForm::TProcessForm(QWidget *parent)
    : QWidget(parent, Qt::Window), messageTarget_(this)
{
    MaskFloatingPointExceptions();
    setWindowTitle(DisplayProductName);
    setWindowModality(Qt::ApplicationModal);
    setFont(tahomaPoints(8));
    useSkinTextColour(*this);

    skin_ = new TsuiSkinForm(this);
    skin_->setGlyph(skinPicture(QLatin1String(N::ProcessForm)));
    CreateInfoRows();
    CreateProgress();
    CreateButtons();
    // The timer only runs between engineCallStarting and engineCallEnded (or until Stop), so
    // polling happens only while the engine works.
    Timer_Info.setInterval(500);
    connect(&Timer_Info, &QTimer::timeout, this, &TProcessForm::Timer_InfoTimer);
    // Stop is disabled at the start of each engine call, and only this message turns it back on.
    messages_.On(DVDENCODER_MSG_READY, [this](intptr_t, intptr_t) { suiImageButton_StopConvert->setEnabled(true); });
    // The end goes through RunFinishedMessage so that it can wait while a prompt box is open.
    messages_.On(ConversionThread::RunFinishedMessage,
                 [this](intptr_t outcome, intptr_t) { RunFinishedMessage(int(outcome)); });
}

// A run still going is stopped and waited for before the controls it reports to go.
TProcessForm::~TProcessForm()
{
    conversion_.reset();
}

void TProcessForm::CreateInfoRows()
{
    newLabel(this, QStringLiteral("Current Clip :"), row(L::LeftCaption, 0));
    // A source path can be of any length: shown elided in the middle, whole in the tooltip.
    Label_TitleName = new ElidedLabel(this, Qt::ElideMiddle);
    Label_TitleName->setObjectName(QStringLiteral("Label_TitleName"));
    Label_TitleName->setGeometry(row(L::WideValue, 0));
    Label_TitleName->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    newLabel(this, QStringLiteral("Destination Name :"), row(L::LeftCaption, 1));
    Label_DesName = newLabel(this, {}, row(L::WideValue, 1));
    newLabel(this, QStringLiteral("Start Time :"), row(L::LeftCaption, 2));
    Label_StartTime = newLabel(this, QStringLiteral("00:00:00"), row(L::LeftValue, 2));
    newLabel(this, QStringLiteral("Stop Time :"), row(L::RightCaption, 2));
    Label_StopTime = newLabel(this, QStringLiteral("00:00:00"), row(L::RightValue, 2));
    newLabel(this, QStringLiteral("Duration :"), row(L::LeftCaption, 3));
    Label_Length = newLabel(this, QStringLiteral("00:00:00"), row(L::LeftValue, 3));
    newLabel(this, QStringLiteral("Current Time :"), row(L::RightCaption, 3));
    Label_CurrentTime = newLabel(this, QStringLiteral("00:00:00"), row(L::RightValue, 3));
    newLabel(this, QStringLiteral("FPS :"), row(L::LeftCaption, 4));
    Label_FPS = newLabel(this, QStringLiteral("0"), row(L::LeftValue, 4));
    newLabel(this, QStringLiteral("Current Frame :"), row(L::RightCaption, 4));
    Label_CurrentFrame = newLabel(this, QStringLiteral("0"), row(L::RightValue, 4));
}

void TProcessForm::CreateProgress()
{
    Panel_Progress = new QWidget(this);
    // The panel starts with zero width. Progress is shown by widening it up to ProgressTravel.
    Panel_Progress->setGeometry(QRect(L::Panel_Progress.topLeft(), QSize(0, L::Panel_Progress.height())));
    Image_Progress = new PictureBox(skinPicture(QLatin1String(N::Progress)), Panel_Progress);
    Image_Progress->setStretch(true);
    // The picture is always laid out at the full track width inside the panel. Widening the panel
    // uncovers more of it rather than stretching it.
    Image_Progress->setGeometry(0, 0, L::Panel_Progress.width(), L::Panel_Progress.height());
    Label_Percent = newLabel(this, QStringLiteral("0"), L::Label_Percent, Qt::AlignRight);
    newLabel(this, QStringLiteral("%"), L::PercentSign);
    Label_CopyFile = newLabel(this, {}, L::Label_CopyFile);
}

void TProcessForm::CreateButtons()
{
    suiImageButton_StopConvert = newImageButton(this, N::StopConvert, L::StopConvert);
    suiImageButton_Copy = newImageButton(this, N::Copy, L::Copy);
    suiImageButton_Copy->setToolTip(QStringLiteral("Upload to PSP"));
    suiImageButton_Copy->setEnabled(false);
    suiImageButton_Close = newImageButton(this, N::ProcessClose, L::Close);
    connect(suiImageButton_StopConvert, &TsuiImageButton::clicked, this, &TProcessForm::suiImageButton_StopConvertClick);
    connect(suiImageButton_Copy, &TsuiImageButton::clicked, this, &TProcessForm::suiImageButton_CopyClick);
    connect(suiImageButton_Close, &TsuiImageButton::clicked, this, &TProcessForm::suiImageButton_CloseClick);
}

bool TProcessForm::event(QEvent *event)
{
    // Messages the dispatcher handles are consumed here; every other event goes to the normal
    // handling.
    if (messages_.Dispatch(event))
        return true;
    return QWidget::event(event);
}

void TProcessForm::setVisible(bool visible)
{
    // The window is centred only when it goes from hidden to shown. Calling show on a window
    // already shown leaves it where it is.
    if (visible && !isVisible())
        WindowSystem::centre(*this);
    QWidget::setVisible(visible);
}

void TProcessForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A window restored from the taskbar is shown by the window system: it keeps what it shows.
    if (!event->spontaneous())
        FormShow();
}

void TProcessForm::keyPressEvent(QKeyEvent *event)
{
    // Escape closes the window once there is nothing left to wait for, like its Close button.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (!runInProgress_ && !uploading_)
            close();
        // Escape is consumed even when a run or upload keeps the window open, so it never reaches
        // the base handler.
        return;
    }
    QWidget::keyPressEvent(event);
}

void TProcessForm::FormShow()
{
    clipStart_ = 0;
    // With progressTotal_ at 0, the Progress(0) below shows an empty bar and "0".
    progressTotal_ = 0;
    const QString zeroTime = QStringLiteral("00:00:00");
    for (QLabel *time : {Label_StartTime, Label_StopTime, Label_Length, Label_CurrentTime})
        time->setText(zeroTime);
    for (QLabel *text : {Label_TitleName, Label_DesName, Label_CopyFile})
        text->clear();
    Label_FPS->setText(QStringLiteral("0"));
    Label_CurrentFrame->setText(QStringLiteral("0"));
    // Copy stays disabled until a later run ends with AllDone.
    suiImageButton_Copy->setEnabled(false);
    Progress(0);
}

void TProcessForm::SetUploadSources(const ClipList *clips, const Volumes *volumes)
{
    uploadClips_ = clips;
    uploadVolumes_ = volumes;
}

void TProcessForm::ShowRun(ConversionJob job)
{
    // Any earlier ConversionThread is stopped and joined before the new run replaces it.
    conversion_.reset();
    runWarnings_.clear();
    // This is set before show(), so a close is refused from the very first moment the window is
    // up.
    runInProgress_ = true;
    // show() triggers FormShow, which clears the labels. The thread only starts after this, and
    // its reports are queued to this thread anyway.
    show();
    ConversionThread::Display display;
    display.clipStarting = [this](const ClipJob &clip, const ClipPlan &plan) { ShowClip(clip, plan); };
    display.engineCallStarting = [this] {
        suiImageButton_StopConvert->setEnabled(false);
        Timer_Info.start();
    };
    display.engineCallEnded = [this] { Timer_Info.stop(); };
    // The first letter is raised and a full stop added: "disk full" becomes "Disk full.". All
    // warnings are shown together after the outcome.
    display.clipWarning = [this](const QString &text) { runWarnings_.append(text.left(1).toUpper() + text.mid(1) + u'.'); };
    // Handle() is this window's target, so the end message reaches messages_ and
    // RunFinishedMessage.
    conversion_ = std::make_unique<ConversionThread>(std::move(job), this, Handle(), std::move(display));

    // Modal: the main window takes no input meanwhile (the window is application-modal), and the
    // caller goes on once the window has closed.
    if (isVisible()) {
        QEventLoop modal;
        connect(this, &TProcessForm::Closed, &modal, &QEventLoop::quit);
        modal.exec();
    }
}

void TProcessForm::ShowClip(const ClipJob &clip, const ClipPlan &plan)
{
    // clipStart_ is added to the polled seconds for the current time, and progressTotal_ is the
    // divisor for the bar.
    clipStart_ = plan.clipStart;
    progressTotal_ = plan.progressTotal;
    Label_StartTime->setText(SecondsToText(clip.startTime));
    Label_StopTime->setText(SecondsToText(clip.endTime));
    Label_Length->setText(SecondsToText(plan.convertedLength));
    Label_CurrentTime->setText(QStringLiteral("00:00:00"));
    Label_TitleName->setText(readablePath(clip.sourcePath));
    Label_DesName->setText(clip.outputName);
    Label_FPS->setText(QStringLiteral("0"));
    Label_CurrentFrame->setText(QStringLiteral("0"));
    Progress(0);
    Label_CopyFile->clear();
}

void TProcessForm::Timer_InfoTimer()
{
    if (!conversion_)
        return;
    // An empty poll leaves every label as it is.
    const auto progress = conversion_->Run().Poll();
    if (!progress)
        return;
    // For example, clipStart_ 600 and secondsDone 75 show 675 seconds.
    Label_CurrentTime->setText(SecondsToText(progress->secondsDone + clipStart_));
    // A zero fps or zero frame is taken as the engine still seeking. repaint() makes that text
    // show at once.
    if (progress->fps != 0 && progress->frame != 0) {
        Label_FPS->setText(QString::number(progress->fps));
        Label_CurrentFrame->setText(QString::number(progress->frame));
    } else {
        Label_FPS->setText(QStringLiteral("Seeking..."));
        Label_CurrentFrame->setText(QStringLiteral("Seeking..."));
        repaint();
    }
    Progress(progress->secondsDone);
}

void TProcessForm::SetBar(qint64 width)
{
    // The width is clamped to 0..ProgressTravel, so seconds past the total or a percent over 100
    // never overrun the track.
    Panel_Progress->resize(int(std::clamp<qint64>(width, 0, L::ProgressTravel)), Panel_Progress->height());
}

void TProcessForm::Progress(qint64 secondsDone)
{
    // A total under 1 would divide by zero; the bar is shown empty instead.
    if (progressTotal_ < 1) {
        SetBar(0);
        Label_Percent->setText(QStringLiteral("0"));
        return;
    }
    // Integer division is used. For example, with a total of 200 and 50 seconds done, the bar
    // covers a quarter of ProgressTravel and the label reads 25.
    SetBar(secondsDone * L::ProgressTravel / progressTotal_);
    Label_Percent->setText(QString::number(secondsDone * 100 / progressTotal_));
}

void TProcessForm::Percent(qint64 percent)
{
    // Zero and negative percents show an empty bar.
    if (percent < 1) {
        SetBar(0);
        Label_Percent->setText(QStringLiteral("0"));
        return;
    }
    // For example, 40 gives a width of 40*ProgressTravel/100.
    SetBar(percent * L::ProgressTravel / 100);
    Label_Percent->setText(QString::number(percent));
}

template <typename Ask> auto TProcessForm::AskUser(Ask ask)
{
    // While asking_ is set, RunFinishedMessage only stores the outcome. After the answer, the
    // stored outcome is handed on through the event queue, so it is handled after the caller has
    // acted on the answer. The exchange makes sure it is handled once.
    asking_ = true;
    const auto answer = ask(Prompts::Current());
    asking_ = false;
    if (deferredOutcome_)
        QMetaObject::invokeMethod(this, [this] {
            if (const auto outcome = std::exchange(deferredOutcome_, std::nullopt))
                RunFinished(*outcome);
        }, Qt::QueuedConnection);
    return answer;
}

void TProcessForm::suiImageButton_StopConvertClick()
{
    // Stop is only accepted while an engine call is going (the timer is active) and the engine is
    // loaded.
    if (!Timer_Info.isActive() || !conversion_ || !conversion_->Run().EngineLoaded())
        return;
    if (!AskUser([](Prompts &prompts) { return prompts.Confirm(QStringLiteral("Do you want to stop process?")); }))
        return;
    // The run may have ended while the question was open; a stop then changes nothing.
    conversion_->Run().RequestStop();
    // Stopping the timer ends the polling. The run's end still arrives as the finish message.
    Timer_Info.stop();
}

void TProcessForm::RunFinishedMessage(int outcome)
{
    if (asking_)
        deferredOutcome_ = outcome;
    else
        RunFinished(outcome);
}

void TProcessForm::RunFinished(int outcome)
{
    // This is cleared first so the window may close, including the close for EngineMissing below.
    // Join() returns promptly because the thread has nothing left after posting the message.
    runInProgress_ = false;
    if (conversion_)
        conversion_->Join();
    Prompts &prompts = Prompts::Current();
    switch (outcome) {
    case RunOutcome::AllDone:
        suiImageButton_Copy->setEnabled(true);
        // This fills the bar and sets the label to 100.
        Percent(100);
        prompts.Information(QStringLiteral("Process finish!\nYou can upload file to your PSP."));
        break;
    case RunOutcome::Stopped:
        prompts.Information(QStringLiteral("Stop process by user!"));
        break;
    case RunOutcome::Failed: {
        const QString reason = conversion_ ? conversion_->Run().FailureReason() : QString();
        // The run's reason is added on a new line only when it is not empty.
        prompts.Error(QStringLiteral("Conversion wrong, please check parameter and try again!")
                      + (reason.isEmpty() ? QString() : u'\n' + reason));
        break;
    }
    case RunOutcome::EngineMissing:
        prompts.Error(QStringLiteral("Can not initial conversion function!\nRe-install software may fix this problem!"));
        close();
        break;
    default:
        break;
    }
    if (!runWarnings_.isEmpty())
        prompts.Warning(std::exchange(runWarnings_, {}).join(u'\n'));
}

void TProcessForm::suiImageButton_CloseClick()
{
    if (runInProgress_) {
        // The notice goes through AskUser, so a run that ends while the box is open is reported
        // after it is dismissed.
        AskUser([](Prompts &prompts) {
            prompts.Information(QStringLiteral("Please stop conversion process first!"));
            return true;
        });
        return;
    }
    close();
}

bool TProcessForm::FormCloseQuery()
{
    if (runInProgress_)
        return false;
    if (uploading_) {
        // The close is remembered and carried out by the upload's scope guard once the upload
        // ends.
        closeAfterUpload_ = true;
        return false;
    }
    return true;
}

void TProcessForm::closeEvent(QCloseEvent *event)
{
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
    // Closed is emitted only for an accepted close. This ends ShowRun's modal loop.
    emit Closed();
}

void TProcessForm::suiImageButton_CopyClick()
{
    // uploading_ stops a second upload from starting while one is going. UploadToPsp also disables
    // the buttons.
    if (!uploadClips_ || !uploadVolumes_ || uploading_)
        return;
    // The list may have been cleared since the run (a disc taken out while the window was shown).
    const QStringList outputNames = TickedOutputNames(*uploadClips_);
    if (outputNames.isEmpty()) {
        Prompts::Current().Information(QStringLiteral("Nothing was uploaded: the clip list holds no ticked clips any more."));
        return;
    }
    uploading_ = true;
    // The guard also runs when UploadToPsp throws, so uploading_ is cleared and a held-back close
    // still happens after a failed copy.
    const auto uploadEnded = qScopeGuard([this] {
        uploading_ = false;
        if (std::exchange(closeAfterUpload_, false))
            close();
    });
    UploadWindow window;
    window.copyFile = Label_CopyFile;
    window.percent = [this](qint64 percent) { Percent(percent); };
    window.buttons = [this](bool enabled) {
        for (TsuiImageButton *button : {suiImageButton_Copy, suiImageButton_Close, suiImageButton_StopConvert})
            button->setEnabled(enabled);
    };
    UploadToPsp(outputNames, *uploadVolumes_, window);
}
