// A decoded picture turned upright, through a filter chain of its own for that one frame.
#pragma once

#include "Orientation.h"

// Turns the frame upright in place; the sides and the pixel aspect swap when it is transposed.
int orientFrame(AVFrame *frame, const Orientation &o);
