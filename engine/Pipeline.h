// What the three stages of one conversion share: the settings, the stop rules they ask, the queues
// between them, the first failure, and the facts of the source the reading learns before any stage
// starts.
#pragma once

#include "ColourHandling.h"
#include "ConversionSettings.h"
#include "FrameQueue.h"
#include "Orientation.h"
#include "RunState.h"
#include "StopRules.h"

#include <atomic>
#include <mutex>
#include <string>

// The stages a failure is reported with, each followed by the file it concerns.
namespace StageName {
constexpr const char *Reading = "reading";
constexpr const char *FilteringPicture = "filtering the picture of";
constexpr const char *FilteringSound = "filtering the sound of";
constexpr const char *Encoding = "encoding";
}

// Copied from the source before reading starts (reading may update its streams) and read-only while
// the stages run.
struct SourceFacts {
    bool sound = false; // a sound track is converted; without one the output's is silent
    AVRational videoTimeBase{1, 1};
    int64_t frameDuration = 1; // as the frame rate says, in the video time base
    bool interlaced = false;
    Orientation orientation;
    StreamColour colour;
    double probedSeconds = 0; // the file's length as the probe sees it
};

struct Pipeline {
    // What a stage returns when another one failed first.
    static constexpr int Aborted = AVERROR(ECANCELED);

    Pipeline(const ConversionSettings &s, RunState &run) : settings(s), state(run), stop(run.stopFlag()) {}

    // Notes the first failure of the conversion (later ones follow from it) and returns `error`.
    int fail(const char *stage, const std::string &file, int error);
    // Wakes every stage waiting on a queue; each then returns Aborted.
    void abort();
    // Runs one stage's work; a failure aborts the queues, so no other stage waits for it.
    template <typename Work>
    int runStage(const char *stage, const std::string &file, Work &&work);
    // One line on standard error saying where and why the conversion failed.
    void reportFailure();

    const ConversionSettings &settings;
    RunState &state;
    StopRules stop;

    // Decoded pictures to the filters, filtered pictures and sound to the encoders.
    FrameQueue decodedVideo{4};
    FrameQueue filteredVideo{8};
    FrameQueue filteredAudio{SIZE_MAX};

    SourceFacts source;
    // Written by one stage while another reads them.
    std::atomic<int> joinsClosed{0};        // by the reading: the joins in the file closed up so far
    std::atomic<bool> rangeComplete{false}; // by the picture: every frame of the range is made
    std::atomic<bool> pictureSeen{false};   // by the picture: its filters gave a picture

private:
    struct Failure {
        const char *stage = nullptr;
        const std::string *file = nullptr;
        int error = 0;
    };
    std::mutex failureMutex_;
    Failure failure_;
};

// A stage's result, with an allocation that failed turned into an error code.
template <typename Work>
int caughtStage(Work &&work) noexcept
{
    try {
        return work();
    } catch (...) {
        return AVERROR(ENOMEM);
    }
}

template <typename Work>
int Pipeline::runStage(const char *stage, const std::string &file, Work &&work)
{
    const int ret = caughtStage(work);
    if (ret < 0) {
        fail(stage, file, ret);
        abort();
    }
    return ret;
}
