#pragma once

#include "platform/scene/container.h"

/// On the level-up card: a function that has just opened, and the way to it.
class ItemFunctionOpenInfo : public Container {
public:
    /// The message id of the function's name, then those of the steps.
    explicit ItemFunctionOpenInfo(const Value& entry);

private:
    void addName(const Value& nameId);
    void addWay(const Value& entry);
};
