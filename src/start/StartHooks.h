#pragma once
// What the start road hands the rest of the client at start-up: the dispatcher's log-in hooks
// (login accepted, registration result, guest account, server texts, the server's list and
// re-login, the resource download, the old registration screen), the stored data sets read once,
// and the server-list download started.
class StartHooks {
public:
    // Called once by the application object, after the canvas exists.
    static void install();
    // The dispatcher's hooks alone (tests install them without a download).
    static void installDispatchHooks();
};
