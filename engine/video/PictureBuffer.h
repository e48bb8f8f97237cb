// Where FFmpeg writes the pictures the engine hands out or looks at. Its SIMD code writes whole
// blocks, past a row's last pixel and past the last row, so it writes only into pictures of its own
// making (av_frame_get_buffer: aligned, padded); the rows are then copied out to the exact layout
// the caller keeps.
#pragma once

#include "FfmpegHandles.h"

#include <cstdint>

// `source` scaled to width x height in a single-plane `format` (GRAY8, BGR24), written to `out` as
// rows top-down without padding; false (and `out` untouched) when it cannot be converted. `sws` is
// kept for the next call and reused while the sizes and formats stay the same.
bool packedPicture(const AVFrame *source, int width, int height, AVPixelFormat format, int flags, SwsPtr &sws,
                   uint8_t *out);

// `source` as the engine shows it: width x height BGR24, rows top-down without padding, to `out`.
bool bgrPicture(const AVFrame *source, int width, int height, SwsPtr &sws, uint8_t *out);
