#pragma once
// The persistent host object on which plain objects start tasks that wait and go on later (resumed
// at most once per frame, on the main thread).
#include <memory>

#include "host/App.h"
#include "host/Tasks.h"

class TaskRunner : public host::SceneObject {
public:
    // What the process sets up once and a second entry object keeps (the resets of StateReset).
    static void resetProcessStart();

    // Created on first use and kept across scene loads.
    static std::shared_ptr<TaskRunner> getInstance();
    host::TaskHandle run(host::Routine routine);

private:
    inline static std::shared_ptr<TaskRunner> instance;
};
