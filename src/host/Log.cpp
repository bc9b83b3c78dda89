/*
 * Formats log lines and sends them to a file and to either stderr or an installed sink. write()
 * strips the tags, then under logMutex() builds the line, passes it to toFile() and hands it to
 * the sink or stderr; fileOnly() stops after the file. The same mutex guards the swaps in
 * setSink(), openFile() and closeFile(), so neither sink nor file changes in the middle of a line.
 */
#include "host/Log.h"

#include <cstdio>
#include <mutex>

namespace host::Log {
namespace {

std::mutex& logMutex() {
    static std::mutex m;
    return m;
}

Sink& currentSink() {
    static Sink s;
    return s;
}

std::FILE*& logFile() {
    static std::FILE* f = nullptr;
    return f;
}

const char* prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "I ";
        case LogLevel::Warning: return "W ";
        case LogLevel::Error: return "E ";
    }
    return "? ";
}

bool startsWith(std::string_view s, size_t at, std::string_view p) { return s.substr(at, p.size()) == p; }

}  // namespace

// Copies everything but the known tags, matched case-sensitively. A colour tag without its closing
// bracket stays as plain text, and so does any other '<', as in "a < b".
std::string stripTags(std::string_view line) {
    std::string out;
    out.reserve(line.size());
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == '<') {
            if (startsWith(line, i, "<color=")) {
                const size_t close = line.find('>', i);
                if (close != std::string_view::npos) {
                    i = close + 1;
                    continue;
                }
            }
            bool skipped = false;
            for (std::string_view tag : {"</color>", "<b>", "</b>"}) {
                if (startsWith(line, i, tag)) {
                    i += tag.size();
                    skipped = true;
                    break;
                }
            }
            if (skipped) continue;
        }
        out += line[i++];
    }
    return out;
}

namespace {

std::string wholeLine(LogLevel level, const std::string& text) {
    std::string whole;
    // Two characters of prefix and one newline.
    whole.reserve(text.size() + 3);
    whole += prefix(level);
    whole += text;
    whole += '\n';
    return whole;
}

// Under the mutex.
void toFile(const std::string& whole) {
    if (std::FILE* f = logFile()) {
        std::fwrite(whole.data(), 1, whole.size(), f);
        // Flushed for each line so that the last ones survive a crash of the process.
        std::fflush(f);
    }
}

}  // namespace

void write(LogLevel level, std::string_view line) {
    const std::string text = stripTags(line);
    std::lock_guard lock(logMutex());
    const std::string whole = wholeLine(level, text);
    toFile(whole);
    if (const Sink& sink = currentSink()) {
        // The sink gets the text without level prefix or newline. It runs with the mutex held, so
        // a sink that logs or calls setSink() would deadlock.
        sink(level, text);
        return;
    }
    // One fwrite per line so that lines of different threads never interleave.
    std::fwrite(whole.data(), 1, whole.size(), stderr);
    std::fflush(stderr);
}

void fileOnly(LogLevel level, std::string_view line) {
    const std::string text = stripTags(line);
    std::lock_guard lock(logMutex());
    toFile(wholeLine(level, text));
}

// An existing game.log becomes game.old.log, replacing an older one of that name. Rename errors
// are ignored, and fopen then truncates the file in place. When fopen fails, the previous log file
// is closed all the same and file logging stops.
bool openFile(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    if (std::filesystem::exists(path, ec)) {
        auto old = path;
        old.replace_filename(path.stem().string() + ".old" + path.extension().string());
        std::filesystem::rename(path, old, ec);
    }
    std::FILE* f = std::fopen(path.c_str(), "w");
    std::lock_guard lock(logMutex());
    if (std::FILE* was = logFile()) std::fclose(was);
    logFile() = f;
    return f != nullptr;
}

void closeFile() {
    std::lock_guard lock(logMutex());
    if (std::FILE* f = logFile()) std::fclose(f);
    logFile() = nullptr;
}

void info(std::string_view line) { write(LogLevel::Info, line); }
void warning(std::string_view line) { write(LogLevel::Warning, line); }
void error(std::string_view line) { write(LogLevel::Error, line); }

Sink setSink(Sink sink) {
    std::lock_guard lock(logMutex());
    Sink previous = std::move(currentSink());
    currentSink() = std::move(sink);
    return previous;
}

}  // namespace host::Log
