#include "Conversion.h"

#include "EncoderOptions.h"
#include "FailureReason.h"

#include <filesystem>
#include <thread>

namespace {
bool sameFile(const std::string &a, const std::string &b)
{
    std::error_code ec;
    return std::filesystem::equivalent(a, b, ec) && !ec;
}
}

Conversion::Conversion(const ConversionSettings &settings, RunState &state, MessageTarget *window)
    : s_(settings), window_(window), pipeline_(settings, state)
{
}

int Conversion::run()
{
    if (convert() >= 0)
        return 0;
    pipeline_.reportFailure();
    return -1;
}

int Conversion::convert()
{
    if (setUp() < 0) {
        if (!pipeline_.stop.excusesSetUpFailure())
            return -1;
        encoding_.abandonFile();
        return 0;
    }
    if (window_ && window_->post)
        window_->post(window_, DVDENCODER_MSG_READY, 0, 0);
    int filtered = 0, encoded = 0;
    std::jthread filter, encoder;
    try {
        filter = std::jthread([&] {
            filtered = pipeline_.runStage(StageName::FilteringPicture, s_.sourcePath, [this] { return picture_.run(); });
        });
        encoder = std::jthread([&] {
            encoded = pipeline_.runStage(StageName::Encoding, s_.outputPath, [this] { return encoding_.run(); });
        });
    } catch (...) {
        pipeline_.abort();
        return pipeline_.fail("starting the threads for", s_.sourcePath, AVERROR(EAGAIN));
    }
    int read = caughtStage([this] { return reading_.run(); });
    // A read that a stop broke off still ends in a complete, shorter file.
    if (pipeline_.stop.noteReadingEnded() || read >= 0) {
        read = pipeline_.runStage(StageName::Reading, s_.sourcePath, [this] { return reading_.finish(); });
    } else {
        pipeline_.fail(StageName::Reading, s_.sourcePath, read);
        pipeline_.abort();
    }
    filter.join();
    encoder.join();
    if (read < 0 || filtered < 0 || encoded < 0)
        return -1;
    return end();
}

int Conversion::end()
{
    switch (pipeline_.stop.ending(encoding_.framesEncoded(), pipeline_.pictureSeen)) {
    case StopRules::Ending::LeaveNothing:
        encoding_.abandonFile();
        return 0;
    case StopRules::Ending::NothingInRange:
        return pipeline_.fail("finding a picture in the chosen range of", s_.sourcePath, EngineError::NothingInRange);
    case StopRules::Ending::FinishFile:
        break;
    }
    return encoding_.finishFile();
}

int Conversion::setUp()
{
    if (sameFile(s_.sourcePath, s_.outputPath) || sameFile(s_.sourcePath, s_.outputPath + ".part"))
        return pipeline_.fail("keeping the source apart from the output", s_.outputPath,
                              EngineError::SourceIsOutput);
    if ((s_.format == VideoFormat::H264 ? h264Level(s_) : mpeg4Level(s_)) == 0)
        return pipeline_.fail("fitting the picture size, frame rate and bit rate into a PSP level for",
                              s_.outputPath, EngineError::NoPspLevel);
    int ret = reading_.open();
    if (ret < 0)
        return ret;
    if (subtitles_.open(s_, reading_.input(), SubtitlePlacement{pictureArea(s_), s_.height}))
        picture_.burn(subtitles_);
    if ((ret = reading_.prepare()) < 0)
        return ret;
    return encoding_.open();
}
