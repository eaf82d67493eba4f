#pragma once

#include <string_view>

#include "game/ports/port.h"

/// What other screens ask of the hub. It is connected from login to logout, shown or not.
class Hub {
public:
    virtual ~Hub() = default;

    /// Opens the activity hub on one of its functions; without an id, on the first that is still running.
    virtual void gotoOpenActivityPanel(std::string_view /*id*/ = {}) {}

    // The red dots of the activities, the friends, the soul shop and the mail.
    virtual void awardIcon() {}
    virtual void friendIcon() {}
    virtual void getSoulIcon(bool /*ready*/) {}
    virtual void mailIcon(bool /*waiting*/) {}
};

inline Hub& hub() {
    return Port<Hub>::get();
}

/// What the hub asks of the task list.
class TaskList {
public:
    virtual ~TaskList() = default;

    /// How many tasks have a reward waiting.
    virtual int checkTaskComplete() const { return 0; }
};

inline TaskList& taskList() {
    return Port<TaskList>::get();
}
