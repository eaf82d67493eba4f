#pragma once

#include <string>
#include <string_view>

#include "core/value.h"

/// One id of one group of the "guide" table, walked step by step. The table is told in docs/guide.md.
class Guide {
public:
    /// The main guide, the first battle, the short guide and the comic.
    static constexpr std::string_view GROUP_A = "A";
    static constexpr std::string_view GROUP_B = "B";
    static constexpr std::string_view GROUP_C = "C";
    static constexpr std::string_view GROUP_D = "D";
    /// Reported in place of a group's last id.
    static constexpr int kGroupDone = -1;
    static constexpr std::string_view kFirstBattle = "M_000_0";

    /// A few words about one screen, such as "M3_1".
    static bool isModuleGroup(std::string_view group);
    /// Whether the table holds this id.
    static bool exists(std::string_view group, int id);
    /// Tells the server that an id is done.
    static void report(std::string_view group, int id);

    Guide(std::string_view group, int id) : group(group), id(id) {}

    /// Shows the next step. After the last it ends the id, once.
    void nextStep();

    /// The step that is shown; absent before the first.
    Value stepData() const;
    bool hasNextGuide() const { return exists(group, id + 1); }
    /// What a new player sees before the naming screen.
    bool isOpening() const { return group == GROUP_B || group == GROUP_D; }

    const std::string group;
    const int id;

private:
    int totalStep() const;
    void showStep() const;
    void end() const;

    int mCurrentStep = 0;
    bool mHasEnded = false;
};
