/*
 * Decides whether an H.264 packet holds nothing but a non-reference picture's slices, with access
 * unit delimiters and filler allowed. Both layouts are read: length-prefixed units when the
 * extradata is an avcC record, and start-coded units otherwise. Any other kind of unit, a length
 * running past the packet, or new extradata gives false.
 */
#include "UnreferencedPicture.h"

#include <cstddef>

namespace {
enum class Nal { Unreferenced, Neutral, Other };

Nal classify(const uint8_t *nal, size_t size)
{
    // A set forbidden bit, or an empty unit, counts as Other.
    if (size == 0 || (nal[0] & 0x80))
        return Nal::Other;
    const int type = nal[0] & 0x1f;
    const int refIdc = (nal[0] >> 5) & 3;
    // Type 9 is an access unit delimiter and type 12 is filler data; neither changes decoding.
    if (type == 9 || type == 12)
        return Nal::Neutral;
    // A SEI is read even for a dropped picture; only a bare slice is surely without effect.
    return type == 1 && refIdc == 0 && size > 1 ? Nal::Unreferenced : Nal::Other;
}

bool lengthPrefixed(const uint8_t *data, size_t size, int lengthSize)
{
    bool slice = false;
    for (size_t at = 0; at < size;) {
        if (size - at < static_cast<size_t>(lengthSize))
            return false;
        size_t length = 0;
        for (int i = 0; i < lengthSize; ++i)
            length = length << 8 | data[at + i];
        at += lengthSize;
        // A length past the packet's end rejects the whole packet rather than reading beyond it.
        if (length > size - at)
            return false;
        const Nal kind = classify(data + at, length);
        if (kind == Nal::Other)
            return false;
        slice |= kind == Nal::Unreferenced;
        at += length;
    }
    // A packet of only delimiters or filler has no slice and gives false.
    return slice;
}

// Start codes cannot occur inside a NAL unit (emulation prevention), so each one begins a unit.
bool startCoded(const uint8_t *data, size_t size)
{
    // The packet must open with a 3-byte or 4-byte start code.
    if (size < 4 || data[0] != 0 || data[1] != 0 || !(data[2] == 1 || (data[2] == 0 && data[3] == 1)))
        return false;
    bool slice = false;
    bool any = false;
    for (size_t at = 0; at + 3 <= size; ++at) {
        if (data[at] != 0 || data[at + 1] != 0 || data[at + 2] != 1)
            continue;
        const size_t begin = at + 3;
        size_t end = begin;
        // A unit ends where 00 00 00 or 00 00 01 begins, so the leading zero of a 4-byte start
        // code is not taken as part of the unit.
        while (end + 3 <= size && !(data[end] == 0 && data[end + 1] == 0 && data[end + 2] <= 1))
            ++end;
        if (end + 3 > size)
            end = size;
        const Nal kind = classify(data + begin, end - begin);
        if (kind == Nal::Other)
            return false;
        slice |= kind == Nal::Unreferenced;
        any = true;
        // The loop's ++at then resumes the scan at `end`, the next start code.
        at = end - 1;
    }
    return any && slice;
}
}

bool unreferencedPicture(const AVCodecParameters *par, const AVPacket *packet)
{
    // New extradata in the packet may change the length size or parameter sets, so such packets
    // are never judged.
    if (!par || par->codec_id != AV_CODEC_ID_H264 || !packet || !packet->data || packet->size <= 0
        || av_packet_get_side_data(packet, AV_PKT_DATA_NEW_EXTRADATA, nullptr))
        return false;
    const size_t size = static_cast<size_t>(packet->size);
    // In an avcC record the low two bits of byte 4 are the length size minus one: 3 means 4-byte
    // lengths.
    if (par->extradata && par->extradata_size >= 7 && par->extradata[0] == 1)
        return lengthPrefixed(packet->data, size, (par->extradata[4] & 3) + 1);
    return startCoded(packet->data, size);
}
