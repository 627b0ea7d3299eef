// FFmpeg decoding of a whole file, converted once by libswresample to the mixer's format.
#include "engine/audio/SoundDecoder.h"

#include "engine/audio/FfmpegLibrary.h"
#include "engine/base/LazyLibrary.h"

#include <algorithm>
#include <mutex>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

namespace engine {

namespace {

// Decodes the first suitable audio stream of a file into one stereo int16 buffer. decodeFile opens
// the file and its decoder, then feeds packets to the decoder; takeFrames drains the frames each
// packet yields and PcmWriter converts and appends them. When the packets end, first the decoder
// and then the resampler is flushed, in that order, since the decoder's last frames still pass
// through the resampler. DecodeState holds the FFmpeg objects, and the writer's full flag ends the
// work once the length limit is passed.
std::string describe(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {0};
    av_strerror(code, text, sizeof text);
    return text;
}

// Owns every FFmpeg object of one decode, so each early return cleans up.
struct DecodeState {
    // Works at any stage of the setup, as each free function accepts the address of a pointer that
    // is still null.
    ~DecodeState() {
        swr_free(&resampler);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }

    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwrContext* resampler = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
};

// Appends converted audio to the buffer and cuts it at maxFrames. Between calls the buffer holds
// only finished frames.
class PcmWriter {
public:
    PcmWriter(PcmBuffer& out, size_t maxFrames) : m_out(out), m_nMaxFrames(maxFrames) {}

    // Converts one decoded frame (or flushes the resampler when frame is null).
    bool add(SwrContext* resampler, const AVFrame* frame) {
        int inFrames = frame ? frame->nb_samples : 0;
        // This is an upper bound that includes samples held back inside the resampler. With 1000
        // frames stored, room for 1100 and 1024 made, the buffer grows to 2100 frames and is then
        // cut to 2024.
        int room = swr_get_out_samples(resampler, inFrames);
        if (room < 0) return false;
        if (room == 0) return true;
        size_t frames = m_out.frames();
        m_out.samples.resize((frames + static_cast<size_t>(room)) * kMixerChannels);
        auto* target = reinterpret_cast<uint8_t*>(m_out.samples.data() + frames * kMixerChannels);
        int made = swr_convert(resampler, &target, room,
                               frame ? const_cast<const uint8_t**>(frame->extended_data) : nullptr,
                               inFrames);
        if (made < 0) {
            // Takes back the room added above, so unwritten samples never count as sound.
            m_out.samples.resize(frames * kMixerChannels);
            return false;
        }
        size_t kept = frames + static_cast<size_t>(made);
        // Exactly maxFrames is not yet full; only a frame beyond it is, so full also means that
        // something was cut off.
        if (kept > m_nMaxFrames) {
            kept = m_nMaxFrames;
            m_bFull = true;
        }
        m_out.samples.resize(kept * kMixerChannels);
        return true;
    }

    bool full() const { return m_bFull; }

private:
    PcmBuffer& m_out;
    size_t m_nMaxFrames;
    bool m_bFull = false;
};

}  // namespace

bool SoundDecoder::openLibraries() { return FfmpegLibrary::library().load(); }

bool SoundDecoder::decodeFile(const std::string& path, double maxSeconds, PcmBuffer& out,
                              std::string& error, bool* truncated, int rate) {
    static std::once_flag s_quiet;
    // Damaged files are refused through our own log; FFmpeg's chatter would repeat each one.
    std::call_once(s_quiet, [] { av_log_set_level(AV_LOG_QUIET); });

    out.samples.clear();
    if (truncated) *truncated = false;
    if (rate <= 0) rate = kMixerRate;
    out.rate = rate;
    DecodeState state;
    int code = avformat_open_input(&state.format, path.c_str(), nullptr, nullptr);
    if (code < 0) {
        error = describe(code);
        return false;
    }
    code = avformat_find_stream_info(state.format, nullptr);
    if (code < 0) {
        error = "no stream information: " + describe(code);
        return false;
    }
    const AVCodec* decoder = nullptr;
    int stream = av_find_best_stream(state.format, AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
    if (stream < 0 || !decoder) {
        error = "no audio stream";
        return false;
    }
    state.codec = avcodec_alloc_context3(decoder);
    if (!state.codec ||
        avcodec_parameters_to_context(state.codec, state.format->streams[stream]->codecpar) < 0) {
        error = "cannot set up the decoder";
        return false;
    }
    code = avcodec_open2(state.codec, decoder, nullptr);
    if (code < 0) {
        error = "cannot open the decoder: " + describe(code);
        return false;
    }
    state.packet = av_packet_alloc();
    state.frame = av_frame_alloc();
    if (!state.packet || !state.frame) {
        error = "out of memory";
        return false;
    }

    // Two seconds at 44100 give 88200 frames. A limit of zero or less keeps nothing, and the
    // decode then ends as a failure.
    size_t maxFrames = static_cast<size_t>(std::max(0.0, maxSeconds) * rate);
    int64_t duration = state.format->duration;
    if (duration > 0) {
        double expected = static_cast<double>(duration) / AV_TIME_BASE * rate;
        // The duration is in millionths of a second: 3000000 at 44100 gives 132300 frames, plus
        // 4096 to spare. It is only a reservation, so a wrong duration in the file does not change
        // the result, and maxFrames bounds it.
        out.samples.reserve(std::min(maxFrames, static_cast<size_t>(expected) + 4096) * kMixerChannels);
    }
    PcmWriter writer(out, maxFrames);
    bool failed = false;

    // The resampler is made from the first frame, whose layout and rate are the real ones.
    auto takeFrames = [&]() {
        while (!failed && !writer.full()) {
            // A negative result also covers the normal cases where the decoder wants another
            // packet or has reached its end.
            int got = avcodec_receive_frame(state.codec, state.frame);
            // A damaged packet is skipped; the file fails only if nothing at all decodes.
            if (got < 0) return;
            if (!state.resampler) {
                AVChannelLayout inLayout;
                // Without a known channel order the default layout for the channel count is used,
                // for example stereo for two, and mono if the count is zero.
                if (state.frame->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC ||
                    state.frame->ch_layout.nb_channels <= 0) {
                    av_channel_layout_default(&inLayout, std::max(1, state.frame->ch_layout.nb_channels));
                } else {
                    av_channel_layout_copy(&inLayout, &state.frame->ch_layout);
                }
                AVChannelLayout outLayout = AV_CHANNEL_LAYOUT_STEREO;
                int made = swr_alloc_set_opts2(&state.resampler, &outLayout, AV_SAMPLE_FMT_S16,
                                               rate, &inLayout,
                                               static_cast<AVSampleFormat>(state.frame->format),
                                               state.frame->sample_rate, 0, nullptr);
                av_channel_layout_uninit(&inLayout);
                if (made < 0 || swr_init(state.resampler) < 0) {
                    failed = true;
                    error = "cannot convert this sample format";
                    return;
                }
            }
            if (!writer.add(state.resampler, state.frame)) {
                failed = true;
                error = "resampling failed";
            }
            av_frame_unref(state.frame);
        }
    };

    while (!failed && !writer.full()) {
        code = av_read_frame(state.format, state.packet);
        if (code < 0) break;                        // end of file, or a read error at the tail
        if (state.packet->stream_index == stream) {
            // A packet the decoder refuses is passed over. Draining after each accepted packet
            // leaves the decoder ready for the next.
            if (avcodec_send_packet(state.codec, state.packet) >= 0) takeFrames();
        }
        av_packet_unref(state.packet);
    }
    if (!failed && !writer.full()) {
        // A null packet tells the decoder that the input has ended, so it hands out frames it was
        // still holding.
        avcodec_send_packet(state.codec, nullptr);
        takeFrames();
        // The resampler may hold a short tail as well. If this last step fails, the sound decoded
        // so far is kept.
        if (state.resampler && !failed && !writer.full()) writer.add(state.resampler, nullptr);
    }
    if (failed || out.frames() == 0) {
        if (!failed) error = "no audio decoded";
        out.samples.clear();
        // Gives back the reserved memory too, which clear alone would keep.
        out.samples.shrink_to_fit();
        return false;
    }
    out.samples.shrink_to_fit();
    if (truncated) *truncated = writer.full();
    return true;
}

}  // namespace engine
