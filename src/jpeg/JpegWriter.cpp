/*
 * Encodes BGR rows to JPEG in memory with libjpeg and writes them through PartFile. compress()
 * swaps libjpeg's error exit for a longjmp back to its own setjmp, so an encoding error returns
 * false instead of ending the program. encodeJpeg copies libjpeg's buffer into a vector and frees
 * it, and writeJpeg writes those bytes.
 */
#include "JpegWriter.h"

#include "files/PartFile.h"

#include <cstdlib>
#include <csetjmp>
#include <jpeglib.h>

namespace {
struct ErrorJump {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

[[noreturn]] void onJpegError(j_common_ptr info)
{
    // info->err points at manager, ErrorJump's first member, so the cast reaches the jump buffer.
    std::longjmp(reinterpret_cast<ErrorJump *>(info->err)->jump, 1);
}

// libjpeg's output buffer; it lives outside compress(), whose frame a longjmp leaves.
struct Output {
    unsigned char *data = nullptr;
    unsigned long size = 0;
};

// Only plain data lives in this frame: libjpeg reports errors with longjmp.
bool compress(Output &output, const uint8_t *bgr, int width, int height, size_t stride)
{
    jpeg_compress_struct info{};
    ErrorJump error{};
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = onJpegError;
    // A second return here comes from onJpegError; the struct is destroyed before returning false.
    if (setjmp(error.jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &output.data, &output.size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_EXT_BGR;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    info.dct_method = JDCT_FLOAT;
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<uint8_t *>(bgr + static_cast<size_t>(info.next_scanline) * stride);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}
}

std::vector<uint8_t> encodeJpeg(const uint8_t *bgr, int width, int height, size_t stride)
{
    // Rows must hold width*3 bytes, so width 100 needs a stride of at least 300.
    if (!bgr || width <= 0 || height <= 0 || stride < static_cast<size_t>(width) * 3)
        return {};
    Output output;
    const bool ok = compress(output, bgr, width, height, stride);
    std::vector<uint8_t> bytes;
    if (ok && output.data)
        bytes.assign(output.data, output.data + output.size);
    // Freed on failure too, since free of null does nothing.
    std::free(output.data);
    return bytes;
}

bool writeJpeg(const std::string &path, const uint8_t *bgr, int width, int height)
{
    const std::vector<uint8_t> bytes = encodeJpeg(bgr, width, height, static_cast<size_t>(width) * 3);
    if (bytes.empty())
        return false;
    PartFile file(path);
    return file.error() == 0 && writeFully(file.descriptor(), bytes.data(), bytes.size()) == 0 && file.commit() == 0;
}
