/*
 * Makes the engine tests' source media on demand, then measures what the ffmpeg tools read back
 * from files. mediaPath finds a kind in a table of recipes. madeMedium takes a lock file beside
 * the medium, so processes sharing the folder make each medium once. make either runs ffmpeg into
 * a part- file or joins other media's bytes, then renames the result into place; recipes that name
 * other media make those first by the same path. The measuring helpers run ffmpeg or ffprobe and
 * turn their output into JSON, pixel rows, event times or a level in dB.
 */
#include "BuildOutputs.h"
#include "TestMedia.h"

#include "TrackMedia.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLockFile>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <stdexcept>

namespace {
// How a medium is made: by the ffmpeg tool ("@kind" in its arguments stands for that medium's
// path), or as the bytes of other media one after another, the way `cat` joins recordings.
struct Recipe {
    // The tool's arguments without the output path, which make appends. make uses these only when
    // joined is empty.
    QStringList tool;
    // Kinds whose files are written one after another; when this list is not empty, tool is
    // ignored.
    QStringList joined;
};

QStringList lavfi(const QString &graph)
{
    return {"-f", "lavfi", "-i", graph};
}

// A black picture, 25 frames a second, white for `white` seconds from every whole second on.
QStringList flashes(int seconds, double white = 0.04)
{
    // The backslashes keep the expression's commas from splitting the filter graph. With the
    // default 0.04, white lasts one frame of 25 at the start of each second.
    return lavfi(QString("color=c=black:s=160x120:r=25:d=%1,drawbox=t=fill:c=white:enable=lt(mod(t\\,1)\\,%2)")
                     .arg(seconds)
                     .arg(white));
}

// A 1 kHz beep of 40 ms at every whole second, in every channel of the layout.
QStringList beeps(int seconds, int sampleRate, const QString &layout, int channels)
{
    // The sine sounds only while the second's fraction is under 0.04, which gives 40 ms in every
    // second.
    const QString beep = "if(lt(mod(t\\,1)\\,0.04)\\,sin(2*PI*1000*t)\\,0)";
    QStringList each;
    for (int i = 0; i < channels; ++i)
        each << beep;
    // One expression for each channel, joined by '|': for stereo, two copies of the beep separated
    // by '|'.
    return lavfi(QString("aevalsrc=exprs=%1:s=%2:c=%3:d=%4").arg(each.join('|')).arg(sampleRate).arg(layout).arg(seconds));
}

QStringList h264Fast()
{
    return {"-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p"};
}

// Two seconds of full-height colour bars, BT.601 as the filter makes them, passed through `filters`.
QStringList bars(const char *size, const QString &filters)
{
    return lavfi(QString("pal75bars=s=%1:r=25:d=2").arg(QLatin1String(size))) + QStringList{"-vf", filters};
}

// The bars placed into HDR the way BT.2408 places SDR: their white at 203 cd/m², in BT.2020, as
// HEVC Main 10 with the tags of the transfer `transfer` and the x265 parameters `x265`. The
// picture's colours are sensitive to the coding there: a low CRF keeps them.
QStringList hdrBars(const char *transfer, const QString &x265)
{
    // The x265 text is appended straight after log-level=error, so it must be empty or begin with
    // ':', as the barspqmeta parameters do.
    return bars("640x360", QString("zscale=min=170m:rin=limited:tin=709:pin=709:t=linear:npl=203:p=2020,"
                                   "format=gbrpf32le,zscale=t=%1:npl=203:m=2020_ncl:r=limited,format=yuv420p10le")
                               .arg(QLatin1String(transfer)))
        + QStringList{"-c:v", "libx265", "-preset", "ultrafast", "-crf", "12", "-x265-params", "log-level=error" + x265,
                      "-color_primaries", "bt2020", "-color_trc", transfer, "-colorspace", "bt2020nc"};
}

// An upright picture, red above blue, stored turned so that the display matrix of `degrees` shows
// it upright again (the rotate tag counts counterclockwise); the flag is written by a copy.
QStringList storedTurned(const char *turn)
{
    // The two 180x160 colours stack into a 180x320 picture before the turn; transpose then stores
    // it as 320x180.
    return lavfi(QString("color=red:s=180x160:r=25:d=4[t];color=blue:s=180x160:r=25:d=4[b];[t][b]vstack,%1")
                     .arg(QLatin1String(turn)))
        + QStringList{"-vf", "format=yuv420p"} + h264Fast();
}

QStringList flagged(const char *stored, const char *degrees)
{
    // make replaces the "@" argument with the stored medium's path, making that medium first. The
    // stream copy only adds the rotate tag.
    return {"-i", QString("@") + stored, "-metadata:s:v:0", QString("rotate=") + degrees, "-c", "copy"};
}

const std::map<QString, Recipe> &recipes()
{
    // Built once, keyed by file name. The part before the first dot is the kind that mediaPath
    // looks up, so "mkv" finds mkv.bt709.mkv, and "switch" finds switch.ts but not
    // switchstereo.ts.
    static const std::map<QString, Recipe> r{
        {"dvd.vob",
         {{"-f", "lavfi", "-i", "testsrc2=size=720x480:rate=30000/1001:duration=4", "-f", "lavfi", "-i",
           "sine=frequency=440:sample_rate=48000:duration=4", "-vf", "setdar=16/9", "-c:v", "mpeg2video",
           "-flags", "+ilme+ildct", "-top", "1", "-b:v", "3M", "-c:a", "ac3", "-b:a", "192k", "-f", "vob"}, {}}},
        {"avi.avi",
         {{"-f", "lavfi", "-i", "testsrc2=size=640x480:rate=25:duration=4", "-f", "lavfi", "-i",
           "sine=frequency=440:sample_rate=44100:duration=4", "-c:v", "mpeg4", "-q:v", "4", "-c:a", "libmp3lame",
           "-b:a", "128k"}, {}}},
        {"mkv.bt709.mkv",
         {{"-f", "lavfi", "-i", "testsrc2=size=1280x720:rate=25:duration=4", "-f", "lavfi", "-i",
           "aevalsrc=sin(440*2*PI*t)|sin(550*2*PI*t)|sin(660*2*PI*t)|0.2*sin(50*2*PI*t)|sin(770*2*PI*t)|"
           "sin(880*2*PI*t):s=48000:c=5.1:d=4",
           "-vf", "scale=out_color_matrix=bt709:out_range=tv", "-c:v", "libx264", "-profile:v", "high", "-preset",
           "ultrafast", "-pix_fmt", "yuv420p", "-colorspace", "bt709", "-color_primaries", "bt709", "-color_trc",
           "bt709", "-c:a", "aac"}, {}}},
        {"webm.webm",
         {{"-f", "lavfi", "-i", "testsrc2=size=320x240:rate=30:duration=4", "-f", "lavfi", "-i",
           "sine=frequency=440:sample_rate=48000:duration=4", "-c:v", "libvpx-vp9", "-deadline", "realtime",
           "-cpu-used", "8", "-b:v", "300k", "-c:a", "libopus"}, {}}},
        {"silent.mp4",
         {{"-filter_complex",
           "color=c=black:s=320x240:r=25:d=1,format=yuv420p[a];testsrc2=s=320x240:r=25:d=3,format=yuv420p[b];"
           "[a][b]concat=n=2:v=1:a=0",
           "-c:v", "libx264", "-preset", "ultrafast"}, {}}},
        {"phone.mp4",
         {{"-f", "lavfi", "-i", "testsrc2=size=360x640:rate=30:duration=4", "-f", "lavfi", "-i",
           "sine=frequency=440:sample_rate=44100:duration=4", "-vf", "select='not(eq(mod(n\\,4)\\,1))'",
           "-fps_mode", "vfr", "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "aac",
           "-ac", "1", "-output_ts_offset", "10"}, {}}},
        {"odd.avi",
         {{"-f", "lavfi", "-i", "testsrc2=size=327x245:rate=25:duration=4", "-f", "lavfi", "-i",
           "sine=frequency=440:sample_rate=22050:duration=4", "-c:v", "mjpeg", "-pix_fmt", "yuvj422p", "-c:a",
           "pcm_s16le"}, {}}},
        {"oddplanar.mkv",
         {{"-f", "lavfi", "-i", "testsrc=size=327x245:rate=25:duration=4,format=yuv420p", "-c:v", "ffv1"}, {}}},
        {"twoaudio.mkv",
         {{"-f", "lavfi", "-i", "testsrc2=size=320x240:rate=25:duration=4", "-f", "lavfi", "-i",
           "anullsrc=sample_rate=48000:channel_layout=stereo", "-f", "lavfi", "-i",
           "sine=frequency=440:sample_rate=48000:duration=4", "-map", "0:v", "-map", "1:a", "-map", "2:a", "-t", "4",
           "-c:v", "libx264", "-preset", "ultrafast", "-c:a", "aac"}, {}}},
        {"gop.mp4",
         {{"-f", "lavfi", "-i", "testsrc2=size=320x240:rate=25:duration=12", "-c:v", "libx264", "-preset",
           "veryfast", "-bf", "3", "-b_strategy", "0", "-g", "125", "-sc_threshold", "0", "-pix_fmt", "yuv420p"}, {}}},
        {"gopts.ts",
         {{"-f", "lavfi", "-i", "testsrc2=size=320x240:rate=25:duration=12", "-c:v", "libx264", "-preset",
           "veryfast", "-bf", "3", "-b_strategy", "0", "-g", "125", "-sc_threshold", "0", "-pix_fmt", "yuv420p"}, {}}},
        {"long.mp4",
         {{"-f", "lavfi", "-i", "testsrc2=size=320x240:rate=25:duration=30", "-f", "lavfi", "-i",
           "sine=frequency=440:sample_rate=48000:duration=30", "-c:v", "libx264", "-preset", "ultrafast",
           "-pix_fmt", "yuv420p", "-c:a", "aac"}, {}}},

        {"turned90.mp4", {storedTurned("transpose=clock"), {}}},
        {"turned180.mp4", {storedTurned("hflip,vflip"), {}}},
        {"turned270.mp4", {storedTurned("transpose=cclock"), {}}},
        {"rot90.mp4", {flagged("turned90", "90"), {}}},
        {"rot180.mp4", {flagged("turned180", "180"), {}}},
        {"rot270.mp4", {flagged("turned270", "270"), {}}},

        {"sync.mkv", {flashes(6) + beeps(6, 48000, "stereo", 2) + h264Fast() + QStringList{"-c:a", "aac"}, {}}},
        {"synclate.mkv",
         {flashes(6) + beeps(6, 48000, "stereo", 2) + h264Fast()
              + QStringList{"-af", "atrim=start=1.5", "-c:a", "aac"}, {}}},
        {"syncvfr.mkv",
         {flashes(6) + beeps(6, 48000, "stereo", 2)
              + QStringList{"-vf", "select='not(eq(mod(n\\,7)\\,3))'", "-fps_mode", "vfr"} + h264Fast()
              + QStringList{"-c:a", "aac"}, {}}},
        // A broadcast whose sound turns from stereo to 5.1 at a programme boundary, timestamps going on.
        {"switchstereo.ts", {flashes(2) + beeps(2, 48000, "stereo", 2) + h264Fast() + QStringList{"-c:a", "ac3"}, {}}},
        {"switchsurround.ts",
         {flashes(2) + beeps(2, 48000, "5.1", 6) + h264Fast()
              + QStringList{"-c:a", "ac3", "-output_ts_offset", "2"}, {}}},
        {"switch.ts", {{}, {"switchstereo", "switchsurround"}}},
        // Two recordings joined with cat: the second's timestamps start again; one that began late
        // in the 33-bit clock makes the second's read as a day later.
        {"recording.ts", {flashes(2) + beeps(2, 48000, "stereo", 2) + h264Fast() + QStringList{"-c:a", "mp2"}, {}}},
        {"recordinglate.ts",
         {flashes(2) + beeps(2, 48000, "stereo", 2) + h264Fast()
              + QStringList{"-c:a", "mp2", "-output_ts_offset", "100"}, {}}},
        {"joined.ts", {{}, {"recording", "recording"}}},
        {"joinedwrap.ts", {{}, {"recordinglate", "recording"}}},
        // A broadcast that turns from 16:9 720p to 4:3 576i at a programme boundary, timestamps going
        // on (the first part's pictures start a frame late in the muxer's clock). The 576i part is gray with a white bar that moves 40 columns a field: woven into frames
        // it shows as two ghosts at half the bar's white.
        {"shapeswide.ts",
         {lavfi("color=c=0x606060:s=1280x720:r=25:d=2") + beeps(2, 48000, "stereo", 2)
              + QStringList{"-c:v", "mpeg2video", "-q:v", "4", "-c:a", "mp2"}, {}}},
        {"shapesnarrow.ts",
         {QStringList{"-filter_complex",
                      "color=c=0x606060:s=720x576:r=50:d=2[bg];color=c=white:s=20x576:r=50[bar];"
                      "[bg][bar]overlay=x='mod(n*40\\,700)':y=0:shortest=1,interlace=scan=tff,setsar=16/15"}
              + beeps(2, 48000, "stereo", 2)
              + QStringList{"-c:v", "mpeg2video", "-q:v", "4", "-flags", "+ilme+ildct", "-top", "1", "-c:a", "mp2",
                            "-output_ts_offset", "2.04"}, {}}},
        {"shapes.ts", {{}, {"shapeswide", "shapesnarrow"}}},
        {"shortsound.mkv",
         {flashes(4) + beeps(2, 48000, "stereo", 2) + h264Fast() + QStringList{"-c:a", "aac"}, {}}},
        {"longsound.mkv",
         {flashes(2) + beeps(4, 48000, "stereo", 2) + h264Fast() + QStringList{"-c:a", "aac"}, {}}},
        {"real.rm",
         {flashes(4) + beeps(4, 8000, "mono", 1)
              + QStringList{"-c:v", "rv20", "-b:v", "200k", "-c:a", "real_144"}, {}}},
        // Timestamps that jump two hours ahead after 2 s, in a file that states no length.
        {"runaway.mkv",
         {lavfi("color=c=gray:s=160x120:r=25:d=4")
              + QStringList{"-vf", "setpts=PTS+gte(T\\,2)*7200/TB", "-live", "1"} + h264Fast(), {}}},
        // Ten minutes of beeps before two seconds of flashes, long enough for a low frame rate.
        {"leadin.mkv",
         {QStringList{"-itsoffset", "600"} + flashes(2, 0.4) + beeps(602, 24000, "mono", 1) + h264Fast()
              + QStringList{"-c:a", "aac", "-b:a", "24k"}, {}}},
        {"hevc10.mkv",
         {lavfi("testsrc2=s=320x240:r=25:d=4")
              + QStringList{"-c:v", "libx265", "-preset", "ultrafast", "-pix_fmt", "yuv420p10le", "-x265-params",
                            "log-level=error"}, {}}},
        {"high10.mkv",
         {lavfi("testsrc2=s=320x240:r=25:d=4")
              + QStringList{"-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p10le"}, {}}},
        {"av1.mkv",
         {lavfi("testsrc2=s=320x240:r=25:d=4") + QStringList{"-c:v", "libsvtav1", "-preset", "12"}, {}}},
        {"fps5994.mp4", {lavfi("testsrc2=s=320x240:r=60000/1001:d=4") + h264Fast(), {}}},
        {"uhd.mp4",
         {lavfi("testsrc2=s=3840x2160:r=5:d=4") + h264Fast() + QStringList{"-crf", "35"}, {}}},
        {"surround96k.mkv",
         {lavfi("testsrc2=s=320x240:r=25:d=4")
              + lavfi("aevalsrc=sin(300*2*PI*t)|sin(400*2*PI*t)|sin(500*2*PI*t)|0.2*sin(50*2*PI*t)|sin(600*2*PI*t)|"
                      "sin(700*2*PI*t)|sin(800*2*PI*t)|sin(900*2*PI*t):s=96000:c=7.1:d=4")
              + h264Fast() + QStringList{"-c:a", "flac"}, {}}},

        // The ffmpeg tool would tag the stream with the frames' matrix: it is taken off them.
        {"barshd.mp4", {bars("1280x720", "zscale=min=170m:m=709,setparams=colorspace=unknown") + h264Fast(), {}}},
        {"bars709.mp4",
         {bars("1280x720", "zscale=min=170m:m=709") + h264Fast()
              + QStringList{"-color_primaries", "bt709", "-color_trc", "bt709", "-colorspace", "bt709"}, {}}},
        {"bars709high10.mkv",
         {bars("1280x720", "zscale=min=170m:m=709,format=yuv420p10le")
              + QStringList{"-c:v", "libx264", "-preset", "ultrafast", "-colorspace", "bt709"}, {}}},
        {"barsmjpeg.avi", {bars("640x360", "format=yuvj420p") + QStringList{"-c:v", "mjpeg", "-q:v", "2"}, {}}},
        // VP9 flags full range on 4:2:0 pictures; H.264 and HEVC decode such pictures as yuvj420p.
        {"barsfull.webm",
         {bars("640x360", "zscale=rin=limited:r=full")
              + QStringList{"-c:v", "libvpx-vp9", "-deadline", "realtime", "-cpu-used", "8", "-crf", "10", "-b:v", "0",
                            "-color_range", "pc", "-colorspace", "smpte170m"}, {}}},
        {"barspq.mkv", {hdrBars("smpte2084", ""), {}}},
        {"barspqmeta.mkv",
         {hdrBars("smpte2084", ":hdr10=1:master-display=G(13250,34500)B(7500,3000)R(34000,16000)WP(15635,16450)"
                               "L(10000000,1):max-cll=600,400"), {}}},
        {"barshlg.mkv", {hdrBars("arib-std-b67", ""), {}}},
        // Odd sides in 4:2:0, which zimg refuses.
        {"barspqodd.mkv",
         {bars("327x245", "format=yuv444p,zscale=min=170m:rin=limited:tin=709:pin=709:t=linear:npl=203:p=2020,"
                          "format=gbrpf32le,zscale=t=smpte2084:npl=203:m=2020_ncl:r=limited,format=yuv444p16le,"
                          "scale,format=yuv420p10le")
              + QStringList{"-c:v", "ffv1", "-color_primaries", "bt2020", "-color_trc", "smpte2084", "-colorspace",
                            "bt2020nc"}, {}}},

        {"tracks.mkv", {tracksRecipe(), {}}},
        {"broadcast.ts", {broadcastRecipe(), {}}},
        {"programmes.ts", {programmesRecipe(), {}}},
    };
    return r;
}

QString mediaDir()
{
    // scripts/test gives its three passes one folder: the media do not depend on the build.
    const QString shared = qEnvironmentVariable("POCKETREEL_TEST_MEDIA_DIR");
    // A non-empty environment value puts the media in one folder for every build; otherwise each
    // build uses its own folder.
    return shared.isEmpty() ? BuildOutputs::engineMediaFolder() : shared;
}
}

QStringList conformitySourceKinds()
{
    // Each name must be a kind that mediaPath finds in the recipes.
    return {"dvd", "avi", "mkv", "webm", "silent", "phone", "odd"};
}

namespace {
void make(const QString &file, const Recipe &recipe)
{
    // The medium is made under a part- name and renamed only once complete, so the final name
    // never points at half a file.
    const QString part = mediaDir() + "/part-" + file;
    bool made = true;
    QByteArray problem;
    if (!recipe.joined.isEmpty()) {
        QFile joined(part);
        made = joined.open(QIODevice::WriteOnly);
        for (const QString &kind : recipe.joined)
            made = made && joined.write(fileBytes(mediaPath(kind))) > 0;
    } else {
        QStringList args = recipe.tool;
        for (QString &arg : args)
            if (arg.startsWith('@'))
                arg = mediaPath(arg.mid(1));
        // -y overwrites a part file left by a run that failed before its rename.
        const ToolResult r = runTool("ffmpeg", QStringList{"-v", "error", "-y"} + args + QStringList{part});
        made = r.exitCode == 0;
        problem = r.output;
    }
    // The error carries the tool's output only for tool recipes; joined ones report an empty
    // problem.
    if (!made || !QFile::rename(part, mediaDir() + "/" + file))
        throw std::runtime_error("cannot make " + file.toStdString() + ": " + problem.toStdString());
}

// The medium's path, made first when no process has made it yet.
QString madeMedium(const QString &file, const Recipe &recipe)
{
    QDir().mkpath(mediaDir());
    const QString path = mediaDir() + "/" + file;
    QLockFile lock(path + ".lock");
    lock.setStaleLockTime(0);
    // Waits while another process holds the lock. The lock is let go when QLockFile is destroyed
    // on return, after the medium exists. Recipes that refer to other media take those media's own
    // lock files inside this one.
    lock.lock();
    if (!QFile::exists(path))
        make(file, recipe);
    return path;
}
}

QString mediaPath(const QString &kind)
{
    // The map runs in file-name order, and the first file starting with the kind and a dot is made
    // or reused.
    for (const auto &[file, recipe] : recipes())
        if (file.startsWith(kind + "."))
            return madeMedium(file, recipe);
    throw std::runtime_error("no such test source");
}

QString pictureMediaPath(int width, int height, const QString &pixelFormat)
{
    const QString size = QString("%1x%2").arg(width).arg(height);
    // The size and pixel format are part of the name, for example picture320x240-yuv420p.mkv, so
    // each pair is made once: half a second at 25 frames.
    return madeMedium(QString("picture%1-%2.mkv").arg(size, pixelFormat),
                      {lavfi(QString("testsrc2=s=%1:r=25:d=0.5").arg(size))
                           + QStringList{"-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", pixelFormat},
                       {}});
}

QJsonObject probeJson(const QString &file)
{
    // -count_frames makes ffprobe decode every frame to fill in the frame counts, so this reads
    // the whole file.
    const ToolResult r = runTool("ffprobe", {"-v", "error", "-print_format", "json", "-show_format", "-show_streams",
                                             "-count_frames", file});
    return QJsonDocument::fromJson(r.output).object();
}

QJsonObject streamOf(const QJsonObject &probe, int index)
{
    // An index beyond the streams gives an empty object, and every field read from it is then
    // missing.
    return probe["streams"].toArray().at(index).toObject();
}

double numberOf(const QJsonObject &object, const QString &key)
{
    const QJsonValue v = object[key];
    if (v.isDouble())
        return v.toDouble();
    const QString text = v.toString();
    const int slash = text.indexOf('/');
    if (slash > 0)
        return text.left(slash).toDouble() / text.mid(slash + 1).toDouble();
    return text.toDouble();
}

QString playerMatrixOption(const QString &file)
{
    const ToolResult r = runTool("ffprobe", {"-v", "error", "-select_streams", "v:0", "-show_entries",
                                             "stream=height,color_space", "-of", "json", file});
    const QJsonObject video = QJsonDocument::fromJson(r.output).object()["streams"].toArray().at(0).toObject();
    const QString tagged = video["color_space"].toString();
    const bool untagged = tagged.isEmpty() || tagged == "unknown" || tagged == "reserved";
    // A stream 720 lines or taller that states no matrix is scaled as BT.709, which the untagged
    // 1280x720 barshd medium relies on. Smaller pictures keep the scaler's default matrix.
    return untagged && video["height"].toInt() >= 720 ? ":in_color_matrix=bt709" : "";
}

namespace {
std::vector<uint8_t> bgrOf(const QString &file, const QStringList &seek, int width, int height)
{
    // The matrix option starts with ':', so it joins the scale filter's own options.
    const QString scale = QString("scale=%1:%2:flags=bicubic").arg(width).arg(height) + playerMatrixOption(file);
    const ToolResult r = runTool("ffmpeg", QStringList{"-v", "error"} + seek
                                               + QStringList{"-i", file, "-frames:v", "1", "-vf", scale, "-pix_fmt",
                                                             "bgr24", "-f", "rawvideo", "-"});
    // Any other size, as when decoding fails or gives nothing, returns an empty vector: a 160x120
    // picture must give exactly 57600 bytes.
    if (r.output.size() != width * height * 3)
        return {};
    return std::vector<uint8_t>(r.output.begin(), r.output.end());
}

std::vector<uint8_t> grayOf(const QString &file, const QStringList &seek, int width, int height)
{
    const std::vector<uint8_t> bgr = bgrOf(file, seek, width, height);
    // An empty result passes through, so callers see a failed read as an empty vector.
    return bgr.empty() ? bgr : grayFromBgr(bgr.data(), width * height);
}
}

std::vector<uint8_t> toolFrameGray(const QString &file, double second, int width, int height)
{
    // The -ss comes before -i, so it seeks the input rather than decoding up to that second.
    return grayOf(file, {"-ss", QString::number(second)}, width, height);
}

std::vector<uint8_t> firstFrameGray(const QString &file, int width, int height)
{
    return grayOf(file, {}, width, height);
}

std::vector<uint8_t> firstFrameBgr(const QString &file, int width, int height)
{
    return bgrOf(file, {}, width, height);
}

std::vector<uint8_t> grayFromBgr(const uint8_t *bgr, int count)
{
    std::vector<uint8_t> gray(count);
    for (int i = 0; i < count; ++i)
        gray[i] = static_cast<uint8_t>(std::lround(0.114 * bgr[3 * i] + 0.587 * bgr[3 * i + 1] + 0.299 * bgr[3 * i + 2]));
    return gray;
}

double meanAbsDiff(const std::vector<uint8_t> &a, const std::vector<uint8_t> &b)
{
    // 255 is the largest mean any two pictures can have, so a missing or mis-sized picture fails
    // any closeness check.
    if (a.size() != b.size() || a.empty())
        return 255;
    double sum = 0;
    for (size_t i = 0; i < a.size(); ++i)
        sum += std::abs(int(a[i]) - int(b[i]));
    return sum / a.size();
}

QByteArray fileBytes(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

std::vector<double> flashTimes(const QString &file)
{
    // Times are frame counts divided by the average rate, not the frames' timestamps. At 25 frames
    // a second the 50th frame is read as 2.0 s.
    const double rate = numberOf(streamOf(probeJson(file), 0), "avg_frame_rate");
    const ToolResult r = runTool("ffmpeg", {"-v", "error", "-i", file, "-map", "0:v", "-vf", "scale=16:12,format=gray",
                                            "-f", "rawvideo", "-"});
    constexpr int kPixels = 16 * 12;
    std::vector<double> times;
    bool white = false;
    // Each frame is cut down to 16x12 gray, 192 bytes; a trailing part frame is ignored, and a
    // rate that is zero or not a number gives no times.
    for (qsizetype frame = 0; rate > 0 && (frame + 1) * kPixels <= r.output.size(); ++frame) {
        int sum = 0;
        for (int i = 0; i < kPixels; ++i)
            sum += uint8_t(r.output[frame * kPixels + i]);
        // A mean above 128 marks a white frame, and only the change from dark to white is
        // recorded, so a flash lasting several frames counts once.
        if (sum / kPixels > 128 && !white)
            times.push_back(frame / rate);
        white = sum / kPixels > 128;
    }
    return times;
}

std::vector<double> beepTimes(const QString &file)
{
    constexpr int kRate = 48000;
    // All sound is mixed to one channel at 48 kHz as 16-bit samples, so sample indexes convert to
    // seconds with the same rate.
    const ToolResult r = runTool("ffmpeg", {"-v", "error", "-i", file, "-map", "0:a", "-ac", "1", "-ar",
                                            QString::number(kRate), "-f", "s16le", "-"});
    const auto *samples = reinterpret_cast<const int16_t *>(r.output.constData());
    const qsizetype count = r.output.size() / 2;
    std::vector<double> times;
    // Starting a second before the first sample lets a beep at sample 0 count: 0 - (-48000) is at
    // least the half second the loop asks for.
    qsizetype quietSince = -kRate;
    for (qsizetype i = 0; i < count; ++i) {
        // Samples under 3000 of the 16-bit range are treated as quiet.
        if (std::abs(samples[i]) < 3000)
            continue;
        // quietSince holds the last loud sample, so a beep is recorded only after half a second
        // with no loud sample. For beeps at 0 and 1 s, the first ends near sample 1919, and 48000
        // - 1919 >= 24000 records 1.0 once.
        if (i - quietSince >= kRate / 2)
            times.push_back(double(i) / kRate);
        quietSince = i;
    }
    return times;
}

void writeFile(const QString &file, const QByteArray &bytes)
{
    QFile f(file);
    // A failed open ends this function and marks the running test as failed; the caller goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

double audioRms(const QString &file)
{
    // astats prints its summary at the info level, so the log must not be quieter. -f null decodes
    // the sound without writing it.
    const ToolResult r = runTool("ffmpeg", {"-v", "info", "-i", file, "-map", "0:a", "-af",
                                            "astats=measure_overall=RMS_level:measure_perchannel=none", "-f", "null",
                                            "-"});
    const QString text = QString::fromUtf8(r.output);
    const int at = text.lastIndexOf("RMS level dB:");
    // The last "RMS level dB:" holds the overall summary, and 13 is the length of that label.
    // -1000 is returned when it is absent, as with no audio stream.
    return at < 0 ? -1000 : text.mid(at + 13).section('\n', 0, 0).trimmed().toDouble();
}
