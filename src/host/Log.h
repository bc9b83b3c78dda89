#pragma once
// The platform log: whole lines on stderr (or an installed sink) under a mutex, rich-text colour
// tags stripped; files under logs/ are written through Logs::appendLine. Callable from any thread.
// Never give it a secret.
#include <functional>
#include <string>
#include <string_view>

namespace host {

enum class LogLevel { Info, Warning, Error };

namespace Log {
void info(std::string_view line);
void warning(std::string_view line);
void error(std::string_view line);
void write(LogLevel level, std::string_view line);

// Removes "<color=...>", "</color>", "<b>" and "</b>".
std::string stripTags(std::string_view line);

// Tests capture the lines; an empty function restores stderr. Returns the previous sink.
using Sink = std::function<void(LogLevel, const std::string&)>;
Sink setSink(Sink sink);
}  // namespace Log

}  // namespace host
