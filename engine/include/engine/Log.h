#pragma once
// The engine's log: three levels to standard error, with a capture hook for tests.
// Never pass a secret (pass phrases, keys) to these functions.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

namespace Debug {
void Log(std::string_view message);
void LogWarning(std::string_view message);
void LogError(std::string_view message);
void Write(LogLevel level, std::string_view message);

// Replaces where lines go (nullptr restores standard error). Returns the previous sink.
using LogSink = std::function<void(LogLevel, const std::string&)>;
LogSink SetSink(LogSink sink);
}  // namespace Debug

// Collects every line while alive; tests read `lines`.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    struct Line {
        LogLevel level;
        std::string text;
    };
    std::vector<Line> lines;
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;

private:
    Debug::LogSink previous_;
};

}  // namespace engine
