/*
 * Encodes equally sized RGBA pictures as VP8 in a WebM file. The constructor loads the libraries,
 * opens the encoder and the output and writes the header. Write converts each picture to YUV and
 * gives it to State::Send, which moves finished packets into the file; Finish drains the encoder
 * and writes the trailer. FFmpeg failures are thrown with the file's path first.
 */
#include "engine/VideoWriter.h"

#include <stdexcept>
#include <string>

#include "video/Ffmpeg.h"

namespace engine {

using video::Ff;
using video::Ffmpeg;

struct VideoWriter::State {
    std::string file;
    int width = 0, height = 0;
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVStream* stream = nullptr;
    SwsContext* scale = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    // Number of the next picture, which is its time stamp in units of 1/fps: at 30 fps, picture 45
    // stands at 1.5 s.
    std::int64_t next = 0;
    bool finished = false;

    [[noreturn]] void Fail(const std::string& what, int rc) const {
        char buf[AV_ERROR_MAX_STRING_SIZE] = {};
        Ff().av_strerror(rc, buf, sizeof buf);
        throw std::runtime_error(file + ": " + what + ": " + buf);
    }
    // Feeds one frame, or null to flush, then writes out every packet that is ready. The encoder
    // may hold pictures back, so one call can write no packet or several.
    void Send(const AVFrame* f) {
        if (const int rc = Ff().avcodec_send_frame(codec, f); rc < 0) Fail("cannot encode", rc);
        for (;;) {
            const int rc = Ff().avcodec_receive_packet(codec, packet);
            // EAGAIN means the encoder wants another frame first; EOF means the flush is complete.
            if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return;
            if (rc < 0) Fail("cannot encode", rc);
            // The muxer may use another unit than the encoder: from 1/30 to 1/1000, stamp 3
            // becomes 100.
            Ff().av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            if (const int w = Ff().av_interleaved_write_frame(format, packet); w < 0) Fail("cannot write", w);
        }
    }
    // Runs too when the VideoWriter constructor throws, as s_ is built by then, so some pointers
    // may still be null. The free functions accept that; format is tested because its pb is read.
    ~State() {
        if (!Ffmpeg()) return;  // nothing was made
        Ff().sws_freeContext(scale);
        Ff().av_frame_free(&frame);
        Ff().av_packet_free(&packet);
        Ff().avcodec_free_context(&codec);
        if (format) {
            if (format->pb) Ff().avio_closep(&format->pb);
            Ff().avformat_free_context(format);
        }
    }
};

VideoWriter::VideoWriter(const std::filesystem::path& file, int width, int height, int fps, int bitrate)
    : s_(std::make_unique<State>()) {
    State& s = *s_;
    s.file = file.string();
    std::string missing;
    if (!Ffmpeg(&missing)) throw std::runtime_error(s.file + ": " + missing);
    Ff().av_log_set_level(AV_LOG_FATAL);  // failures throw with their reason
    s.width = width;
    s.height = height;
    // YUV420P stores colour at half the width and height, hence the even sizes.
    if (width <= 0 || height <= 0 || width % 2 || height % 2 || fps <= 0)
        throw std::runtime_error(s.file + ": a video needs an even size and a positive rate");
    if (const int rc = Ff().avformat_alloc_output_context2(&s.format, nullptr, "webm", s.file.c_str());
        rc < 0)
        s.Fail("cannot start the file", rc);
    const AVCodec* vp8 = Ff().avcodec_find_encoder(AV_CODEC_ID_VP8);
    if (!vp8) throw std::runtime_error(s.file + ": no VP8 encoder in this libavcodec");
    // The stream belongs to the format context and is freed with it.
    s.stream = Ff().avformat_new_stream(s.format, nullptr);
    s.codec = Ff().avcodec_alloc_context3(vp8);
    s.frame = Ff().av_frame_alloc();
    s.packet = Ff().av_packet_alloc();
    if (!s.stream || !s.codec || !s.frame || !s.packet) throw std::runtime_error(s.file + ": out of memory");
    s.codec->width = width;
    s.codec->height = height;
    s.codec->pix_fmt = AV_PIX_FMT_YUV420P;
    s.codec->time_base = AVRational{1, fps};
    s.codec->framerate = AVRational{fps, 1};
    s.codec->bit_rate = bitrate;
    // At most two seconds between key frames: 60 pictures at 30 fps.
    s.codec->gop_size = fps * 2;
    s.codec->thread_count = 1;  // the same bytes on every machine
    // Some containers keep the codec's headers in their own; the encoder must know before it is
    // opened.
    if (s.format->oformat->flags & AVFMT_GLOBALHEADER) s.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    Ff().av_opt_set(s.codec->priv_data, "deadline", "good", 0);
    if (const int rc = Ff().avcodec_open2(s.codec, vp8, nullptr); rc < 0)
        s.Fail("cannot open the encoder", rc);
    if (const int rc = Ff().avcodec_parameters_from_context(s.stream->codecpar, s.codec); rc < 0)
        s.Fail("bad encoder parameters", rc);
    // Only a request: avformat_write_header may choose another unit, so Send reads it from the
    // stream.
    s.stream->time_base = s.codec->time_base;
    s.format->flags |= AVFMT_FLAG_BITEXACT;  // no library version or date in the file
    if (const int rc = Ff().avio_open(&s.format->pb, s.file.c_str(), AVIO_FLAG_WRITE); rc < 0)
        s.Fail("cannot create", rc);
    if (const int rc = Ff().avformat_write_header(s.format, nullptr); rc < 0)
        s.Fail("cannot write the header", rc);
    s.frame->format = s.codec->pix_fmt;
    s.frame->width = width;
    s.frame->height = height;
    if (const int rc = Ff().av_frame_get_buffer(s.frame, 0); rc < 0) s.Fail("out of memory", rc);
    // Source and target sizes match, so only the pixel format changes.
    s.scale = Ff().sws_getContext(width, height, AV_PIX_FMT_RGBA, width, height, AV_PIX_FMT_YUV420P,
                                  SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!s.scale) throw std::runtime_error(s.file + ": cannot convert pictures");
}

VideoWriter::~VideoWriter() {
    if (s_ && !s_->finished) {
        try {
            Finish();
        } catch (const std::exception&) {  // nothing to report to from a destructor
        }
    }
}

void VideoWriter::Write(const Texture2D& picture) {
    State& s = *s_;
    if (s.finished) throw std::runtime_error(s.file + ": written after Finish");
    if (picture.width() != s.width || picture.height() != s.height)
        throw std::runtime_error(s.file + ": every picture must be " + std::to_string(s.width) + "x" +
                                 std::to_string(s.height));
    // The encoder may still refer to the last picture's buffer; this gives the frame its own
    // before it is overwritten.
    if (const int rc = Ff().av_frame_make_writable(s.frame); rc < 0) s.Fail("out of memory", rc);
    const std::uint8_t* src[4] = {reinterpret_cast<const std::uint8_t*>(picture.pixels().data()), nullptr,
                                  nullptr, nullptr};
    // Bytes per row, four per pixel without padding: 2560 for a width of 640.
    const int stride[4] = {s.width * 4, 0, 0, 0};
    Ff().sws_scale(s.scale, src, stride, 0, s.height, s.frame->data, s.frame->linesize);
    s.frame->pts = s.next++;
    s.Send(s.frame);
}

void VideoWriter::Finish() {
    State& s = *s_;
    if (s.finished) return;
    // Set before the work, so that if Finish throws, the destructor does not try again.
    s.finished = true;
    s.Send(nullptr);
    if (const int rc = Ff().av_write_trailer(s.format); rc < 0) s.Fail("cannot finish", rc);
}

}  // namespace engine
