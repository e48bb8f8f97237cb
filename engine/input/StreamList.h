// The sound and subtitle choices a video offers: its sound streams, its subtitle streams and the
// subtitle files beside it, in the order whose positions are the ids the program hands back.
#pragma once

#include "FfmpegHandles.h"

#include <string>
#include <vector>

struct StreamEntry {
    enum class Kind { Sound, Subtitle, File };
    Kind kind = Kind::Sound;
    std::string language, codec, title;
    int channels = 0;
    bool flaggedDefault = false, forced = false, bitmap = false;
    int streamIndex = -1; // Sound and Subtitle: the stream in the file
    int programme = 0;    // from 1 in a file of several programmes; 0 in any other, and for a File
    std::string path;     // File: the subtitle file, absolute
};

// The entries of the opened video `source` whose file is `sourcePath`.
std::vector<StreamEntry> streamEntries(const AVFormatContext *source, const std::string &sourcePath);

// One line per entry: kind, language, codec, channels, flags, title (a file's path) and programme,
// tab-separated.
std::string streamListText(const std::vector<StreamEntry> &entries);

// The text of the video at `path`; a negative AVERROR when it cannot be read.
int listStreams(const char *path, std::string &text);
