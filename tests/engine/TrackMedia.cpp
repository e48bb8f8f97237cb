/*
 * Builds the ffmpeg tool argument lists for the "tracks", "broadcast" and "programmes" sources.
 * Subtitle inputs are made in memory and handed over inline as base64 data URIs: an ASS script
 * drawing a box, a SubRip cue, and MPEG program streams of hand-built DVD subpicture units. The
 * times and rectangles come from TrackCues and ProgrammeCues, so the tests can check where and
 * when each subtitle shows.
 */
#include "TrackMedia.h"

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

namespace {
// Lets the tool read the bytes as an input without a file on disk.
QString dataUri(const QByteArray &bytes)
{
    return "data:application/octet-stream;base64," + QString::fromLatin1(bytes.toBase64());
}

// PlayResX/Y match the 320 x 240 picture, so AssBox is in picture pixels. Alignment 7 (top left)
// makes \pos the box's top-left corner. The \p1 drawing is a filled rectangle of the box's size,
// and &H0000FFFF, in ASS's BGR order, is yellow.
QByteArray assScript()
{
    const QRect box = TrackCues::AssBox;
    return QString("[Script Info]\nScriptType: v4.00+\nPlayResX: 320\nPlayResY: 240\n\n"
                   "[V4+ Styles]\nFormat: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, "
                   "BackColour, Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, BorderStyle, "
                   "Outline, Shadow, Alignment, MarginL, MarginR, MarginV, Encoding\n"
                   "Style: Sign,DejaVu Sans,20,&H0000FFFF,&H0000FFFF,&H00000000,&H00000000,0,0,0,0,100,100,0,0,1,0,0,"
                   "7,0,0,0,1\n\n"
                   "[Events]\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n"
                   "Dialogue: 0,0:00:01.00,0:00:02.00,Sign,,0,0,0,,{\\pos(%1,%2)\\p1}m 0 0 l %3 0 %3 %4 0 %4{\\p0}\n")
        .arg(box.x())
        .arg(box.y())
        .arg(box.width())
        .arg(box.height())
        .toUtf8();
}

// Big-endian 16 bits; only the low 16 bits of `v` are kept.
void put16(QByteArray &b, int v)
{
    b.append(char(v >> 8));
    b.append(char(v & 0xFF));
}

// A DVD subpicture unit: a rectangle of colour 3, every line one "fill to the end of the line"
// code, both fields reading the same lines; shown from its time for `seconds`.
QByteArray subpicture(const QRect &r, double seconds)
{
    QByteArray lines;
    // Each field holds half the lines, rounded up: a height of 40 gives 20 codes.
    for (int i = 0; i < (r.height() + 1) / 2; ++i)
        put16(lines, 0x0003);
    // The lines start right after the 4-byte header, and `control` is the offset of the first
    // control sequence.
    const int pixels = 4, control = pixels + int(lines.size());
    const int x2 = r.right(), y2 = r.bottom();
    QByteArray show;
    show.append("\x03\x32\x10", 3);          // colours 3..0 from palette entries 3..0
    show.append("\x04\xFF\xF0", 3);          // colours 3, 2, 1 opaque, 0 transparent
    show.append(char(0x05));                 // the rectangle
    // Start and end are packed as two 12-bit values in 3 bytes. For DvdRectangle x = 40 and
    // right() = 159 (QRect's right is x + width - 1), this gives 0x02, 0x80, 0x9F.
    show.append(char(r.x() >> 4));
    show.append(char(((r.x() & 0xF) << 4) | (x2 >> 8)));
    show.append(char(x2 & 0xFF));
    show.append(char(r.y() >> 4));
    show.append(char(((r.y() & 0xF) << 4) | (y2 >> 8)));
    show.append(char(y2 & 0xFF));
    show.append(char(0x06));                 // where the fields' lines are
    // Both field offsets point at the same lines, so each line is shown twice.
    put16(show, pixels);
    put16(show, pixels);
    show.append("\x01\xFF", 2);              // show now; end of commands
    // Offset of the second control sequence: the first one's 2-byte delay and 2-byte next pointer,
    // then its commands.
    const int hide = control + 4 + int(show.size());
    QByteArray unit;
    // The first sequence has delay 0 and points on to the second.
    put16(unit, 0); // size, set below
    put16(unit, control);
    unit += lines;
    put16(unit, 0);
    put16(unit, hide);
    unit += show;
    // The delay is in units of 1024/90000 s and is truncated: 1 s gives 87.
    put16(unit, int(seconds * 90000 / 1024));
    // The last sequence points to itself, which ends the chain.
    put16(unit, hide);
    unit.append("\x02\xFF", 2); // hide; end of commands
    // The total size is known only now, so it is patched into the first two bytes.
    unit[0] = char(unit.size() >> 8);
    unit[1] = char(unit.size() & 0xFF);
    return unit;
}

// An MPEG program stream holding subpicture units, each at its time in seconds.
QByteArray programStream(const std::vector<std::pair<QByteArray, double>> &units)
{
    QByteArray ps;
    for (const auto &[unit, seconds] : units) {
        // 90 kHz clock: 1 s gives 90000.
        const qint64 pts = qint64(seconds * 90000);
        ps.append("\x00\x00\x01\xBA\x44\x00\x04\x00\x04\x01\x01\x89\xC3\xF8", 14); // pack header, clock 0
        QByteArray pes("\x81\x80\x05", 3);                                            // a PTS follows
        // The 33-bit PTS is split 3/15/15, with a marker bit set after each part, and the leading
        // 0x2 marks "PTS only".
        pes.append(char(0x21 | ((pts >> 29) & 0x0E)));
        pes.append(char((pts >> 22) & 0xFF));
        pes.append(char(0x01 | ((pts >> 14) & 0xFE)));
        pes.append(char((pts >> 7) & 0xFF));
        pes.append(char(0x01 | ((pts << 1) & 0xFE)));
        pes.append(char(0x20)); // the first subpicture stream
        pes += unit;
        ps.append("\x00\x00\x01\xBD", 4); // private stream 1
        // The PES length counts everything after this field.
        put16(ps, int(pes.size()));
        ps += pes;
    }
    ps.append("\x00\x00\x01\xB9", 4);
    return ps;
}
}

QStringList tracksRecipe()
{
    using namespace TrackCues;
    // Cue times match TrackCues Start and End.
    const QByteArray srt = "1\n00:00:01,000 --> 00:00:02,000\nBonjour\n\n";
    // The unit is placed at 0 and lasts End - Start; -itsoffset below moves it to Start.
    const QByteArray dvd = programStream({{subpicture(DvdRectangle, End - Start), 0}});
    return {"-f", "lavfi", "-i", "color=c=0x303030:s=320x240:r=25:d=8",
            "-f", "lavfi", "-i", "sine=frequency=440:sample_rate=48000:duration=8,volume=0.05",
            "-f", "lavfi", "-i", "sine=frequency=1000:sample_rate=48000:duration=8",
            "-f", "ass", "-i", dataUri(assScript()),
            "-f", "srt", "-i", dataUri(srt),
            // The tool moves each input's first timestamp to 0.
            "-itsoffset", QString::number(Start), "-f", "mpeg", "-i", dataUri(dvd),
            "-map", "0:v", "-map", "1:a", "-map", "2:a", "-map", "3:s", "-map", "4:s", "-map", "5:s",
            "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "flac", "-ac:a:0", "2", "-c:s:0", "ass",
            "-c:s:1", "srt", "-c:s:2", "copy",
            "-metadata:s:a:0", "language=eng", "-metadata:s:a:1", "language=jpn", "-metadata:s:a:1",
            "title=Japanese", "-disposition:a:0", "0", "-disposition:a:1", "default",
            "-metadata:s:s:0", "language=eng", "-metadata:s:s:0", "title=Signs", "-metadata:s:s:1", "language=fre",
            "-metadata:s:s:2", "language=eng", "-disposition:s:0", "0", "-disposition:s:1", "forced",
            "-disposition:s:2", "0"};
}

QStringList broadcastRecipe()
{
    using namespace TrackCues;
    // The second unit sits at LateStart - Start; the offset of Start brings it to 13 s.
    const QByteArray lines = programStream(
        {{subpicture(DvdRectangle, End - Start), 0}, {subpicture(DvdRectangle, End - Start), LateStart - Start}});
    // -g 500 at 25 fps is 20 s, longer than the 17 s picture, so only the first frame is a
    // keyframe. The DVD subpictures are re-encoded as DVB subtitles.
    return {"-f", "lavfi", "-i", "color=c=0x303030:s=320x240:r=25:d=17",
            "-itsoffset", QString::number(Start), "-f", "mpeg", "-i", dataUri(lines),
            "-map", "0:v", "-map", "1:s", "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-g", "500",
            "-c:s", "dvbsub", "-f", "mpegts"};
}

QStringList programmesRecipe()
{
    // The -program st= values are output stream indices in -map order, so program 1 gets the dark
    // picture with the 440 Hz sound, and program 2 the light one with the 1 kHz sound.
    const QString seconds = QString::number(ProgrammeCues::Seconds);
    return {"-f", "lavfi", "-i", "color=c=0x303030:s=320x240:r=25:d=" + seconds,
            "-f", "lavfi", "-i", "sine=frequency=440:sample_rate=48000:duration=" + seconds + ",volume=0.05",
            "-f", "lavfi", "-i", "color=c=0xc0c0c0:s=320x240:r=25:d=" + seconds,
            "-f", "lavfi", "-i", "sine=frequency=1000:sample_rate=48000:duration=" + seconds,
            "-map", "0:v", "-map", "1:a", "-map", "2:v", "-map", "3:a",
            "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "mp2",
            "-metadata:s:a:0", "language=ger", "-metadata:s:a:1", "language=eng",
            "-program", "program_num=1:title=Eins:st=0:st=1", "-program", "program_num=2:title=Zwei:st=2:st=3",
            "-f", "mpegts"};
}
