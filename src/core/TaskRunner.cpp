/*
 * Creates one shared runner on first use, registers it as persistent with the host's scenes, and
 * moves routines into the host's task service.
 */
#include "core/TaskRunner.h"

#include "host/Scenes.h"
#include "host/Services.h"

std::shared_ptr<TaskRunner> TaskRunner::getInstance() {
    if (!instance) {
        instance = std::make_shared<TaskRunner>();
        host::scenes().addPersistent(instance);
    }
    return instance;
}

host::TaskHandle TaskRunner::run(host::Routine routine) { return host::tasks().run(std::move(routine)); }

void TaskRunner::resetProcessStart() {
    instance = {};
}
