#pragma once
// FFmpeg's libraries, opened when the first clip is opened or written rather than when the
// program starts: they and the codecs they bring are a third of a running game's memory, and
// most runs never play a clip.
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace engine::video {

// clang-format off
#define ENGINE_FFMPEG_FUNCTIONS(X) \
    X(av_dict_free) \
    X(av_dict_set) \
    X(av_find_best_stream) \
    X(av_frame_alloc) \
    X(av_frame_free) \
    X(av_frame_get_buffer) \
    X(av_frame_make_writable) \
    X(av_frame_unref) \
    X(av_guess_frame_rate) \
    X(av_interleaved_write_frame) \
    X(av_log_set_level) \
    X(av_opt_set) \
    X(av_packet_alloc) \
    X(av_packet_free) \
    X(av_packet_rescale_ts) \
    X(av_packet_unref) \
    X(av_read_frame) \
    X(av_seek_frame) \
    X(av_strerror) \
    X(av_write_trailer) \
    X(avcodec_alloc_context3) \
    X(avcodec_find_encoder) \
    X(avcodec_flush_buffers) \
    X(avcodec_free_context) \
    X(avcodec_open2) \
    X(avcodec_parameters_from_context) \
    X(avcodec_parameters_to_context) \
    X(avcodec_receive_frame) \
    X(avcodec_receive_packet) \
    X(avcodec_send_frame) \
    X(avcodec_send_packet) \
    X(avformat_alloc_context) \
    X(avformat_alloc_output_context2) \
    X(avformat_close_input) \
    X(avformat_find_stream_info) \
    X(avformat_free_context) \
    X(avformat_new_stream) \
    X(avformat_open_input) \
    X(avformat_write_header) \
    X(avio_closep) \
    X(avio_feof) \
    X(avio_open) \
    X(sws_freeContext) \
    X(sws_getCachedContext) \
    X(sws_getContext) \
    X(sws_scale)
// clang-format on

struct FfmpegApi {
#define ENGINE_FFMPEG_POINTER(name) decltype(&::name) name = nullptr;
    ENGINE_FFMPEG_FUNCTIONS(ENGINE_FFMPEG_POINTER)
#undef ENGINE_FFMPEG_POINTER
};

// The functions, the libraries opened on the first call (from any thread); null when they cannot
// be, with the reason in *error. Later calls give the same answer.
const FfmpegApi* Ffmpeg(std::string* error = nullptr);

// For code that runs only once Ffmpeg() has answered: a codec context, a frame.
inline const FfmpegApi& Ff() {
    return *Ffmpeg();
}

}  // namespace engine::video
