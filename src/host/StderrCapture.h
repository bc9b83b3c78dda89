#pragma once
// Catches what is written straight to the process's stderr (file descriptor 2) while it lives: the
// audio libraries print a line for every device their probing cannot open, which the terminal
// need not show. Main thread; not nested.
#include <cstdio>
#include <string>

namespace host {

class StderrCapture {
public:
    StderrCapture();
    ~StderrCapture();
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    // Gives stderr back and returns what was written meanwhile; "" afterwards, or when nothing
    // could be caught (then stderr was never taken).
    std::string finish();

private:
    int saved_ = -1;
    std::FILE* file_ = nullptr;
};

}  // namespace host
