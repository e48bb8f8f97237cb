// What a stop does to a conversion, in one place: X_StopConvert raises the run's stop flag from the
// program's thread, and each stage asks here at its own step rather than reading the flag.
//
//   set-up    a blocked open or read breaks off at once (the input's I/O watch sees the flag); a
//             set-up that fails once a stop came is the stop's doing: nothing is left behind.
//   reading   takes no packet after the stop, and a read the stop broke off is no failure. The
//             decoders are not drained; the sound's filters are, and the picture stage is told the
//             end, so what was read still reaches the file.
//   picture   makes no more pictures (none pulled from the chain, no black), then ends with the
//             reading's end.
//   encoding  leaves out the pictures still waiting for it and drains both encoders; the file is
//             finished, complete and playable, about as long as the progress said.
//   result    0 either way: with that shorter file, or with no file at all when no picture had been
//             encoded. A stop also excuses a range in which no picture was found.
#pragma once

#include <atomic>
#include <cstdint>

class StopRules {
public:
    explicit StopRules(const std::atomic<bool> &flag) : flag_(flag) {}

    // For the input's I/O watch, which breaks a blocked read off when it is raised.
    const std::atomic<bool> *flag() const { return &flag_; }

    // A set-up that failed after a stop ends the conversion with nothing left behind, and well.
    bool excusesSetUpFailure() const { return requested(); }
    // The reading asks before each packet.
    bool endsReading() const { return requested(); }
    // A read that fails once a stop came was broken off by it.
    bool excusesReadFailure() const { return requested(); }
    // Whether a stop had come when the reading ended decides the rest of the conversion; the calling
    // thread notes it there and then, and true when it had.
    bool noteReadingEnded();
    // The decoders' last frames are read out only when the reading was not stopped.
    bool drainsDecoders() const { return !stoppedReading_; }
    // The picture stage asks before each picture it makes.
    bool endsPictures() const { return requested(); }
    // The encoding stage asks for each picture it takes: one that waited past a stop is left out.
    bool dropsWaitingPicture() const { return requested(); }

    enum class Ending { FinishFile, LeaveNothing, NothingInRange };
    // What the conversion does once every stage has ended well.
    Ending ending(int64_t framesEncoded, bool pictureSeen) const;

private:
    bool requested() const { return flag_; }

    const std::atomic<bool> &flag_;
    bool stoppedReading_ = false;
};
