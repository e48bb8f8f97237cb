/*
 * Records whether a stop had come when reading ended, then combines that with the encoded count
 * and pictureSeen to choose the ending.
 */
#include "StopRules.h"

bool StopRules::noteReadingEnded()
{
    stoppedReading_ = requested();
    return stoppedReading_;
}

StopRules::Ending StopRules::ending(int64_t framesEncoded, bool pictureSeen) const
{
    // A stop with no frame encoded outranks an empty range.
    if (framesEncoded == 0 && stoppedReading_)
        return Ending::LeaveNothing;
    if (!pictureSeen && !stoppedReading_)
        return Ending::NothingInRange;
    return Ending::FinishFile;
}
