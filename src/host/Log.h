#pragma once
// The platform log: whole lines on stderr (or an installed sink) and in the log file once one is
// open, under a mutex, rich-text colour tags stripped; other files under logs/ are written through
// Logs::appendLine. Callable from any thread. Never give it a secret.
#include <filesystem>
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

// From now on every line also goes to the file (its folder made first); a file left by an earlier
// run is kept beside it as <stem>.old<extension>. False when the file cannot be opened.
bool openFile(const std::filesystem::path& path);
void closeFile();
// A line for the file only, never the terminal (a library's chatter); nothing without a file.
void fileOnly(LogLevel level, std::string_view line);
}  // namespace Log

}  // namespace host
