// ambrel-testserver: the loopback peer that tests and the run command start. Prints one
// "listening game=<port> second=<port> http=<port>" line on stdout and serves until SIGTERM/SIGINT.
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "host/Log.h"
#include "host/Thread.h"
#include "testserver/Options.h"
#include "testserver/TestServer.h"

namespace {

volatile std::sig_atomic_t stopRequested = 0;

void onStopSignal(int) { stopRequested = 1; }

}  // namespace

int main(int argc, char** argv) {
    std::signal(SIGTERM, onStopSignal);
    std::signal(SIGINT, onStopSignal);
    std::signal(SIGPIPE, SIG_IGN);
    std::string error;
    const auto options = testserver::parseOptions(std::vector<std::string>(argv + 1, argv + argc), &error);
    if (!options) {
        std::cerr << "ambrel-testserver: " << error << "\n" << testserver::usage() << std::endl;
        return 2;
    }
    host::Thread::setCurrentName("TestServer");
    testserver::TestServer server(*options);
    if (!server.start(&error)) {
        std::cerr << "ambrel-testserver: " << error << std::endl;
        return 1;
    }
    std::cout << testserver::listeningLine(server.gamePort(), server.secondPort(), server.httpPort()) << std::endl;
    while (!stopRequested) host::Thread::sleepMs(20);
    host::Log::info("testserver: stopping");
    server.stop();
    return 0;
}
