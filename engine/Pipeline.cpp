/*
 * Keeps the first real failure of a conversion, ignoring Aborted, and prints it, or a generic line
 * when none was noted.
 */
#include "Pipeline.h"

#include "EngineLog.h"

int Pipeline::fail(const char *stage, const std::string &file, int error)
{
    std::lock_guard lock(failureMutex_);
    if (!failure_.stage && error != Aborted)
        failure_ = Failure{stage, &file, error};
    return error;
}

void Pipeline::abort()
{
    decodedVideo.abort();
    filteredVideo.abort();
    filteredAudio.abort();
}

void Pipeline::reportFailure()
{
    std::lock_guard lock(failureMutex_);
    if (failure_.stage)
        logFailure("conversion", failure_.stage, *failure_.file, failure_.error);
    else
        logFailure("conversion", "converting", settings.sourcePath, AVERROR_UNKNOWN);
}
