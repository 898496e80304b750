/*
 * Routes log messages to a replaceable sink, or to stderr as a tagged line when none is set.
 * LogCapture installs a sink that collects lines while it lives and puts the previous one back
 * when destroyed, so nested captures must end in the reverse order of their creation.
 */
#include "engine/Log.h"

#include <cstdio>

namespace engine {
namespace {
Debug::LogSink& Sink() {
    // Built on first use, so logging also works from the static initialisers of other files.
    static Debug::LogSink sink;
    return sink;
}
const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}
}  // namespace

namespace Debug {
void Write(LogLevel level, std::string_view message) {
    if (Sink()) {
        Sink()(level, std::string(message));
        return;
    }
    // A string_view need not end in a zero byte, so its length is passed along with the pointer.
    std::fprintf(stderr, "[%s] %.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
}
void Log(std::string_view message) {
    Write(LogLevel::Info, message);
}
void LogWarning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void LogError(std::string_view message) {
    Write(LogLevel::Error, message);
}
LogSink SetSink(LogSink sink) {
    LogSink old = std::move(Sink());
    Sink() = std::move(sink);
    return old;
}
}  // namespace Debug

LogCapture::LogCapture() {
    // The sink holds this, so the capture must stay at one address while installed. Lines it
    // collects are not passed on to the previous sink.
    previous_ = Debug::SetSink([this](LogLevel level, const std::string& text) {
        lines.push_back({level, text});
    });
}
LogCapture::~LogCapture() {
    Debug::SetSink(std::move(previous_));
}
bool LogCapture::Contains(std::string_view text) const {
    for (const auto& l : lines)
        if (l.text.find(text) != std::string::npos) return true;
    return false;
}
bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    for (const auto& l : lines)
        if (l.level == level && l.text.find(text) != std::string::npos) return true;
    return false;
}
}  // namespace engine
