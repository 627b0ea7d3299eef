// Each FFmpeg function the decoder calls, forwarded to the libraries opened on first use.
#include "engine/audio/FfmpegLibrary.h"

#include <cerrno>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libavutil/frame.h>
#include <libavutil/log.h>
#include <libswresample/swresample.h>
}

#include "engine/base/LazyLibrary.h"

namespace engine {

// Defines FFmpeg's functions as small C forwarders with the same names and signatures as in its
// headers. A call enters a forwarder, which on its first run asks ffmpegFunction for the real
// address by name; that lookup goes through the one LazyLibrary built here. The address is kept
// for the rest of the process, and so is a failed lookup, so libraries that turn up later are not
// noticed by a function already called. Without an address, a forwarder returns the failure value
// given in its line, or does nothing if it returns void.
LazyLibrary& FfmpegLibrary::library() {
    // The sonames of the versions the decoder was built against, dependencies first.
    // Never destroyed: a preloading thread may still be decoding while the program exits.
    static LazyLibrary* s_library =
        new LazyLibrary("sound decoder (FFmpeg)", {"libavutil.so." AV_STRINGIFY(LIBAVUTIL_VERSION_MAJOR),
                                                   "libswresample.so." AV_STRINGIFY(LIBSWRESAMPLE_VERSION_MAJOR),
                                                   "libavcodec.so." AV_STRINGIFY(LIBAVCODEC_VERSION_MAJOR),
                                                   "libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR)});
    // The function static is initialised once even when the preloading thread and the main thread
    // arrive together, so both get the same object. Being a pointer, it registers no destructor to
    // run at exit.
    return *s_library;
}

}  // namespace engine

namespace {

// Function is the exact pointer type taken from FFmpeg's own declaration, so arguments and result
// keep the types of the headers the program was built with.
template <typename Function>
Function ffmpegFunction(const char* name) {
    // The cast checks nothing at run time: it holds only while the opened library has the major
    // version of those headers, which is why the sonames carry that number. A null address stays
    // null, and the forwarders test for it.
    return reinterpret_cast<Function>(engine::FfmpegLibrary::library().symbol(name));
}

// AVERROR makes the errno value negative, so callers that test for a result below zero take it for
// an ordinary FFmpeg failure. With no library open, avformat_open_input returns this and
// decodeFile gives up at its first check.
constexpr int kMissing = AVERROR(ENOSYS);

}  // namespace

// params and args come with their own parentheses, so the commas inside them do not split the
// macro's arguments. The real function is found by the text of its name, since inside the body the
// plain name means the forwarder itself. For av_packet_alloc, a missing symbol gives the nullptr
// of its line. To forward another function, add a line whose failure value its callers already
// treat as an error.
#define MARIVEL_FFMPEG_FORWARD(ret, name, failed, params, args)                    \
    extern "C" ret name params {                                                   \
        static const auto function = ffmpegFunction<decltype(&name)>(#name);       \
        if (!function) return failed;                                              \
        return function args;                                                      \
    }
// For functions without a result, a missing symbol makes the call do nothing. DecodeState's
// destructor relies on this, as it calls the free functions after every decode, including one that
// failed because the libraries could not be opened.
#define MARIVEL_FFMPEG_FORWARD_VOID(name, params, args)                            \
    extern "C" void name params {                                                  \
        static const auto function = ffmpegFunction<decltype(&name)>(#name);       \
        if (function) function args;                                               \
    }

// libavutil
MARIVEL_FFMPEG_FORWARD_VOID(av_log_set_level, (int level), (level))
MARIVEL_FFMPEG_FORWARD(int, av_strerror, kMissing, (int code, char* text, size_t size), (code, text, size))
MARIVEL_FFMPEG_FORWARD(AVFrame*, av_frame_alloc, nullptr, (void), ())
MARIVEL_FFMPEG_FORWARD_VOID(av_frame_free, (AVFrame * *frame), (frame))
MARIVEL_FFMPEG_FORWARD_VOID(av_frame_unref, (AVFrame * frame), (frame))
MARIVEL_FFMPEG_FORWARD(int, av_channel_layout_copy, kMissing, (AVChannelLayout * to, const AVChannelLayout* from),
                       (to, from))
MARIVEL_FFMPEG_FORWARD_VOID(av_channel_layout_default, (AVChannelLayout * layout, int channels), (layout, channels))
MARIVEL_FFMPEG_FORWARD_VOID(av_channel_layout_uninit, (AVChannelLayout * layout), (layout))
// libavcodec
MARIVEL_FFMPEG_FORWARD(AVPacket*, av_packet_alloc, nullptr, (void), ())
MARIVEL_FFMPEG_FORWARD_VOID(av_packet_free, (AVPacket * *packet), (packet))
MARIVEL_FFMPEG_FORWARD_VOID(av_packet_unref, (AVPacket * packet), (packet))
MARIVEL_FFMPEG_FORWARD(AVCodecContext*, avcodec_alloc_context3, nullptr, (const AVCodec* codec), (codec))
MARIVEL_FFMPEG_FORWARD_VOID(avcodec_free_context, (AVCodecContext * *context), (context))
MARIVEL_FFMPEG_FORWARD(int, avcodec_parameters_to_context, kMissing,
                       (AVCodecContext * context, const AVCodecParameters* parameters), (context, parameters))
MARIVEL_FFMPEG_FORWARD(int, avcodec_open2, kMissing,
                       (AVCodecContext * context, const AVCodec* codec, AVDictionary** options),
                       (context, codec, options))
MARIVEL_FFMPEG_FORWARD(int, avcodec_send_packet, kMissing, (AVCodecContext * context, const AVPacket* packet),
                       (context, packet))
MARIVEL_FFMPEG_FORWARD(int, avcodec_receive_frame, kMissing, (AVCodecContext * context, AVFrame* frame),
                       (context, frame))
// libavformat
MARIVEL_FFMPEG_FORWARD(int, avformat_open_input, kMissing,
                       (AVFormatContext * *context, const char* url, const AVInputFormat* format,
                        AVDictionary** options),
                       (context, url, format, options))
MARIVEL_FFMPEG_FORWARD(int, avformat_find_stream_info, kMissing, (AVFormatContext * context, AVDictionary** options),
                       (context, options))
MARIVEL_FFMPEG_FORWARD_VOID(avformat_close_input, (AVFormatContext * *context), (context))
MARIVEL_FFMPEG_FORWARD(int, av_find_best_stream, kMissing,
                       (AVFormatContext * context, enum AVMediaType type, int wanted, int related,
                        const AVCodec** decoder, int flags),
                       (context, type, wanted, related, decoder, flags))
MARIVEL_FFMPEG_FORWARD(int, av_read_frame, kMissing, (AVFormatContext * context, AVPacket* packet), (context, packet))
// libswresample
MARIVEL_FFMPEG_FORWARD(int, swr_alloc_set_opts2, kMissing,
                       (struct SwrContext * *context, AVChannelLayout* outLayout, enum AVSampleFormat outFormat,
                        int outRate, AVChannelLayout* inLayout, enum AVSampleFormat inFormat, int inRate,
                        int logOffset, void* logContext),
                       (context, outLayout, outFormat, outRate, inLayout, inFormat, inRate, logOffset, logContext))
MARIVEL_FFMPEG_FORWARD(int, swr_init, kMissing, (struct SwrContext * context), (context))
MARIVEL_FFMPEG_FORWARD_VOID(swr_free, (struct SwrContext * *context), (context))
MARIVEL_FFMPEG_FORWARD(int, swr_get_out_samples, kMissing, (struct SwrContext * context, int samples),
                       (context, samples))
MARIVEL_FFMPEG_FORWARD(int, swr_convert, kMissing,
                       (struct SwrContext * context, uint8_t** out, int outCount, const uint8_t** in, int inCount),
                       (context, out, outCount, in, inCount))
